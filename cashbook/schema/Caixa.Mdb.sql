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
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX CADA_keyorder ON CADA ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
-- The book's totals by operation (CR the credits, DE the debits), one row
-- kept by the file itself: the triggers below change it in the transaction
-- of every insert, delete and correction of CADA, whoever writes (the
-- window, a settlement through an attached file, the wipe), so the balance
-- is one keyed read. The operation counts word for word, as the totals of
-- the book compare it; any other word is in neither. An amount that is not
-- a whole number of ten-thousandths turns the figure into a real, which the
-- program does not trust: it then sums the book itself. The starting sums
-- are those of the rows already in the book (none in a new file; an older
-- file gets the table at install).
CREATE TABLE CADA_TOTAIS (
  ID INTEGER PRIMARY KEY CHECK (ID = 1),
  CR MONEY NOT NULL,
  DE MONEY NOT NULL
);
INSERT INTO CADA_TOTAIS (ID, CR, DE) VALUES (1,
  (SELECT coalesce(sum(A5), 0) FROM CADA WHERE A2 = 'Crédito' COLLATE BINARY),
  (SELECT coalesce(sum(A5), 0) FROM CADA WHERE A2 = 'Débito' COLLATE BINARY));
CREATE TRIGGER CADA_TOTAIS_insert AFTER INSERT ON CADA
WHEN NEW.A2 COLLATE BINARY IN ('Crédito', 'Débito')
BEGIN
  UPDATE CADA_TOTAIS SET
    CR = CR + CASE WHEN NEW.A2 = 'Crédito' COLLATE BINARY THEN
           CASE typeof(NEW.A5) WHEN 'integer' THEN NEW.A5 WHEN 'null' THEN 0 ELSE 0.0 + NEW.A5 END ELSE 0 END,
    DE = DE + CASE WHEN NEW.A2 = 'Débito' COLLATE BINARY THEN
           CASE typeof(NEW.A5) WHEN 'integer' THEN NEW.A5 WHEN 'null' THEN 0 ELSE 0.0 + NEW.A5 END ELSE 0 END
  WHERE ID = 1;
END;
CREATE TRIGGER CADA_TOTAIS_delete AFTER DELETE ON CADA
WHEN OLD.A2 COLLATE BINARY IN ('Crédito', 'Débito')
BEGIN
  UPDATE CADA_TOTAIS SET
    CR = CR - CASE WHEN OLD.A2 = 'Crédito' COLLATE BINARY THEN
           CASE typeof(OLD.A5) WHEN 'integer' THEN OLD.A5 WHEN 'null' THEN 0 ELSE 0.0 + OLD.A5 END ELSE 0 END,
    DE = DE - CASE WHEN OLD.A2 = 'Débito' COLLATE BINARY THEN
           CASE typeof(OLD.A5) WHEN 'integer' THEN OLD.A5 WHEN 'null' THEN 0 ELSE 0.0 + OLD.A5 END ELSE 0 END
  WHERE ID = 1;
END;
CREATE TRIGGER CADA_TOTAIS_update AFTER UPDATE OF A2, A5 ON CADA
BEGIN
  UPDATE CADA_TOTAIS SET
    CR = CR
      - CASE WHEN OLD.A2 = 'Crédito' COLLATE BINARY THEN
          CASE typeof(OLD.A5) WHEN 'integer' THEN OLD.A5 WHEN 'null' THEN 0 ELSE 0.0 + OLD.A5 END ELSE 0 END
      + CASE WHEN NEW.A2 = 'Crédito' COLLATE BINARY THEN
          CASE typeof(NEW.A5) WHEN 'integer' THEN NEW.A5 WHEN 'null' THEN 0 ELSE 0.0 + NEW.A5 END ELSE 0 END,
    DE = DE
      - CASE WHEN OLD.A2 = 'Débito' COLLATE BINARY THEN
          CASE typeof(OLD.A5) WHEN 'integer' THEN OLD.A5 WHEN 'null' THEN 0 ELSE 0.0 + OLD.A5 END ELSE 0 END
      + CASE WHEN NEW.A2 = 'Débito' COLLATE BINARY THEN
          CASE typeof(NEW.A5) WHEN 'integer' THEN NEW.A5 WHEN 'null' THEN 0 ELSE 0.0 + NEW.A5 END ELSE 0 END
  WHERE ID = 1;
END;
