-- Contracts, one row per contract entry: C1 customer, C2 contract number,
-- C3 description, C4 due date, C5 day, C6 value, C7 and C8 notes, C9 serial
-- number. Nothing in the program writes it; delivered empty.
CREATE TABLE CONTRA (
  C1 TEXT COLLATE NOCASE,
  C2 TEXT COLLATE NOCASE,
  C3 TEXT COLLATE NOCASE,
  C4 DATE,
  C5 TEXT COLLATE NOCASE,
  C6 MONEY,
  C7 TEXT COLLATE NOCASE,
  C8 TEXT COLLATE NOCASE,
  C9 TEXT COLLATE NOCASE
);
