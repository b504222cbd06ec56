#pragma once
// The report feeds of this run. A print empties its feed, fills it, and
// reads it back only once the operator has answered the preview question or
// the printer dialog, however long that takes. A feed of the shared program
// folder would by then hold whatever another operator's print wrote into it
// meanwhile, and several reports share one feed file. So a run fills and
// reads feeds of its own: the program folder's feed file copied whole, its
// tables as delivered, at its first fill in the run, into a folder of this
// process that no other process uses. The copy is kept for the run (a feed
// an older program left rows in is copied once, not at every print), each
// fill empties what it fills, and the folder goes when the run ends. The
// program folder's feed files are only read, to be copied.
//
//   Database feed = Feeds::open(QStringLiteral("Rela.Mdb"));   // the fill
//   ...
//   Database data = Feeds::read(job.dataFile);                  // the report
#include "Database.h"

#include <QString>

namespace Feeds {

// This run's own copy of the feed `fileName` of the program folder (matched
// case-blind), opened for its fill; made through the engine at the first
// call of the run on this program folder. DbError when the program folder
// has no such file or it cannot be copied.
Database open(const QString& fileName);

// What a report over `fileName` reads: this run's copy once a fill made one
// on this program folder, otherwise the program folder's file itself (a
// register a report runs over directly).
Database read(const QString& fileName);

}  // namespace Feeds
