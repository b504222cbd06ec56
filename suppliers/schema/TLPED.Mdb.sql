-- Orders: only the order code CODIGO is read, to learn whether an order
-- exists before it is printed. Read only. Delivered empty.
CREATE TABLE TLPED (
  CODIGO TEXT COLLATE NOCASE
);
-- An order is found by the code typed.
CREATE INDEX TLPED_CODIGO ON TLPED (CODIGO);
