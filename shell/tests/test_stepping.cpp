// Every register steps (first, previous, next, last) in key order: the key
// after the last of its width ("9999", then "10000") comes next, and each
// step is a read down the key index, never a walk of the register.
#include "agenda/AgendaData.h"
#include "billing/InvoiceData.h"
#include "customers/CustomerData.h"
#include "drivers/DriverData.h"
#include "freight/FreightData.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/QueryPlans.h"
#include "suppliers/SupplierData.h"
#include "transport/LetterData.h"
#include "transport/OrderData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace {

// The key of the row a step reached: "-" for none, "(Null)" for a Null key.
template <class T>
QString keyOf(const std::optional<T>& r, const char* column) {
  if (!r) return QStringLiteral("-");
  const QString c = QString::fromLatin1(column);
  const Row* row = nullptr;
  // A supplier carries its row as a member, while the other registers' results are used as rows
  // themselves. The choice is made at compile time because `r->row` would not compile for the
  // others.
  if constexpr (std::is_same_v<T, SupplierData::Supplier>) row = &r->row;
  else row = &*r;
  // Null is tested first so that it stays apart from an empty key, which comes back as "".
  return row->isNull(c) ? QStringLiteral("(Null)") : (*row)[c];
}

// Holds each register's steps as functions from key to key, which hides the different row types
// and lets one test run over them all. `width` is the number of digits a key is padded to.
struct Register {
  const char* name;
  const char* file;
  const char* table;
  const char* column;
  int width;
  std::function<QString()> first, last;
  std::function<QString(const QString&)> previous, next;
};

// Found by the test framework through the type's namespace, so it has to stay beside Register.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Register& r, std::ostream* os) { *os << r.name; }

// A register through its own functions, each giving the key of the row it
// reaches.
template <class T>
Register steps(const char* name, const char* file, const char* table, const char* column, int width,
               std::optional<T> (*first)(), std::optional<T> (*last)(), std::optional<T> (*previous)(const QString&),
               std::optional<T> (*next)(const QString&)) {
  // The lambdas copy the function pointers and `column`, since they are called long after this
  // function has returned. `column` is copied as a pointer only, so the text it points to must
  // live on, as a literal does.
  return {name,
          file,
          table,
          column,
          width,
          [=] { return keyOf(first(), column); },
          [=] { return keyOf(last(), column); },
          [=](const QString& k) { return keyOf(previous(k), column); },
          [=](const QString& k) { return keyOf(next(k), column); }};
}

// A new register is covered by adding a line here. The column must be the one its functions step
// by, and the width the one its keys are padded to, or the test would store keys in the wrong
// order.
const Register kRegisters[] = {
    steps("Customers", "CADA.Mdb", "CADA", "CODIGO", 4, CustomerData::first, CustomerData::last,
          CustomerData::previous, CustomerData::next),
    steps("Drivers", "moto.mdb", "CADA", "CODIGO", 4, DriverData::first, DriverData::last, DriverData::previous,
          DriverData::next),
    steps("Bills", "conhe.mdb", "conhe", "C3", 6, FreightData::firstBill, FreightData::lastBill,
          FreightData::previousBill, FreightData::nextBill),
    steps("Orders", "ORDEM.MDB", "ORDEM", "O1", 4, OrderData::first, OrderData::last, OrderData::previous,
          OrderData::next),
    steps("Letters", "CARTA.Mdb", "CARTA", "CODIGO", 6, LetterData::first, LetterData::last, LetterData::previous,
          LetterData::next),
    steps("Agenda", "AGENDA.Mdb", "AGENDA", "CODIGO", 7, AgendaData::first, AgendaData::last, AgendaData::before,
          AgendaData::after),
    steps("Suppliers", "FORNEX.MDB", "CLI", "a1", 6, SupplierData::first, SupplierData::last, SupplierData::previous,
          SupplierData::next),
    steps("Invoices", "ser.Mdb", "ser", "CD", 4, InvoiceData::first, InvoiceData::last, InvoiceData::previous,
          InvoiceData::next),
};

class SteppingTest : public ::testing::TestWithParam<Register> {
 protected:
  ProgramFolder folder;
};

// Rows stored with an empty key, or none where the register takes a Null
// one, stand first: the first step reaches them and so does the step back
// from the first number.
TEST_P(SteppingTest, StepsPastTheLastKeyOfItsWidthDownTheKeyIndex) {
  const Register& r = GetParam();
  // With a width of 4 this is 10000, giving the keys "9998", "9999", "10000" and "10001". Compared
  // as plain text "10000" would sort before "9999", which is the mistake the steps must not make.
  const qint64 top = static_cast<qint64>(std::pow(10, r.width));
  const QString beforeLast = Keys::format(top - 2, r.width), last = Keys::format(top - 1, r.width);
  const QString wider = Keys::format(top, r.width), widest = Keys::format(top + 1, r.width);
  bool takesNull = false;
  {
    Database db = folder.open(QString::fromLatin1(r.file));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(r.table), QLatin1String(r.column));
    // Stored out of order, so a right answer cannot come from the order of insertion. QString("")
    // is empty but not null, which keeps it apart from the Null row added below. The register must
    // hold no other keys around these, or the expected neighbours would change.
    for (const QString& k : {wider, last, QString(""), widest, beforeLast}) db.Execute(insert, {k});
    // The table itself says whether its key column takes a Null: `notnull` is 0 when it does.
    // Names are compared without regard to case, as the engine does.
    RecordSet cols = db.OpenRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(r.table)));
    for (; !cols.isEOF(); cols.MoveNext())
      if (cols["name"].text().compare(QLatin1String(r.column), Qt::CaseInsensitive) == 0) takesNull = cols["notnull"].toInt() == 0;
    if (takesNull) db.Execute(insert, {Param()});
  }
  std::vector<QueryPlans::Statement> statements;
  // Runs one step and keeps the statements it sent, so that the plans of all the steps are judged
  // together at the end.
  auto watched = [&](const std::function<QString()>& step) {
    QString out;
    const auto ran = QueryPlans::capture([&] { out = step(); });
    statements.insert(statements.end(), ran.begin(), ran.end());
    return out;
  };
  // The engine sorts Null before any text, so a Null key comes ahead of the empty one where the
  // column allows it.
  EXPECT_EQ(watched(r.first).toStdString(), takesNull ? "(Null)" : "");
  EXPECT_EQ(watched(r.last).toStdString(), widest.toStdString());
  // The crossing itself: for a width of 4, from "9999" to "10000", and three lines further down
  // the way back.
  EXPECT_EQ(watched([&] { return r.next(last); }).toStdString(), wider.toStdString());
  EXPECT_EQ(watched([&] { return r.next(wider); }).toStdString(), widest.toStdString());
  // Past the last key there is no row, and the step neither stays where it is nor goes round to
  // the first.
  EXPECT_EQ(watched([&] { return r.next(widest); }).toStdString(), "-");
  EXPECT_EQ(watched([&] { return r.previous(wider); }).toStdString(), last.toStdString());
  EXPECT_EQ(watched([&] { return r.previous(last); }).toStdString(), beforeLast.toStdString());
  // Below the lowest number comes the row with the empty key, even where a Null row stands before
  // that one.
  EXPECT_EQ(watched([&] { return r.previous(beforeLast); }).toStdString(), "");
  // The table is named with its file, as in "CADA.Mdb/CADA", because two registers here have a
  // table of the same name.
  const QString big = QString::fromLatin1(r.file) + QLatin1Char('/') + QString::fromLatin1(r.table);
  const QStringList walks = QueryPlans::walks(statements, {big});
  EXPECT_TRUE(walks.isEmpty()) << qPrintable(walks.join(QLatin1Char('\n')));
}

// The names become part of the test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Registers, SteppingTest, ::testing::ValuesIn(kRegisters),
                         [](const ::testing::TestParamInfo<Register>& info) { return std::string(info.param.name); });

}  // namespace
