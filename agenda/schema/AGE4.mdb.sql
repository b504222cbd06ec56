-- Holidays, valid every year: A1 the day and month as four digits ddmm
-- (25 December is "2512"), the key; A2 the holiday's description.
CREATE TABLE AGE (
  A1 TEXT COLLATE NOCASE NOT NULL UNIQUE,
  A2 TEXT COLLATE NOCASE
);
