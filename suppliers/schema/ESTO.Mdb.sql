-- Stock items: CODIGO the item's code, NOME its name, E7 the brand, E26 the
-- group, E25 the minimum stock and E30 the stock (numbers), E28 "S" for an
-- item on the price lists; E5, E6, E8 and E22 the values the lists print.
-- Read only. Delivered empty.
CREATE TABLE ESTO (
  CODIGO TEXT COLLATE NOCASE,
  NOME TEXT COLLATE NOCASE,
  E5 TEXT COLLATE NOCASE,
  E6 TEXT COLLATE NOCASE,
  E7 TEXT COLLATE NOCASE,
  E8 TEXT COLLATE NOCASE,
  E22 TEXT COLLATE NOCASE,
  E25 MONEY,
  E26 TEXT COLLATE NOCASE,
  E28 TEXT COLLATE NOCASE,
  E30 MONEY
);
