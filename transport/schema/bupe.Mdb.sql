-- Report feed of the period lists: emptied and refilled by each print, every
-- value written as the list shows it. The collection-order search writes b1
-- to b4 (date, order number, customer, freight paid or to pay) for
-- ordem.rpt; the service list of the billing forms b1 to b6 for its own.
CREATE TABLE bupe (
  b1 TEXT COLLATE NOCASE,
  b2 TEXT COLLATE NOCASE,
  b3 TEXT COLLATE NOCASE,
  b4 TEXT COLLATE NOCASE,
  b5 TEXT COLLATE NOCASE,
  b6 TEXT COLLATE NOCASE
);
