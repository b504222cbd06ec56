#include "HelpData.h"

#include "shell/data/Collation.h"
#include "shell/data/Database.h"

namespace HelpData {

namespace {

const QString kFile = QStringLiteral("ajuda.mdb");

QString table(Titles t) { return t == Titles::Topics ? QStringLiteral("topico") : QStringLiteral("faq"); }
Titles other(Titles t) { return t == Titles::Topics ? Titles::Questions : Titles::Topics; }

// Opens the file for one operation and closes it however the operation ends.
class Session {
 public:
  Session() : db_(Database::OpenDatabase(kFile)) {}
  ~Session() { db_.Close(); }
  const Database& db() const { return db_; }

 private:
  Database db_;
};

bool holds(const Database& db, Titles t, const QString& title) {
  return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE a1 = ?").arg(table(t)), {title}).toInt() > 0;
}

std::optional<QString> textIn(const Database& db, const QString& wording) {
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT a1 FROM conteudo WHERE ID = ?"), {wording});
  if (rs.isEOF()) return std::nullopt;
  return rs[QStringLiteral("a1")].text();
}

// The text of an entry as it is stored: never Null, line breaks kept.
QString textOf(const Row& entry) {
  const QString t = entry[QStringLiteral("A2")];
  return t.isNull() ? QStringLiteral("") : t;
}

// Sets the text kept for a wording, adding its row when there is none; the
// wording takes the spelling given.
void writeText(const Database& db, const QString& wording, const QString& text) {
  if (db.Execute(QStringLiteral("UPDATE conteudo SET ID = ?, a1 = ? WHERE ID = ?"), {wording, text, wording}) == 0)
    db.Execute(QStringLiteral("INSERT INTO conteudo (ID, a1) VALUES (?, ?)"), {wording, text});
}

// The text of a new wording: written when there is none, or when the
// operator chose to replace the one kept.
void placeText(const Database& db, const QString& wording, const QString& text, bool replaceText) {
  if (!textIn(db, wording) || replaceText) writeText(db, wording, text);
}

}  // namespace

QStringList titles(Titles t) {
  Session s;
  RecordSet rs = s.db().OpenRecordset(QStringLiteral("SELECT a1 FROM %1 ORDER BY a1").arg(table(t)));
  QStringList out = rs.column(QStringLiteral("a1"));
  rs.Close();
  return out;
}

std::optional<QString> text(const QString& wording) {
  Session s;
  return textIn(s.db(), wording);
}

bool has(Titles t, const QString& title) {
  Session s;
  return holds(s.db(), t, title);
}

std::optional<Row> entry(Titles t, const QString& title) {
  Session s;
  RecordSet rs = s.db().OpenRecordset(QStringLiteral("SELECT a1 FROM %1 WHERE a1 = ?").arg(table(t)), {title});
  if (rs.isEOF()) return std::nullopt;
  Row r;
  r.set(QStringLiteral("A1"), rs[QStringLiteral("a1")].text());
  rs.Close();
  r.set(QStringLiteral("A2"), textIn(s.db(), title).value_or(QString()));
  return r;
}

Saved add(Titles t, const Row& e, bool replaceText) {
  const QString title = e[QStringLiteral("A1")];
  Session s;
  Transaction tx(s.db());
  if (holds(s.db(), t, title)) return Saved::TitleTaken;
  s.db().Execute(QStringLiteral("INSERT INTO %1 (a1) VALUES (?)").arg(table(t)), {title});
  placeText(s.db(), title, textOf(e), replaceText);
  tx.commit();
  return Saved::Done;
}

Saved change(Titles t, const QString& title, const Row& e, bool replaceText) {
  const QString now = e[QStringLiteral("A1")];
  Session s;
  const Database& db = s.db();
  Transaction tx(db);
  if (!holds(db, t, title)) {
    if (holds(db, t, now)) return Saved::TitleTaken;
    db.Execute(QStringLiteral("INSERT INTO %1 (a1) VALUES (?)").arg(table(t)), {now});
    placeText(db, now, textOf(e), replaceText);
    tx.commit();
    return Saved::Done;
  }
  const bool sameWording = Collation::compare(title, now) == 0;
  if (!sameWording && holds(db, t, now)) return Saved::TitleTaken;
  db.Execute(QStringLiteral("UPDATE %1 SET a1 = ? WHERE a1 = ?").arg(table(t)), {now, title});
  if (sameWording) {
    writeText(db, now, textOf(e));
  } else {
    // The old wording's text goes with the title unless the other table
    // still names it.
    if (!holds(db, other(t), title)) db.Execute(QStringLiteral("DELETE FROM conteudo WHERE ID = ?"), {title});
    placeText(db, now, textOf(e), replaceText);
  }
  tx.commit();
  return Saved::Done;
}

bool remove(Titles t, const QString& title) {
  Session s;
  const Database& db = s.db();
  Transaction tx(db);
  if (db.Execute(QStringLiteral("DELETE FROM %1 WHERE a1 = ?").arg(table(t)), {title}) == 0) return false;
  if (!holds(db, other(t), title)) db.Execute(QStringLiteral("DELETE FROM conteudo WHERE ID = ?"), {title});
  tx.commit();
  return true;
}

}  // namespace HelpData
