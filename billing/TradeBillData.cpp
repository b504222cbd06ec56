/*
 * Keeps the trade bills of table DP and the link from a bill to its account in the receivables
 * file. add writes the account and the bill in one transaction and stores the account's code in
 * the bill's column nn; change and remove touch only DP and return that code, leaving the account
 * to the caller. Saves go through refusal first, and add relies on that when it reads the amount
 * and the document number again without checking them. Bound values follow the order of columns().
 * drawee, header and listedValue only shape text.
 */
#include "TradeBillData.h"

#include "accounts/LedgerData.h"
#include "shell/data/Dates.h"
#include "shell/data/Keys.h"
#include "shell/data/Money.h"

namespace TradeBills {

namespace {

Database open() { return Database::OpenDatabase(kFile); }

const QString kDate = QStringLiteral("A5");

// The value bound for a column: the due date as a date, an empty invoice
// value as an empty column, the values as typed to the cent (rounded once),
// anything else as its text.
Param valueOf(const Row& bill, const QString& column) {
  // Bound as a date so that search can compare and sort A5 as one.
  if (column.compare(kDate, Qt::CaseInsensitive) == 0) return Param(Dates::parse(bill[column]));
  if (column == QLatin1String("A2") || column == QLatin1String("A4")) return Param(Money::roundedText(bill[column], 2));
  return Param(bill[column]);
}

// nn is not among columns(), so it is read separately; a loaded bill thereby carries the code of
// its receivable.
Row fromSet(RecordSet& rs) {
  Row r;
  for (const QString& c : columns()) r.set(c, rs[c].text());
  r.set(QStringLiteral("nn"), rs[QStringLiteral("nn")].text());
  return r;
}

// "a    b", or the one that is there.
QString pair(const QString& a, const QString& b, const QString& gap) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + gap + b;
}

// Lets a caller tell a masked box that holds only punctuation, which counts 0, from one that was
// filled in; a test for empty text would miss the difference.
int digitCount(const QString& s) {
  int n = 0;
  for (QChar c : s)
    if (c.isDigit()) ++n;
  return n;
}

}  // namespace

// load, add and change share this list. Because nn is not in it, change cannot overwrite the link
// to the receivable.
const QStringList& columns() {
  static const QStringList cols = {"CODIGO", "A2",  "A3",  "A4",  "A5",  "A6",  "A7",  "A8",  "A9",
                                   "A10",    "A11", "A12", "A13", "A14", "A15", "A16", "A17", "obe",
                                   "R15",    "R16", "R17", "R18", "R19", "R20"};
  return cols;
}

// Reserves nothing: another bill may take the number before this one is saved, which is why add
// tests it again.
QString nextNumber() {
  Database db = open();
  return Keys::next(db, QStringLiteral("DP"), QStringLiteral("CODIGO"), 4);
}

bool exists(const QString& number) {
  Database db = open();
  return Keys::exists(db, QStringLiteral("DP"), QStringLiteral("CODIGO"), number);
}

std::optional<Row> load(const QString& number) {
  if (number.isEmpty()) return std::nullopt;
  Database db = open();
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM DP WHERE CODIGO = ?"), {number});
  if (rs.isEOF()) return std::nullopt;
  return fromSet(rs);
}

// Stops at the first failure and names the column at fault. The invoice value A2 may be left blank
// and, unlike A4, is not tested for being above zero.
std::optional<Refusal> refusal(const Row& bill) {
  if (bill["CODIGO"].trimmed().isEmpty())
    return Refusal{QStringLiteral("O campo [FATURA Nº], não pode ficar em branco."), QStringLiteral("CODIGO")};
  if (bill["A9"].isEmpty())
    return Refusal{QStringLiteral("Nome do sacado não pode ficar em branco."), QStringLiteral("A9")};
  if (bill["A3"].trimmed().isEmpty())
    return Refusal{QStringLiteral("O campo [DUPLICATA Nº], não pode ficar em branco."), QStringLiteral("A3")};
  // Only the success of the conversion matters here: add makes the same conversion for the
  // account's document number and does not look at its flag.
  bool ok = false;
  LedgerData::documentNumber(bill["A3"], &ok);
  if (!ok) return Refusal{QStringLiteral("O campo [DUPLICATA Nº], deve ser um número."), QStringLiteral("A3")};
  const auto value = Money::typed(bill["A4"]);
  if (!value || value->raw() <= 0)
    return Refusal{QStringLiteral("O campo [DUPLICATA VALOR], não contém um valor válido."), QStringLiteral("A4")};
  if (!value->isEntry()) return Refusal{Money::entryRefusal(), QStringLiteral("A4")};
  if (!Dates::parse(bill["A5"]).isValid())
    return Refusal{QStringLiteral("O campo [VENCIMENTO], não contém uma data válida."), QStringLiteral("A5")};
  if (!bill["A2"].trimmed().isEmpty()) {
    const auto invoice = Money::typed(bill["A2"]);
    if (!invoice) return Refusal{QStringLiteral("O campo [FATURA VALOR], não contém um valor válido."), QStringLiteral("A2")};
    if (!invoice->isEntry()) return Refusal{Money::entryRefusal(), QStringLiteral("A2")};
  }
  return std::nullopt;
}

QString add(const Row& bill, const QDate& today) {
  if (const auto r = refusal(bill)) throw DbError(DbError::Conversion, r->message);
  Database db = open();
  // The receivables join this connection under the name rc, so that a single transaction covers
  // both the account and the bill.
  db.attach(LedgerData::kReceivables, QStringLiteral("rc"));
  Transaction t(db);
  // Checked inside the transaction, so a bill saved meanwhile by another
  // operator is found too; the unique key refuses a race past this.
  if (Keys::exists(db, QStringLiteral("DP"), QStringLiteral("CODIGO"), bill["CODIGO"]))
    throw DbError(DbError::Duplicate, QStringLiteral("Duplicata já incluida."));

  bool ok = false;
  LedgerData::Account a;
  a.kind = QStringLiteral("Receber");
  a.emission = today;
  a.due = Dates::parse(bill["A5"]);
  a.document = LedgerData::documentNumber(bill["A3"], &ok);
  // refusal has already turned away an amount that does not read as money, so the optional holds a
  // value here.
  a.value = *Money::typed(bill["A4"]);
  a.history = kHistory;
  a.type = QString(QLatin1String(""));
  a.plan = QString(QLatin1String(""));
  a.counterpart = bill["A9"];
  a.phone = QString(QLatin1String(""));
  // The account comes first because its code goes into the bill's row. If the insert below throws,
  // the commit is never reached and the account is not kept either.
  const QString receivable = LedgerData::add(db, a, QStringLiteral("rc"));

  QStringList names = columns();
  // nn goes last in the names and its value is appended after the loop, so the two places must
  // change together. The 24 columns plus nn make 25 names, 25 values and 25 marks.
  names << QStringLiteral("nn");
  Params p;
  for (const QString& c : columns()) {
    // An empty invoice value leaves its column empty.
    if (c == QLatin1String("A2") && bill[c].isEmpty()) p.emplace_back(Param());
    else p.push_back(valueOf(bill, c));
  }
  p.emplace_back(receivable);
  QStringList marks;
  for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
  db.Execute(QStringLiteral("INSERT INTO DP (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), p);
  t.commit();
  return receivable;
}

// Rewrites the bill alone: a new amount or due date does not reach the receivable, whose code is
// returned for that purpose. Nothing is returned, and nothing written, when the number is not
// stored.
std::optional<QString> change(const Row& bill) {
  if (const auto r = refusal(bill)) throw DbError(DbError::Conversion, r->message);
  Database db = open();
  Transaction t(db);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT nn FROM DP WHERE CODIGO = ?"), {bill["CODIGO"]});
  if (rs.isEOF()) return std::nullopt;
  const QString receivable = rs[QStringLiteral("nn")].text();
  // The code is already copied out, and the read ends before the same row is written.
  rs.Close();
  QStringList sets;
  Params p;
  for (const QString& c : columns()) {
    // Skipped here and bound after the loop, where it fills the mark of the WHERE.
    if (c == QLatin1String("CODIGO")) continue;
    sets << c + QStringLiteral(" = ?");
    if (c == QLatin1String("A2") && bill[c].isEmpty()) p.emplace_back(Param());
    else p.push_back(valueOf(bill, c));
  }
  p.emplace_back(bill["CODIGO"]);
  db.Execute(QStringLiteral("UPDATE DP SET %1 WHERE CODIGO = ?").arg(sets.join(',')), p);
  t.commit();
  return receivable;
}

// The code in nn has to be read before the DELETE, since the row that holds it is gone afterwards.
// The receivable itself stays in its file.
std::optional<QString> remove(const QString& number) {
  if (number.isEmpty()) return std::nullopt;
  Database db = open();
  Transaction t(db);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT nn FROM DP WHERE CODIGO = ?"), {number});
  if (rs.isEOF()) return std::nullopt;
  const QString receivable = rs[QStringLiteral("nn")].text();
  rs.Close();
  db.Execute(QStringLiteral("DELETE FROM DP WHERE CODIGO = ?"), {number});
  t.commit();
  return receivable;
}

// Looks in the receivables file, not in DP, and answers an empty code without opening it.
bool receivableExists(const QString& code) {
  if (code.isEmpty()) return false;
  Database db = Database::OpenDatabase(LedgerData::kReceivables);
  return Keys::exists(db, QStringLiteral("CADA"), QStringLiteral("CODIGO"), code);
}

std::vector<Listed> search(const QDate& from, const QDate& to, const QString& drawee) {
  std::vector<Listed> out;
  // An invalid or reversed range gives an empty list, not an error, and the file is not opened.
  if (!from.isValid() || !to.isValid() || from > to) return out;
  Database db = open();
  QString sql = QStringLiteral("SELECT CODIGO, A4, A5, A9 FROM DP WHERE A5 >= ? AND A5 <= ?");
  Params p{from, to};
  // The condition and its parameter are added together, so marks and values still match. An empty
  // name lists the bills of every drawee.
  if (!drawee.isEmpty()) {
    sql += QStringLiteral(" AND A9 = ?");
    p.emplace_back(drawee);
  }
  // Within a day the shorter number comes first, so "9999" precedes "10000", which plain text
  // order would reverse.
  sql += QStringLiteral(" ORDER BY A5, length(CODIGO), CODIGO");
  RecordSet rs = db.OpenRecordset(sql, p);
  for (; !rs.isEOF(); rs.MoveNext())
    out.push_back({rs[QStringLiteral("A5")].text(), rs[QStringLiteral("A9")].text(),
                   listedValue(rs[QStringLiteral("A4")].text()), rs[QStringLiteral("CODIGO")].text()});
  return out;
}

// Drops the lone zero before the comma: "0,50" becomes ",50" and "-0,50" becomes "-,50", while
// "10,50" is kept because it does not start with "0,". Blank text gives an empty result, and text
// that does not parse is shown as stored.
QString listedValue(const QString& stored) {
  if (stored.trimmed().isEmpty()) return QString();
  const auto m = Money::parse(stored, 2);
  if (!m) return stored;
  QString t = m->format(2, true);
  if (t.startsWith(QLatin1String("0,"))) t.remove(0, 1);
  else if (t.startsWith(QLatin1String("-0,"))) t.remove(1, 1);
  return t;
}

// Builds the drawee's fields from a customer. City and state are joined once and put in both A11
// and A13; a missing part takes its gap with it.
Row drawee(const CustomerData::Customer& c) {
  const QString gap = QStringLiteral("    ");
  const QString cityState = pair(c.city, c.state, gap);
  Row r;
  r.set(QStringLiteral("A10"), pair(c.street, c.district, gap));
  r.set(QStringLiteral("A11"), cityState);
  r.set(QStringLiteral("A12"), c.cep);
  r.set(QStringLiteral("A13"), cityState);
  QString tax = c.cnpj;
  // A blank CNPJ box of the register ("        /    -  ") is no CNPJ.
  if (digitCount(tax) == 0) tax = c.cpf;
  r.set(QStringLiteral("A14"), tax);
  r.set(QStringLiteral("A15"), c.stateRegistration);
  r.set(QStringLiteral("A17"), c.phone);
  return r;
}

// The labels become part of the stored text, so an empty phone still gives "Telefone: ". R17 and
// R19 carry no label.
Row header(const Company::Record& company) {
  Row r;
  r.set(QStringLiteral("R15"), company.name);
  r.set(QStringLiteral("R16"), QStringLiteral("Telefone: ") + company.phone);
  r.set(QStringLiteral("R17"), company.fax);
  r.set(QStringLiteral("R18"), QStringLiteral("Endereço: ") + pair(company.street, company.complement, QStringLiteral("  ")));
  r.set(QStringLiteral("R19"), pair(company.city, company.state, QStringLiteral("  ")));
  r.set(QStringLiteral("R20"), QStringLiteral("CNPJ: ") + company.cnpj);
  return r;
}

int digitsIn(const QString& text) { return digitCount(text); }

}  // namespace TradeBills
