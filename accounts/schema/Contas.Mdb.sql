-- Payables ledger (Contas.Mdb: accounts the carrier owes) and, built from
-- this same file, the receivables ledger (recebe.Mdb: accounts owed to the
-- carrier). One row per account, open (BX "A") until settled (BX "F").
-- CODIGO is the six-digit key ("000001" first); D2 the emission and D3 the
-- due date; D4 the document number (a number, so searches by document
-- compare numbers); D5 the value; D8 the chart-of-accounts item text; D9 the
-- supplier's or the customer's name. PG, VP, DVP and G1 to G3
-- describe the settling operation: pay date, amount paid, its document, days
-- late, interest rate per day and interest. Delivered empty.
CREATE TABLE CADA (
  CODIGO TEXT COLLATE NOCASE UNIQUE,
  D1     TEXT COLLATE NOCASE,
  D2     DATE,
  D3     DATE,
  D4     INTEGER,
  D5     MONEY,
  D6     TEXT COLLATE NOCASE,
  D7     TEXT COLLATE NOCASE,
  D8     TEXT COLLATE NOCASE,
  D9     TEXT COLLATE NOCASE,
  D10    TEXT COLLATE NOCASE,
  NOME   TEXT COLLATE NOCASE,
  GRUPO  TEXT COLLATE NOCASE,
  BX     TEXT COLLATE NOCASE,
  PG     DATE,
  VP     MONEY,
  DVP    TEXT COLLATE NOCASE,
  G1     TEXT COLLATE NOCASE,
  G2     TEXT COLLATE NOCASE,
  G3     TEXT COLLATE NOCASE
);
CREATE INDEX CADA_D3 ON CADA (D3);
CREATE INDEX CADA_D4 ON CADA (D4);
CREATE INDEX CADA_D8 ON CADA (D8);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX CADA_keyorder ON CADA ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
-- The open total of an item (the spending limit), read from the index alone.
CREATE INDEX CADA_D8_BX ON CADA (D8, BX, D5);
-- The totals by item of a long period of due dates, read from the index
-- alone in the order they are grouped.
CREATE INDEX CADA_D8_D3 ON CADA (D8 COLLATE BINARY, D3, D5);
