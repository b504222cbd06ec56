-- Module passwords: one row. Every module column is empty (opens freely);
-- the main password is stored as a salted hash of its delivered value.
CREATE TABLE CDSEN (
  CODIGO TEXT COLLATE NOCASE PRIMARY KEY,
  A1 TEXT, A2 TEXT, A3 TEXT, A4 TEXT, A5 TEXT, A6 TEXT, A7 TEXT, A8 TEXT, A9 TEXT,
  A10 TEXT, A11 TEXT, A19 TEXT, A20 TEXT, A21 TEXT, A30 TEXT, A31 TEXT, A32 TEXT, A33 TEXT
);
INSERT INTO CDSEN (CODIGO, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A19, A20, A21, A30, A31, A32, A33)
VALUES ('1', pwhash('536295'), '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');
