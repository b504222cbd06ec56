-- Feed of the cash print of a period: emptied and refilled before every
-- print, one row per entry printed. DI and DF are the period as typed,
-- SALDO the cash balance at the period's end; DE holds a debit's value, CR a
-- credit's, L "D" or "C" (or the chart-of-accounts item of a print by
-- item). Delivered empty.
CREATE TABLE Rela2 (
  CODIGO TEXT COLLATE NOCASE,
  A1     DATE,
  A2     TEXT COLLATE NOCASE,
  A3     TEXT COLLATE NOCASE,
  A4     TEXT COLLATE NOCASE,
  A6     TEXT COLLATE NOCASE,
  DI     TEXT COLLATE NOCASE,
  DF     TEXT COLLATE NOCASE,
  NOME   TEXT COLLATE NOCASE,
  SALDO  TEXT COLLATE NOCASE,
  DE     MONEY,
  CR     MONEY,
  L      TEXT COLLATE NOCASE
);
