#pragma once
// Vehicle maintenance: the figures of the last part changes, one row per
// plate (manu1.mdb), and the free-text maintenance notes of each plate
// (manu2.Mdb) under six-digit codes.
#include "shell/data/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace MaintenanceData {

inline const QString kChanges = QStringLiteral("manu1.mdb");
inline const QString kNotes = QStringLiteral("manu2.Mdb");

struct Changes {
  QString plate, engine, gearbox, differential, filters;  // t1 .. t5
};
// Every plate's row, in plate order.
std::vector<Changes> all();
// Writes the plate's row in place (added when the plate has none); an empty
// figure is stored as "0". `from`, when given and another plate, is the row
// being corrected under a new plate: it goes, in the same transaction.
// Returns false for an empty plate.
bool save(Changes c, const QString& from = QString());
// Deletes the plate's row; false when it has none.
bool remove(const QString& plate);

struct Note {
  QString code, plate, text;
};
// The notes of a plate exactly as typed (same letters, same case), in code order.
std::vector<Note> notes(const QString& plate);
// Adds a note under the next code and returns it.
Note addNote(const QString& plate, const QString& text);
// Deletes the note picked: the row of that code, provided it is still the
// note picked (same plate and text), so a code freed by a delete and taken
// by a newer note never deletes that newer note. False when none went.
bool removeNote(const Note& picked);

}  // namespace MaintenanceData
