-- Option list of account histories, offered by the payables and receivables
-- entry windows: one option per row, its text is its key. A starting list
-- the operator adds to and deletes from in the list editor.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
INSERT INTO A1 (A1) VALUES ('ALUGUEL');
INSERT INTO A1 (A1) VALUES ('COMBUSTÍVEL');
INSERT INTO A1 (A1) VALUES ('ENERGIA ELÉTRICA');
INSERT INTO A1 (A1) VALUES ('FRETE');
INSERT INTO A1 (A1) VALUES ('MANUTENÇÃO');
INSERT INTO A1 (A1) VALUES ('SALÁRIOS');
INSERT INTO A1 (A1) VALUES ('TELEFONE');
