// Each run prints the feed its own fill wrote, while other operators fill
// and print the same feed from the same program folder.
#include "shell/data/AppFolder.h"
#include "shell/data/Database.h"
#include "shell/data/Feeds.h"
#include "shell/report/Report.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PdfText.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Empties this run's feed and writes one order into it, as a print's fill does.
QString fillOrder(const QString& code, const QString& customer) {
  Database feed = Feeds::open(QStringLiteral("f.mdb"));
  Transaction t(feed);
  feed.Execute(QStringLiteral("DELETE FROM PEDIDO"));
  feed.Execute(QStringLiteral("INSERT INTO PEDIDO (CODIGO, NOME) VALUES (?, ?)"), {code, customer});
  t.commit();
  return feed.path();
}

QString printOrder(const QString& pdf) {
  Report::Job job;
  job.dataFile = QStringLiteral("F.Mdb");
  job.templateName = QStringLiteral("F.rpt");
  job.destination = Report::Destination::Pdf;
  job.pdfPath = pdf;
  QString error;
  if (!Report::run(job, &error)) return QStringLiteral("falhou: ") + error;
  return pdfText(pdf);
}

// Another operator: fills order 13 into the feed when told, prints it into
// the PDF file given, and says where its feed was.
CN_OPERATOR_ACTION(fillAndPrintAnotherOrder) {
  if (Operator::hear() != QLatin1String("fill")) return 1;
  const QString feed = fillOrder(QStringLiteral("13"), QStringLiteral("CLIENTE TREZE"));
  const QString printed = printOrder(Operator::args().value(0));
  Operator::say(QStringLiteral("printed ") + feed);
  return printed.contains(QLatin1String("TREZE")) ? 0 : 2;
}

class Feed : public ::testing::Test {
 protected:
  void SetUp() override {
    // The feed as an older program left it: with the rows of its last print.
    Database db = Database::openPath(folder.path() + QStringLiteral("/F.Mdb"), true);
    db.Execute(QStringLiteral("CREATE TABLE PEDIDO (CODIGO TEXT, NOME TEXT)"));
    db.Execute(QStringLiteral("INSERT INTO PEDIDO VALUES ('11', 'CLIENTE ONZE')"));
    folder.write(QStringLiteral("F.rpt"), "[report]\nquery = SELECT CODIGO, NOME FROM PEDIDO\n"
                                          "[detail height=5]\ntext 0 0 190 5 \"Pedido {CODIGO}: {NOME}\"\n");
  }
  QString shared() const {
    return Database::OpenDatabase(QStringLiteral("F.Mdb"))
        .scalar(QStringLiteral("SELECT group_concat(CODIGO || ' ' || NOME) FROM PEDIDO"))
        .toString();
  }
  ProgramFolder folder;
};

// One operator fills order 12 and has not printed it yet (the preview
// question waits for them) when a second operator fills and prints order
// 13: the first then prints order 12, and neither print shows the rows the
// program folder's feed holds.
TEST_F(Feed, EachRunPrintsWhatItsOwnFillWrote) {
  OtherOperator other(QStringLiteral("fillAndPrintAnotherOrder"), {folder.path() + QStringLiteral("/theirs.pdf")});
  const QString mine = fillOrder(QStringLiteral("12"), QStringLiteral("CLIENTE DOZE"));
  other.tell(QStringLiteral("fill"));
  const QString theirs = other.waitFor(QStringLiteral("printed ")).mid(8);
  EXPECT_EQ(other.finish(), 0);

  const QString text = printOrder(folder.path() + QStringLiteral("/mine.pdf"));
  EXPECT_TRUE(text.contains(QStringLiteral("Pedido 12: CLIENTE DOZE"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("13")));
  EXPECT_FALSE(text.contains(QStringLiteral("ONZE")));
  const QString otherText = pdfText(folder.path() + QStringLiteral("/theirs.pdf"));
  EXPECT_TRUE(otherText.contains(QStringLiteral("Pedido 13: CLIENTE TREZE"))) << otherText.toStdString();
  EXPECT_FALSE(otherText.contains(QStringLiteral("DOZE")));
  EXPECT_FALSE(otherText.contains(QStringLiteral("ONZE")));

  // Each run's feed is a file of its own outside the program folder, gone
  // when that run ended; the program folder's feed is only read.
  EXPECT_NE(mine, theirs);
  EXPECT_FALSE(mine.startsWith(folder.path()));
  EXPECT_FALSE(QFileInfo::exists(theirs)) << theirs.toStdString();
  EXPECT_TRUE(QFileInfo::exists(mine));
  EXPECT_EQ(shared(), QStringLiteral("11 CLIENTE ONZE"));
}

}  // namespace
