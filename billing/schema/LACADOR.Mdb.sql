-- Services provided, one row each: codigo its number, A1 its date, a6 the
-- customer, A55 the value of the service, A58 its ICMS. Nothing in the
-- program writes it; delivered empty.
CREATE TABLE LACADOR (
  codigo TEXT COLLATE NOCASE,
  A1  DATE,
  a6  TEXT COLLATE NOCASE,
  A55 MONEY,
  A58 MONEY
);
