-- Cargo natures offered on the freight bill: one entry per row, kept in upper case.
CREATE TABLE A1 (
  A1 TEXT COLLATE NOCASE
);
