-- Vehicle register: one row per plate ("ABC-1234", upper case). Every
-- column is text; x7 is a note shown as an alert where a vehicle is picked.
CREATE TABLE veiculo (
  x1 TEXT COLLATE NOCASE NOT NULL UNIQUE,
  x2 TEXT COLLATE NOCASE,
  x3 TEXT COLLATE NOCASE,
  x4 TEXT COLLATE NOCASE,
  x5 TEXT COLLATE NOCASE,
  x6 TEXT COLLATE NOCASE,
  x7 TEXT COLLATE NOCASE
);
-- A plate is found however it is typed: by its letters and digits,
-- upper-cased (built-in functions only, so any SQLite tool can still write
-- the file).
CREATE INDEX veiculo_plate ON veiculo (upper(replace(replace(replace(replace(x1, '.', ''), '/', ''), '-', ''), ' ', '')));
