-- Main groups: named sets of chart-of-accounts items, one name a row. The
-- program reads them and never writes them. The starting set gathers the
-- items of the delivered item list (C6.Mdb).
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
INSERT INTO A1 (A1) VALUES ('DESPESAS COM VEÍCULOS');
INSERT INTO A1 (A1) VALUES ('RECEITAS DE FRETES');
