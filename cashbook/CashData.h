#pragma once
// Cash-book entries (Caixa.Mdb, table CADA) as every writer adds them: the
// next seven-digit key and one row. Works on the file opened as the main
// database or attached under an alias, so a posting can add its cash entry
// inside a transaction that spans other files. Also what the cash-book
// windows read: the entries of a day, of a period or of the whole book, the
// debit and credit totals, the file of the types' option list, the company
// name, the print feeds, the in-place correction of an entry and the wipes.
#include "shell/data/ChangeStamp.h"
#include "shell/data/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <vector>

namespace CashData {

inline const QString kFile = QStringLiteral("Caixa.Mdb");
inline const QString kCredit = QStringLiteral("Crédito");
inline const QString kDebit = QStringLiteral("Débito");
inline const QString kDayPrintFeed = QStringLiteral("Rela2cx.Mdb");
inline const QString kPeriodPrintFeed = QStringLiteral("Rela2.Mdb");
inline const QString kTypes = QStringLiteral("C7.Mdb");

struct Entry {
  QDate date;                    // A1
  QString operation;             // A2: kCredit or kDebit
  QString document;              // A3
  std::optional<QString> type;   // A4; left unset when absent
  Money value;                   // A5
  QString history;               // A6
  QString plan;                  // PLANO
  std::optional<QString> name;   // NOME; left unset when absent
};

// An amount as typed ("1.234,56", "12,5"), rounded to cents once; nothing
// for a text without a digit (a lone comma) or one that is not an amount.
std::optional<Money> amount(const QString& text);
// The refusal of a value box that holds no amount (naming its caption) or
// one past the largest an operator may type (naming the limit).
QString amountRefusal(const QString& caption, const QString& text);
// An amount as the grids show it ("###,###.00"): rounded to cents, thousands
// grouped, no digit before the comma under one, so 0,5 shows ",50" and zero
// ",00".
QString gridAmount(Money m);

// The highest numeric key plus one, seven digits ("0000001" when empty).
QString nextKey(const Database& db, const QString& schema = QStringLiteral("main"));

// Adds the entry under the next key and returns the key. Throws DbError
// (a taken key is refused by the file, never overwritten).
QString add(const Database& db, const Entry& e, const QString& schema = QStringLiteral("main"));
// The same on Caixa.Mdb, opened for the one write.
QString add(const Entry& e);
// Whether the book holds an entry of that operation (word for word),
// document, type, value, history and chart item, on any day.
bool holds(const Entry& e);

// One stored entry as the lists show it.
struct Stored {
  QString key;       // CODIGO
  QDate date;        // A1
  QString operation; // A2
  QString document;  // A3
  QString type;      // A4
  Money value;       // A5
  QString history;   // A6
  QString plan;      // PLANO
  QString name;      // NOME
};

// Debits and credits of a set of entries. The day view counts an entry only
// when its operation is exactly "Débito" or "Crédito"; the search counts
// any operation that begins with the word, in any case.
struct Totals {
  Money debits;
  Money credits;
  Money balance() const { return credits - debits; }
};

// The entries of one day, in key order.
std::vector<Stored> day(const QDate& d);
// Every entry of the book in date order, at most `limit` of them; `more`
// says whether the book holds others.
std::vector<Stored> all(int limit, bool* more = nullptr);
// Totals of one day, of the whole book, and up to a day from a first one;
// operations compared exactly. The whole book's are the ones the file
// keeps beside it (CADA_TOTAIS), added up only in a file from before them.
Totals dayTotals(const QDate& d);
Totals bookTotals();
Totals totalsBetween(const QDate& from, const QDate& to);
// Sets the totals a cash book file keeps to the sums of its rows, on an
// open file of any name (the repair's compacted copy); nothing changed in
// a file that keeps none.
void recountTotals(const Database& db);

// The search over a period (both days included), ordered by a column of the
// book ("A1", "A2", "A3", "A4", "A5", "A6" or "PLANO"; ties by key), and its
// totals, matching the beginning of the operation without regard to case.
std::vector<Stored> period(const QDate& from, const QDate& to, const QString& orderBy = QStringLiteral("A1"));
Totals periodTotals(const QDate& from, const QDate& to);

// The search grid's rows, read as the grid scrolls down. Each read is a
// short one of its own and the file is not held between two, so other
// operators save into the book meanwhile: the next read goes on after the
// last entry handed out, in the list's order (the column, then the key,
// then the order the entries were added), from that entry's values exactly
// as they are stored, whatever their type, and shows what was saved past it
// since. An entry is handed out once: one met again further down, moved
// there by a correction (its row, and its values but the order column, as
// they were handed out), is passed over, while a new entry saved under the
// row and key of a deleted one is handed out.
//
// What changes in the head of the list already handed out (the entries up
// to its position) cannot be shown in its place: an entry that another
// operator's correction moved into it from further down (or one saved
// before the list's position), one deleted or moved out of it. The listing then says the book changed (changed()), and
// the list read again (again()) shows the book as it now is.
class Listing {
 public:
  Listing() = default;
  // Every entry of the book by date, or those of a period ordered by a column.
  static Listing everything();
  static Listing between(const QDate& from, const QDate& to, const QString& orderBy = QStringLiteral("A1"));
  // The same list, from its start.
  Listing again() const;
  // The next entries, at most n. Throws DbError.
  std::vector<Stored> fetch(int n);
  bool atEnd() const { return end_; }
  // Whether the head handed out no longer matches the book (see above).
  bool changed() const { return changed_; }
  // The operator's correction of one cell of the i-th entry handed out
  // (from 0), as CashData::correct takes it; on success the entry as now
  // stored goes into *now. The listing then knows where that entry stands,
  // so the correction is not taken for another operator's. Throws DbError.
  QString correct(int i, const QString& column, const QString& text, Stored* now = nullptr);
  void close();

  // Where a read goes on from: the last entry's order column and key as
  // stored (Null counts) and its row.
  struct After {
    Param value, key;
    qint64 row = 0;
  };

 private:
  // How many of the entries stand in the head handed out, and their rows'
  // weights added up: a digest of the head the engine computes alike for
  // the book and for the entries handed out.
  struct Head {
    qint64 entries = 0;
    qint64 weight = 0;
  };
  // The head as the book now holds it; whether an entry stands in it.
  Head headNow(const Database& db) const;
  bool inHead(const Database& db, qint64 row) const;

  // An entry handed out: its row and key, a digest of what it holds
  // besides the order column, its row's weight in the head's check, and
  // whether it still stands in the head as far as this listing knows.
  struct Handed {
    qint64 row = 0;
    QString key;
    size_t content = 0;
    qint64 weight = 0;
    bool inHead = true;
  };
  void setInHead(Handed& h, bool inHead);

  bool period_ = false;
  QDate from_, to_;
  QString order_ = QStringLiteral("A1");
  std::optional<After> after_;  // none before the first read
  std::vector<Handed> handed_;  // in the order handed out
  QHash<qint64, int> byRow_;    // the last one handed out under a row
  Head head_;                   // of those handed out that stand in the head
  std::optional<ChangeStamp> seen_;  // the file as the last read saw it
  bool changed_ = false;
  bool end_ = true;
};

// Deletes the entry of a key; false when no entry has it.
bool remove(const QString& key);

// A correction typed into one cell of a listed entry. `column` is one of
// A1 A2 A3 A4 A5 A6 PLANO; the text is checked as a new entry would be (a
// date, "Débito" or "Crédito", an amount). Returns the refusal to show, or
// an empty text when the entry was corrected. Throws DbError.
QString correct(const QString& key, const QString& column, const QString& text);
// The refusal of a correction, without writing anything.
QString refusal(const QString& column, const QString& text);

// A wipe refused before anything was deleted: the copy of a file could not
// be made. `why` says which file and why, in the operator's words.
struct CopyRefused : std::runtime_error {
  explicit CopyRefused(const QString& text) : std::runtime_error(text.toStdString()), why(text) {}
  QString why;
};

// Each wipe first copies its file whole into the program folder as
// "NAME antes de zerar dd.mm.yyyy hh.mm.Mdb" (a number added when that name
// is taken), under a write lock so nothing is saved between the copy and
// the delete, and returns the copies' names. Without its copy nothing is
// deleted (CopyRefused). Throws DbError.
// Empties the cash book.
QString wipe();
// Empties both account ledgers (Contas.Mdb, recebe.Mdb), both or neither.
QStringList wipeLedgers();
// Empties the bank-entry file (Ban.Mdb).
QString wipeBank();

// The company name of the company record (empty without one).
QString companyName();

// The day's print: refills Rela2cx.Mdb with the entries of `d` in key order,
// each carrying the balance text and the company name given.
void fillDayPrint(const QDate& d, const QString& balance, const QString& company);

// The period print's options.
enum class PeriodOption { Complete, DebitsOnly, CreditsOnly, ByPlan };
// Refills Rela2.Mdb with the entries of the period the option admits, in
// date order; `plan` is the chosen item of ByPlan; the period texts and the
// balance text go into every row.
void fillPeriodPrint(const QDate& from, const QDate& to, PeriodOption option, const QString& plan,
                     const QString& fromText, const QString& toText, const QString& balance);

}  // namespace CashData
