-- Option list of salespeople and attendants: one option per row, its text is its key.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
