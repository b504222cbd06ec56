#pragma once
// The indexes the program reads by, as its schema files declare them, for
// program folders laid out before an index was added: the first open of a
// data file in a process (and an install over the folder) adds the ones
// the file lacks. Tables and rows are never touched.
#include <QString>

#include <vector>

struct sqlite3;

namespace Indexes {

struct Entry {
  const char* file;  // data file name, matched case-blind
  const char* name;
  const char* sql;   // CREATE [UNIQUE] INDEX IF NOT EXISTS ...
};
// Every index of every delivered data file (made at build time).
const std::vector<Entry>& delivered();

// Adds to the open data file `fileName` the delivered indexes it lacks;
// the number added. A file that cannot take one (read-only, held by a
// writer, a table of another shape) keeps what it has: opening never fails
// for it. Cheap when nothing is missing: one read of the file's catalogue.
int addMissing(sqlite3* db, const QString& fileName);
// The same on a connection of its own that waits for no other user, once
// per file in a process (what opening a data file of the folder does).
void addMissingOnce(const QString& path);

}  // namespace Indexes
