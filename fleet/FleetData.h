#pragma once
// The fleet trips: a trip (FROTA.mdb) with its expense lines (frota1.Mdb)
// and revenue lines (frota2.Mdb), and what a trip writes into the books.
// Saving a trip stores it with its lines and posts each line once: an
// expense line as an open payable (Contas.Mdb, "Pagar"), a revenue line as
// an open receivable (recebe.Mdb, "Receber"), the trip code as the
// account's document number and type. A line's posting is the account of
// the trip code with the line's own date, value, description and item; saving
// again posts only the lines without one, and a line gone from the trip (or
// a deleted trip) takes its still-open posting with it. A settled posting
// stays and is named in what the save returns. The trip, its lines and the
// postings are written in one transaction across the five files.
//
// Also the searches of the trip form (by destination, plate or customer;
// the period summary per plate; one plate's lines), the report feed
// TMP20.MDB and the cash-book booking of a single line.
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace FleetData {

inline const QString kTrips = QStringLiteral("FROTA.mdb");
inline const QString kExpenses = QStringLiteral("frota1.Mdb");
inline const QString kRevenues = QStringLiteral("frota2.Mdb");
inline const QString kFeed = QStringLiteral("TMP20.MDB");
inline const QString kCashType = QStringLiteral("FROTA");

enum class Side { Expense, Revenue };

// One expense or revenue line.
struct Line {
  QDate date;       // d1; invalid for a line without a date
  QString text;     // d2
  QString item;     // d3
  Money value;      // d4, cents
  bool operator==(const Line& o) const {
    return date == o.date && text == o.text && item == o.item && value == o.value;
  }
};

// A trip as the form shows it: the trip's columns as texts (CODIGO, c1 ...
// c28 as the form writes them, dates as "dd/mm/yyyy", numbers with a
// decimal comma) and its lines. sd, td and tr are computed from the lines.
struct Trip {
  Row fields;
  std::vector<Line> expenses;
  std::vector<Line> revenues;
};

// The trip's code padded to six digits ("12" gives "000012"); other text
// stays as typed, trimmed.
QString padCode(const QString& code);
// The next trip code and the number of stored trips.
QString nextCode();
int count();
// The customers named by stored trips that the customer register does not
// name (case-blind), in name order, once each.
QStringList tripCustomersNotRegistered();

// The stored trip of a code (padded first), with its lines in stored order.
std::optional<Trip> load(const QString& code);

// Why a save did not write anything, in the window's own words.
struct Refusal : std::runtime_error {
  explicit Refusal(const QString& text) : std::runtime_error(text.toStdString()), message(text) {}
  QString message;
};

// How a save treats a code that is already stored.
enum class SaveAs {
  Replace,   // the trip was loaded under this code: it is corrected
  NewTrip,   // a new trip under the code the window drew: a taken code
             // gives the next free one
  TypedCode  // a new trip under a code the operator typed: a taken code is
             // refused, never replaced
};

struct Saved {
  QString code;              // the code the trip went under
  QStringList payables;      // ledger keys posted now
  QStringList receivables;
  int withdrawn = 0;         // open postings removed with their lines
  QStringList settled;       // settled postings of lines gone, left alone
};

// Stores the trip with its lines and posts them (see the top). Throws
// Refusal (nothing written) or DbError (rolled back).
Saved save(const Trip& t, SaveAs as, const QDate& today);

struct Removed {
  bool found = false;
  int withdrawn = 0;
  QStringList settled;
};
// Deletes a trip, its lines and its open postings in one transaction.
Removed remove(const QString& code);

// The text telling the operator which settled postings stayed.
QString settledNotice(const QStringList& settled);

// Books one line in the cash book at once (Caixa.Mdb): dated `today`, a
// debit for an expense, a credit for a revenue, the trip code as document
// and "FROTA" as type. Returns the entry's key. Throws DbError.
QString bookInCash(Side s, const QString& tripCode, const Line& l, const QDate& today);
// True when the cash book holds an entry booked from that line of the trip.
bool bookedInCash(Side s, const QString& tripCode, const Line& l);

// ---- searches

// One trip of a search list.
struct Listed {
  QString code, plate, destination, customer;
  QDate date;
  Money expenses, revenues, balance;
};
enum class Filter { Destination, Plate, Customer };
// The trips whose destination, plate or customer begins with the text
// (case-blind; an empty text lists those with any value), in that order.
std::vector<Listed> filtered(Filter f, const QString& prefix, int limit = 5000);

// The same list read as it is shown: its length counted from the index
// alone, its rows read a few hundred at a time in the list's order.
class Listing {
 public:
  Listing() = default;
  static Listing search(Filter f, const QString& prefix, int limit = 5000);
  // How many trips the list held when it was opened (at most the limit).
  int total() const { return total_; }
  // The next trips, at most n, never past total(). Throws DbError.
  std::vector<Listed> fetch(int n);
  // Where a read goes on from: a row's column, code (Null counts) and rowid.
  struct Key {
    QString value, code;
    bool codeNull = false;
    qint64 row = 0;
  };

 private:
  Filter filter_ = Filter::Plate;
  QString prefix_;
  int total_ = 0;
  int read_ = 0;  // rows handed out
  Key after_;  // of the last row handed out
};

// One plate's figures over a period.
struct PlateTotals {
  QString plate;
  Money km, litres, expenses, revenues;
  qint64 trips = 0;
  std::optional<Money> average() const;  // km over litres; none without litres
  Money result() const { return revenues - expenses; }
};
struct Summary {
  std::vector<PlateTotals> plates;  // each plate once, in plate order
  struct TripRow { QString code; int plate; };  // plate: index into plates
  std::vector<TripRow> trips;       // the trips of the period by plate
  Money result;                     // each plate's result once
};
Summary summary(const QDate& from, const QDate& to);

// One line of a plate's trips in the period.
struct DetailLine {
  QString code;
  Side side;
  Line line;
};
struct Detail {
  std::vector<DetailLine> lines;
  Money expenses, revenues;
};
// The lines dated in the period of the trips dated in the period whose
// plate is `plate` (compared normalised), trip by trip, expenses first.
Detail detail(const QDate& from, const QDate& to, const QString& plate);

// The texts of a plate's totals as the summary shows and prints them: the
// plate, km, trips, litres, average ("0" without litres), expenses,
// revenues and result.
QStringList totalsCells(const PlateTotals& p);
// The texts of a line as the plate's detail shows and prints them: date,
// description, item, then the value as expense or as revenue (the other
// one empty).
QStringList lineCells(const DetailLine& l);

// The report feed (kFeed) refilled in one transaction, every row with the
// period as typed: one row per plate of a summary (each plate's totals
// once), or one row per line of a plate's detail with that plate.
void fillSummaryFeed(const QString& from, const QString& to, const std::vector<PlateTotals>& plates);
void fillDetailFeed(const QString& from, const QString& to, const QString& plate,
                    const std::vector<DetailLine>& lines);

}  // namespace FleetData
