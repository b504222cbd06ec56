/*
 * Maps rows of table CADA to records and back, and posts the instalments of a billing. Reads go
 * through recordOf, whether one row is wanted or a list; writes go through add, which takes a key
 * from nextKey and inserts the row under it. Functions that take a schema work on the caller's
 * connection and leave the transaction to the caller, while find and addReceivable open a ledger
 * file themselves. postBilling checks the whole billing first, then joins the files it needs on
 * one connection and writes them in one transaction.
 */
#include "LedgerData.h"

#include "cashbook/CashData.h"
#include "shell/data/Keys.h"

#include <QRegularExpression>

namespace LedgerData {

// Reads the row the set stands on and does not move it, so the caller checks isEOF first and does
// the stepping.
Record recordOf(RecordSet& rs) {
  auto text = [&](const char* column) { return rs[QString::fromLatin1(column)].text(); };
  // A Null column gives no value instead of zero, which keeps an account with no payment apart
  // from one paid 0,00.
  auto amount = [&](const char* column) -> std::optional<Money> {
    const Field f = rs[QString::fromLatin1(column)];
    if (f.isNull()) return std::nullopt;
    return f.money(2);
  };
  Record r;
  r.key = text("CODIGO");
  r.kind = text("D1");
  r.emission = rs[QStringLiteral("D2")].date();
  r.due = rs[QStringLiteral("D3")].date();
  // The flag tells a real 0 from a failed conversion: content that is no number leaves the
  // document unset.
  bool number = false;
  const qlonglong document = rs[QStringLiteral("D4")].value().toLongLong(&number);
  if (number) r.document = document;
  r.value = amount("D5");
  r.history = text("D6");
  r.type = text("D7");
  r.plan = text("D8");
  r.counterpart = text("D9");
  r.phone = text("D10");
  r.state = text("BX");
  r.payDate = rs[QStringLiteral("PG")].date();
  r.paid = amount("VP");
  r.payDocument = text("DVP");
  r.daysLate = text("G1");
  r.rate = text("G2");
  r.interest = text("G3");
  return r;
}

QString documentText(const std::optional<qint64>& document) {
  return document ? QString::number(*document) : QString();
}

QString amountText(const std::optional<Money>& amount) { return amount ? amount->format() : QString(); }

std::optional<Record> find(const QString& file, const QString& key) {
  Database db = Database::OpenDatabase(file);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ? LIMIT 1"), {key});
  if (rs.isEOF()) return std::nullopt;
  return recordOf(rs);
}

// The schema is placed in the statement text because SQL cannot bind a name. The bound values
// follow the WHERE clause (document, type, kind), not the order of the parameters.
std::vector<Record> postedUnder(const Database& db, const QString& kind, qint64 document, const QString& type,
                                const QString& schema) {
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT * FROM %1.CADA WHERE D4 = ? AND D7 = ? AND D1 = ? ORDER BY CODIGO").arg(schema),
      {document, type, kind});
  std::vector<Record> out;
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back(recordOf(rs));
  return out;
}

bool remove(const Database& db, const QString& key, const QString& schema) {
  return db.Execute(QStringLiteral("DELETE FROM %1.CADA WHERE CODIGO = ?").arg(schema), {key}) > 0;
}

QString nextKey(const Database& db, const QString& schema) {
  return Keys::next(db, schema + QStringLiteral(".CADA"), QStringLiteral("CODIGO"), 6);
}

QString add(const Database& db, const Account& a, const QString& schema) {
  const QString key = nextKey(db, schema);
  // The settlement columns (PG, VP, DVP, G1 to G3) are not named here, so a new row leaves them
  // unset. The values must stay in the order of the column list.
  db.Execute(QStringLiteral("INSERT INTO %1.CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, BX) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(schema),
             {key, a.kind, a.emission, a.due, a.document, a.value.roundedToCents(), a.history, a.type, a.plan,
              a.counterpart, a.phone, a.state});
  return key;
}

QString addReceivable(const Account& a) {
  Database db = Database::OpenDatabase(kReceivables);
  const QString key = add(db, a);
  db.Close();
  return key;
}

std::optional<qint64> documentNumber(const QString& text, bool* ok) {
  // Eighteen digits is the longest run that always fits a qint64, whose largest value has
  // nineteen. So " 00123 " gives 123, while "-5" and "12a" are refused.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
  const QString t = text.trimmed();
  *ok = true;
  if (t.isEmpty()) return std::nullopt;
  if (!digits.match(t).hasMatch()) {
    *ok = false;
    return std::nullopt;
  }
  return t.toLongLong();
}

Posted postBilling(const Billing& b) {
  const QString& toCash = kToCash;
  const QString& toAccounts = kToAccounts;
  bool anyCash = false, anyAccount = false;
  for (const Instalment& i : b.instalments) {
    anyCash = anyCash || i.destination == toCash;
    anyAccount = anyAccount || i.destination == toAccounts;
  }
  Posted out;
  if (!anyCash && !anyAccount) return out;

  // Refusals come before any file is touched. An instalment without a
  // destination would be part of the total that silently goes nowhere.
  for (size_t n = 0; n < b.instalments.size(); ++n) {
    // The message counts from one and the Refusal from zero: the third instalment is named 3 and
    // carries index 2.
    const Instalment& i = b.instalments[n];
    if (i.destination != toCash && i.destination != toAccounts)
      throw Refusal(Refusal::Destination,
                    QStringLiteral("A parcela %1 (valor %2) está sem o campo [LANÇAR EM]: escolha CAIXA ou "
                                   "CONTAS, ou retire a parcela com um duplo clique. Nada foi lançado.")
                        .arg(n + 1)
                        .arg(i.value.format()),
                    static_cast<int>(n));
  }
  // A receivable with no due date would be missed by every search of open
  // accounts, and the document number is what searches by document compare.
  std::optional<qint64> document;
  // Only receivables need a numeric document; a billing that goes wholly to the cash book keeps
  // its text as given.
  if (anyAccount) {
    bool ok = false;
    document = documentNumber(b.document, &ok);
    if (!ok)
      throw Refusal(Refusal::Document, QStringLiteral("O campo [NR.DOC.], deve ser um número."));
    for (const Instalment& i : b.instalments)
      if (i.destination == toAccounts && !i.due.isValid())
        throw Refusal(Refusal::Due, QStringLiteral("O campo [VENC.], não pode ficar em branco."));
  }

  // One connection with every file the posting writes, so one transaction
  // covers them all.
  struct File { QString name; QString alias; };
  // The first file in the list is the one opened, the others are attached. With both destinations
  // the cash book is main, beside dt and rc; with accounts alone the receivables file is main.
  std::vector<File> files;
  if (anyCash) {
    files.push_back({CashData::kFile, QStringLiteral("cx")});
    files.push_back({kPostingDates, QStringLiteral("dt")});
  }
  if (anyAccount) files.push_back({kReceivables, QStringLiteral("rc")});
  Database db = Database::OpenDatabase(files.front().name);
  files.front().alias = QStringLiteral("main");
  for (size_t i = 1; i < files.size(); ++i) db.attach(files[i].name, files[i].alias);
  // Gives an empty text for a file that is not in the list. The loop below uses an alias only for
  // a destination that put its file there.
  auto aliasOf = [&](const QString& name) {
    for (const File& f : files)
      if (f.name == name) return f.alias;
    return QString();
  };
  const QString cash = aliasOf(CashData::kFile);
  const QString dates = aliasOf(kPostingDates);
  const QString receivables = aliasOf(kReceivables);

  Transaction t(db);
  for (const Instalment& i : b.instalments) {
    const Money value = i.value;
    if (i.destination == toCash) {
      CashData::Entry e;
      e.date = b.today;
      e.operation = CashData::kCredit;
      e.document = b.document;
      e.value = value;
      e.history = QStringLiteral("Crédito-Conhecimento(*) ") + b.customer;
      e.plan = b.plan;
      out.cashKeys << CashData::add(db, e, cash);
      // One row goes in for each cash instalment, so two of them on one day add the date twice.
      db.Execute(QStringLiteral("INSERT INTO %1.Dt (Dt) VALUES (?)").arg(dates), {b.today});
    } else if (i.destination == toAccounts) {
      Account a;
      a.kind = QStringLiteral("Receber");
      a.emission = b.today;
      a.due = i.due;
      a.document = document;
      a.value = value;
      a.history = b.customer;
      a.plan = b.plan;
      a.counterpart = b.customer;
      out.receivableKeys << add(db, a, receivables);
    }
  }
  // Reached only when every instalment is written; an exception from an insert leaves before it.
  t.commit();
  return out;
}

}  // namespace LedgerData
