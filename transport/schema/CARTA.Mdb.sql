-- Freight letters: one row per contract with a hired carrier, keyed by the
-- six-digit code CODIGO ("000001"). Every column is text, written from the
-- letter's fields: A1-A4 the hirer, A5-A8 the hired carrier (A8 the CPF as
-- eleven digits), A9-A12 the driver, A13-A20 the vehicle, A21 the service,
-- A22/A23 arrival date ("dd/mm/yyyy") and time, A24-A26 freight, advance and
-- balance as typed ("1500,50"), A27/A28 the settlement lines, F2 the
-- emission date, X1-X4 the company header at the time of the save.
-- Delivered empty.
CREATE TABLE CARTA (
  CODIGO TEXT COLLATE NOCASE NOT NULL UNIQUE,
  A1  TEXT COLLATE NOCASE,
  A2  TEXT COLLATE NOCASE,
  A3  TEXT COLLATE NOCASE,
  A4  TEXT COLLATE NOCASE,
  A5  TEXT COLLATE NOCASE,
  A6  TEXT COLLATE NOCASE,
  A7  TEXT COLLATE NOCASE,
  A8  TEXT COLLATE NOCASE,
  A9  TEXT COLLATE NOCASE,
  A10 TEXT COLLATE NOCASE,
  A11 TEXT COLLATE NOCASE,
  A12 TEXT COLLATE NOCASE,
  A13 TEXT COLLATE NOCASE,
  A14 TEXT COLLATE NOCASE,
  A15 TEXT COLLATE NOCASE,
  A16 TEXT COLLATE NOCASE,
  A17 TEXT COLLATE NOCASE,
  A18 TEXT COLLATE NOCASE,
  A19 TEXT COLLATE NOCASE,
  A20 TEXT COLLATE NOCASE,
  A21 TEXT COLLATE NOCASE,
  A22 TEXT COLLATE NOCASE,
  A23 TEXT COLLATE NOCASE,
  A24 TEXT COLLATE NOCASE,
  A25 TEXT COLLATE NOCASE,
  A26 TEXT COLLATE NOCASE,
  A27 TEXT COLLATE NOCASE,
  A28 TEXT COLLATE NOCASE,
  F2  TEXT COLLATE NOCASE,
  X1  TEXT COLLATE NOCASE,
  X2  TEXT COLLATE NOCASE,
  X3  TEXT COLLATE NOCASE,
  X4  TEXT COLLATE NOCASE
);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX CARTA_keyorder ON CARTA ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
