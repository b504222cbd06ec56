-- Receipts (recibos): one row per receipt, keyed by its number CODIGO
-- ("00001" first). R2 who paid, R3 the payer's CNPJ/CPF, R4 the date, R5 to
-- R8 the payer's street, district, city and state, R9 the amount as typed
-- ("1234,50"), R10 the amount in words, R11 what it refers to, R12 bank and
-- cheque, R13 who received it; R15 to R21 the issuing company's name, phone,
-- fax, address, district, city and state, and CNPJ as they stood when the
-- receipt was saved. Receipts post nothing to the books. Delivered empty.
CREATE TABLE RECI (
  CODIGO TEXT COLLATE NOCASE UNIQUE,
  R2  TEXT COLLATE NOCASE,
  R3  TEXT COLLATE NOCASE,
  R4  DATE,
  R5  TEXT COLLATE NOCASE,
  R6  TEXT COLLATE NOCASE,
  R7  TEXT COLLATE NOCASE,
  R8  TEXT COLLATE NOCASE,
  R9  TEXT COLLATE NOCASE,
  R10 TEXT COLLATE NOCASE,
  R11 TEXT COLLATE NOCASE,
  R12 TEXT COLLATE NOCASE,
  R13 TEXT COLLATE NOCASE,
  R15 TEXT COLLATE NOCASE,
  R16 TEXT COLLATE NOCASE,
  R17 TEXT COLLATE NOCASE,
  R18 TEXT COLLATE NOCASE,
  R19 TEXT COLLATE NOCASE,
  R20 TEXT COLLATE NOCASE,
  R21 TEXT COLLATE NOCASE
);
CREATE INDEX RECI_R4 ON RECI (R4);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX RECI_keyorder ON RECI ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
