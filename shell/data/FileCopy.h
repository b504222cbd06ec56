#pragma once
// Whole copies of data files made through the engine's own backup, so a
// copy is a consistent state of its file even while another window or
// operator keeps the file open and writes to it. The backup of the program
// folder, the repair and the copy kept before a wipe all go through here.
//
// A data file is only ever opened through the engine: on POSIX, closing any
// descriptor of a file drops every lock the process holds on it, so a file
// opened and closed beside the engine would leave a window's write (or a
// repair's hold on the file) unguarded against other operators. The engine
// keeps its own descriptor open while one of its connections holds a lock.
#include <QString>
#include <QtGlobal>

#include <functional>

struct sqlite3;

namespace FileCopy {

// A connection to the file at `path` (made when `create`), read-only when
// it may not be written, waiting for another user's lock as a save waits
// (Database::busyWait), with the program's comparison of text (Collation);
// null when it cannot be opened. The caller closes it.
sqlite3* openFile(const QString& path, bool create = false);

// What writeBack gives when the file was committed into since `counter`.
inline constexpr int kChanged = -1;

// Copies every page of `from` over the file of `to`, which others may keep
// open, only if nobody committed into it since its change counter read
// `counter` (FileHeader::changeCounter): the copy takes the file's write
// lock first (waiting as a save waits) and reads the counter under it, then
// copies in one step as copyDataFile does. SQLITE_DONE when written,
// kChanged or the engine's code when the file was left untouched.
int writeBack(sqlite3* to, sqlite3* from, quint32 counter);

// True for the engine's busy or locked codes.
bool isBusy(int rc);

// Whether the file at `path` holds a database (the engine's header), read
// through the engine.
bool isDataFile(const QString& path);

// Whether the database at `path` is whole: as long as its header says.
bool isWholeDataFile(const QString& path);

// Copies one data file into `target`, a file that must not exist yet,
// through the engine's backup, shares it with the folder's other operators
// (AppFolder::share) and puts the copy on the disk. The whole
// source is copied in one step under one read lock, so the copy is one
// state of it and no commit of another operator makes it start over; their
// commits wait for the length of the copy. An empty text on success, else
// why it failed; a target that exists is left alone.
QString copyDataFile(const QString& source, const QString& target);

// Puts a file that is no data file the engine may hold (a plain copy the
// program just made) on the disk; false when the system could not.
bool syncFile(const QString& path);
// Puts the entries of a folder (files made, renamed or removed in it) on
// the disk; false when the system could not.
bool syncFolder(const QString& path);
// Hears the path of every file and folder this process puts on the disk
// (copyDataFile's copies included), once it is there; none to stop.
void watchSyncs(std::function<void(const QString& path)> watch);

}  // namespace FileCopy
