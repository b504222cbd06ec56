-- Bank accounts: one row per account of the carrier. B2 is the account's
-- key, typed in the bank statement to choose it (looked up upper-cased, so
-- keys are kept in capitals); B3 the holder, B4 the account number, B5 the
-- branch, B6 the bank. B7 is the credit limit and B8 the opening balance,
-- both money; B21 the tax charged on every debit, a percentage kept exact
-- to four decimals (0,38 is stored 3800). No window writes this file: it is
-- delivered with the carrier's starting accounts, to be adjusted with any
-- SQLite tool before the program is put to use.
CREATE TABLE Bancos (
  B1  TEXT COLLATE NOCASE,
  B2  TEXT COLLATE NOCASE UNIQUE,
  B3  TEXT COLLATE NOCASE,
  B4  TEXT COLLATE NOCASE,
  B5  TEXT COLLATE NOCASE,
  B6  TEXT COLLATE NOCASE,
  B7  MONEY,
  B8  MONEY,
  B21 MONEY
);
INSERT INTO Bancos (B1, B2, B3, B4, B5, B6, B7, B8, B21) VALUES
  ('001', 'MOVIMENTO', 'NOME DA EMPRESA', '00001-0', '0001', 'BANCO DA CONTA MOVIMENTO', 20000000, 0, 3800),
  ('002', 'COBRANCA', 'NOME DA EMPRESA', '00002-9', '0001', 'BANCO DA CONTA COBRANÇA', 0, 0, 3800),
  ('003', 'APLICACAO', 'NOME DA EMPRESA', '00003-7', '0001', 'BANCO DA CONTA APLICAÇÃO', 0, 0, 0);
