/*
 * Gives a SQLite connection a text order and a LIKE that ignore case beyond ASCII, and offers the
 * same rules to C++ callers on QString. Ordering takes two passes: the first compares letters
 * without their accents, and only a tie goes on to the second, where accents count. The engine's
 * path decodes UTF-8 and goes through fold, the QString path goes through compareFolded, and the
 * two have to agree. LIKE ignores case but still tells accents apart.
 */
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

// Decodes one UTF-8 code point; malformed bytes stand for themselves.
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
  char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
  if (extra == 0) return c;
  while (extra-- > 0) {
    // A sequence cut short yields U+FFFD, and the byte that broke it stays unread to begin the
    // next code point.
    if (p >= end || (*p & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

// Folded forms of a code point: case-folded (secondary) and, for accented
// Latin letters, the plain letter (primary).
struct Fold {
  char32_t primary;
  char32_t secondary;
};

// É gives secondary é (U+00E9) and primary e. Code points above U+FFFF do not fit one QChar and
// are compared unfolded.
inline Fold fold(char32_t cp) {
  if (cp < 0x80) {
    const char32_t l = (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return {l, l};
  }
  if (cp > 0xFFFF) return {cp, cp};
  const QChar c(static_cast<char16_t>(cp));
  const QChar f = c.toCaseFolded();
  return {baseLetter(f).unicode(), f.unicode()};
}

int compareBytes(const unsigned char* a, int na, const unsigned char* b, int nb, bool primary) {
  const unsigned char* ea = a + na;
  const unsigned char* eb = b + nb;
  while (a < ea && b < eb) {
    const Fold x = fold(nextCodePoint(a, ea));
    const Fold y = fold(nextCodePoint(b, eb));
    const char32_t u = primary ? x.primary : x.secondary;
    const char32_t v = primary ? y.primary : y.secondary;
    if (u != v) return u < v ? -1 : 1;
  }
  if (a < ea) return 1;
  if (b < eb) return -1;
  return 0;
}

// "josé" sorts before "josf" because e < f settles the first pass, though é has the higher code;
// "jose" and "josé" tie there, and the second pass puts "jose" first. An index on a NOCASE column
// is stored in this order, so a change here leaves existing ones wrong until they are rebuilt.
int collate(void*, int n1, const void* p1, int n2, const void* p2) {
  const auto* s1 = static_cast<const unsigned char*>(p1);
  const auto* s2 = static_cast<const unsigned char*>(p2);
  const int r = compareBytes(s1, n1, s2, n2, true);
  return r != 0 ? r : compareBytes(s1, n1, s2, n2, false);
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
    // An escape character that ends the pattern has nothing to protect, so it falls through to the
    // ordinary rules below.
    if (!esc.isNull() && c == esc && pi + 1 < p.size()) {
      if (ti >= t.size() || p[pi + 1].toCaseFolded() != t[ti].toCaseFolded()) return false;
      pi += 2;
      ++ti;
      continue;
    }
    if (c == QLatin1Char('%')) {
      while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
      if (pi == p.size()) return true;
      // Each possible length for the run is tried, shortest first: for "a%b" on "axb", k = 1 fails
      // on x and k = 2 matches.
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

// PagedList counts the entries equal to a page's last key with this; if it disagreed with collate,
// the OFFSET taken from that count would skip or repeat entries.
int compare(const QString& a, const QString& b) {
  int r = compareFolded(a, b, false);
  if (r != 0) return r;
  return compareFolded(a, b, true);
}

int comparePrimary(const QString& a, const QString& b) { return compareFolded(a, b, false); }

bool like(const QString& pattern, const QString& text, QChar escape) {
  return likeAt(pattern, 0, text, 0, escape);
}

// Registrations belong to one connection, so a new one needs its own call. SQLite picks a function
// by its argument count, and ESCAPE adds the third.
void install(sqlite3* db) {
  sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, collate);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunc, nullptr, nullptr);
  sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunc, nullptr, nullptr);
}

}  // namespace Collation
