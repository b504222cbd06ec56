-- Revenue sub-groups, the items money is booked to. R1 is the two-digit code
-- of the group, R2 the group's name as it stood when the item was added, R3
-- the item's name; ledgers name an item by the text ">" + R1 + "-" + R3.
-- No key: the same name may stand in several groups. Delivered empty.
CREATE TABLE REC (
  R1 TEXT COLLATE NOCASE,
  R2 TEXT COLLATE NOCASE,
  R3 TEXT COLLATE NOCASE
);
CREATE INDEX REC_R1 ON REC (R1);
