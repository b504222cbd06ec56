-- Option list of chart-of-accounts items, as the ledgers name an item:
-- ">" + two-digit group code + "-" + item name. One option per row, its text
-- is its key. A starting list, kept in the list editor.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
INSERT INTO A1 (A1) VALUES ('>01-COMBUSTÍVEL');
INSERT INTO A1 (A1) VALUES ('>01-FRETES');
INSERT INTO A1 (A1) VALUES ('>02-MANUTENÇÃO');
