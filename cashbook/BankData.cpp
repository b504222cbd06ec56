/*
 * Reads and writes the bank entries and works out their tax, their balances and the rows of the
 * statement print. No state is kept between calls: each function that needs a file opens it for
 * itself. A new entry gets its key and is inserted in one transaction, and a change reads the
 * stored kind and mark before it rewrites them. For a statement, the entries come from listed(),
 * their tax from taxes(), and that sum goes into balances(), which adds up the values in SQL. Sums
 * that do not fit an amount leave as Money::Overflow through checked().
 */
#include "BankData.h"

#include "CashData.h"
#include "shell/data/Feeds.h"
#include "shell/data/Keys.h"
#include "shell/data/StoredAmount.h"

namespace BankData {

namespace {

// current() reads these by position, so both must change together. D20 stands at index 5, between
// D3 and D4, not at the end.
const QString kColumns = QStringLiteral("Codigo, E1, D1, D2, D3, D20, D4, D5, D6, D7");

// Keeps a null apart from a zero: an entry without tax is not the same as one with a tax of 0,00.
std::optional<Money> moneyOf(Field f, int decimals = 4) {
  if (f.isNull()) return std::nullopt;
  return f.money(decimals);
}

Entry current(RecordSet& rs) {
  Entry e;
  e.code = rs[0].text();
  e.accountKey = rs[1].text();
  e.operation = rs[2].date();
  e.kind = rs[3].text();
  e.history = rs[4].text();
  e.document = rs[5].text();
  e.due = rs[6].date();
  // The value is read to the cent, but the tax below with four decimals; taxes() rounds it when it
  // sums.
  e.value = moneyOf(rs[7], 2);
  e.mark = rs[8].text();
  e.tax = moneyOf(rs[9]);
  return e;
}

// A sum past what an amount holds is a figure the window tells it cannot
// give.
Money checked(std::optional<Money> m) {
  if (!m) throw Money::Overflow();
  return *m;
}

// A debit's tax, refused when the value is past what a tax can be worked on.
std::optional<Money> debitTax(Money value, const std::optional<Money>& rate) {
  if (!rate) return std::nullopt;
  return checked(tax(value, *rate));
}

}  // namespace

std::optional<Account> account(const QString& typedKey) {
  Database db = Database::OpenDatabase(kAccounts);
  RecordSet rs =
      db.OpenRecordset(QStringLiteral("SELECT B2, B3, B4, B6, B7, B21 FROM Bancos WHERE B2 = ?"), {typedKey.toUpper()});
  // Only the first matching row is used. A null B21 stays unset, which later means no tax at all.
  if (rs.isEOF()) return std::nullopt;
  Account a;
  a.key = rs[0].text();
  a.holder = rs[1].text();
  a.number = rs[2].text();
  a.bank = rs[3].text();
  a.limit = rs[4].money();
  a.rate = moneyOf(rs[5]);
  return a;
}

// Multiplies before dividing and rounds only at the end: 250,00 at 0,38 gives 95,00, then 0,95.
// The product has to fit an amount too, so a value can be refused although its tax alone would
// fit.
std::optional<Money> tax(Money value, Money rate) {
  const std::optional<Money> product = value.times(rate);
  if (!product) return std::nullopt;
  const std::optional<Money> t = product->dividedBy(100);
  if (!t) return std::nullopt;
  return t->roundedToCents();
}

std::optional<Money> value(const QString& typed) {
  const std::optional<Money> m = CashData::amount(typed);
  if (!m || *m <= Money()) return std::nullopt;
  return m;
}

QString valueRefusal(const QString& typed, const std::optional<Money>& rate) {
  const std::optional<Money> v = value(typed);
  // The tax is tried out here as well, so a value too large for it is refused as typed input
  // before record() or change() would throw.
  if (v && (!rate || tax(*v, *rate))) return QString();
  return QStringLiteral("O campo [VALOR], não contém um valor válido.");
}

Entry record(const Typed& t, const std::optional<Money>& rate) {
  Entry e;
  e.accountKey = t.accountKey;
  e.operation = t.operation;
  e.kind = t.kind;
  e.history = t.history;
  e.document = t.document;
  e.due = t.due;
  e.value = t.value;
  if (e.isCredit()) e.mark = kCleared;
  // Worked out before the file is opened, so an overflow leaves nothing begun. An entry of neither
  // kind gets no mark and no tax.
  if (e.isDebit()) e.tax = debitTax(t.value, rate);
  Database db = Database::OpenDatabase(kFile);
  // Finding the next key and inserting under it belong to one transaction.
  Transaction tr(db);
  e.code = Keys::next(db, QStringLiteral("BAN"), QStringLiteral("Codigo"), 7);
  // The key is unique: a key another operator took in the meantime is
  // refused by the file, never written over.
  db.Execute(QStringLiteral("INSERT INTO BAN (Codigo, E1, E2, E3, E4, D1, D2, D3, D4, D5, D6, D7, D20) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {e.code, t.accountKey, t.number, t.bank, t.holder, t.operation, t.kind, t.history, t.due, t.value,
              e.isCredit() ? Param(kCleared) : Param(), e.tax, t.document});
  tr.commit();
  return e;
}

bool change(const QString& code, const Typed& t, const std::optional<Money>& rate) {
  Database db = Database::OpenDatabase(kFile);
  Transaction tr(db);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT D2, D6 FROM BAN WHERE Codigo = ?"), {code});
  if (rs.isEOF()) return false;
  // The stored kind has to be read before the update, as it decides whether a debit keeps its
  // mark.
  const bool wasDebit = rs[0].text() == kDebit;
  Param mark = rs[1].isNull() ? Param() : Param(rs[1].text());
  Param taxed;
  // A cleared debit raised from 100,00 to 200,00 at 0,38 stays cleared, and its tax goes from 0,38
  // to 0,76. A credit turned into a debit loses its mark. A kind that is neither keeps the mark
  // and is stored without tax.
  if (t.kind == kCredit) {
    mark = Param(kCleared);
  } else if (t.kind == kDebit) {
    if (!wasDebit) mark = Param();
    taxed = Param(debitTax(t.value, rate));
  }
  db.Execute(QStringLiteral("UPDATE BAN SET E1 = ?, E2 = ?, E3 = ?, E4 = ?, D1 = ?, D2 = ?, D3 = ?, D4 = ?, D5 = ?, "
                            "D6 = ?, D7 = ?, D20 = ? WHERE Codigo = ?"),
             {t.accountKey, t.number, t.bank, t.holder, t.operation, t.kind, t.history, t.due, t.value, mark, taxed,
              t.document, code});
  tr.commit();
  return true;
}

bool setMark(const QString& code, const QString& mark) {
  Database db = Database::OpenDatabase(kFile);
  // An empty mark is stored as null, the same form record() gives a new debit.
  return db.Execute(QStringLiteral("UPDATE BAN SET D6 = ? WHERE Codigo = ?"),
                    {mark.isEmpty() ? Param() : Param(mark), code}) > 0;
}

bool remove(const QString& code, const QString& accountKey) {
  // An empty key stops here, before the file is opened.
  if (accountKey.isEmpty()) return false;
  Database db = Database::OpenDatabase(kFile);
  return db.Execute(QStringLiteral("DELETE FROM BAN WHERE Codigo = ? AND E1 = ?"), {code, accountKey}) > 0;
}

std::vector<Entry> listed(const QString& accountKey, const QDate& from, const QDate& to) {
  std::vector<Entry> out;
  // Missing or reversed dates give an empty list without opening the file. Among entries due on
  // the same day the key settles the order, so it does not vary between readings.
  if (accountKey.isEmpty() || !from.isValid() || !to.isValid() || from > to) return out;
  Database db = Database::OpenDatabase(kFile);
  RecordSet rs = db.OpenRecordset(
      QStringLiteral("SELECT %1 FROM BAN WHERE E1 = ? AND D4 BETWEEN ? AND ? ORDER BY D4, Codigo").arg(kColumns),
      {accountKey, from, to});
  for (; !rs.isEOF(); rs.MoveNext()) out.push_back(current(rs));
  return out;
}

Money taxes(const std::vector<Entry>& entries) {
  Money sum;
  for (const Entry& e : entries)
    if (e.tax) sum = checked(sum.plus(e.tax->roundedToCents()));
  return sum;
}

Balances balances(const QString& accountKey, const QDate& first, const QDate& to, Money taxes, Money limit) {
  Money debits, cleared, credits;
  // With no account or no valid period the three sums stay zero, but the taxes and the limit
  // passed in still count below.
  if (!accountKey.isEmpty() && first.isValid() && to.isValid() && first <= to) {
    Database db = Database::OpenDatabase(kFile);
    // Each value as the statement lists it, to the cent, by the one rule of
    // an amount's stored forms, read once, told by k: 1 a debit, 2 a cleared
    // debit, 3 a credit.
    const QString rows = StoredAmount::rows(
        QStringLiteral("SELECT CASE WHEN D2 = ? COLLATE BINARY THEN CASE WHEN D6 = ? COLLATE BINARY THEN 2 ELSE 1 END "
                       "WHEN D2 = ? COLLATE BINARY THEN 3 END AS k, %1 AS v FROM BAN WHERE E1 = ? AND D4 BETWEEN ? AND ?")
            .arg(StoredAmount::of(QStringLiteral("D5"), 2)));
    // All four texts go in through one arg() call, which replaces them in a single pass, so a
    // percent sign inside an inserted piece is not taken for a place marker.
    RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                        .arg(StoredAmount::sum(QStringLiteral("CASE WHEN k IN (1, 2) THEN v END")),
                                             StoredAmount::sum(QStringLiteral("CASE WHEN k = 2 THEN v END")),
                                             StoredAmount::sum(QStringLiteral("CASE WHEN k = 3 THEN v END")), rows),
                                    {kDebit, kCleared, kCredit, accountKey, first, to});
    debits = StoredAmount::total(rs, 0);
    cleared = StoredAmount::total(rs, 1);
    credits = StoredAmount::total(rs, 2);
  }
  // With credits of 1.000,00, debits of 300,00 of which 100,00 cleared, taxes of 1,14 and a limit
  // of 500,00: debits 301,14, real 698,86, bank 898,86 and with the limit 1.198,86.
  Balances b;
  b.credits = credits;
  b.debits = checked(debits.plus(taxes));
  b.real = checked(credits.minus(b.debits.roundedToCents()));
  b.bank = checked(credits.minus(checked(cleared.plus(taxes))));
  b.withLimit = checked(b.real.roundedToCents().plus(limit));
  return b;
}

void fillPrint(const QString& accountKey, const QDate& from, const QDate& to, const PrintHeader& h) {
  // Read before the feed is opened, so a failure here leaves the previous feed as it was.
  const std::vector<Entry> rows = listed(accountKey, from, to);
  Database feed = Feeds::open(kPrintFeed);
  Transaction t(feed);
  feed.Execute(QStringLiteral("DELETE FROM Rela2"));
  for (const Entry& e : rows) {
    // The header figures repeat on each row, and the value goes to CC for a credit or DD for a
    // debit, the other staying null. A period without entries leaves the table empty.
    feed.Execute(QStringLiteral("INSERT INTO Rela2 (CODIGO, E2, E3, E4, D1, D2, D3, D4, DOC, NOME, D6, D7, D12, CC, DD, "
                                "LIMI, SL, D10, D11, DI, DF) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {e.code, h.number, h.bank, h.holder, e.operation, e.kind, e.history, e.due, e.document, h.company,
                  e.mark, e.tax, h.taxes, e.isCredit() ? Param(e.value) : Param(), e.isDebit() ? Param(e.value) : Param(),
                  h.limit, h.withLimit, h.bankBalance, h.real, h.from, h.to});
  }
  t.commit();
}

}  // namespace BankData
