-- Feed of the day's cash print: emptied and refilled before every print,
-- one row per entry of the day printed. limi and SALDO carry the cash
-- balance as the cash window showed it; DE holds a debit's value, CR a
-- credit's, L "D" or "C". Delivered empty.
CREATE TABLE Rela2 (
  CODIGO TEXT COLLATE NOCASE,
  A1     DATE,
  hora   TEXT COLLATE NOCASE,
  A2     TEXT COLLATE NOCASE,
  A3     TEXT COLLATE NOCASE,
  A4     TEXT COLLATE NOCASE,
  A6     TEXT COLLATE NOCASE,
  limi   TEXT COLLATE NOCASE,
  NOME   TEXT COLLATE NOCASE,
  SALDO  TEXT COLLATE NOCASE,
  DE     MONEY,
  CR     MONEY,
  L      TEXT COLLATE NOCASE
);
