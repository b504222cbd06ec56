-- Road-manifest register: a manifest has no row of its own, it is one row per
-- freight bill it carries, each repeating the manifest's header (the company
-- header X1..X4, the number A1, the date A2 as dd/mm/yyyy, the trip fields
-- A3..A7 and A20..A36). A8..A16 are the cells of one item line as shown: the
-- bill's number, invoice, sender, recipient, state, city, weight, quantity
-- and freight value ("1.500,00"). Every column is text. Delivered empty.
CREATE TABLE ROMA (
  X1  TEXT COLLATE NOCASE,
  X2  TEXT COLLATE NOCASE,
  X3  TEXT COLLATE NOCASE,
  X4  TEXT COLLATE NOCASE,
  A1  TEXT COLLATE NOCASE,
  A2  TEXT COLLATE NOCASE,
  A3  TEXT COLLATE NOCASE,
  A4  TEXT COLLATE NOCASE,
  A5  TEXT COLLATE NOCASE,
  A6  TEXT COLLATE NOCASE,
  A7  TEXT COLLATE NOCASE,
  A20 TEXT COLLATE NOCASE,
  A21 TEXT COLLATE NOCASE,
  A22 TEXT COLLATE NOCASE,
  A23 TEXT COLLATE NOCASE,
  A24 TEXT COLLATE NOCASE,
  A25 TEXT COLLATE NOCASE,
  A26 TEXT COLLATE NOCASE,
  A27 TEXT COLLATE NOCASE,
  A28 TEXT COLLATE NOCASE,
  A29 TEXT COLLATE NOCASE,
  A30 TEXT COLLATE NOCASE,
  A31 TEXT COLLATE NOCASE,
  A32 TEXT COLLATE NOCASE,
  A33 TEXT COLLATE NOCASE,
  A34 TEXT COLLATE NOCASE,
  A35 TEXT COLLATE NOCASE,
  A36 TEXT COLLATE NOCASE,
  A8  TEXT COLLATE NOCASE,
  A9  TEXT COLLATE NOCASE,
  A10 TEXT COLLATE NOCASE,
  A11 TEXT COLLATE NOCASE,
  A12 TEXT COLLATE NOCASE,
  A13 TEXT COLLATE NOCASE,
  A14 TEXT COLLATE NOCASE,
  A15 TEXT COLLATE NOCASE,
  A16 TEXT COLLATE NOCASE
);
-- The manifests carrying an invoice are found by its number.
CREATE INDEX ROMA_A9 ON ROMA (A9);
-- A manifest's rows are read by its number; a bill's manifest by the bill.
CREATE INDEX roma_number ON ROMA (A1);
CREATE INDEX roma_bill ON ROMA (A8);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX ROMA_keyorder ON ROMA ((CASE WHEN length(A1) NOT BETWEEN 1 AND 18 OR A1 GLOB '*[^0-9]*' THEN NULL ELSE CAST(A1 AS INTEGER) END), A1);
