-- Products: CD the product's code, A1 its description, A7 the unit cost, A9
-- the quantity in stock (exact, four decimals), changed only by the stock
-- movements. Delivered empty: the products are the carrier's own.
CREATE TABLE CLIENTE (
  CD TEXT COLLATE NOCASE,
  A1 TEXT COLLATE NOCASE,
  A7 MONEY,
  A9 MONEY
);
CREATE INDEX CLIENTE_CD ON CLIENTE (CD);
CREATE INDEX CLIENTE_A1 ON CLIENTE (A1);
