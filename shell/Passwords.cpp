/*
 * Turns typed passwords into hashes, checks them, and moves the single password row between the
 * database and memory. hash and matches upper-case the text in the same way, and must stay alike
 * or stored passwords stop matching. read and store each open the database for themselves and
 * replace the shared AreaTrabalho.
 */
#include "Passwords.h"

#include "shell/data/Session.h"

#include <sodium.h>

namespace Passwords {

namespace {
bool sodiumReady() {
  // sodium_init returns 1 when the library was already set up, which is no failure; the result is
  // kept, so it runs once.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The query takes no outside input: the row's key is always "1".
const QString kRowQuery = QStringLiteral("SELECT* FROM CDSEN where CODIGO = '1'");
}  // namespace

const QStringList& columns() {
  static const QStringList c = {
      QStringLiteral("A1"),  QStringLiteral("A2"),  QStringLiteral("A3"),  QStringLiteral("A4"),
      QStringLiteral("A5"),  QStringLiteral("A6"),  QStringLiteral("A7"),  QStringLiteral("A8"),
      QStringLiteral("A9"),  QStringLiteral("A10"), QStringLiteral("A11"), QStringLiteral("A19"),
      QStringLiteral("A20"), QStringLiteral("A21"), QStringLiteral("A30"), QStringLiteral("A31"),
      QStringLiteral("A32"), QStringLiteral("A33")};
  return c;
}

QString hash(const QString& typed) {
  if (!sodiumReady()) return QString();
  const QByteArray text = typed.toUpper().toUtf8();
  char out[crypto_pwhash_STRBYTES];
  // Each call draws a new salt, so hashing one password twice gives different strings; compare
  // through matches, not by equality. The call fails when it cannot get the memory it needs.
  if (crypto_pwhash_str(out, text.constData(), static_cast<unsigned long long>(text.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return QString();
  return QString::fromLatin1(out);
}

bool matches(const QString& stored, const QString& typed) {
  if (stored.isEmpty() || !sodiumReady()) return false;
  const QByteArray h = stored.toLatin1();
  // A valid hash with its closing zero byte fits in crypto_pwhash_STRBYTES, so longer text cannot
  // be one.
  if (h.size() >= static_cast<int>(crypto_pwhash_STRBYTES)) return false;
  const QByteArray text = typed.toUpper().toUtf8();
  return crypto_pwhash_str_verify(h.constData(), text.constData(),
                                  static_cast<unsigned long long>(text.size())) == 0;
}

Value Row::value(const QString& column) const {
  auto it = values.find(column);
  return it == values.end() ? Value() : it->second;
}

Row read() {
  Row row;
  AreaTrabalho = Workspace();
  Database db = AreaTrabalho.OpenDatabase(QStringLiteral("CDSE.Mdb"));
  ComandoSQL = kRowQuery;
  RecordSet rs = db.OpenRecordset(ComandoSQL);
  if (!rs.isEOF()) {
    row.present = true;
    for (const QString& c : columns()) {
      Field f = rs[c];
      row.values[c] = f.isNull() ? Value() : Value(f.text());
    }
  }
  rs.Close();
  db.Close();
  return row;
}

bool store(const Values& values) {
  AreaTrabalho = Workspace();
  BancoAtual = AreaTrabalho.OpenDatabase(QStringLiteral("CDSE.Mdb"));
  // Closes the database on every way out, exceptions included. rs is declared later, so it is
  // destroyed before the close.
  struct CloseAfter {
    ~CloseAfter() { BancoAtual.Close(); }
  } closeAfter;
  RecordSet rs = BancoAtual.OpenTable(QStringLiteral("CDSEN"), QStringLiteral("CODIGO = ?"), {QStringLiteral("1")});
  if (rs.isEOF()) return false;
  rs.Edit();
  for (const auto& [column, value] : values) rs[column] = Param(value);
  rs.Update();
  return true;
}

}  // namespace Passwords
