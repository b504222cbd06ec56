#pragma once
// Case-blind text for every connection: "JOSÉ" = "josé" in =, ORDER BY,
// max() and LIKE. It replaces SQLite's ASCII-only NOCASE collation and LIKE
// on our own connections, so the shipped files stay plain SQLite.
#include <QString>

struct sqlite3;

namespace Collation {
void install(sqlite3* db);
// The comparison itself: <0, 0, >0.
int compare(const QString& a, const QString& b);
// The first level of it alone, case- and accent-blind ("JOSE" = "josé"):
// the texts equal here stand together in the engine's order.
int comparePrimary(const QString& a, const QString& b);
// Case-blind LIKE with % and _ (and an optional escape character).
bool like(const QString& pattern, const QString& text, QChar escape = QChar());
}  // namespace Collation
