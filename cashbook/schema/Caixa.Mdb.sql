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
-- the book compare it; any other word is in neither. Each amount counts as
-- the book lists it, read to cents by the one rule of an amount's stored
-- forms (StoredAmount: a count of ten-thousandths as the program stores
-- it, or a real of reais as an import or another tool may leave it). An
-- amount stored as a text (such as "1.234,56") is read by the program
-- alone: the triggers mark the total it touches as not kept (an infinite
-- real, as a total past the engine's integers turns into a real too), and
-- the program, which trusts whole numbers only, then sums the book itself
-- until the book is added up again (the repair, or an install). The
-- starting sums, by the whole rule, are those of the rows already in the
-- book (none in a new file; an older file gets the table at install, and
-- the triggers and sums again when its triggers are older than these).
CREATE TABLE CADA_TOTAIS (
  ID INTEGER PRIMARY KEY CHECK (ID = 1),
  CR MONEY NOT NULL,
  DE MONEY NOT NULL
);
INSERT OR REPLACE INTO CADA_TOTAIS (ID, CR, DE) VALUES (1,
  (SELECT coalesce(sum(v / 1000000000), 0) * 1000000000 + coalesce(sum(v % 1000000000), 0) FROM (SELECT (CASE typeof(A5) WHEN 'integer' THEN CASE WHEN A5 BETWEEN -999999999999999949 AND 999999999999999949 THEN (A5 + CASE WHEN A5 < 0 THEN -50 ELSE 50 END) / 100 * 100 ELSE 0 END WHEN 'real' THEN CASE WHEN abs((A5 * 100.0)) < 10000000000000000.0 THEN CAST((A5 * 100.0) + CASE WHEN (A5 * 100.0) < 0 THEN -0.5 ELSE 0.5 END AS INTEGER) * 100 ELSE 0 END WHEN 'text' THEN (SELECT CASE WHEN _ok AND _v <= 999999999999999999 THEN CASE WHEN _neg THEN -_v ELSE _v END ELSE 0 END FROM (SELECT _neg, _one AND NOT (_i = '' AND _f = '') AND _i NOT GLOB '*[^0-9]*' AND _f NOT GLOB '*[^0-9]*' AND length(ltrim(_i, '0')) <= 14 AS _ok, (CAST(ltrim(_i, '0') AS INTEGER) * 100 + CAST(substr(_f || '0000', 1, 2) AS INTEGER) + (substr(_f, 2 + 1, 1) >= '5')) * 100 AS _v FROM (SELECT _neg, CASE WHEN instr(_b, ',') > 0 THEN replace(substr(_b, 1, instr(_b, ',') - 1), '.', '') WHEN _g THEN replace(_b, '.', '') WHEN instr(_b, '.') > 0 THEN substr(_b, 1, instr(_b, '.') - 1) ELSE _b END AS _i, CASE WHEN instr(_b, ',') > 0 THEN substr(_b, instr(_b, ',') + 1) WHEN _g THEN '' WHEN instr(_b, '.') > 0 THEN substr(_b, instr(_b, '.') + 1) ELSE '' END AS _f, CASE WHEN instr(_b, ',') > 0 THEN instr(substr(_b, instr(_b, ',') + 1), ',') = 0 WHEN _g THEN 1 WHEN instr(_b, '.') > 0 THEN instr(substr(_b, instr(_b, '.') + 1), '.') = 0 ELSE 1 END AS _one FROM (SELECT _b, _neg, (length(_b) - length(replace(_b, '.', ''))) >= 1 AND (length(_b) - 4 * (length(_b) - length(replace(_b, '.', '')))) BETWEEN 1 AND 3 AND _b GLOB substr('[0-9][0-9][0-9]', 1, 5 * (length(_b) - 4 * (length(_b) - length(replace(_b, '.', ''))))) || replace(hex(zeroblob((length(_b) - length(replace(_b, '.', ''))))), '00', '.[0-9][0-9][0-9]') AS _g FROM (SELECT CASE WHEN substr(_s, 1, 1) IN ('-', '+') THEN substr(_s, 2) WHEN substr(_s, -1) = '-' THEN substr(_s, 1, length(_s) - 1) ELSE _s END AS _b, substr(_s, 1, 1) = '-' OR (substr(_s, 1, 1) <> '+' AND substr(_s, -1) = '-') AS _neg FROM (SELECT replace(replace(trim(A5, char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)), 'R$', ''), ' ', '') AS _s LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0)) ELSE 0 END) AS v FROM CADA WHERE A2 = 'Crédito' COLLATE BINARY)),
  (SELECT coalesce(sum(v / 1000000000), 0) * 1000000000 + coalesce(sum(v % 1000000000), 0) FROM (SELECT (CASE typeof(A5) WHEN 'integer' THEN CASE WHEN A5 BETWEEN -999999999999999949 AND 999999999999999949 THEN (A5 + CASE WHEN A5 < 0 THEN -50 ELSE 50 END) / 100 * 100 ELSE 0 END WHEN 'real' THEN CASE WHEN abs((A5 * 100.0)) < 10000000000000000.0 THEN CAST((A5 * 100.0) + CASE WHEN (A5 * 100.0) < 0 THEN -0.5 ELSE 0.5 END AS INTEGER) * 100 ELSE 0 END WHEN 'text' THEN (SELECT CASE WHEN _ok AND _v <= 999999999999999999 THEN CASE WHEN _neg THEN -_v ELSE _v END ELSE 0 END FROM (SELECT _neg, _one AND NOT (_i = '' AND _f = '') AND _i NOT GLOB '*[^0-9]*' AND _f NOT GLOB '*[^0-9]*' AND length(ltrim(_i, '0')) <= 14 AS _ok, (CAST(ltrim(_i, '0') AS INTEGER) * 100 + CAST(substr(_f || '0000', 1, 2) AS INTEGER) + (substr(_f, 2 + 1, 1) >= '5')) * 100 AS _v FROM (SELECT _neg, CASE WHEN instr(_b, ',') > 0 THEN replace(substr(_b, 1, instr(_b, ',') - 1), '.', '') WHEN _g THEN replace(_b, '.', '') WHEN instr(_b, '.') > 0 THEN substr(_b, 1, instr(_b, '.') - 1) ELSE _b END AS _i, CASE WHEN instr(_b, ',') > 0 THEN substr(_b, instr(_b, ',') + 1) WHEN _g THEN '' WHEN instr(_b, '.') > 0 THEN substr(_b, instr(_b, '.') + 1) ELSE '' END AS _f, CASE WHEN instr(_b, ',') > 0 THEN instr(substr(_b, instr(_b, ',') + 1), ',') = 0 WHEN _g THEN 1 WHEN instr(_b, '.') > 0 THEN instr(substr(_b, instr(_b, '.') + 1), '.') = 0 ELSE 1 END AS _one FROM (SELECT _b, _neg, (length(_b) - length(replace(_b, '.', ''))) >= 1 AND (length(_b) - 4 * (length(_b) - length(replace(_b, '.', '')))) BETWEEN 1 AND 3 AND _b GLOB substr('[0-9][0-9][0-9]', 1, 5 * (length(_b) - 4 * (length(_b) - length(replace(_b, '.', ''))))) || replace(hex(zeroblob((length(_b) - length(replace(_b, '.', ''))))), '00', '.[0-9][0-9][0-9]') AS _g FROM (SELECT CASE WHEN substr(_s, 1, 1) IN ('-', '+') THEN substr(_s, 2) WHEN substr(_s, -1) = '-' THEN substr(_s, 1, length(_s) - 1) ELSE _s END AS _b, substr(_s, 1, 1) = '-' OR (substr(_s, 1, 1) <> '+' AND substr(_s, -1) = '-') AS _neg FROM (SELECT replace(replace(trim(A5, char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)), 'R$', ''), ' ', '') AS _s LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0)) ELSE 0 END) AS v FROM CADA WHERE A2 = 'Débito' COLLATE BINARY)));
CREATE TRIGGER CADA_TOTAIS_insert AFTER INSERT ON CADA
WHEN NEW.A2 COLLATE BINARY IN ('Crédito', 'Débito')
BEGIN
  UPDATE CADA_TOTAIS SET (CR, DE) = (SELECT
      CASE WHEN NEW.A2 <> 'Crédito' COLLATE BINARY THEN CR WHEN nt THEN 9e999 ELSE CR + n END,
      CASE WHEN NEW.A2 <> 'Débito' COLLATE BINARY THEN DE WHEN nt THEN 9e999 ELSE DE + n END
    FROM (SELECT (CASE typeof(NEW.A5) WHEN 'integer' THEN CASE WHEN NEW.A5 BETWEEN -999999999999999949 AND 999999999999999949 THEN (NEW.A5 + CASE WHEN NEW.A5 < 0 THEN -50 ELSE 50 END) / 100 * 100 ELSE 0 END WHEN 'real' THEN CASE WHEN abs((NEW.A5 * 100.0)) < 10000000000000000.0 THEN CAST((NEW.A5 * 100.0) + CASE WHEN (NEW.A5 * 100.0) < 0 THEN -0.5 ELSE 0.5 END AS INTEGER) * 100 ELSE 0 END ELSE 0 END) AS n, typeof(NEW.A5) = 'text' AS nt))
  WHERE ID = 1;
END;
CREATE TRIGGER CADA_TOTAIS_delete AFTER DELETE ON CADA
WHEN OLD.A2 COLLATE BINARY IN ('Crédito', 'Débito')
BEGIN
  UPDATE CADA_TOTAIS SET (CR, DE) = (SELECT
      CASE WHEN OLD.A2 <> 'Crédito' COLLATE BINARY THEN CR WHEN ot THEN 9e999 ELSE CR - o END,
      CASE WHEN OLD.A2 <> 'Débito' COLLATE BINARY THEN DE WHEN ot THEN 9e999 ELSE DE - o END
    FROM (SELECT (CASE typeof(OLD.A5) WHEN 'integer' THEN CASE WHEN OLD.A5 BETWEEN -999999999999999949 AND 999999999999999949 THEN (OLD.A5 + CASE WHEN OLD.A5 < 0 THEN -50 ELSE 50 END) / 100 * 100 ELSE 0 END WHEN 'real' THEN CASE WHEN abs((OLD.A5 * 100.0)) < 10000000000000000.0 THEN CAST((OLD.A5 * 100.0) + CASE WHEN (OLD.A5 * 100.0) < 0 THEN -0.5 ELSE 0.5 END AS INTEGER) * 100 ELSE 0 END ELSE 0 END) AS o, typeof(OLD.A5) = 'text' AS ot))
  WHERE ID = 1;
END;
CREATE TRIGGER CADA_TOTAIS_update AFTER UPDATE OF A2, A5 ON CADA
BEGIN
  UPDATE CADA_TOTAIS SET (CR, DE) = (SELECT
      CASE WHEN (OLD.A2 = 'Crédito' COLLATE BINARY AND ot) OR (NEW.A2 = 'Crédito' COLLATE BINARY AND nt) THEN 9e999
           ELSE CR - CASE WHEN OLD.A2 = 'Crédito' COLLATE BINARY THEN o ELSE 0 END
                   + CASE WHEN NEW.A2 = 'Crédito' COLLATE BINARY THEN n ELSE 0 END END,
      CASE WHEN (OLD.A2 = 'Débito' COLLATE BINARY AND ot) OR (NEW.A2 = 'Débito' COLLATE BINARY AND nt) THEN 9e999
           ELSE DE - CASE WHEN OLD.A2 = 'Débito' COLLATE BINARY THEN o ELSE 0 END
                   + CASE WHEN NEW.A2 = 'Débito' COLLATE BINARY THEN n ELSE 0 END END
    FROM (SELECT (CASE typeof(OLD.A5) WHEN 'integer' THEN CASE WHEN OLD.A5 BETWEEN -999999999999999949 AND 999999999999999949 THEN (OLD.A5 + CASE WHEN OLD.A5 < 0 THEN -50 ELSE 50 END) / 100 * 100 ELSE 0 END WHEN 'real' THEN CASE WHEN abs((OLD.A5 * 100.0)) < 10000000000000000.0 THEN CAST((OLD.A5 * 100.0) + CASE WHEN (OLD.A5 * 100.0) < 0 THEN -0.5 ELSE 0.5 END AS INTEGER) * 100 ELSE 0 END ELSE 0 END) AS o, typeof(OLD.A5) = 'text' AS ot, (CASE typeof(NEW.A5) WHEN 'integer' THEN CASE WHEN NEW.A5 BETWEEN -999999999999999949 AND 999999999999999949 THEN (NEW.A5 + CASE WHEN NEW.A5 < 0 THEN -50 ELSE 50 END) / 100 * 100 ELSE 0 END WHEN 'real' THEN CASE WHEN abs((NEW.A5 * 100.0)) < 10000000000000000.0 THEN CAST((NEW.A5 * 100.0) + CASE WHEN (NEW.A5 * 100.0) < 0 THEN -0.5 ELSE 0.5 END AS INTEGER) * 100 ELSE 0 END ELSE 0 END) AS n, typeof(NEW.A5) = 'text' AS nt))
  WHERE ID = 1;
END;
