-- Freight-bill register: one row per bill, keyed by its six-digit number C3.
-- Columns bear the names of the form fields they come from (text1..text8
-- for the driver and five further fields; A and B mark the freight terms
-- "PAGO" and "A PAGAR"). c2, the issue date, is a date; the invoice value,
-- the freight composition, the ICMS figures and the total (text8) are money;
-- everything else is text as typed.
CREATE TABLE conhe (
  c1     TEXT COLLATE NOCASE,
  c2     DATE,
  C3     TEXT COLLATE NOCASE NOT NULL UNIQUE,
  C4     TEXT COLLATE NOCASE,
  C5     TEXT COLLATE NOCASE,
  C6     TEXT COLLATE NOCASE,
  C7     TEXT COLLATE NOCASE,
  C8     TEXT COLLATE NOCASE,
  C9     TEXT COLLATE NOCASE,
  C10    TEXT COLLATE NOCASE,
  C11    TEXT COLLATE NOCASE,
  C12    TEXT COLLATE NOCASE,
  C13    TEXT COLLATE NOCASE,
  C14    TEXT COLLATE NOCASE,
  C15    TEXT COLLATE NOCASE,
  C16    TEXT COLLATE NOCASE,
  C17    TEXT COLLATE NOCASE,
  C18    TEXT COLLATE NOCASE,
  C19    TEXT COLLATE NOCASE,
  C20    TEXT COLLATE NOCASE,
  C21    TEXT COLLATE NOCASE,
  C22    TEXT COLLATE NOCASE,
  C23    TEXT COLLATE NOCASE,
  C24    TEXT COLLATE NOCASE,
  C25    TEXT COLLATE NOCASE,
  C26    TEXT COLLATE NOCASE,
  C27    TEXT COLLATE NOCASE,
  C28    TEXT COLLATE NOCASE,
  C29    TEXT COLLATE NOCASE,
  C30    TEXT COLLATE NOCASE,
  C31    TEXT COLLATE NOCASE,
  C32    TEXT COLLATE NOCASE,
  C33    TEXT COLLATE NOCASE,
  C34    TEXT COLLATE NOCASE,
  C35    TEXT COLLATE NOCASE,
  C36    TEXT COLLATE NOCASE,
  C37    TEXT COLLATE NOCASE,
  C38    MONEY,
  C39    TEXT COLLATE NOCASE,
  C40    TEXT COLLATE NOCASE,
  C41    TEXT COLLATE NOCASE,
  C42    TEXT COLLATE NOCASE,
  C43    MONEY,
  C44    MONEY,
  C45    MONEY,
  C46    MONEY,
  C47    MONEY,
  C48    MONEY,
  C49    MONEY,
  C50    MONEY,
  C51    MONEY,
  C52    MONEY,
  C53    MONEY,
  C54    MONEY,
  C55    TEXT COLLATE NOCASE,
  C56    TEXT COLLATE NOCASE,
  C57    TEXT COLLATE NOCASE,
  C60    TEXT COLLATE NOCASE,
  C61    TEXT COLLATE NOCASE,
  C62    TEXT COLLATE NOCASE,
  text1  TEXT COLLATE NOCASE,
  text2  TEXT COLLATE NOCASE,
  text3  TEXT COLLATE NOCASE,
  text4  TEXT COLLATE NOCASE,
  text5  TEXT COLLATE NOCASE,
  text6  TEXT COLLATE NOCASE,
  text7  TEXT COLLATE NOCASE,
  text8  MONEY,
  A      TEXT COLLATE NOCASE,
  B      TEXT COLLATE NOCASE
);
-- Paging by number and the next number read the key in order; the period
-- search reads by date.
CREATE INDEX conhe_c2 ON conhe (c2);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX conhe_keyorder ON conhe ((CASE WHEN length(C3) NOT BETWEEN 1 AND 18 OR C3 GLOB '*[^0-9]*' THEN NULL ELSE CAST(C3 AS INTEGER) END), C3);
-- The road manifest offers the bills of one status, compared exactly, in
-- the number's order.
CREATE INDEX conhe_offer ON conhe (c1 COLLATE BINARY, CAST(C3 AS INTEGER), C3);
-- The identity of each bill, which the exchange between head office and
-- branches carries with it: a bill is the same bill wherever it is merged,
-- whatever its shipper, date or number become there. A bill gets one of
-- its own when it is written (whoever writes it: an insert makes a new
-- bill, even under the number of a deleted one), loses it when it is
-- deleted, and keeps it when it is changed; the merge gives a bill it adds
-- the identity the sender carried. A bill that an earlier merge added
-- without one (from a file that carried none) has none here, until a file
-- carrying its identity arrives.
CREATE TABLE CONHEID (
  C3 TEXT COLLATE NOCASE NOT NULL UNIQUE,
  ID TEXT NOT NULL
);
-- An older folder's bills at the install that adds the table: each of this
-- installation's own gets an identity; the ones an earlier merge added
-- (shipper followed by " - " and the sender's number, that number in C62)
-- wait for the sender's.
INSERT OR IGNORE INTO CONHEID (C3, ID)
  SELECT C3, lower(hex(randomblob(16))) FROM conhe
  WHERE coalesce(C62, '') = '' OR substr(coalesce(C6, ''), -(length(C62) + 3)) <> ' - ' || C62;
CREATE TRIGGER CONHEID_insert AFTER INSERT ON conhe
BEGIN
  DELETE FROM CONHEID WHERE C3 = NEW.C3;
  INSERT INTO CONHEID (C3, ID) VALUES (NEW.C3, lower(hex(randomblob(16))));
END;
CREATE TRIGGER CONHEID_delete AFTER DELETE ON conhe
BEGIN
  DELETE FROM CONHEID WHERE C3 = OLD.C3;
END;
CREATE TRIGGER CONHEID_number AFTER UPDATE OF C3 ON conhe
WHEN OLD.C3 IS NOT NEW.C3
BEGIN
  DELETE FROM CONHEID WHERE C3 = NEW.C3;
  UPDATE CONHEID SET C3 = NEW.C3 WHERE C3 = OLD.C3;
END;
