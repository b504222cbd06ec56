-- Driver register: one row per hired driver, keyed by a four-digit code.
-- Columns are named after the fields of the driver form; every column is
-- text (dates as "dd/mm/yyyy", CPF and plates with their mask literals).
-- A20, NOME, A32, A33 and A37 belong to the file layout and are unused.
CREATE TABLE CADA (
  CODIGO TEXT COLLATE NOCASE NOT NULL UNIQUE,
  A24 TEXT COLLATE NOCASE,
  A1  TEXT COLLATE NOCASE,
  A16 TEXT COLLATE NOCASE,
  A3  TEXT COLLATE NOCASE,
  A9  TEXT COLLATE NOCASE,
  A11 TEXT COLLATE NOCASE,
  A12 TEXT COLLATE NOCASE,
  A13 TEXT COLLATE NOCASE,
  A14 TEXT COLLATE NOCASE,
  A34 TEXT COLLATE NOCASE,
  A5  TEXT COLLATE NOCASE,
  A4  TEXT COLLATE NOCASE,
  A26 TEXT COLLATE NOCASE,
  A27 TEXT COLLATE NOCASE,
  A30 TEXT COLLATE NOCASE,
  A28 TEXT COLLATE NOCASE,
  A29 TEXT COLLATE NOCASE,
  A31 TEXT COLLATE NOCASE,
  A19 TEXT COLLATE NOCASE,
  A7  TEXT COLLATE NOCASE,
  A8  TEXT COLLATE NOCASE,
  A17 TEXT COLLATE NOCASE,
  V1  TEXT COLLATE NOCASE,
  A2  TEXT COLLATE NOCASE,
  A35 TEXT COLLATE NOCASE,
  A21 TEXT COLLATE NOCASE,
  A10 TEXT COLLATE NOCASE,
  A6  TEXT COLLATE NOCASE,
  V2  TEXT COLLATE NOCASE,
  A25 TEXT COLLATE NOCASE,
  A15 TEXT COLLATE NOCASE,
  A23 TEXT COLLATE NOCASE,
  A38 TEXT COLLATE NOCASE,
  A22 TEXT COLLATE NOCASE,
  A18 TEXT COLLATE NOCASE,
  A36 TEXT COLLATE NOCASE,
  A20 TEXT COLLATE NOCASE,
  NOME TEXT COLLATE NOCASE,
  A32 TEXT COLLATE NOCASE,
  A33 TEXT COLLATE NOCASE,
  A37 TEXT COLLATE NOCASE
);
-- Other windows find a driver by name, and by CPF or tractor plate typed
-- or stored in any form: by their key, Masked::keyOf (separators dropped,
-- a-z upper-cased; built-in functions only, so any SQLite tool can still
-- write the file).
CREATE INDEX CADA_A1 ON CADA (A1);
CREATE INDEX CADA_cpfkey ON CADA (upper(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(A24, ' ', ''), '.', ''), '/', ''), '-', ''), '_', ''), ',', ''), '(', ''), ')', ''), char(59), ''), ':', ''), char(92), ''), char(39), ''), char(34), ''), char(9), ''), char(10), ''), char(13), ''), char(160), ''), char(8211), ''), char(8212), '')));
CREATE INDEX CADA_platekey ON CADA (upper(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(A31, ' ', ''), '.', ''), '/', ''), '-', ''), '_', ''), ',', ''), '(', ''), ')', ''), char(59), ''), ':', ''), char(92), ''), char(39), ''), char(34), ''), char(9), ''), char(10), ''), char(13), ''), char(160), ''), char(8211), ''), char(8212), '')));
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX CADA_keyorder ON CADA ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
