#pragma once
// The backup of the program folder and the repair of its data files, apart
// from any window. Both work while other windows of the program (or other
// operators) keep data files open: data files are read and written through
// the engine's own backup, so a copy is always a consistent state of its
// file and a repaired file is rewritten in place, never renamed over.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Maintenance {

// True when the file is a data file (an SQLite database).
bool isDataFile(const QString& path);

// Copies one data file into `target` (made anew) through the engine's
// backup (FileCopy), consistently even while it is open and written
// elsewhere. An empty text on success, else why it failed.
QString copyDataFile(const QString& source, const QString& target);

// ---- Backup: "Backup dd.mm.yyyy" under the program folder.

QString backupFolderName(const QDate& day);

struct BackupResult {
  QString folder;       // full path of the day's backup folder
  int copied = 0;       // files copied
  QStringList failed;   // "name: why", one per file not copied
  bool ok() const { return failed.isEmpty(); }
};

// Copies every plain file directly in the program folder (no subfolder, no
// hidden file, no journal of an open file) into the day's backup folder.
// The copy is made in a folder of its own and takes the day's name only
// once every file is in: a backup that fails leaves the day's earlier backup
// as it was. `progress` hears each file copied (the count so far).
BackupResult backup(const QDate& day, const std::function<void(int copied)>& progress = {});

// Puts back each earlier backup that a cut-off backup left set aside
// (".Backup dd.mm.yyyy.anterior") with no "Backup dd.mm.yyyy" in its
// place; never deletes one. Returns the names of the folders put back.
// The backup runs it first; the program runs it when it starts.
QStringList restoreSetAside();

// ---- Repair and compaction of data files of the program folder.

inline const QString kScratch = QStringLiteral("TMPZ.Mdb");

// The data files (".Mdb", any case) of the program folder, by name.
QStringList dataFiles();

// Compacts the file into the scratch file, checks the copy's integrity and
// only then writes it back into the same file through the engine's backup.
// A name outside the program folder, a file that cannot be read, a damaged
// copy or a file another user is writing is left as it was. An empty text
// on success, else why it was skipped.
QString repair(const QString& name);

}  // namespace Maintenance
