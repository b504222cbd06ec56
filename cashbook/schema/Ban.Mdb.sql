-- Bank entries of every account: one row per debit or credit. Codigo is the
-- seven-digit key ("0000001" first); E1 the key of the account the entry
-- was typed under (Bancos.B2, compared without regard to case), E2 to E4
-- the account's number, bank and holder as they were then. D1 is the
-- operation date and D4 the due date, by which the statement lists and
-- counts; D2 exactly "Débito" or "Crédito"; D3 the history; D5 the value
-- (the direction is in D2, never in a sign); D6 "OK" once the bank has
-- cleared the entry (credits carry it from the start); D7 the tax of a
-- debit, in cents; D20 the document number. Delivered empty.
CREATE TABLE BAN (
  Codigo TEXT COLLATE NOCASE UNIQUE,
  E1     TEXT COLLATE NOCASE,
  E2     TEXT COLLATE NOCASE,
  E3     TEXT COLLATE NOCASE,
  E4     TEXT COLLATE NOCASE,
  D1     DATE,
  D2     TEXT COLLATE NOCASE,
  D3     TEXT COLLATE NOCASE,
  D4     DATE,
  D5     MONEY,
  D6     TEXT COLLATE NOCASE,
  D7     MONEY,
  D20    TEXT COLLATE NOCASE
);
-- One account's entries by due date, with what its balances add up, read
-- from the index alone.
CREATE INDEX BAN_E1_D4 ON BAN (E1, D4, D2 COLLATE BINARY, D6 COLLATE BINARY, D5, D7);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX BAN_keyorder ON BAN ((CASE WHEN length(Codigo) NOT BETWEEN 1 AND 18 OR Codigo GLOB '*[^0-9]*' THEN NULL ELSE CAST(Codigo AS INTEGER) END), Codigo);
