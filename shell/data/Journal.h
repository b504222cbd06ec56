#pragma once
// Every data file keeps the engine's rollback journal (its default), which
// works on a shared folder and keeps a write across attached files whole.
// An outside SQLite tool may leave a file in WAL mode, which stays with the
// file: there commits go to a log beside it that the file's header never
// shows (so ChangeStamp would miss them), a write across several files is
// whole only file by file, and the log does not work between machines on a
// network share. So each opening of a data file puts it back first.
#include <QString>

struct sqlite3;

namespace Journal {

// Whether the header of the file open on `db` under `schema` marks it for
// WAL, read as FileHeader reads it.
bool markedWal(sqlite3* db, const char* schema = "main");

// Puts the file at `path`, just opened on `db`, back into its rollback
// journal when it was left in WAL: the log's commits are written into the
// file and the log is removed. Cheap when the file was not left so: one
// read of its header. While another program keeps the file open in WAL it
// cannot be put back: tried again for up to `waitMs` (the connection
// closed between tries, so that two operators putting it back at once do
// not hold each other off), then false, with `db` closed and null; false
// at once for a connection that may not write. `flags` reopen it between
// tries; 0 for the way it was opened (read-only or read-write).
bool keepRollback(sqlite3*& db, const QString& path, int waitMs, int flags = 0);

// What the operator is told of a file that could not be put back.
QString refusal(const QString& path);

}  // namespace Journal
