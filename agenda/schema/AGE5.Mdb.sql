-- Feed of the agenda report: emptied and refilled before each print, one
-- row per listed line, in list order. DI and DF are the period printed,
-- GRUPO "GRUPO:  " and the group searched (empty for every group), A1 the
-- line as listed.
CREATE TABLE AGE (
  Codigo TEXT,
  DI     TEXT,
  DF     TEXT,
  GRUPO  TEXT,
  A1     TEXT
);
