-- Feed of the accounts reports (by period, by chart-of-accounts item, by
-- supplier or customer): emptied and refilled by every print, one row per
-- account printed, in the order the report reads the ledger. The columns
-- copied from a ledger row keep the ledger's kinds (D2, D3 and PG dates, D4
-- the document number, D5 and VP money), so the templates sort by date and
-- sum exactly. RELA is the report's heading, DI and DF the period as the
-- heading prints it, TIPO the chosen item or name with its label, EMPRESA
-- the ledger row's NOME. Delivered empty.
CREATE TABLE Rela3 (
  D2      DATE,
  D3      DATE,
  D4      INTEGER,
  D5      MONEY,
  D6      TEXT COLLATE NOCASE,
  D7      TEXT COLLATE NOCASE,
  D8      TEXT COLLATE NOCASE,
  D9      TEXT COLLATE NOCASE,
  D10     TEXT COLLATE NOCASE,
  EMPRESA TEXT COLLATE NOCASE,
  RELA    TEXT COLLATE NOCASE,
  DI      TEXT COLLATE NOCASE,
  DF      TEXT COLLATE NOCASE,
  TIPO    TEXT COLLATE NOCASE,
  PG      DATE,
  VP      MONEY,
  DVP     TEXT COLLATE NOCASE
);
