-- Maintenance history: one note per row under its six-digit code, t1 the
-- plate as typed, memo the note's text. Delivered empty.
CREATE TABLE manu (
  codigo TEXT COLLATE NOCASE UNIQUE,
  t1 TEXT,
  memo TEXT
);
CREATE INDEX manu_t1 ON manu (t1);
-- New keys read the highest number down this index.
CREATE INDEX manu_number ON manu (CAST(codigo AS INTEGER));
