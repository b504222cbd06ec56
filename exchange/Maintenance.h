#pragma once
// The backup of the program folder and the repair of its data files, apart
// from any window. Both work while other windows of the program (or other
// operators) keep data files open: data files are read and written through
// the engine's own backup, so a copy is always a consistent state of its
// file and a repaired file is rewritten in place, never renamed over.
//
// Among several operators on one program folder, one backup runs at a time
// and one repair at a time: a second one started meanwhile waits for the
// first as a save waits (Dados/EsperaGravacao) and is then told that the
// first is under way, having changed nothing. The locks go with the
// process that holds them: a run cut off holds nothing up.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Maintenance {

// ---- Backup: "Backup dd.mm.yyyy" under the program folder.

QString backupFolderName(const QDate& day);

struct BackupResult {
  QString folder;       // full path of the day's backup folder
  int copied = 0;       // files copied
  QStringList failed;   // "name: why", one per file not copied
  QString refused;      // why no backup was made at all (another one under way)
  // The day's earlier backup, set aside under this hidden name (full path)
  // and not removed, as this user may not remove what is in it; the
  // backup itself stands.
  QString setAside;
  bool ok() const { return failed.isEmpty() && refused.isEmpty(); }
};

// Copies every plain file directly in the program folder (no subfolder, no
// hidden file, no journal of an open file, no repair's scratch file) into
// the day's backup folder. The copy is made in a hidden folder of its own
// and takes the day's name only once every file is in and every data file
// in it is whole with no journal beside it: a backup that fails leaves the
// day's earlier backup as it was, and that one gives way only once the new
// one stands in its place. `progress` hears each file copied (the count so
// far).
BackupResult backup(const QDate& day, const std::function<void(int copied)>& progress = {});

// Puts back each earlier backup that a cut-off backup left set aside
// (".Backup dd.mm.yyyy.anterior") with no "Backup dd.mm.yyyy" in its
// place; never deletes one, and leaves everything to a backup under way.
// Returns the names of the folders put back. The backup runs it first; the
// program runs it when it starts.
QStringList restoreSetAside();

// ---- Repair and compaction of data files of the program folder.

inline const QString kScratch = QStringLiteral("TMPZ.Mdb");

// The data files (".Mdb", any case) of the program folder, by name, the
// repair's scratch file left out.
QStringList dataFiles();

// Where a repair has got to, told to whoever follows it.
enum class RepairStep {
  Compacted,    // the copy is made, the file still held against writers
  Checked,      // the copy passed its check, the file still held
  WritingBack,  // the file let go, the write-back about to take it
};

// Why a repair did not start: another operator's repair is under way.
inline const QString kOtherRepair =
    QStringLiteral("outro usuário está reparando os bancos de dados agora; tente de novo quando ele terminar.");

// Why a repair did not start that holds for every file: another operator's
// repair under way, or a repair lock this user may not write. A repair of
// every file stops at it.
bool stopsEveryRepair(const QString& why);

// Compacts the file into the scratch file, made by this repair itself,
// checks the copy's integrity and only then writes it back into the same
// file through the engine's backup, once it has seen that the scratch file
// is still the one it made. From the compaction until the write-back nobody commits into the file;
// a commit of another operator that comes between the two leaves it as it
// was. A name outside the program folder, a file that cannot be read, a
// damaged copy, a full disk, values the program holds equal in a column
// that takes a value once, or a file another user is writing is left as it
// was. An empty text on success, else why it was skipped, in words the
// operator can act on.
QString repair(const QString& name, const std::function<void(RepairStep)>& steps = {});

}  // namespace Maintenance
