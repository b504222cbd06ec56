#pragma once
// Whole copies of data files made through the engine's own backup, so a
// copy is a consistent state of its file even while another window or
// operator keeps the file open and writes to it. The backup of the program
// folder, the repair and the copy kept before a wipe all go through here.
#include <QString>

struct sqlite3;

namespace FileCopy {

// A connection to the file at `path` (made when `create`), read-only when
// it may not be written, waiting a little for another user's lock, with
// the program's comparison of text (Collation); null when it cannot be
// opened. The caller closes it.
sqlite3* openFile(const QString& path, bool create = false);

// Copies every page of `from` into `to`, waiting a little while another
// user holds a lock. SQLITE_DONE when complete, else the engine's code.
int copyPages(sqlite3* to, sqlite3* from);

// True for the engine's busy or locked codes.
bool isBusy(int rc);

// Copies one data file into `target` (made anew) through the engine's
// backup. An empty text on success, else why it failed.
QString copyDataFile(const QString& source, const QString& target);

}  // namespace FileCopy
