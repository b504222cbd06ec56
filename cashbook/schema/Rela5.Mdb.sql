-- Feed of the bank statement's print: emptied and refilled before every
-- print, one row per entry listed. E2 to E4 are the account, D1 and D4 the
-- operation and due dates, DOC the document number, D6 the cleared mark; DD
-- holds a debit's value, CC a credit's. D12 (taxes), LIMI, SL, D10 and D11
-- are the statement's figures as the window shows them and DI, DF its
-- period, the same on every row; NOME is the company. Delivered empty.
CREATE TABLE Rela2 (
  CODIGO TEXT COLLATE NOCASE,
  E2     TEXT COLLATE NOCASE,
  E3     TEXT COLLATE NOCASE,
  E4     TEXT COLLATE NOCASE,
  D1     DATE,
  D2     TEXT COLLATE NOCASE,
  D3     TEXT COLLATE NOCASE,
  D4     DATE,
  DOC    TEXT COLLATE NOCASE,
  NOME   TEXT COLLATE NOCASE,
  D6     TEXT COLLATE NOCASE,
  D7     MONEY,
  D12    TEXT COLLATE NOCASE,
  CC     MONEY,
  DD     MONEY,
  LIMI   TEXT COLLATE NOCASE,
  SL     TEXT COLLATE NOCASE,
  D10    TEXT COLLATE NOCASE,
  D11    TEXT COLLATE NOCASE,
  DI     TEXT COLLATE NOCASE,
  DF     TEXT COLLATE NOCASE
);
