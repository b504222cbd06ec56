-- Posting dates: one row for every instalment of a billed freight bill that
-- went into the cash book, holding the day it was posted. Delivered empty.
CREATE TABLE Dt (
  Dt DATE
);
