/*
 * Reads and writes the maintenance records in two databases that each hold a table named manu: one
 * row of figures per plate in kChanges, coded notes in kNotes. Each function opens its own
 * database, so no state is kept between calls. Writes of several steps run in one transaction and
 * end with its commit.
 */
#include "MaintenanceData.h"

#include "shell/data/Keys.h"

namespace MaintenanceData {

std::vector<Changes> all() {
  Database db = Database::OpenDatabase(kChanges);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT t1, t2, t3, t4, t5 FROM manu ORDER BY t1"));
  std::vector<Changes> out;
  for (; !rs.isEOF(); rs.MoveNext())
    out.push_back({rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text(), rs[4].text()});
  return out;
}

// The record is taken by value, so blank figures can become "0" without touching the caller's
// copy. A plate of spaces alone is refused like an empty one.
bool save(Changes c, const QString& from) {
  if (c.plate.trimmed().isEmpty()) return false;
  for (QString* f : {&c.engine, &c.gearbox, &c.differential, &c.filters})
    if (f->trimmed().isEmpty()) *f = QStringLiteral("0");
  Database db = Database::OpenDatabase(kChanges);
  Transaction tx(db);
  // Correcting AAA-1 to BBB-1 drops the AAA-1 row here; BBB-1 is then updated or inserted below.
  if (!from.isEmpty() && from != c.plate) db.Execute(QStringLiteral("DELETE FROM manu WHERE t1 = ?"), {from});
  const int changed = db.Execute(QStringLiteral("UPDATE manu SET t2 = ?, t3 = ?, t4 = ?, t5 = ? WHERE t1 = ?"),
                                 {c.engine, c.gearbox, c.differential, c.filters, c.plate});
  // No row touched by the update means the plate has none yet.
  if (changed == 0)
    db.Execute(QStringLiteral("INSERT INTO manu (t1, t2, t3, t4, t5) VALUES (?, ?, ?, ?, ?)"),
               {c.plate, c.engine, c.gearbox, c.differential, c.filters});
  tx.commit();
  return true;
}

bool remove(const QString& plate) {
  Database db = Database::OpenDatabase(kChanges);
  return db.Execute(QStringLiteral("DELETE FROM manu WHERE t1 = ?"), {plate}) > 0;
}

std::vector<Note> notes(const QString& plate) {
  Database db = Database::OpenDatabase(kNotes);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT codigo, t1, memo FROM manu WHERE t1 = ? COLLATE BINARY ORDER BY codigo"), {plate});
  std::vector<Note> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back({rs[0].text(), rs[1].text(), rs[2].text()});
  return out;
}

Note addNote(const QString& plate, const QString& text) {
  Database db = Database::OpenDatabase(kNotes);
  Transaction tx(db);
  // The code is drawn inside the transaction that stores it.
  Note n{Keys::next(db, QStringLiteral("manu"), QStringLiteral("codigo"), 6), plate, text};
  db.Execute(QStringLiteral("INSERT INTO manu (codigo, t1, memo) VALUES (?, ?, ?)"), {n.code, n.plate, n.text});
  tx.commit();
  return n;
}

bool removeNote(const Note& picked) {
  if (picked.code.isEmpty()) return false;
  Database db = Database::OpenDatabase(kNotes);
  // Plate and text are compared exactly, case included; a NULL memo counts as empty text.
  return db.Execute(QStringLiteral("DELETE FROM manu WHERE codigo = ? AND t1 = ? COLLATE BINARY AND "
                                   "ifnull(memo, '') = ? COLLATE BINARY"),
                    {picked.code, picked.plate, picked.text}) > 0;
}

}  // namespace MaintenanceData
