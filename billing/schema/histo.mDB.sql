-- Instalments of the orders: CODIGO the order's number (several rows per
-- order), PARC instalment number, DTPARCIAL its date, VLPARCIAL its value.
-- Nothing in the program writes it; delivered empty.
CREATE TABLE histo (
  CODIGO    TEXT COLLATE NOCASE,
  PARC      TEXT COLLATE NOCASE,
  DTPARCIAL TEXT COLLATE NOCASE,
  VLPARCIAL TEXT COLLATE NOCASE
);
-- An order's instalments are found by its number.
CREATE INDEX histo_CODIGO ON histo (CODIGO);
