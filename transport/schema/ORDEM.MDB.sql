-- Loading-order register: one row per order, keyed by its four-digit number
-- O1. Columns bear the names of the form fields they come from; the order's
-- date field O26 is kept in DATA. X1 to X4 carry the company header of the
-- window the order was last saved from. O26 (collection date) and O15
-- (freight paid, "True" or "False") are read by the collection-order search
-- and written by no window. DATA and O26 are dates; everything else is text
-- as typed (plate and CPF without their mask literals).
CREATE TABLE ORDEM (
  O1   TEXT COLLATE NOCASE,
  DATA DATE,
  O2   TEXT COLLATE NOCASE,
  O3   TEXT COLLATE NOCASE,
  O4   TEXT COLLATE NOCASE,
  O5   TEXT COLLATE NOCASE,
  O6   TEXT COLLATE NOCASE,
  O7   TEXT COLLATE NOCASE,
  O8   TEXT COLLATE NOCASE,
  O9   TEXT COLLATE NOCASE,
  O10  TEXT COLLATE NOCASE,
  O11  TEXT COLLATE NOCASE,
  O12  TEXT COLLATE NOCASE,
  O13  TEXT COLLATE NOCASE,
  O15  TEXT COLLATE NOCASE,
  O17  TEXT COLLATE NOCASE,
  O18  TEXT COLLATE NOCASE,
  O19  TEXT COLLATE NOCASE,
  O21  TEXT COLLATE NOCASE,
  O26  DATE,
  K1   TEXT COLLATE NOCASE,
  K2   TEXT COLLATE NOCASE,
  K3   TEXT COLLATE NOCASE,
  K4   TEXT COLLATE NOCASE,
  Tt1  TEXT COLLATE NOCASE,
  Tt2  TEXT COLLATE NOCASE,
  Tt3  TEXT COLLATE NOCASE,
  Tt4  TEXT COLLATE NOCASE,
  Tt5  TEXT COLLATE NOCASE,
  Tt6  TEXT COLLATE NOCASE,
  X1   TEXT COLLATE NOCASE,
  X2   TEXT COLLATE NOCASE,
  X3   TEXT COLLATE NOCASE,
  X4   TEXT COLLATE NOCASE
);
CREATE INDEX ORDEM_O1 ON ORDEM (O1);
CREATE INDEX ORDEM_DATA ON ORDEM (DATA);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX ORDEM_keyorder ON ORDEM ((CASE WHEN length(O1) NOT BETWEEN 1 AND 18 OR O1 GLOB '*[^0-9]*' THEN NULL ELSE CAST(O1 AS INTEGER) END), O1);
