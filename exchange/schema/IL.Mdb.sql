-- Exchange address list: the one row of e-mail addresses, A1 the head
-- office and A2 to A9 branches 1 to 8. Delivered with that row, every
-- address empty.
CREATE TABLE IL (
  A1 TEXT COLLATE NOCASE,
  A2 TEXT COLLATE NOCASE,
  A3 TEXT COLLATE NOCASE,
  A4 TEXT COLLATE NOCASE,
  A5 TEXT COLLATE NOCASE,
  A6 TEXT COLLATE NOCASE,
  A7 TEXT COLLATE NOCASE,
  A8 TEXT COLLATE NOCASE,
  A9 TEXT COLLATE NOCASE
);
INSERT INTO IL (A1, A2, A3, A4, A5, A6, A7, A8, A9) VALUES ('', '', '', '', '', '', '', '', '');
