-- Carriers the suppliers use (a2 the name): read only. Delivered empty.
CREATE TABLE cli (
  a1 TEXT COLLATE NOCASE,
  a2 TEXT COLLATE NOCASE
);
