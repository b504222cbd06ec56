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
-- A plate is found however it is typed or stored: by its key,
-- Masked::keyOf (separators dropped, a-z upper-cased; built-in functions
-- only, so any SQLite tool can still write the file).
CREATE INDEX veiculo_platekey ON veiculo (upper(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(x1, ' ', ''), '.', ''), '/', ''), '-', ''), '_', ''), ',', ''), '(', ''), ')', ''), char(59), ''), ':', ''), char(92), ''), char(39), ''), char(34), ''), char(9), ''), char(10), ''), char(13), ''), char(160), ''), char(8211), ''), char(8212), '')));
