-- Orders the bank slip could take its payer from: Codigo the five-digit
-- order number, A1 customer, A6 tax number, A9 address, A12 city, A14
-- postal code. Nothing in the program writes it; delivered empty.
CREATE TABLE PEDIDO (
  Codigo TEXT COLLATE NOCASE,
  A1  TEXT COLLATE NOCASE,
  A6  TEXT COLLATE NOCASE,
  A9  TEXT COLLATE NOCASE,
  A12 TEXT COLLATE NOCASE,
  A14 TEXT COLLATE NOCASE
);
-- An order is found by the number typed.
CREATE INDEX PEDIDO_Codigo ON PEDIDO (Codigo);
