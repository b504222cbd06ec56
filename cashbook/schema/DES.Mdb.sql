-- Expense sub-groups, the items money is paid from. R1 is the two-digit code
-- of the group, R2 the group's name as it stood when the item was added, R3
-- the item's name; ledgers name an item by the text ">" + R1 + "-" + R3.
-- R4 is the item's spending limit, zero meaning no limit.
-- No key: the same name may stand in several groups. Delivered empty.
CREATE TABLE REC (
  R1 TEXT COLLATE NOCASE,
  R2 TEXT COLLATE NOCASE,
  R3 TEXT COLLATE NOCASE,
  R4 MONEY
);
CREATE INDEX REC_R1 ON REC (R1);
-- An item's spending limit is found by the item's name.
CREATE INDEX REC_R3 ON REC (R3);
