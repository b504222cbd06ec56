-- Product lines of the suppliers: a one-column option list. Delivered empty.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
