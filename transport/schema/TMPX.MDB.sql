-- Report feed of the redispatch statement: emptied and refilled just before
-- it prints, one row per listed bill. A1 the company, A2/A3 the period,
-- V4/V5/V6 the redispatch, redelivery and grand totals, T5 the pallet total
-- and M the notes repeat on every row; A4-A9 number, invoice, sender,
-- recipient, redispatch and delivery dates, V1-V3 freight, share and
-- minimum (formatted amounts), A10 the pallet. Delivered empty.
CREATE TABLE A1 (
  A1  TEXT COLLATE NOCASE,
  A2  TEXT COLLATE NOCASE,
  A3  TEXT COLLATE NOCASE,
  V4  TEXT COLLATE NOCASE,
  V5  TEXT COLLATE NOCASE,
  V6  TEXT COLLATE NOCASE,
  T5  TEXT COLLATE NOCASE,
  M   TEXT COLLATE NOCASE,
  A4  TEXT COLLATE NOCASE,
  A5  TEXT COLLATE NOCASE,
  A6  TEXT COLLATE NOCASE,
  A7  TEXT COLLATE NOCASE,
  A8  TEXT COLLATE NOCASE,
  A9  TEXT COLLATE NOCASE,
  V1  TEXT COLLATE NOCASE,
  V2  TEXT COLLATE NOCASE,
  V3  TEXT COLLATE NOCASE,
  A10 TEXT COLLATE NOCASE
);
