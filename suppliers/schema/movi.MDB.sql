-- Stock movements: one row per item line, the movement's header repeated on
-- each. cd is the six-digit control number shared by the rows of one
-- movement; a1 the operation ("ENTRADA" or "SAÍDA"), a2 the date as
-- dd/mm/yyyy, a4 the document number, a5 the supplier's name, a6 the
-- document's total as shown ("1.500,00"); p1 the product's description, p2
-- its code, p3 the quantity, p4 the unit cost, p5 the line's subtotal, p6 the
-- label flag. Every column is text. Delivered empty.
CREATE TABLE movi (
  cd TEXT COLLATE NOCASE,
  a1 TEXT COLLATE NOCASE,
  a2 TEXT COLLATE NOCASE,
  a4 TEXT COLLATE NOCASE,
  a5 TEXT COLLATE NOCASE,
  a6 TEXT COLLATE NOCASE,
  p1 TEXT COLLATE NOCASE,
  p2 TEXT COLLATE NOCASE,
  p3 TEXT COLLATE NOCASE,
  p4 TEXT COLLATE NOCASE,
  p5 TEXT COLLATE NOCASE,
  p6 TEXT COLLATE NOCASE
);
CREATE INDEX movi_cd ON movi (cd);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX movi_keyorder ON movi ((CASE WHEN length(cd) NOT BETWEEN 1 AND 18 OR cd GLOB '*[^0-9]*' THEN NULL ELSE CAST(cd AS INTEGER) END), cd);
