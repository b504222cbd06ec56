#pragma once
// The road-manifest register (ROMA.MDB) and what the manifest reads and
// writes of the freight bills (conhe.mdb). A manifest is one row per bill it
// carries, each repeating the header. Saving and deleting a manifest change
// the status of its bills in the same transaction: a carried bill becomes
// "EM CURSO", a bill that leaves its last manifest goes back to "EMITIDA".
// Each call opens the files it needs and closes them again; a file that
// cannot be read or written throws DbError, a manifest the rules refuse
// throws ManifestData::Refusal and writes nothing.
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace ManifestData {

extern const QString kFile;        // "ROMA.MDB"
extern const QString kBills;       // "conhe.mdb"
extern const QString kInCourse;    // "EM CURSO"
extern const QString kIssued;      // "EMITIDA"

// The header columns every row repeats, in the order the rows store them:
// X1..X4, A1..A7, A20..A36.
const QStringList& headerColumns();
// The item columns A8..A16: the nine cells of an item line, in grid order.
const QStringList& itemColumns();

struct Manifest {
  Row header;                       // header columns by name; A1 the number
  std::vector<QStringList> items;   // nine cells each
};

// A save or an entry the manifest's rules refuse, with the text to show.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The highest stored number plus one, five digits ("00001" when none).
QString nextNumber();
bool exists(const QString& number);
// The rows of that number in the order they were stored; nothing when the
// number has none.
std::optional<Manifest> load(const QString& number);

// ---- Freight bills as the manifest sees them.

// The numbers of the bills whose status is exactly "EMITIDA", in number
// order: the bills a manifest may take.
QStringList billsToOffer();
// What a manifest line shows of a bill, as the bill register stores it.
struct BillLine {
  QString number;
  QString status;
  QString invoice;  // the goods' invoice number
  QString sender;
  QString recipient;
  QString recipientCity;
  QString recipientState;
  QString weight;    // kilograms
  QString quantity;
  QString freightValue;  // the freight on the goods' value
};
// The bill of that number, or nothing.
std::optional<BillLine> bill(const QString& number);

// One line of the bill list: the bills not on their way.
struct ListedBill {
  QString date, number, sender, status, invoice;
  std::optional<Money> delivery, invoiceValue;
};
// Every bill with a status that is not exactly "EM CURSO", newest first on
// the date's value (undated bills last), number breaking ties.
std::vector<ListedBill> billList();

// Why the bill may not go on the manifest of that number, or an empty text:
// a bill "FECHADO" or "CANCELADO", or held by another manifest, is refused;
// a bill already stored on this manifest is always accepted.
QString refusal(const QString& billNumber, const QString& manifestNumber);

// ---- Saving and deleting.

enum class SaveMode {
  Replace,  // the manifest on the window was loaded from the register
  AddNew,   // a new manifest: refused when its number is taken, unless it is
            // the number the window proposed, which moves on to the next free one
};
struct Saved {
  QString number;        // the number the rows were stored under
  bool renumbered = false;
};
// Replaces the rows of the manifest's number with one row per item line
// (an empty quantity or value stored as "0"), marks its bills "EM CURSO"
// (a bill "FECHADO" or "CANCELADO" already on it keeps its status) and
// puts back to "EMITIDA" the bills it no longer holds that no other
// manifest holds: all in one transaction. Refuses (Refusal) a manifest
// without items, with an item refused by refusal(), or the same bill twice.
Saved save(const Manifest& m, SaveMode mode, const QString& proposed = QString());
// Deletes the rows of that number and puts its bills back to "EMITIDA"
// where no other manifest holds them, in one transaction.
void remove(const QString& number);

// ---- Searches and the period list.

struct Listed {
  QString date, number, destination, origin, driver;
};
// The manifests with an item of exactly that invoice text (case and blanks
// count), newest first on the date's value.
std::vector<Listed> byInvoice(const QString& invoice);
// The manifests dated from `from` to `to`, both included, newest first; a
// manifest whose date is no date is passed over.
std::vector<Listed> ofPeriod(const QDate& from, const QDate& to);
// Empties the list feed (TMP.MDB) and fills it with one row per line and
// the period: all or nothing.
void fillListFeed(const std::vector<Listed>& lines, const QString& from, const QString& to);

}  // namespace ManifestData
