-- Fleet trips: one row per trip of an own vehicle under its six-digit
-- trip code CODIGO ("000001" first). c1 is the date the searches and
-- reports select by, c4/c6 departure and arrival; c2 the plate; c3 the trip
-- number (a count the summary adds up); c11 the kilometres travelled, c12
-- the litres and c13 kilometres per litre; c15 the customer, c28 the
-- origin; sd, td and tr the balance, expenses and revenues of the lines.
-- Delivered empty.
CREATE TABLE FROTA (
  CODIGO TEXT COLLATE NOCASE UNIQUE,
  c1  DATE,
  c2  TEXT COLLATE NOCASE,
  c3  INTEGER,
  c4  DATE,
  c5  TEXT COLLATE NOCASE,
  c6  DATE,
  c7  TEXT COLLATE NOCASE,
  c8  TEXT COLLATE NOCASE,
  c9  TEXT COLLATE NOCASE,
  c10 TEXT COLLATE NOCASE,
  c11 MONEY,
  c12 MONEY,
  c13 MONEY,
  c14 TEXT COLLATE NOCASE,
  c15 TEXT COLLATE NOCASE,
  c20 TEXT COLLATE NOCASE,
  sd  MONEY,
  td  MONEY,
  tr  MONEY,
  X1  TEXT COLLATE NOCASE,
  X2  TEXT COLLATE NOCASE,
  c21 TEXT COLLATE NOCASE,
  c22 TEXT COLLATE NOCASE,
  c23 TEXT COLLATE NOCASE,
  c24 TEXT COLLATE NOCASE,
  c25 TEXT COLLATE NOCASE,
  c26 TEXT COLLATE NOCASE,
  c27 TEXT COLLATE NOCASE,
  c28 TEXT COLLATE NOCASE
);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX FROTA_keyorder ON FROTA ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
CREATE INDEX FROTA_c1 ON FROTA (c1);
CREATE INDEX FROTA_c2 ON FROTA (c2);
CREATE INDEX FROTA_c5 ON FROTA (c5);
CREATE INDEX FROTA_c15 ON FROTA (c15);
-- The searches list the trips by destination, plate or customer and then
-- by code: read down these, the first screenful comes without a sort.
CREATE INDEX FROTA_c5_CODIGO ON FROTA (c5, CODIGO);
CREATE INDEX FROTA_c2_CODIGO ON FROTA (c2, CODIGO);
CREATE INDEX FROTA_c15_CODIGO ON FROTA (c15, CODIGO);
-- The period summary adds up each plate's trips and lists them from this
-- index alone: the date range, the plate, the code and the figures added.
CREATE INDEX FROTA_c1_c2 ON FROTA (c1, c2, CODIGO, c3, c11, c12, td, tr);
