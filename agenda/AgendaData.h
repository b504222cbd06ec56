#pragma once
// Appointments (AGENDA.Mdb, table AGENDA): a day's list, the coming days,
// the key order the record buttons walk, adding, changing and deleting one;
// the weekday names and day captions every agenda window shows; the agenda's
// option lists (AGE1-AGE3.mdb) and the report feed (AGE5.Mdb).
//
// A Row of an appointment holds CODIGO, A1 as "dd/mm/yyyy", A2 to A5.
#include "shell/data/Database.h"
#include "shell/data/OptionLists.h"
#include "shell/data/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace AgendaData {

inline const QString kFile = QStringLiteral("AGENDA.Mdb");
// The agenda's option lists: table and column AGE, an option stored as
// typed, a removal taking every row equal to it.
inline OptionLists::List agendaList(const char* file) {
  return OptionLists::List(file).inTable(QStringLiteral("AGE")).removingEvery();
}
inline const OptionLists::List kPositions = agendaList("AGE1.mdb");
inline const OptionLists::List kGroups = agendaList("AGE2.mdb");
inline const OptionLists::List kEvents = agendaList("AGE3.mdb");
inline const QString kFeed = QStringLiteral("AGE5.Mdb");
inline const QString kOpen = QStringLiteral("ABERTA");

// "Domingo" .. "Sábado" for 1 (Sunday) .. 7; empty outside.
QString NomeDia(int weekday);
// The weekday number of a date, Sunday = 1.
int weekdayOf(const QDate& d);
// "Quarta-16/12".
QString RotuloDia(const QDate& d);
// The 96 hours of the hour lists, "01:00" to "24:45".
QStringList hours();

int count();
// The appointments of one day, by hour text.
std::vector<Row> day(const QDate& d);
// The appointments of a period, both days included, by date (then hour).
std::vector<Row> between(const QDate& from, const QDate& to);
// The appointments of a period by hour text alone (days interleave), of
// one group only when `group` is given (compared case-blind).
std::vector<Row> period(const QDate& from, const QDate& to, const std::optional<QString>& group = std::nullopt);
// Every appointment by hour text.
std::vector<Row> all();

// A day's or a period's appointments in the order of day() and between(),
// for lists filled as they are scrolled: which appointments and in what
// order is read at once, from the index alone; the appointments themselves
// a few at a time, each read short, so no read stays open between them.
class Listing {
 public:
  Listing() = default;
  static Listing day(const QDate& d);
  static Listing between(const QDate& from, const QDate& to);
  // How many appointments the list held when it was opened.
  int total() const { return static_cast<int>(keys_.size()); }
  // The next appointments, at most n; one deleted meanwhile is left out.
  std::vector<Row> fetch(int n);
  bool atEnd() const { return next_ >= keys_.size(); }

 private:
  static Listing of(const QString& where, const Params& params, const QString& order);
  std::vector<qint64> keys_;  // rowids, in list order
  size_t next_ = 0;
};

// Every appointment in the order of all(), for the list filled as it is
// scrolled: each read goes on from the last appointment handed out, down the
// hour-and-day index, so no read stays open between two and none sorts the
// whole agenda.
class AllByHour {
 public:
  // The next appointments, at most n.
  std::vector<Row> fetch(int n);
  bool atEnd() const { return end_; }

 private:
  bool started_ = false;
  bool end_ = false;
  // The sort key of the last one handed out: hour, day (Null counts) and rowid.
  QVariant lastHour_, lastDay_;
  qint64 lastRow_ = 0;
};

std::optional<Row> byKey(const QString& key);
// Key order: the first and last appointment, and the one before or after a key.
std::optional<Row> first();
std::optional<Row> last();
std::optional<Row> before(const QString& key);
std::optional<Row> after(const QString& key);

// The next seven-digit key.
QString nextKey();
// Adds the appointment (A1 to A5 of `r`) under the next key and returns the
// key; nothing (and nothing written) when another station took that key
// meanwhile.
std::optional<QString> add(const Row& r);
// Rewrites A1 to A5 of the appointment `key`; false when there is none.
bool update(const QString& key, const Row& r);
// False when there was no such appointment.
bool remove(const QString& key);

// Empties the report feed and writes one row per line, in order, all or nothing.
void fillFeed(const QStringList& lines, const QString& from, const QString& to, const QString& group);

}  // namespace AgendaData
