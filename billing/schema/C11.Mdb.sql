-- Payment methods, one row each, known by the name A1: a2 number of
-- instalments ("00" none), a3 days to the first, a4 where the first is
-- credited (CAIXA, CONTAS, NÃO), a5 days after the first, a6 where the
-- later ones are credited (CONTAS, NÃO), a7 whether the customer must be
-- registered (SIM, NÃO). Every column text. Delivered empty.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE,
  a2 TEXT COLLATE NOCASE,
  a3 TEXT COLLATE NOCASE,
  a4 TEXT COLLATE NOCASE,
  a5 TEXT COLLATE NOCASE,
  a6 TEXT COLLATE NOCASE,
  a7 TEXT COLLATE NOCASE
);
-- A method is found by its name.
CREATE INDEX A1_A1 ON A1 (A1);
