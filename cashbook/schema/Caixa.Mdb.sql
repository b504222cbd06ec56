-- Cash book: one row per cash movement. CODIGO is the seven-digit key
-- ("0000001" first), A1 the day of the movement, A2 exactly "Crédito" (money
-- in) or "Débito" (money out), A5 the amount (the direction is in A2, never
-- in a sign), PLANO the chart-of-accounts item text. Delivered empty.
CREATE TABLE CADA (
  CODIGO TEXT COLLATE NOCASE UNIQUE,
  A1     DATE,
  A2     TEXT COLLATE NOCASE,
  A3     TEXT COLLATE NOCASE,
  A4     TEXT COLLATE NOCASE,
  A5     MONEY,
  A6     TEXT COLLATE NOCASE,
  PLANO  TEXT COLLATE NOCASE,
  NOME   TEXT COLLATE NOCASE
);
CREATE INDEX CADA_A1 ON CADA (A1);
-- The book's totals by operation, word for word, read from the index alone.
CREATE INDEX CADA_A2 ON CADA (A2 COLLATE BINARY, A5);
-- The highest key is read down this index (new keys).
CREATE INDEX CADA_number ON CADA (CAST(CODIGO AS INTEGER));
