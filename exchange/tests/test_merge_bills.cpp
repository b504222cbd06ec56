// Freight bills between a head office and its branches. Every installation
// numbers its bills from 000001, so bills of different installations share
// numbers, and often a shipper and a day as well; a received bill is left
// out only when it is the same bill, however it was corrected since.
#include "exchange/ExchangeData.h"
#include "freight/FreightData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/FileCopy.h"
#include "shell/data/Rows.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace ExchangeData;

namespace {

class BillExchange : public ::testing::Test {
 protected:
  std::map<QString, std::unique_ptr<ProgramFolder>> folders;
  QStringList issued;  // the label of every bill issued anywhere
  int made = 0;

  void SetUp() override {
    for (const char* name : {"B1", "B2", "H"}) folders[QString::fromLatin1(name)] = std::make_unique<ProgramFolder>();
  }
  void at(const QString& where) { AppFolder::setPath(folders.at(where)->path()); }
  static Database bills() { return Database::OpenDatabase(QStringLiteral("conhe.mdb")); }

  // A bill issued at `where` through the register's own save, under the
  // next number there; its label in the notes (C55) tells it apart
  // wherever it goes. The number it got.
  QString issue(const QString& where, const QString& shipper, const QString& date) {
    at(where);
    const QString label = QStringLiteral("%1 #%2").arg(where).arg(++made);
    Row b;
    b.set("C3", FreightData::nextNumber());
    b.set("c1", "EMITIDA");
    b.set("c2", date);
    b.set("C6", shipper);
    b.set("C55", label);
    b.set("C16", "PAGO");
    b.set("text8", QString::number(made) + ",50");
    FreightData::saveBill(b, FreightData::SaveMode::AddNew);
    issued << label;
    return b["C3"];
  }
  // Changes columns of a stored bill at `where` as the freight-bill form saves it.
  void correct(const QString& where, const QString& number, const std::map<QString, QString>& values) {
    at(where);
    Row b = *FreightData::loadBill(number);
    for (const auto& [column, value] : values) b.set(column, value);
    FreightData::saveBill(b, FreightData::SaveMode::Replace);
  }

  // What a send of `from` attaches: its exchange files, rebuilt.
  QStringList send(const QString& from, Send s) {
    at(from);
    const Prepared p = prepare(s);
    EXPECT_FALSE(p.failed) << p.why.toStdString();
    QStringList files;
    for (Kind k : rebuiltBy(s)) files << QDir(p.folder).filePath(fileName(k));
    return files;
  }
  // The files received and merged at `where`; the rows it held before stay
  // as they were, in front of those added.
  Merged receive(const QString& where, const QStringList& files) {
    at(where);
    const QString before = rows();
    const Staged s = stage(files);
    EXPECT_TRUE(s.refused.empty()) << s.refused[0].reason.toStdString();
    const Merged m = merge(s);
    EXPECT_TRUE(m.refused.empty()) << m.refused[0].reason.toStdString();
    EXPECT_TRUE(rows().startsWith(before)) << where.toStdString() << ": a bill held changed";
    return m;
  }
  // Every bill row as text, in the order the rows were stored.
  static QString rows() {
    RecordSet rs = bills().OpenRecordset(QStringLiteral("SELECT * FROM conhe ORDER BY rowid"));
    QStringList out;
    for (; !rs.isEOF(); rs.MoveNext())
      for (int i = 0; i < rs.fieldCount(); ++i) out << rs[i].text();
    return out.join('|');
  }
  static std::string listed(QStringList labels) {
    labels.sort();
    return labels.join(", ").toStdString();
  }
  // The labels of the bills held at `where`, a bill held twice twice.
  QStringList held(const QString& where) {
    at(where);
    QStringList out;
    RecordSet rs = bills().OpenRecordset(QStringLiteral("SELECT C55 FROM conhe"));
    for (; !rs.isEOF(); rs.MoveNext()) out << rs[0].text();
    return out;
  }
  std::string labels(const QString& where) { return listed(held(where)); }
  std::string everyIssued() const { return listed(issued); }
  int count(const QString& where) { return static_cast<int>(held(where).size()); }
  Row held(const QString& where, const QString& label) {
    at(where);
    return Rows::first(QStringLiteral("conhe.mdb"), QStringLiteral("SELECT * FROM conhe WHERE C55 = ?"), {label})
        .value_or(Row());
  }
};

TEST_F(BillExchange, ThreeInstallationsWithCollidingNumbersShippersAndDaysEachGetEveryBillOnce) {
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    const QString day = QStringLiteral("%1/03/2025").arg(14 + round);
    for (const QString where : {"H", "B1", "B2"}) {
      issue(where, "ANA TRANSPORTES", day);
      issue(where, "BETO", day);
    }
    const QStringList fromB1 = send("B1", Send::BranchToHead), fromB2 = send("B2", Send::BranchToHead);
    EXPECT_EQ(receive("H", fromB1).bills, 2);
    EXPECT_EQ(receive("H", fromB2).bills, 2);
    const QStringList fromH = send("H", Send::HeadToBranches);
    EXPECT_EQ(receive("B1", fromH).bills, 2 + 2);  // the head office's and B2's
    EXPECT_EQ(receive("B2", fromH).bills, 2 + 2);
    for (const QString where : {"H", "B1", "B2"}) EXPECT_EQ(labels(where), everyIssued()) << where.toStdString();
  }
  // A merged bill as the merge writes it: the shipper followed by the
  // sender's number, that number in C62.
  const Row first = held("H", "B1 #3");
  EXPECT_EQ(first["C6"], "ANA TRANSPORTES - 000001");
  EXPECT_EQ(first["C62"], "000001");
  EXPECT_EQ(first["c2"], "15/03/2025");
  const Row passedOn = held("B2", "B1 #3");
  EXPECT_EQ(passedOn["C6"], "ANA TRANSPORTES - 000001 - " + held("H", "B1 #3")["C3"]);
}

TEST_F(BillExchange, ABillCorrectedAfterASendIsStillThatBill) {
  const QString first = issue("B1", "ANA TRANSPORTES", "15/03/2025");
  const QString second = issue("B1", "BETO", "16/03/2025");
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 2);
  const QString atHead = held("H", "B1 #1")["C3"];

  correct("B1", first, {{"C6", "ANA TRANSPORTES LTDA"}, {"c2", "17/03/2025"}});
  correct("B1", second, {{"c1", "EM CURSO"}});
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 0);
  EXPECT_EQ(held("H", "B1 #1")["C6"], "ANA TRANSPORTES - 000001");  // the head office's copy as it was

  // Its copy at the head office comes back to the branch: still its own.
  EXPECT_EQ(receive("B1", send("H", Send::HeadToBranches)).bills, 0);
  // The head office corrects its copy; neither side takes it for another bill.
  correct("H", atHead, {{"c2", "20/03/2025"}, {"C6", "ANA"}});
  EXPECT_EQ(receive("B1", send("H", Send::HeadToBranches)).bills, 0);
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 0);
  EXPECT_EQ(labels("H"), everyIssued());
  EXPECT_EQ(labels("B1"), everyIssued());

  // A bill deleted and another issued under its number, for the same
  // shipper and day, is another bill.
  at("B1");
  ASSERT_TRUE(FreightData::deleteBill(second));
  EXPECT_EQ(issue("B1", "BETO", "16/03/2025"), second);
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 1);
  EXPECT_EQ(labels("H"), everyIssued());
}

TEST_F(BillExchange, AFileMergedTwiceAndTheInstallationsOwnFilesAddNothing) {
  for (const QString where : {"H", "B1"}) {
    issue(where, "ANA TRANSPORTES", "15/03/2025");
    issue(where, "BETO", "15/03/2025");
  }
  const QStringList fromB1 = send("B1", Send::BranchToHead);
  EXPECT_EQ(receive("H", fromB1).bills, 2);
  EXPECT_EQ(receive("H", fromB1).bills, 0);

  // The head office's own files, merged after it corrected one of its own
  // bills and one it had from the branch.
  const QStringList own = send("H", Send::HeadToBranches);
  correct("H", "000001", {{"C6", "ANA TRANSPORTES LTDA"}, {"c2", "18/03/2025"}});
  correct("H", held("H", "B1 #3")["C3"], {{"C6", "ANA"}, {"c2", "19/03/2025"}});
  EXPECT_EQ(receive("H", own).bills, 0);
  at("H");
  EXPECT_EQ(receive("H", {AppFolder::file("cadanet.MDB"), AppFolder::file("conhenet.MDB")}).bills, 0);
  EXPECT_EQ(labels("H"), everyIssued());

  // The branch merges the head office's file twice: the head office's two
  // arrive once, its own two come back as its own.
  EXPECT_EQ(receive("B1", own).bills, 2);
  EXPECT_EQ(receive("B1", own).bills, 0);
  EXPECT_EQ(labels("B1"), everyIssued());
}

// Copies every file of one program folder over another's, as an operator
// copies a program folder to set up a branch or puts a backup back.
void copyFolder(const QString& from, const QString& to, const QStringList& only = {}) {
  for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files)) {
    if (!only.isEmpty() && !only.contains(fi.fileName())) continue;
    const QString target = QDir(to).filePath(fi.fileName());
    QFile::remove(target);
    if (FileCopy::isDataFile(fi.filePath())) ASSERT_EQ(FileCopy::copyDataFile(fi.filePath(), target), "");
    else ASSERT_TRUE(QFile::copy(fi.filePath(), target));
  }
}

TEST_F(BillExchange, ARestoredBackupGetsBackTheBillsItLostAndSendsTheOnesIssuedSince) {
  issue("B1", "ANA TRANSPORTES", "15/03/2025");
  QTemporaryDir backup;
  copyFolder(folders.at("B1")->path(), backup.path(), {"conhe.mdb"});
  const QString lost = issue("B1", "ANA TRANSPORTES", "15/03/2025");
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 2);

  copyFolder(backup.path(), folders.at("B1")->path());
  EXPECT_EQ(count("B1"), 1);
  EXPECT_EQ(issue("B1", "ANA TRANSPORTES", "15/03/2025"), lost);
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 1);
  EXPECT_EQ(receive("B1", send("H", Send::HeadToBranches)).bills, 1);  // the one it lost
  EXPECT_EQ(labels("H"), everyIssued());
  EXPECT_EQ(labels("B1"), everyIssued());
}

// An installation as an install from before the bills' identities left
// it: its bill register and exchange file without them.
void asBefore(const QString& folder) {
  Database reg = Database::openPath(QDir(folder).filePath("conhe.mdb"));
  for (const char* t : {"CONHEID_insert", "CONHEID_delete", "CONHEID_number"})
    reg.Execute(QStringLiteral("DROP TRIGGER %1").arg(QString::fromLatin1(t)));
  reg.Execute("DROP TABLE CONHEID");
  Database::openPath(QDir(folder).filePath("conhenet.MDB")).Execute("DROP TABLE CONHEID");
}

// The install over an older program folder (what `cmake --install` runs).
void install(const QString& folder) {
  QProcess p;
  p.start(QStringLiteral(CN_MKDATA), {QStringLiteral("--add-indexes"), folder});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(BillExchange, AnOlderFoldersBillsKeepBeingRecognisedOnceAnInstallGivesThemIdentities) {
  for (const QString where : {"H", "B1", "B2"}) asBefore(folders.at(where)->path());
  issue("H", "ANA TRANSPORTES", "15/03/2025");
  issue("B1", "BETO", "15/03/2025");
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 1);
  EXPECT_EQ(receive("B1", send("H", Send::HeadToBranches)).bills, 1);

  // Each one's own bill gets an identity; the one it had from the other
  // waits for the identity the other sends.
  std::map<QString, QString> before;
  for (const QString where : {"H", "B1"}) {
    at(where);
    before[where] = rows();
    install(folders.at(where)->path());
    EXPECT_EQ(rows(), before[where]);
    EXPECT_EQ(bills().scalar("SELECT group_concat(C3) FROM CONHEID").toString(), "000001") << where.toStdString();
  }

  // The status corrected only: each side's copy of the other's bill takes
  // the identity it arrives with, and keeps it through later corrections.
  correct("B1", "000001", {{"c1", "EM CURSO"}});
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 0);
  EXPECT_EQ(receive("B1", send("H", Send::HeadToBranches)).bills, 0);
  correct("B1", "000001", {{"C6", "BETO LTDA"}, {"c2", "20/03/2025"}});
  correct("H", "000001", {{"C6", "ANA"}, {"c2", "21/03/2025"}});
  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 0);
  EXPECT_EQ(receive("B1", send("H", Send::HeadToBranches)).bills, 0);

  // A branch not installed yet sends files without identities: merged by
  // the bills' numbers, shippers and days, once.
  issue("B2", "CARLOS", "15/03/2025");
  const QStringList fromB2 = send("B2", Send::BranchToHead);
  EXPECT_EQ(receive("H", fromB2).bills, 1);
  EXPECT_EQ(receive("H", fromB2).bills, 0);
  EXPECT_EQ(labels("H"), everyIssued());
  issued.removeAll("B2 #3");
  EXPECT_EQ(labels("B1"), everyIssued());
}

// A branch set up as a copy of the head office's folder: the bills it
// copied are the head office's, the ones each issues afterwards its own.
// Copied before identities, each install gives the copies identities of
// its own, and they are still known for what they are, every column alike.
class CopiedFolder : public BillExchange, public ::testing::WithParamInterface<bool> {};

TEST_P(CopiedFolder, TellsTheBillsItCopiedFromTheOnesIssuedSince) {
  const bool beforeIdentities = GetParam();
  if (beforeIdentities) asBefore(folders.at("H")->path());
  issue("H", "ANA TRANSPORTES", "15/03/2025");
  issue("H", "BETO", "15/03/2025");
  copyFolder(folders.at("H")->path(), folders.at("B1")->path());
  if (beforeIdentities)
    for (const QString where : {"H", "B1"}) install(folders.at(where)->path());
  issue("H", "ANA TRANSPORTES", "16/03/2025");
  issue("B1", "ANA TRANSPORTES", "16/03/2025");  // 000003 at both

  EXPECT_EQ(receive("H", send("B1", Send::BranchToHead)).bills, 1);
  EXPECT_EQ(receive("B1", send("H", Send::HeadToBranches)).bills, 1);
  EXPECT_EQ(labels("H"), everyIssued());
  EXPECT_EQ(labels("B1"), everyIssued());
}

INSTANTIATE_TEST_SUITE_P(WithIdentities, CopiedFolder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "CopiedBeforeThem" : "CopiedWithThem");
                         });

}  // namespace
