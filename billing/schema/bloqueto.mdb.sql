-- Report feed of the bank slip: the one slip printed last, every value as
-- the slip shows it (b1 place of payment, B2 due date, B3 document date, b4
-- document number, B5 kind, B6 acceptance, B7 processing date, B8 value,
-- B9..B13 instruction lines, B14 payer, B15 tax number, B16 address, B17
-- postal code, B18 city and state). Emptied and refilled by each print.
CREATE TABLE bloqueto (
  b1  TEXT COLLATE NOCASE,
  B2  TEXT COLLATE NOCASE,
  B3  TEXT COLLATE NOCASE,
  b4  TEXT COLLATE NOCASE,
  B5  TEXT COLLATE NOCASE,
  B6  TEXT COLLATE NOCASE,
  B7  TEXT COLLATE NOCASE,
  B8  TEXT COLLATE NOCASE,
  B9  TEXT COLLATE NOCASE,
  B10 TEXT COLLATE NOCASE,
  B11 TEXT COLLATE NOCASE,
  B12 TEXT COLLATE NOCASE,
  B13 TEXT COLLATE NOCASE,
  B14 TEXT COLLATE NOCASE,
  B15 TEXT COLLATE NOCASE,
  B16 TEXT COLLATE NOCASE,
  B17 TEXT COLLATE NOCASE,
  B18 TEXT COLLATE NOCASE
);
