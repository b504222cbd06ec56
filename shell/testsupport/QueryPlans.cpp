/*
 * Finds the statements of an action that read a big table whole. capture() hooks the data layer's
 * statement watcher, asks the engine for the plan of each statement as it comes by, and keeps both
 * in order. walks() then works on that record alone: it picks out the SCAN lines, turns aliases
 * back into table names and drops the scans its exemptions allow.
 */
#include "QueryPlans.h"

#include "shell/data/Database.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace QueryPlans {

std::vector<Statement> capture(const std::function<void()>& action) {
  std::vector<Statement> out;
  Database::watchStatements([&](const Database& db, const QString& sql, const Params& params) {
    Statement s{QFileInfo(db.path()).fileName(), sql, {}};
    try {
      RecordSet rs = db.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
      for (; !rs.isEOF(); rs.MoveNext()) s.plan << rs[QStringLiteral("detail")].text();
    } catch (const DbError&) {
      // The statement itself fails the same way when it runs.
    }
    out.push_back(std::move(s));
  });
  try {
    action();
  } catch (...) {
    // The watcher holds a reference to `out`, which ends with this call, so it must come off when
    // the action throws as well.
    Database::watchStatements({});
    throw;
  }
  Database::watchStatements({});
  return out;
}

namespace {

// The tables a statement names after FROM or JOIN, by the name or alias a
// plan line uses for them (folded).
QHash<QString, QString> tablesByAlias(const QString& sql) {
  static const QRegularExpression from(
      QStringLiteral(R"((?:\bFROM|\bJOIN)\s+["\[]?([A-Za-z_][\w.]*)["\]]?(?:\s+(?:AS\s+)?([A-Za-z_]\w*))?)"),
      QRegularExpression::CaseInsensitiveOption);
  // The word after a table name is taken for its alias, so "FROM conhe WHERE" would make "where"
  // one; these words are left out.
  static const QStringList keywords = {
      QStringLiteral("where"), QStringLiteral("order"), QStringLiteral("group"), QStringLiteral("limit"),
      QStringLiteral("join"),  QStringLiteral("left"),  QStringLiteral("inner"), QStringLiteral("cross"),
      QStringLiteral("on"),    QStringLiteral("union"), QStringLiteral("using"), QStringLiteral("natural"),
      QStringLiteral("having"), QStringLiteral("set"), QStringLiteral("values")};
  QHash<QString, QString> out;
  for (auto it = from.globalMatch(sql); it.hasNext();) {
    const auto m = it.next();
    // A schema prefix is dropped: "main.Conhe" becomes "conhe".
    const QString table = m.captured(1).section(QLatin1Char('.'), -1).toLower();
    out.insert(table, table);
    const QString alias = m.captured(2).toLower();
    if (!alias.isEmpty() && !keywords.contains(alias)) out.insert(alias, table);
  }
  return out;
}

}  // namespace

QStringList walks(const std::vector<Statement>& statements, const QStringList& bigTables,
                  const QStringList& wholeIndexes) {
  // "SCAN c USING COVERING INDEX ix" captures "c", the whole USING part, "COVERING " and "ix".
  // Lines starting with SEARCH do not match and so never count as walks.
  static const QRegularExpression scan(
      QStringLiteral(R"(^SCAN\s+["\[]?([\w.]+)["\]]?(\s+USING\s+(COVERING\s+)?INDEX\b\s*(\w*))?)"));
  // Only a single value at the very end counts: "LIMIT 20" matches, "LIMIT 20 OFFSET 5" does not
  // and gets no exemption.
  static const QRegularExpression limit(QStringLiteral(R"(\bLIMIT\s+\S+\s*$)"), QRegularExpression::CaseInsensitiveOption);
  QStringList big;
  for (const QString& b : bigTables) big << b.toLower();
  QStringList out;
  for (const Statement& s : statements) {
    const QHash<QString, QString> tables = tablesByAlias(s.sql);
    // One temporary B-tree anywhere in the plan takes both exemptions away from all lines of the
    // statement, since sorting needs the rows read first.
    const bool sorts = s.plan.filter(QStringLiteral("USE TEMP B-TREE")).size() > 0;
    const bool stops = limit.match(s.sql.trimmed()).hasMatch();
    for (const QString& line : s.plan) {
      const auto m = scan.match(line.trimmed());
      if (!m.hasMatch()) continue;
      const QString named = m.captured(1).section(QLatin1Char('.'), -1).toLower();
      // A name not found among the aliases stands for itself.
      const QString table = tables.value(named, named);
      // With file "Conhe.mdb" and "FROM conhe c", the plan's "c" is looked up as
      // "conhe.mdb/conhe".
      if (!big.contains(s.file.toLower() + QLatin1Char('/') + table)) continue;
      // An index walked in its own order up to a LIMIT reads only the rows shown.
      if (m.capturedLength(2) > 0 && stops && !sorts) continue;
      if (m.capturedLength(3) > 0 && !sorts && wholeIndexes.contains(m.captured(4), Qt::CaseInsensitive)) continue;
      out << QStringLiteral("%1: %2: %3").arg(s.file, s.sql, line);
    }
  }
  return out;
}

}  // namespace QueryPlans
