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
-- New keys read the highest number down this index.
CREATE INDEX telefone_number ON telefone (CAST(ID AS INTEGER));
