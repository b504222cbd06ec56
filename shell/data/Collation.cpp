#include "Collation.h"

#include <sqlite3.h>

namespace {

// Folds a character for comparison: case-folded, and for the primary key
// also stripped of its accent.
inline QChar baseLetter(QChar c) {
  if (c.unicode() < 0xC0) return c;
  const QString d = c.decomposition();
  if (!d.isEmpty() && c.decompositionTag() == QChar::Canonical) return d.at(0);
  return c;
}

int compareFolded(const QString& a, const QString& b, bool accents) {
  const int n = std::min(a.size(), b.size());
  for (int i = 0; i < n; ++i) {
    QChar x = a[i].toCaseFolded();
    QChar y = b[i].toCaseFolded();
    if (!accents) { x = baseLetter(x); y = baseLetter(y); }
    if (x != y) return x.unicode() < y.unicode() ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int collate(void*, int n1, const void* p1, int n2, const void* p2) {
  const auto* s1 = static_cast<const unsigned char*>(p1);
  const auto* s2 = static_cast<const unsigned char*>(p2);
  // Plain ASCII on both sides (keys, most names): fold A-Z only.
  bool ascii = true;
  const int n = std::min(n1, n2);
  for (int i = 0; i < n; ++i) {
    unsigned char a = s1[i], b = s2[i];
    if ((a | b) & 0x80) { ascii = false; break; }
    if (a >= 'A' && a <= 'Z') a += 32;
    if (b >= 'A' && b <= 'Z') b += 32;
    if (a != b) return a < b ? -1 : 1;
  }
  if (ascii) {
    // Equal up to the shorter length; the rest decides when it is ASCII too.
    const unsigned char* rest = n1 > n ? s1 + n : s2 + n;
    const int restLen = (n1 > n ? n1 : n2) - n;
    bool restAscii = true;
    for (int i = 0; i < restLen; ++i) if (rest[i] & 0x80) { restAscii = false; break; }
    if (restAscii) return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
  }
  const QString a = QString::fromUtf8(reinterpret_cast<const char*>(s1), n1);
  const QString b = QString::fromUtf8(reinterpret_cast<const char*>(s2), n2);
  return Collation::compare(a, b);
}

QString textArg(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void likeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  QChar esc;
  if (argc == 3) {
    const QString e = textArg(argv[2]);
    if (e.size() != 1) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
    esc = e[0];
  }
  sqlite3_result_int(ctx, Collation::like(textArg(argv[0]), textArg(argv[1]), esc) ? 1 : 0);
}

bool likeAt(const QString& p, int pi, const QString& t, int ti, QChar esc) {
  while (pi < p.size()) {
    QChar c = p[pi];
    if (!esc.isNull() && c == esc && pi + 1 < p.size()) {
      if (ti >= t.size() || p[pi + 1].toCaseFolded() != t[ti].toCaseFolded()) return false;
      pi += 2;
      ++ti;
      continue;
    }
    if (c == QLatin1Char('%')) {
      while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
      if (pi == p.size()) return true;
      for (int k = ti; k <= t.size(); ++k)
        if (likeAt(p, pi, t, k, esc)) return true;
      return false;
    }
    if (ti >= t.size()) return false;
    if (c != QLatin1Char('_') && c.toCaseFolded() != t[ti].toCaseFolded()) return false;
    ++pi;
    ++ti;
  }
  return ti == t.size();
}

}  // namespace

namespace Collation {

int compare(const QString& a, const QString& b) {
  int r = compareFolded(a, b, false);
  if (r != 0) return r;
  return compareFolded(a, b, true);
}

bool like(const QString& pattern, const QString& text, QChar escape) {
  return likeAt(pattern, 0, text, 0, escape);
}

// keynum(text): the number a key holds, or Null when it is not all digits.
static void keynumFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const unsigned char* t = sqlite3_value_text(argv[0]);
  const int n = sqlite3_value_bytes(argv[0]);
  if (!t || n == 0 || n > 18) { sqlite3_result_null(ctx); return; }
  sqlite3_int64 v = 0;
  for (int i = 0; i < n; ++i) {
    if (t[i] < '0' || t[i] > '9') { sqlite3_result_null(ctx); return; }
    v = v * 10 + (t[i] - '0');
  }
  sqlite3_result_int64(ctx, v);
}

void install(sqlite3* db) {
  sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, collate);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunc, nullptr, nullptr);
  sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunc, nullptr, nullptr);
  sqlite3_create_function(db, "keynum", 1, flags, nullptr, keynumFunc, nullptr, nullptr);
}

}  // namespace Collation
