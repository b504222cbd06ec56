/*
 * Stores the receipts of table RECI and builds the field sets a receipt takes from elsewhere. A
 * save passes through refusal first, then valueOf turns the row's texts into bound parameters in
 * the order of columns(), the list that also drives the load. Each function that touches the table
 * opens the file for itself, so no connection is shared between calls. A number from nextNumber is
 * therefore only a proposal, and add looks it up again before it inserts.
 */
#include "ReceiptData.h"

#include "TradeBillData.h"
#include "shell/data/Dates.h"
#include "shell/data/Keys.h"
#include "shell/data/Money.h"

namespace Receipts {

namespace {

Database open() { return Database::OpenDatabase(kFile); }

// The date as a date, the amount as typed to the cent (rounded once),
// anything else as its text.
Param valueOf(const Row& r, const QString& column) {
  // Bound as a date so that search can compare R4 with its two date bounds.
  if (column == QLatin1String("R4")) return Param(Dates::parse(r[column]));
  if (column == QLatin1String("R9")) return Param(Money::roundedText(r[column], 2));
  return Param(r[column]);
}

// Joins two texts with two blanks and leaves the gap out when either is empty: "Rua A" and "" give
// "Rua A".
QString pair(const QString& a, const QString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + QStringLiteral("  ") + b;
}

}  // namespace

// load, add and change all walk this list, so a column added here must exist in table RECI as
// well. Names and values are both taken from it, which keeps them in step whatever the order.
const QStringList& columns() {
  static const QStringList cols = {"CODIGO", "R2",  "R3",  "R4",  "R5",  "R6",  "R7",  "R8",  "R9",  "R10",
                                   "R11",    "R12", "R13", "R15", "R16", "R17", "R18", "R19", "R20", "R21"};
  return cols;
}

const QStringList& states() {
  static const QStringList s = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO",
                                "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ",
                                "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  return s;
}

QString nextNumber() {
  Database db = open();
  return Keys::next(db, QStringLiteral("RECI"), QStringLiteral("CODIGO"), 5);
}

// "12" and " 12 " both become "00012", the width nextNumber uses. Text that is no number comes
// back untouched, outer blanks included.
QString padded(const QString& typed) {
  if (const auto n = Keys::numberOf(typed.trimmed())) return Keys::format(*n, 5);
  return typed;
}

std::optional<Row> load(const QString& number) {
  if (number.isEmpty()) return std::nullopt;
  Database db = open();
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM RECI WHERE CODIGO = ?"), {number});
  if (rs.isEOF()) return std::nullopt;
  Row r;
  for (const QString& c : columns()) r.set(c, rs[c].text());
  return r;
}

// The checks run in order and the first failure is returned with the column at fault. An amount
// must read as money, be above zero and pass isEntry; "0" stops at the second of these.
std::optional<Refusal> refusal(const Row& r) {
  if (r["R2"].isEmpty())
    return Refusal{QStringLiteral("O campo [Recebemos de], não pode ficar em branco."), QStringLiteral("R2")};
  if (r["R13"].isEmpty())
    return Refusal{QStringLiteral("O campo [Recebido por], não pode ficar em branco."), QStringLiteral("R13")};
  if (r["CODIGO"].trimmed().isEmpty())
    return Refusal{QStringLiteral("O campo [NÚMERO], não pode ficar em branco."), QStringLiteral("CODIGO")};
  if (!Dates::parse(r["R4"]).isValid())
    return Refusal{QStringLiteral("O campo [DATA], não contém uma data válida."), QStringLiteral("R4")};
  const auto value = Money::typed(r["R9"]);
  if (!value || value->raw() <= 0)
    return Refusal{QStringLiteral("O campo [A IMPORTÂNCIA DE], não contém um valor válido."), QStringLiteral("R9")};
  if (!value->isEntry()) return Refusal{Money::entryRefusal(), QStringLiteral("R9")};
  return std::nullopt;
}

void add(const Row& r) {
  if (const auto f = refusal(r)) throw DbError(DbError::Conversion, f->message);
  Database db = open();
  Transaction t(db);
  // Looked up inside the transaction that inserts. The throw leaves before the commit, so nothing
  // is stored.
  if (Keys::exists(db, QStringLiteral("RECI"), QStringLiteral("CODIGO"), r["CODIGO"]))
    throw DbError(DbError::Duplicate, QStringLiteral("Este recibo já foi incluido, [Verifique]."));
  Params p;
  QStringList marks;
  for (const QString& c : columns()) {
    p.push_back(valueOf(r, c));
    marks << QStringLiteral("?");
  }
  db.Execute(QStringLiteral("INSERT INTO RECI (%1) VALUES (%2)").arg(columns().join(','), marks.join(',')), p);
  t.commit();
}

bool change(const Row& r) {
  if (const auto f = refusal(r)) throw DbError(DbError::Conversion, f->message);
  Database db = open();
  QStringList sets;
  Params p;
  for (const QString& c : columns()) {
    // The number is the key: it stays out of the SET list and is bound last, for the WHERE, so a
    // change cannot renumber a receipt.
    if (c == QLatin1String("CODIGO")) continue;
    sets << c + QStringLiteral(" = ?");
    p.push_back(valueOf(r, c));
  }
  p.emplace_back(r["CODIGO"]);
  return db.Execute(QStringLiteral("UPDATE RECI SET %1 WHERE CODIGO = ?").arg(sets.join(',')), p) > 0;
}

bool remove(const QString& number) {
  if (number.isEmpty()) return false;
  Database db = open();
  return db.Execute(QStringLiteral("DELETE FROM RECI WHERE CODIGO = ?"), {number}) > 0;
}

std::vector<Listed> search(const QDate& from, const QDate& to) {
  std::vector<Listed> out;
  if (!from.isValid() || !to.isValid() || from > to) return out;
  Database db = open();
  // Sorting by length before text puts "99999" ahead of "100000", which plain text order would
  // reverse.
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT CODIGO, R2, R4, R9, R13 FROM RECI WHERE R4 >= ? AND R4 <= ? "
                     "ORDER BY R4, length(CODIGO), CODIGO"),
      {from, to});
  for (; !rs.isEOF(); rs.MoveNext())
    out.push_back({rs[QStringLiteral("R4")].text(), rs[QStringLiteral("R2")].text(),
                   rs[QStringLiteral("CODIGO")].text(), TradeBills::listedValue(rs[QStringLiteral("R9")].text()),
                   rs[QStringLiteral("R13")].text()});
  return out;
}

Row payer(const CustomerData::Customer& c) {
  Row r;
  r.set(QStringLiteral("R5"), c.street);
  r.set(QStringLiteral("R6"), c.district);
  r.set(QStringLiteral("R7"), c.city);
  r.set(QStringLiteral("R8"), c.state);
  // A blank CNPJ box of the register is no CNPJ either.
  QString cnpj = c.cnpj;
  // A masked box left blank still holds its punctuation, so the test looks for a digit rather than
  // for empty text.
  bool digits = false;
  for (QChar ch : cnpj) digits = digits || ch.isDigit();
  r.set(QStringLiteral("R3"), digits ? cnpj : QString(QLatin1String("")));
  return r;
}

Row company(const Company::Record& c) {
  Row r;
  r.set(QStringLiteral("R15"), c.name);
  r.set(QStringLiteral("R16"), c.phone);
  r.set(QStringLiteral("R17"), c.fax);
  r.set(QStringLiteral("R18"), pair(c.street, c.complement));
  r.set(QStringLiteral("R19"), c.district);
  r.set(QStringLiteral("R20"), pair(c.city, c.state));
  r.set(QStringLiteral("R21"), c.cnpj);
  return r;
}

}  // namespace Receipts
