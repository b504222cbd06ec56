-- Membership of the main groups (CG.mdb): one row per item of a group, A1
-- the group's name, A2 the item's text as the ledgers name it (">" + group
-- code + "-" + name). Read, never written, by the program. The starting
-- rows match the delivered item list (C6.Mdb).
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE,
  A2 TEXT COLLATE NOCASE
);
INSERT INTO A1 (A1, A2) VALUES ('DESPESAS COM VEÍCULOS', '>01-COMBUSTÍVEL');
INSERT INTO A1 (A1, A2) VALUES ('DESPESAS COM VEÍCULOS', '>02-MANUTENÇÃO');
INSERT INTO A1 (A1, A2) VALUES ('RECEITAS DE FRETES', '>01-FRETES');
