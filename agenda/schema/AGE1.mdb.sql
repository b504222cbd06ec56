-- Positions of an appointment: one option per row, its text is its key.
CREATE TABLE AGE (
  AGE TEXT COLLATE NOCASE
);
INSERT INTO AGE (AGE) VALUES ('ABERTA');
