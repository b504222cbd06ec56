-- Contact persons of the suppliers: CD is the supplier's code (a1 of
-- FORNEX.MDB), A1 the contact's name, A2 the e-mail, A3 the birthday as
-- dd/mm text. A contact has no key of its own: a supplier's contacts are
-- rewritten as a whole at every save. Delivered empty.
CREATE TABLE CLI (
  CD TEXT COLLATE NOCASE,
  A1 TEXT COLLATE NOCASE,
  A2 TEXT COLLATE NOCASE,
  A3 TEXT COLLATE NOCASE
);
CREATE INDEX CLI_CD ON CLI (CD);
