-- Feed of the totals by main group (PC.rpt): emptied and refilled by every
-- print, one row per item of the list on screen, numbered in list order in
-- Codigo. DI and DF are the period, GRUPO the main group, TIPO the type of
-- accounts, PLANO the item, VALOR its total as shown and TOTAL the same
-- amount for the report's sum. NOME is kept empty. Delivered empty.
CREATE TABLE PP (
  Codigo TEXT COLLATE NOCASE,
  DI     TEXT COLLATE NOCASE,
  DF     TEXT COLLATE NOCASE,
  GRUPO  TEXT COLLATE NOCASE,
  TIPO   TEXT COLLATE NOCASE,
  NOME   TEXT COLLATE NOCASE,
  PLANO  TEXT COLLATE NOCASE,
  VALOR  TEXT COLLATE NOCASE,
  TOTAL  MONEY
);
