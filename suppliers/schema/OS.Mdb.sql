-- Service orders: only the order code CODIGO is read, to learn whether a
-- service order exists before it is printed. Read only. Delivered empty.
CREATE TABLE OS (
  CODIGO TEXT COLLATE NOCASE
);
-- A service order is found by the code typed.
CREATE INDEX OS_CODIGO ON OS (CODIGO);
