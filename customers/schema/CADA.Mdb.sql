-- Customer register: one row per customer, a person or a company. Every
-- column is text; CODIGO is the four-digit key given at the first save, A1 the
-- name by which documents, ledgers and receipts refer to the customer.
-- A3 keeps the registration date as "dd/mm/yyyy"; A23 the CNPJ with its
-- separators ("12345678/0001-95"); A24 the CPF as eleven bare digits.
CREATE TABLE CADA (
  CODIGO TEXT COLLATE NOCASE UNIQUE,
  A1 TEXT COLLATE NOCASE,
  A2 TEXT COLLATE NOCASE,
  A3 TEXT COLLATE NOCASE,
  A4 TEXT COLLATE NOCASE,
  A5 TEXT COLLATE NOCASE,
  A6 TEXT COLLATE NOCASE,
  A7 TEXT COLLATE NOCASE,
  A8 TEXT COLLATE NOCASE,
  A9 TEXT COLLATE NOCASE,
  A10 TEXT COLLATE NOCASE,
  A11 TEXT COLLATE NOCASE,
  A12 TEXT COLLATE NOCASE,
  A13 TEXT COLLATE NOCASE,
  A14 TEXT COLLATE NOCASE,
  A15 TEXT COLLATE NOCASE,
  A16 TEXT COLLATE NOCASE,
  A17 TEXT COLLATE NOCASE,
  A18 TEXT COLLATE NOCASE,
  A19 TEXT COLLATE NOCASE,
  A20 TEXT COLLATE NOCASE,
  A21 TEXT COLLATE NOCASE,
  A22 TEXT COLLATE NOCASE,
  A23 TEXT COLLATE NOCASE,
  A24 TEXT COLLATE NOCASE,
  A25 TEXT COLLATE NOCASE,
  A26 TEXT COLLATE NOCASE,
  A27 TEXT COLLATE NOCASE,
  A28 TEXT COLLATE NOCASE,
  A29 TEXT COLLATE NOCASE,
  A30 TEXT COLLATE NOCASE,
  NOME TEXT COLLATE NOCASE,
  A31 TEXT COLLATE NOCASE,
  A32 TEXT COLLATE NOCASE,
  A33 TEXT COLLATE NOCASE,
  A34 TEXT COLLATE NOCASE,
  A35 TEXT COLLATE NOCASE,
  A36 TEXT COLLATE NOCASE,
  A37 TEXT COLLATE NOCASE,
  A38 TEXT COLLATE NOCASE,
  A39 TEXT COLLATE NOCASE,
  A40 TEXT COLLATE NOCASE,
  A41 TEXT COLLATE NOCASE,
  A42 TEXT COLLATE NOCASE
);
-- Leaving a nickname, phone, CNPJ, CPF or state registration on the form
-- looks for another customer holding it.
CREATE INDEX CADA_A2 ON CADA (A2);
CREATE INDEX CADA_A4 ON CADA (A4);
CREATE INDEX CADA_A5 ON CADA (A5);
CREATE INDEX CADA_A23 ON CADA (A23);
CREATE INDEX CADA_A24 ON CADA (A24);
CREATE INDEX CADA_A25 ON CADA (A25);
-- Other windows find a customer by CNPJ, typed with or without its
-- separators: by its key, Masked::keyOf (separators dropped, a-z
-- upper-cased; built-in functions only, so any SQLite tool can still write
-- the file).
CREATE INDEX CADA_cnpjkey ON CADA (upper(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(A23, ' ', ''), '.', ''), '/', ''), '-', ''), '_', ''), ',', ''), '(', ''), ')', ''), char(59), ''), ':', ''), char(92), ''), char(39), ''), char(34), ''), char(9), ''), char(10), ''), char(13), ''), char(160), ''), char(8211), ''), char(8212), '')));
-- Name look-ups, and the name and nickname lists of the forms read from the
-- index alone.
CREATE INDEX CADA_A1 ON CADA (A1, A2);
-- The search lists the customers of one salesperson, kind/region or class
-- in name order.
CREATE INDEX CADA_A18 ON CADA (A18, A1, A2);
CREATE INDEX CADA_A22 ON CADA (A22, A1, A2);
CREATE INDEX CADA_A26 ON CADA (A26, A1, A2);
-- Key order (numbers by their number, other keys before them by their
-- text): stepping through the register and the highest key for new ones.
CREATE INDEX CADA_keyorder ON CADA ((CASE WHEN length(CODIGO) NOT BETWEEN 1 AND 18 OR CODIGO GLOB '*[^0-9]*' THEN NULL ELSE CAST(CODIGO AS INTEGER) END), CODIGO);
