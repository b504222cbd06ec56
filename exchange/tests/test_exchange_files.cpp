// The delivered exchange files against the registers they carry. The files
// are another installation's input, so their layout is fixed and kept by
// hand; these checks make a register that gains, loses or retypes a column
// fail here, instead of the rebuild losing it or the merge refusing every
// received file.
#include "exchange/ExchangeData.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

using namespace ExchangeData;

namespace {

struct Carried {
  Kind kind;
  const char* registerTable;
  bool asStored;                  // each value keeps its kind; otherwise every column is text
  QStringList registerOnly;       // register columns the exchange leaves out, in register order
};
void PrintTo(const Carried& c, std::ostream* os) { *os << fileName(c.kind).toStdString(); }

const Carried kCarried[] = {
    {Kind::Customers, "CADA", false, {"A33", "A34", "A37", "A39", "A40", "A41", "A42"}},
    {Kind::Bills, "conhe", true, {}},
    {Kind::Receivables, "CADA", false, {"DVP", "G1", "G2", "G3"}},
};

QString kindName(ColumnKind k) {
  switch (k) {
    case ColumnKind::Text: return "text";
    case ColumnKind::Date: return "date";
    case ColumnKind::Money: return "money";
    case ColumnKind::Integer: return "integer";
    case ColumnKind::Real: return "real";
    case ColumnKind::Unknown: break;
  }
  return "unknown";
}

class ExchangeFiles : public ::testing::TestWithParam<Carried> {
 protected:
  ProgramFolder folder;
};

TEST_P(ExchangeFiles, DeliveredTableHoldsTheColumnsTheRebuildWritesInItsOrder) {
  const Carried& c = GetParam();
  Database x = folder.open(fileName(c.kind));
  EXPECT_EQ(x.columns(tableName(c.kind)), columns(c.kind)) << fileName(c.kind).toStdString();
}

TEST_P(ExchangeFiles, EveryRegisterColumnIsCarriedUnderItsNameAndKindOrNamedAsLeftOut) {
  const Carried& c = GetParam();
  Database x = folder.open(fileName(c.kind));
  Database reg = folder.open(registerFile(c.kind));
  const QString table = QString::fromLatin1(c.registerTable);
  const QStringList registerColumns = reg.columns(table);

  QStringList carried, leftOut;
  for (const QString& col : registerColumns) (columns(c.kind).contains(col) ? carried : leftOut) << col;
  EXPECT_EQ(leftOut, c.registerOnly) << registerFile(c.kind).toStdString();
  for (const QString& col : columns(c.kind))
    EXPECT_TRUE(registerColumns.contains(col)) << col.toStdString() << " is not a column of "
                                                << registerFile(c.kind).toStdString();
  if (c.asStored) {
    EXPECT_EQ(columns(c.kind), registerColumns) << "as stored: the register's order";
  }

  for (const QString& col : carried) {
    const ColumnKind want = c.asStored ? reg.columnKind(table, col) : ColumnKind::Text;
    EXPECT_EQ(kindName(x.columnKind(tableName(c.kind), col)), kindName(want))
        << fileName(c.kind).toStdString() << " " << col.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(EachExchangeFile, ExchangeFiles, ::testing::ValuesIn(kCarried),
                         [](const ::testing::TestParamInfo<Carried>& i) {
                           return fileName(i.param.kind).section('.', 0, 0).toStdString();
                         });

}  // namespace
