-- Option list of professions and activities: one option per row, its text is its key.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
