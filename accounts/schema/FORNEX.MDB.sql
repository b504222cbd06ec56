-- Supplier register: one row per supplier firm. a1 is the six-digit code
-- ("000001" first), a2 the company name, by which payables name the
-- supplier (no account holds the code); a3 the trade name, a4 the
-- registration date (dd/mm/yyyy text), a5 to a7 phones and fax, a8 the tax
-- number's digits, a9 the state registration, a10 to a16 the address (a15
-- the state, a16 the postal code), a17 the web site, a18, a19 and a21 the
-- bank, branch and account, a20 the product line, a24 the carrier the
-- supplier uses, a34 notes. Every column is text. Delivered empty.
CREATE TABLE CLI (
  a1  TEXT COLLATE NOCASE UNIQUE,
  a2  TEXT COLLATE NOCASE,
  a3  TEXT COLLATE NOCASE,
  a4  TEXT COLLATE NOCASE,
  a5  TEXT COLLATE NOCASE,
  a6  TEXT COLLATE NOCASE,
  a7  TEXT COLLATE NOCASE,
  a8  TEXT COLLATE NOCASE,
  a9  TEXT COLLATE NOCASE,
  a10 TEXT COLLATE NOCASE,
  a11 TEXT COLLATE NOCASE,
  a14 TEXT COLLATE NOCASE,
  a15 TEXT COLLATE NOCASE,
  a16 TEXT COLLATE NOCASE,
  a17 TEXT COLLATE NOCASE,
  a18 TEXT COLLATE NOCASE,
  a19 TEXT COLLATE NOCASE,
  a20 TEXT COLLATE NOCASE,
  a21 TEXT COLLATE NOCASE,
  a24 TEXT COLLATE NOCASE,
  a34 TEXT COLLATE NOCASE
);
CREATE INDEX CLI_a2 ON CLI (a2);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX CLI_keyorder ON CLI ((CASE WHEN length(a1) NOT BETWEEN 1 AND 18 OR a1 GLOB '*[^0-9]*' THEN NULL ELSE CAST(a1 AS INTEGER) END), a1);
