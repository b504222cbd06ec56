-- Appointments: one row per appointment. CODIGO is the seven-digit key
-- ("0000001" first), A1 the day (a date, so it sorts and compares as one),
-- A2 the hour text ("09:30"), A3 the group, A4 the position ("ABERTA" for a
-- new one), A5 the event. Delivered empty.
CREATE TABLE AGENDA (
  CODIGO TEXT COLLATE NOCASE NOT NULL UNIQUE,
  A1     DATE,
  A2     TEXT COLLATE NOCASE,
  A3     TEXT COLLATE NOCASE,
  A4     TEXT COLLATE NOCASE,
  A5     TEXT COLLATE NOCASE
);
CREATE INDEX AGENDA_A1 ON AGENDA (A1, A2);
-- The list of every appointment, by hour and then day, read down this index.
CREATE INDEX AGENDA_A2 ON AGENDA (A2, A1);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX AGENDA_keyorder ON AGENDA ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
