-- Feed of the totals by chart-of-accounts item (pla1.rpt): emptied and
-- refilled by every print, one row per line of the list on screen, group
-- rows and item rows alike, in list order. di and df are the period the
-- list was built for, plano the side ("CONTAS A PAGAR", "CONTAS A
-- RECEBER"), NOME the line's text and VALOR its total as shown; GRUPO holds
-- the total of a group row only (empty on item rows), so the report's grand
-- total is the sum of the groups. Delivered empty.
CREATE TABLE pla (
  Codigo TEXT COLLATE NOCASE,
  di     TEXT COLLATE NOCASE,
  df     TEXT COLLATE NOCASE,
  plano  TEXT COLLATE NOCASE,
  NOME   TEXT COLLATE NOCASE,
  VALOR  TEXT COLLATE NOCASE,
  GRUPO  MONEY
);
