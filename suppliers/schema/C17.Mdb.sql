-- The two texts printed on the service-order documents (A1 on the receipt
-- and the order, A2 on the order), in the row whose CODIGO is "1". Read only.
CREATE TABLE C17 (
  CODIGO TEXT COLLATE NOCASE,
  A1 TEXT COLLATE NOCASE,
  A2 TEXT COLLATE NOCASE
);
INSERT INTO C17 (CODIGO, A1, A2) VALUES ('1', '', '');
