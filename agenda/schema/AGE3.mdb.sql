-- Events of the appointments: one option per row, its text is its key.
CREATE TABLE AGE (
  AGE TEXT COLLATE NOCASE
);
