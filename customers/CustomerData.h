#pragma once
// The customer register (CADA.Mdb, table CADA), apart from any window (its
// option lists C1.Mdb ... C5.Mdb are kept through shell/data/OptionLists.h). Every function
// opens its file, does its work and closes it again; failures come out as
// DbError (isLocked() for a file or row held by another user).
#include "shell/data/ChangeStamp.h"
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace CustomerData {

// The columns the customer form shows, in the order it fills its fields.
const QStringList& formColumns();
// Columns with no field: every save writes them empty.
const QStringList& blankedColumns();

// A customer is handed as a Row: CODIGO and the form's columns, a Null as "".
// The Row of a record set positioned on a CADA row.
Row fromRow(RecordSet& rs);

// The customer with this code, if any.
std::optional<Row> loadByCode(const QString& code);
// The customer whose column equals the value as the engine compares text
// (case-blind), the lowest code in key order when several do. Only the
// columns a lookup may use are accepted.
std::optional<Row> findFirst(const QString& column, const QString& value);

// What the other subsystems read of a customer (documents, ledgers, slips,
// the redispatch statement). They take these members, never the register's
// columns, so a change of the register's layout is made here alone.
struct Customer {
  QString code;
  QString name;
  QString street;  // without the house number
  QString number;  // the house number
  QString district;
  QString city;
  QString state;
  QString cep;
  QString cnpj;               // as stored, "12345678/0001-95"; empty when never given
  QString cpf;                // eleven digits, as stored
  QString stateRegistration;  // or the identity card of a person, or "ISENTO"
  QString phone;              // the first phone
  QString notes;
  QString commission;  // percent, as stored
  QString minimum;     // minimum value, as stored
  // The street, one blank and the house number, as the documents write it.
  QString streetWithNumber() const;
};
// The record of a customer row (CODIGO and the form's columns).
Customer customerOf(const Row& r);

// The customer of that name as the engine compares names (case- and
// accent-blind); the lowest code in key order when names repeat (as every
// look-up of a customer takes), none for an empty name.
std::optional<Customer> byName(const QString& name);
// The customer of that CNPJ, comparing letters and digits only (stored with
// or without separators); the lowest code first, none for an empty text.
std::optional<Customer> byCnpj(const QString& cnpj);

// Names and nicknames of every customer in name order, one entry each.
struct NameLists {
  QStringList names;
  QStringList nicknames;
};
NameLists nameLists();
// The same lists read a page at a time, for the combos of every window that
// offers them: a long register is then never read whole to open a window.
// The names complete a typed beginning through their index.
std::shared_ptr<const ListSource> nameSource();
std::shared_ptr<const ListSource> nicknameSource();
int count();
// What tells whether the register changed since (see ChangeStamp): a list
// kept from what it names is read anew when this differs.
ChangeStamp stamp();
// Those of the names that no customer bears, as the engine compares names
// (case-blind), in the order given: one seek of the name index each.
QStringList unregistered(const QStringList& names);

// Navigation in key order: numeric keys in numeric order, so a fifth digit
// past "9999" still comes last.
std::optional<Row> first();
std::optional<Row> last();
// The customer before / after the one with this code; none at either end or
// when the code is not in the register.
std::optional<Row> previous(const QString& code);
std::optional<Row> next(const QString& code);

// The next free key: highest number plus one, four digits ("0001" when empty).
QString nextCode(const Database& db);

// Stores the form's columns of the row (a column it lacks is written empty,
// a Null A23 stores no CNPJ): an empty CODIGO is a new customer, stored under
// the next free key (never onto another customer's row); an existing code is
// changed in place, or added again when its row is gone. Returns the code
// stored under.
QString save(const Row& r);
// Removes the customer; false when no row has that code.
bool remove(const QString& code);

// A customer as the search lists it.
struct Listed {
  QString name, nickname, phone, city, code;
};
// The customers, in name order, whose column equals the value exactly
// (case, accents and blanks count; a Null column equals nothing). An empty
// column lists every customer.
std::vector<Listed> search(const QString& column, const QString& value);

// The same customers read as a grid scrolls down. Each read is a short one
// of its own, so the file is not held between them and other users save
// meanwhile: the next read goes on after the last row handed out, in the
// same order (name, nickname, then the order rows were added).
class Listing {
 public:
  Listing() = default;
  // Counts the customers and reads the first `first` of them in one read.
  static Listing search(const QString& column, const QString& value, int first = 200);
  // How many customers the listing held when it was opened.
  int total() const { return total_; }
  // The next customers, at most n.
  std::vector<Listed> fetch(int n);
  bool atEnd() const { return end_ && read_.empty(); }
  void close();

 private:
  // Reads up to n rows after the last one read into read_ (in an open read).
  void readMore(const Database& db, int n);

  QString column_, value_;
  // The sort key of the last row read: name and nickname (Null counts) and rowid.
  bool started_ = false;
  QVariant lastName_, lastNickname_;
  qint64 lastRow_ = 0;
  std::vector<Listed> read_;  // read and not yet handed out
  int total_ = 0;
  bool end_ = true;  // nothing past read_
};

}  // namespace CustomerData
