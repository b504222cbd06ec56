-- Component changes per vehicle: one row per plate t1 with the figures of the
-- last change of engine (t2), gearbox (t3), differential (t4) and filters
-- (t5), digits as typed ("0" when none). Delivered empty.
CREATE TABLE manu (
  t1 TEXT COLLATE NOCASE,
  t2 TEXT, t3 TEXT, t4 TEXT, t5 TEXT
);
CREATE INDEX manu_t1 ON manu (t1);
