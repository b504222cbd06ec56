-- Expense lines of the fleet trips (frota1.Mdb) and, from this same
-- layout, their revenue lines (frota2.Mdb): CODIGO the trip's code, d1 the
-- line's date, d2 its description, d3 the chart-of-accounts item text
-- (">" + group code + "-" + sub-group name), d4 its value. Delivered empty.
CREATE TABLE FROTA (
  CODIGO TEXT COLLATE NOCASE,
  d1 DATE,
  d2 TEXT COLLATE NOCASE,
  d3 TEXT COLLATE NOCASE,
  d4 MONEY
);
CREATE INDEX FROTA_CODIGO ON FROTA (CODIGO);
