-- Maintenance history: one note per row under its six-digit code, t1 the
-- plate as typed, memo the note's text. Delivered empty.
CREATE TABLE manu (
  codigo TEXT COLLATE NOCASE UNIQUE,
  t1 TEXT,
  memo TEXT
);
CREATE INDEX manu_t1 ON manu (t1);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX manu_keyorder ON manu ((CASE WHEN length(codigo) NOT BETWEEN 1 AND 18 OR codigo GLOB '*[^0-9]*' THEN NULL ELSE CAST(codigo AS INTEGER) END), codigo);
