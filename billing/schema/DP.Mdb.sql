-- Trade bills (duplicatas): one row per bill, keyed by its number CODIGO
-- ("0001" first, free text when typed). A2 is the value of the invoice the
-- bill belongs to and A4 the bill's value, both as typed ("1234,50"); A5 the
-- due date; A9 the drawee, a customer name; A10 to A15 and A17 the drawee's
-- address, tax numbers and phone as the bill shows them; A16 the value in
-- words; obe the notes; R15 to R20 the issuing company's header lines as
-- they stood when the bill was saved. nn is the code of the open receivable
-- (recebe.Mdb) that the first save of the bill opened. Delivered empty.
CREATE TABLE DP (
  CODIGO TEXT COLLATE NOCASE UNIQUE,
  A2  TEXT COLLATE NOCASE,
  A3  TEXT COLLATE NOCASE,
  A4  TEXT COLLATE NOCASE,
  A5  DATE,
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
  obe TEXT COLLATE NOCASE,
  R15 TEXT COLLATE NOCASE,
  R16 TEXT COLLATE NOCASE,
  R17 TEXT COLLATE NOCASE,
  R18 TEXT COLLATE NOCASE,
  R19 TEXT COLLATE NOCASE,
  R20 TEXT COLLATE NOCASE,
  nn  TEXT COLLATE NOCASE
);
CREATE INDEX DP_A5 ON DP (A5);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX DP_keyorder ON DP ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
