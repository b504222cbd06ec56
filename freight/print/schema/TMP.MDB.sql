-- Report feed of the freight-bill list and of the manifest list: emptied and
-- refilled just before each of them prints. A1..A8 are the cells of a listed
-- line as shown (amounts as formatted text); KK1 and KK2 the first and last
-- day of the manifest list's period. Delivered empty.
CREATE TABLE TMP (
  A1  TEXT COLLATE NOCASE,
  A2  TEXT COLLATE NOCASE,
  A3  TEXT COLLATE NOCASE,
  A4  TEXT COLLATE NOCASE,
  A5  TEXT COLLATE NOCASE,
  A6  TEXT COLLATE NOCASE,
  A7  TEXT COLLATE NOCASE,
  A8  TEXT COLLATE NOCASE,
  KK1 TEXT COLLATE NOCASE,
  KK2 TEXT COLLATE NOCASE
);
