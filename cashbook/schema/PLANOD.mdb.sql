-- Expense groups of the chart of accounts: a two-digit code ("01".."99")
-- and the group's name. Delivered empty.
CREATE TABLE PLANO (
  codigo TEXT COLLATE NOCASE UNIQUE,
  a1     TEXT COLLATE NOCASE
);
-- A group named on a window is found by its name.
CREATE INDEX PLANO_a1 ON PLANO (a1);
