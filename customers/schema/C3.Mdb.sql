-- Option list of customer classifications: one option per row, its text is its key.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
-- Every customer needs a classification, and the loading order lists only
-- the customers classified CLIENTE: the list comes with it.
INSERT INTO A1 (A1) VALUES ('CLIENTE');
