-- Receivables carried to another installation: every account of
-- recebe.Mdb, each column as text: dates as dd/mm/yyyy, numbers with a
-- decimal comma and no trailing zeros, a Null as empty text. D9, D3 and
-- D5 (customer, due date, value) are how the receiver recognises one.
-- Delivered empty; a branch's send refills it.
CREATE TABLE cada (
  CODIGO TEXT COLLATE NOCASE,
  D1 TEXT COLLATE NOCASE,
  D2 TEXT COLLATE NOCASE,
  D3 TEXT COLLATE NOCASE,
  D4 TEXT COLLATE NOCASE,
  D5 TEXT COLLATE NOCASE,
  D6 TEXT COLLATE NOCASE,
  D7 TEXT COLLATE NOCASE,
  D8 TEXT COLLATE NOCASE,
  D9 TEXT COLLATE NOCASE,
  D10 TEXT COLLATE NOCASE,
  NOME TEXT COLLATE NOCASE,
  GRUPO TEXT COLLATE NOCASE,
  BX TEXT COLLATE NOCASE,
  PG TEXT COLLATE NOCASE,
  VP TEXT COLLATE NOCASE
);
