-- Phone book: one row per contact, ID the six-digit key ("000001" first).
-- A1 name, A2 nickname, A3/A4 day and month of birth, A5..A8 phones, A9
-- e-mail, A10 messenger, A11 Skype, A12 address, A13 district, A14 city,
-- A15 state, A16 notes. Delivered empty.
CREATE TABLE telefone (
  ID  TEXT COLLATE NOCASE NOT NULL UNIQUE,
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
  A16 TEXT COLLATE NOCASE
);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX telefone_keyorder ON telefone ((CASE WHEN length(ID) NOT BETWEEN 1 AND 18 OR ID GLOB '*[^0-9]*' THEN NULL ELSE CAST(ID AS INTEGER) END), ID);
