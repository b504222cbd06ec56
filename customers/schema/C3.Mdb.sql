-- Option list of customer classifications: one option per row, its text is its key.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
