-- Report feed of the fleet summaries: the period (D1, D2) and the cells of
-- one summary or detail row (A1 to A9), all text as the screen shows them.
-- Refilled by every run of the two summary reports. Delivered empty.
CREATE TABLE TMP20 (
  D1 TEXT, D2 TEXT,
  A1 TEXT, A2 TEXT, A3 TEXT, A4 TEXT, A5 TEXT, A6 TEXT, A7 TEXT, A8 TEXT, A9 TEXT
);
