#include "exchange/ExchangeData.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Clock.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/OtherOperator.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

using namespace ExchangeData;

namespace {

// Two installations: a branch that sends and the head office that merges,
// each with its own program folder; the mail is a folder of its own.
class Merge : public ::testing::Test {
 protected:
  ProgramFolder branch;
  ProgramFolder head;  // made last: the program folder while a test runs
  QTemporaryDir mail;

  void at(const ProgramFolder& f) { AppFolder::setPath(f.path()); }
  Database db(const QString& file) { return Database::OpenDatabase(file); }
  QString mailed(Kind k) const { return QDir(mail.path()).filePath(fileName(k)); }
  QStringList allMailed() const { return {mailed(Kind::Customers), mailed(Kind::Bills), mailed(Kind::Receivables)}; }

  static void customer(Database d, const QString& code, const QString& name, const QString& city) {
    d.Execute("INSERT INTO CADA (CODIGO, A1, A2, A11, A33) VALUES (?, ?, ?, ?, 'NÃO VIAJA')",
              {code, name, "apelido " + code, city});
  }
  static void bill(Database d, const QString& number, const QString& shipper, const QString& date,
                   const QString& total) {
    d.Execute("INSERT INTO conhe (C3, c1, c2, C6, text8, C62) VALUES (?, 'EMITIDA', ?, ?, ?, 'PALETE')",
              {number, QDate::fromString(date, "dd/MM/yyyy"), shipper, *Money::parse(total)});
  }
  static void receivable(Database d, const QString& key, const QString& customer, const QDate& due,
                         const QString& value, const QString& state) {
    d.Execute("INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D9, BX, G1) VALUES (?, 'Receber', ?, ?, 77, ?, ?, ?, 'x')",
              {key, QDate(2024, 3, 1), due, *Money::parse(value), customer, state});
  }

  // The branch's registers, rebuilt into its exchange files and mailed.
  void branchSends() {
    at(branch);
    customer(db("CADA.Mdb"), "0001", "ANA TRANSPORTES", "CAMPINAS");
    customer(db("CADA.Mdb"), "0002", "JOSÉ D'ÁVILA", "SANTOS");
    customer(db("CADA.Mdb"), "0003", "BETO", "SOROCABA");
    bill(db("conhe.mdb"), "000001", "ANA TRANSPORTES", "15/03/2024", "1275,5");
    bill(db("conhe.mdb"), "000002", "BETO", "16/03/2024", "80");
    receivable(db("recebe.Mdb"), "000001", "ANA TRANSPORTES", QDate(2024, 3, 15), "150,5", "A");
    receivable(db("recebe.Mdb"), "000002", "BETO", QDate(2024, 4, 1), "99,99", "F");
    for (Kind k : rebuiltBy(Send::BranchToHead)) rebuild(k);
    for (Kind k : {Kind::Customers, Kind::Bills, Kind::Receivables})
      QFile::copy(AppFolder::file(fileName(k)), mailed(k));
    at(head);
  }
  void headHasItsOwn() {
    customer(db("CADA.Mdb"), "0007", "ana transportes", "JUNDIAÍ");
    for (int i = 1; i <= 10; ++i)
      bill(db("conhe.mdb"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), "LOCAL", "01/03/2024", "10");
    receivable(db("recebe.Mdb"), "000003", "ANA TRANSPORTES", QDate(2024, 3, 15), "150,50", "A");
  }
  int count(const QString& file, const QString& table) {
    return db(file).scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
  }
  // Every register row as text, to see that nothing changed.
  QString dump(const QString& file, const QString& table) {
    RecordSet rs = db(file).OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QStringList out;
    while (!rs.isEOF()) {
      for (int i = 0; i < rs.fieldCount(); ++i) out << rs[i].text();
      rs.MoveNext();
    }
    return out.join('|');
  }
  QString registers() {
    return dump("CADA.Mdb", "CADA") + "#" + dump("conhe.mdb", "conhe") + "#" + dump("recebe.Mdb", "CADA");
  }
  Merged stageAndMerge(const QStringList& picked, std::vector<int>* seen = nullptr, Staged* staged = nullptr) {
    const Staged s = stage(picked);
    EXPECT_TRUE(s.refused.empty()) << s.refused[0].file.toStdString() << ": " << s.refused[0].reason.toStdString();
    if (staged) *staged = s;
    return merge(s, [&](int n) { if (seen) seen->push_back(n); });
  }
};

TEST_F(Merge, ABranchsRegistersArriveUnderNewKeysAndNothingLocalChanges) {
  branchSends();
  headHasItsOwn();
  const QString localCustomer = dump("CADA.Mdb", "CADA");
  std::vector<int> seen;
  Staged s;
  const Merged m = stageAndMerge(allMailed(), &seen, &s);
  ASSERT_TRUE(m.refused.empty()) << m.refused[0].reason.toStdString();
  EXPECT_EQ(m.read, 3 + 2 + 2);
  EXPECT_EQ(seen, std::vector<int>({1, 2, 3, 4, 5, 6, 7}));

  // Customers: "ANA TRANSPORTES" is the local "ana transportes", untouched;
  // the other two get the next codes in name order.
  EXPECT_EQ(m.customers, 2);
  EXPECT_TRUE(dump("CADA.Mdb", "CADA").startsWith(localCustomer));
  RecordSet c = db("CADA.Mdb").OpenRecordset("SELECT CODIGO, A1, A2, A11, A33 FROM CADA ORDER BY CODIGO");
  QStringList got;
  while (!c.isEOF()) {
    got << c["CODIGO"].text() + " " + c["A1"].text() + " " + c["A11"].text() + " " + c["A33"].text() + ".";
    c.MoveNext();
  }
  EXPECT_EQ(got, QStringList({QString::fromUtf8("0007 ana transportes JUNDIAÍ NÃO VIAJA."), "0008 BETO SOROCABA .",
                              QString::fromUtf8("0009 JOSÉ D'ÁVILA SANTOS .")}));

  // Bills: new numbers, the sender's number after the shipper and in C62,
  // date and total as sent.
  EXPECT_EQ(m.bills, 2);
  RecordSet b = db("conhe.mdb").OpenRecordset("SELECT * FROM conhe WHERE CAST(C3 AS INTEGER) > 10 ORDER BY C3");
  ASSERT_FALSE(b.isEOF());
  EXPECT_EQ(b["C3"].text(), "000011");
  EXPECT_EQ(b["C6"].text(), "ANA TRANSPORTES - 000001");
  EXPECT_EQ(b["C62"].text(), "000001");
  EXPECT_EQ(b["c2"].date(), QDate(2024, 3, 15));
  EXPECT_EQ(b["text8"].money(), *Money::parse("1275,5"));
  EXPECT_EQ(b["c1"].text(), "EMITIDA");
  b.MoveNext();
  EXPECT_EQ(b["C3"].text(), "000012");
  EXPECT_EQ(b["C6"].text(), "BETO - 000002");

  // Receivables: ANA's 150,50 due 15/03 is already here; BETO's arrives
  // with its date and value parsed from the text.
  EXPECT_EQ(m.receivables, 1);
  RecordSet r = db("recebe.Mdb").OpenRecordset("SELECT * FROM CADA WHERE CODIGO = '000004'");
  ASSERT_FALSE(r.isEOF());
  EXPECT_EQ(r["D9"].text(), "BETO");
  EXPECT_EQ(r["D3"].date(), QDate(2024, 4, 1));
  EXPECT_EQ(r["D5"].money(), *Money::parse("99,99"));
  EXPECT_EQ(r["D4"].toInt(), 77);
  EXPECT_EQ(r["BX"].text(), "F");
  EXPECT_TRUE(r["G1"].isNull());  // not carried
  EXPECT_EQ(count("recebe.Mdb", "CADA"), 2);

  // The staged bills and receivables are emptied, the customers kept; the
  // mailed files and this folder's own exchange files are untouched.
  const QString staged = s.folder;
  EXPECT_TRUE(QFileInfo(staged).absolutePath() == stagingFolder()) << staged.toStdString();
  EXPECT_EQ(Database::openPath(QDir(staged).filePath("conhenet.MDB")).scalar("SELECT count(*) FROM conhe").toInt(), 0);
  EXPECT_EQ(Database::openPath(QDir(staged).filePath("recebenet.MDB")).scalar("SELECT count(*) FROM cada").toInt(), 0);
  EXPECT_EQ(Database::openPath(QDir(staged).filePath("cadanet.MDB")).scalar("SELECT count(*) FROM cada").toInt(), 3);
  EXPECT_EQ(Database::openPath(mailed(Kind::Bills)).scalar("SELECT count(*) FROM conhe").toInt(), 2);
  EXPECT_EQ(count("conhenet.MDB", "conhe"), 0);
}

TEST_F(Merge, MergingTheSameFilesAgainOrThisInstallationsOwnAddsNothing) {
  branchSends();
  headHasItsOwn();
  stageAndMerge(allMailed());
  const QString after = registers();

  const Merged again = stageAndMerge(allMailed());
  EXPECT_EQ(again.read, 7);
  EXPECT_EQ(again.customers + again.bills + again.receivables, 0);

  // The head office's own files, rebuilt and merged back.
  for (Kind k : {Kind::Customers, Kind::Bills, Kind::Receivables}) rebuild(k);
  const Merged own = stageAndMerge({AppFolder::file("cadanet.MDB"), AppFolder::file("conhenet.MDB"),
                                    AppFolder::file("recebenet.MDB")});
  EXPECT_EQ(own.customers + own.bills + own.receivables, 0);
  EXPECT_EQ(registers(), after);

  // The branch merges what the head office sends back, bills it first had
  // from the branch among them: its own bills are recognised.
  for (Kind k : rebuiltBy(Send::HeadToBranches)) rebuild(k);
  const QStringList fromHead{AppFolder::file("cadanet.MDB"), AppFolder::file("conhenet.MDB")};
  QTemporaryDir back;
  QStringList copies;
  for (const QString& f : fromHead) {
    copies << QDir(back.path()).filePath(QFileInfo(f).fileName());
    QFile::copy(f, copies.back());
  }
  at(branch);
  const Merged returned = stageAndMerge(copies);
  EXPECT_EQ(returned.bills, 10);  // the head office's ten, not the branch's own two
  EXPECT_EQ(count("conhe.mdb", "conhe"), 12);
  EXPECT_EQ(returned.customers, 0);  // "ana transportes" is ANA TRANSPORTES
}

TEST_F(Merge, TwoEqualRowsInOneFileAreAddedOnce) {
  at(branch);
  customer(db("CADA.Mdb"), "0001", "CARLOS", "");
  customer(db("CADA.Mdb"), "0002", "carlos", "");
  rebuild(Kind::Customers);
  QFile::copy(AppFolder::file("cadanet.MDB"), mailed(Kind::Customers));
  at(head);
  const Merged m = stageAndMerge({mailed(Kind::Customers)});
  EXPECT_EQ(m.customers, 1);
  EXPECT_EQ(db("CADA.Mdb").scalar("SELECT CODIGO FROM CADA").toString(), "0001");
}

// Received rows numbered past the last number a key can hold are refused
// whole, never given a key that counts as text.
TEST_F(Merge, ReceivedBillsThatNoNumberIsLeftForAreRefusedAndNothingIsAdded) {
  branchSends();
  bill(db("conhe.mdb"), "999999999999999998", "LOCAL", "01/03/2024", "10");
  const QString before = registers();
  const Merged m = stageAndMerge({mailed(Kind::Bills)});
  ASSERT_EQ(m.refused.size(), 1u);
  EXPECT_EQ(m.refused[0].reason, QString::fromUtf8("não há número livre para os registros recebidos: o último "
                                                   "número possível (999999999999999999) já foi usado."));
  EXPECT_EQ(m.bills, 0);
  EXPECT_EQ(registers(), before);
}

// Two customers files picked in one receive: the second would take the
// first one's place before it was merged, so it is refused and left for a
// receive of its own.
TEST_F(Merge, ASecondFileOfOneKindInOneReceiveIsRefusedAndTheFirstMerged) {
  branchSends();
  QTemporaryDir other;
  const QString second = QDir(other.path()).filePath("cadanet.MDB");
  QFile::copy(mailed(Kind::Customers), second);
  Database::openPath(second).Execute("UPDATE cada SET A1 = A1 || ' (OUTRA FILIAL)'");
  const Staged s = stage({mailed(Kind::Customers), second});
  ASSERT_EQ(s.refused.size(), 1u);
  EXPECT_EQ(s.refused[0].reason,
            QString::fromUtf8("outro cadanet.MDB já está nesta atualização; incorpore este numa atualização à parte."));
  const Merged m = merge(s);
  EXPECT_EQ(m.customers, 3);
  EXPECT_EQ(db("CADA.Mdb").scalar("SELECT count(*) FROM CADA WHERE A1 LIKE '%OUTRA FILIAL%'").toInt(), 0);
  EXPECT_EQ(merge(stage({second})).customers, 3);
}

// A file the merge must refuse, with nothing changed anywhere.
struct Hostile {
  const char* what;
  std::function<QStringList(Merge&)> make;  // the picked files
};

TEST_F(Merge, HostileFilesAreRefusedAndNothingChanges) {
  branchSends();
  headHasItsOwn();
  const QString before = registers();
  QTemporaryDir outside;
  // A mailed file, copied outside and changed by one statement.
  auto changed = [&](Kind k, const char* sql) {
    const QString p = QDir(outside.path()).filePath(fileName(k));
    QFile::copy(mailed(k), p);
    Database::openPath(p).Execute(QString::fromUtf8(sql));
    return QStringList{p};
  };
  const std::vector<Hostile> cases = {
      {"a file of another table", [&](Merge&) {
         const QString p = QDir(outside.path()).filePath("cadanet.MDB");
         Database::openPath(p, true).Execute("CREATE TABLE outra (A1 TEXT)");
         return QStringList{p};
       }},
      {"the table with a column more",
       [&](Merge&) { return changed(Kind::Receivables, "ALTER TABLE cada ADD COLUMN G1 TEXT"); }},
      {"a trigger beside the table",
       [&](Merge&) { return changed(Kind::Bills, "CREATE TRIGGER t AFTER DELETE ON conhe BEGIN SELECT 1; END"); }},
      {"the bills' identities with a column more",
       [&](Merge&) { return changed(Kind::Bills, "ALTER TABLE CONHEID ADD COLUMN C6 TEXT"); }},
      {"a table the bills do not know beside them",
       [&](Merge&) { return changed(Kind::Bills, "CREATE TABLE outra (C3 TEXT, ID TEXT)"); }},
      {"a register's own name", [&](Merge&) { return QStringList{head.file("CADA.Mdb"), branch.path() + "/conhe.mdb"}; }},
      {"a register linked under an exchange name", [&](Merge&) {
         const QString p = QDir(outside.path()).filePath("cadanet.MDB");
         QFile::link(head.file("CADA.Mdb"), p);
         return QStringList{p};
       }},
      {"no database at all", [&](Merge&) {
         const QString p = QDir(outside.path()).filePath("recebenet.MDB");
         QFile f(p);
         f.open(QIODevice::WriteOnly);
         f.write("D9;D3;D5\nANA;15/03/2024;1\n");
         return QStringList{p};
       }},
      {"a date that is none",
       [&](Merge&) { return changed(Kind::Receivables, "UPDATE cada SET D3 = '31/02/2024' WHERE D9 = 'BETO'"); }},
      {"a staging folder that leads outside", [&](Merge&) {
         QDir(stagingFolder()).removeRecursively();
         QFile::link(outside.path(), stagingFolder());
         return allMailed();
       }},
  };
  for (const Hostile& h : cases) {
    SCOPED_TRACE(h.what);
    QDir(outside.path()).removeRecursively();
    QDir().mkpath(outside.path());
    QFile::remove(stagingFolder());
    QDir(stagingFolder()).removeRecursively();
    const QStringList picked = h.make(*this);
    const Staged s = stage(picked);
    const Merged m = merge(s);
    EXPECT_EQ(s.refused.size() + m.refused.size(), static_cast<size_t>(picked.size()));
    for (const auto& r : s.refused) EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(m.customers + m.bills + m.receivables, 0);
    EXPECT_EQ(registers(), before);
    QStringList outsideNow = QDir(outside.path()).entryList(QDir::Files);
    for (const QString& p : picked) outsideNow.removeAll(QFileInfo(p).fileName());
    EXPECT_TRUE(outsideNow.isEmpty()) << outsideNow.join(',').toStdString();  // nothing written outside
  }
  // The refused date leaves the staged file whole, for the operator to see.
  QFile::remove(stagingFolder());
  QDir(stagingFolder()).removeRecursively();
  const QString p = QDir(outside.path()).filePath("recebenet.MDB");
  QFile::remove(p);
  QFile::copy(mailed(Kind::Receivables), p);
  Database::openPath(p).Execute("UPDATE cada SET D5 = 'muito' WHERE D9 = 'BETO'");
  const Staged staged = stage({p});
  const Merged m = merge(staged);
  ASSERT_EQ(m.refused.size(), 1u);
  EXPECT_TRUE(m.refused[0].reason.contains("D5")) << m.refused[0].reason.toStdString();
  EXPECT_EQ(Database::openPath(QDir(staged.folder).filePath("recebenet.MDB")).scalar("SELECT count(*) FROM cada").toInt(), 2);
}

TEST_F(Merge, ARebuildCarriesEveryRowAsTheExchangeFormatSays) {
  at(branch);
  customer(db("CADA.Mdb"), "0001", "ANA", "");
  db("CADA.Mdb").Execute("UPDATE CADA SET A5 = NULL, A38 = 'segredo'");
  receivable(db("recebe.Mdb"), "000001", "ANA", QDate(2024, 3, 15), "150,5", "F");
  bill(db("conhe.mdb"), "000001", "ANA", "15/03/2024", "10");
  db("conhe.mdb").Execute("UPDATE conhe SET c1 = 'CANCELADO', C7 = NULL");
  for (int twice = 0; twice < 2; ++twice)
    for (Kind k : rebuiltBy(Send::BranchToHead)) rebuild(k);
  Database c = db("cadanet.MDB");
  EXPECT_EQ(c.scalar("SELECT count(*) FROM cada").toInt(), 1);
  EXPECT_EQ(c.scalar("SELECT quote(A5) || A38 FROM cada").toString(), "''segredo");
  Database r = db("recebenet.MDB");
  EXPECT_EQ(r.scalar("SELECT D3 || ' ' || D5 || ' ' || D4 || ' ' || BX FROM cada").toString(), "15/03/2024 150,5 77 F");
  Database b = db("conhenet.MDB");
  EXPECT_EQ(b.scalar("SELECT count(*) FROM conhe").toInt(), 1);
  EXPECT_EQ(b.scalar("SELECT c1 || ' ' || quote(C7) FROM conhe").toString(), "CANCELADO NULL");
}

TEST_F(Merge, TheMailsOfTheTwoSends) {
  Row a;
  a.set("A1", "matriz@x.com");
  a.set("A2", "f1@x.com");
  a.set("A4", "f3@x.com");
  a.set("A5", "f4@x.com");
  const QString folder = QDir(sendsFolder()).filePath("20240305-101500-abcdef");
  const auto branchMail = mails(Send::BranchToHead, a, "TRANS ANA", folder);
  ASSERT_EQ(branchMail.size(), 1u);
  EXPECT_EQ(branchMail[0].to, "matriz@x.com");
  EXPECT_EQ(branchMail[0].subject, QString::fromUtf8("Atualização filial/matriz - TRANS ANA"));
  EXPECT_EQ(branchMail[0].body, " ");
  EXPECT_EQ(branchMail[0].attachments, QStringList({folder + "/cadanet.MDB", folder + "/conhenet.MDB",
                                                    folder + "/recebenet.MDB"}));
  const auto headMails = mails(Send::HeadToBranches, a, "", folder);
  ASSERT_EQ(headMails.size(), 2u);  // E3 empty, E5 never mailed
  EXPECT_EQ(headMails[0].to, "f1@x.com");
  EXPECT_EQ(headMails[1].to, "f3@x.com");
  EXPECT_EQ(headMails[1].subject, QString::fromUtf8("Atualização Matriz - "));
  EXPECT_EQ(headMails[1].attachments, QStringList({folder + "/cadanet.MDB", folder + "/conhenet.MDB"}));
}

// A send's copies stay for the mail client to read, and what a receive
// staged for the operator to see; a later run clears away only the
// folders of runs made more than a day before it.
TEST_F(Merge, FoldersOfSendsAndReceivesGoADayAfterTheyWereMade) {
  branchSends();
  auto runs = [](const QString& parent) {
    return QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  };
  QDir(sendsFolder()).mkpath("guardado");  // not the program's: never removed
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  const Prepared first = prepare(Send::HeadToBranches);
  ASSERT_FALSE(first.failed);
  EXPECT_EQ(QDir(first.folder).entryList(QDir::Files), QStringList({"cadanet.MDB", "conhenet.MDB"}));
  const Staged received = stage(allMailed());
  ASSERT_FALSE(received.folder.isEmpty());

  Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(9, 59)));
  const Prepared second = prepare(Send::HeadToBranches);
  EXPECT_EQ(runs(sendsFolder()).size(), 3);

  Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(10, 1)));
  const Prepared third = prepare(Send::BranchToHead);
  const Staged again = stage(allMailed());
  Clock::setFixed(QDateTime());
  EXPECT_EQ(runs(sendsFolder()),
            QStringList({QFileInfo(second.folder).fileName(), QFileInfo(third.folder).fileName(), "guardado"}));
  EXPECT_EQ(runs(stagingFolder()), QStringList({QFileInfo(again.folder).fileName()}));
  EXPECT_EQ(QDir(third.folder).entryList(QDir::Files), QStringList({"cadanet.MDB", "conhenet.MDB", "recebenet.MDB"}));
}

// ------------------------------------------------------------ several operators

// Another operator at the head office receiving the branch file it is
// given: stages it, says so, and merges it when told.
CN_OPERATOR_ACTION(receiveBranch) {
  const Staged s = stage(Operator::args());
  Operator::say(QStringLiteral("staged %1").arg(s.files.size()));
  if (Operator::hear() != QLatin1String("merge")) return 1;
  const Merged m = merge(s);
  Operator::say(QStringLiteral("merged %1 %2").arg(m.bills).arg(m.refused.size()));
  return 0;
}

// Two branches' files received at once at the head office, one by this
// operator and one by another, staged before either is merged: each merge
// takes in its own branch's bills, none is lost and none comes twice.
TEST_F(Merge, TwoReceivesAtOnceEachMergeTheirOwnBranchsBills) {
  at(branch);
  QTemporaryDir fromA, fromB;
  auto branchMails = [&](const QString& shipper, int n, const QTemporaryDir& to) {
    Database d = db("conhe.mdb");
    Transaction t(d);
    d.Execute("DELETE FROM conhe");
    for (int i = 1; i <= n; ++i) bill(d, Keys::format(i, 6), shipper, "15/03/2024", "10");
    t.commit();
    rebuild(Kind::Bills);
    const QString mailed = QDir(to.path()).filePath("conhenet.MDB");
    QFile::copy(AppFolder::file("conhenet.MDB"), mailed);
    return mailed;
  };
  const QString a = branchMails("FILIAL A", 300, fromA);
  const QString b = branchMails("FILIAL B", 200, fromB);
  at(head);

  const Staged ours = stage({a});
  ASSERT_EQ(ours.files.size(), 1);
  OtherOperator other("receiveBranch", {b});
  EXPECT_EQ(other.waitFor("staged"), "staged 1");
  const Merged m = merge(ours);
  other.tell("merge");
  EXPECT_EQ(other.waitFor("merged"), "merged 200 0");
  EXPECT_EQ(other.finish(), 0);
  EXPECT_TRUE(m.refused.empty());
  EXPECT_EQ(m.bills, 300);

  Database local = db("conhe.mdb");
  for (const auto& [shipper, n] : {std::pair{"FILIAL A", 300}, std::pair{"FILIAL B", 200}}) {
    SCOPED_TRACE(shipper);
    const Params like{QString::fromLatin1(shipper) + " - %"};
    EXPECT_EQ(local.scalar("SELECT count(*) FROM conhe WHERE C6 LIKE ?", like).toInt(), n);
    EXPECT_EQ(local.scalar("SELECT count(DISTINCT C62) FROM conhe WHERE C6 LIKE ?", like).toInt(), n);
  }
  EXPECT_EQ(count("conhe.mdb", "conhe"), 500);
}

// Another operator saving one row into a register. "held": its save is
// under way until the test says "commit". "during": it saves when told
// "save". Either way it says "saved", or "failed" when the save could not
// be made.
CN_OPERATOR_ACTION(saveIntoRegister) {
  const QStringList& a = Operator::args();
  const bool held = a.value(0) == QLatin1String("held");
  if (!held) {
    Operator::say(QStringLiteral("ready"));
    if (Operator::hear() != QLatin1String("save")) return 1;
  }
  try {
    Database d = Database::OpenDatabase(a.value(1));
    Transaction t(d);
    d.Execute(a.value(2));
    if (held) {
      Operator::say(QStringLiteral("writing"));
      if (Operator::hear() != QLatin1String("commit")) return 1;
    }
    t.commit();
    Operator::say(QStringLiteral("saved"));
  } catch (const DbError& e) {
    Operator::say(QStringLiteral("failed ") + e.message());
  }
  return 0;
}

// A receive whose merge was refused (another operator held the register)
// leaves its file staged; tried again days later with that very file, the
// receive keeps it until it is merged, and a later receive clears the
// earlier folder away as any other.
TEST_F(Merge, AReceiveTriedAgainDaysLaterWithTheFileAnEarlierOneStagedMergesIt) {
  branchSends();
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  const Staged first = stage({mailed(Kind::Receivables)});
  ASSERT_EQ(first.files, QStringList({"recebenet.MDB"}));
  {
    OtherOperator other("saveIntoRegister",
                        {"held", "recebe.Mdb", "INSERT INTO CADA (CODIGO, D1, D9) VALUES ('000900', 'Receber', 'OUTRO')"});
    other.waitFor("writing");
    const Merged refused = merge(first);
    EXPECT_EQ(refused.receivables, 0);
    EXPECT_EQ(refused.refused.size(), 1u);
    other.tell("commit");
    EXPECT_EQ(other.waitFor("saved"), "saved");
    EXPECT_EQ(other.finish(), 0);
  }
  const QString staged = QDir(first.folder).filePath("recebenet.MDB");
  Clock::setFixed(QDateTime(QDate(2024, 3, 7), QTime(10, 0)));
  const Staged again = stage({staged});
  ASSERT_TRUE(again.refused.empty()) << again.refused[0].reason.toStdString();
  EXPECT_TRUE(QFileInfo::exists(staged));
  const Merged m = merge(again);
  EXPECT_TRUE(m.refused.empty());
  EXPECT_EQ(m.receivables, 2);
  EXPECT_EQ(count("recebe.Mdb", "CADA"), 3);

  const Staged later = stage({mailed(Kind::Customers)});
  EXPECT_FALSE(QFileInfo::exists(first.folder));
  EXPECT_TRUE(QFileInfo::exists(again.folder));
  EXPECT_TRUE(QFileInfo::exists(later.folder));
}

// Another operator's send, saying why it could not go, if it could not.
CN_OPERATOR_ACTION(sendToBranches) {
  Operator::say(QStringLiteral("enviado ") + prepare(Send::HeadToBranches).why);
  return 0;
}

// In a program folder that takes no new files the send says so, as the
// backup and the repair do. Where the test runs as root, who may write
// anywhere, the send is another user's.
TEST_F(Merge, ASendFromAProgramFolderThatTakesNoNewFilesSaysSo) {
  const QByteArray dir = QFile::encodeName(head.path());
  ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
  std::optional<SystemUser> as;
  if (SystemUser::canStartOthers()) as = kUserB;
  OtherOperator other("sendToBranches", {}, as);
  EXPECT_EQ(other.waitFor("enviado"), QString::fromUtf8("enviado a pasta do programa não aceita arquivos novos"));
  EXPECT_EQ(other.finish(), 0);
  ::chmod(dir.constData(), 0700);
  EXPECT_FALSE(QFileInfo::exists(sendsFolder()));
}

struct ReadRegister {
  Kind kind;
  const char* table;
  const char* save;  // the other operator's row
};
void PrintTo(const ReadRegister& r, std::ostream* os) { *os << fileName(r.kind).toStdString(); }

const ReadRegister kReadRegisters[] = {
    {Kind::Customers, "CADA", "INSERT INTO CADA (CODIGO, A1) VALUES ('0900', 'OUTRO OPERADOR')"},
    {Kind::Bills, "conhe", "INSERT INTO conhe (C3, c1, C6) VALUES ('000900', 'EMITIDA', 'OUTRO OPERADOR')"},
    {Kind::Receivables, "CADA", "INSERT INTO CADA (CODIGO, D1, D9) VALUES ('000900', 'Receber', 'OUTRO OPERADOR')"},
};

class RebuildBesideSaves : public Merge, public ::testing::WithParamInterface<ReadRegister> {
 protected:
  // Three rows in the register the rebuild reads.
  void SetUp() override {
    at(branch);
    for (int i = 1; i <= 3; ++i) {
      customer(db("CADA.Mdb"), Keys::format(i, 4), QStringLiteral("CLIENTE %1").arg(i), "");
      bill(db("conhe.mdb"), Keys::format(i, 6), "CLIENTE", "15/03/2024", "10");
      receivable(db("recebe.Mdb"), Keys::format(i, 6), "CLIENTE", QDate(2024, 3, i), "10", "A");
    }
  }
  int exchangeRows() { return count(fileName(GetParam().kind), tableName(GetParam().kind)); }
  int registerRows() { return count(registerFile(GetParam().kind), QString::fromLatin1(GetParam().table)); }
};

// A send's rebuild reads the register; another operator's save under way
// in it neither stops the rebuild nor is stopped by it.
TEST_P(RebuildBesideSaves, ARebuildGoesOnWhileAnotherOperatorsSaveIsUnderWay) {
  const ReadRegister& r = GetParam();
  OtherOperator other("saveIntoRegister", {"held", registerFile(r.kind), r.save});
  other.waitFor("writing");
  EXPECT_NO_THROW(rebuild(r.kind));
  EXPECT_EQ(exchangeRows(), 3);  // what was committed when it read
  other.tell("commit");
  EXPECT_EQ(other.waitFor(""), "saved");
  EXPECT_EQ(other.finish(), 0);
  EXPECT_EQ(registerRows(), 4);
}

// The register is held only while it is read: a save another operator
// makes while the rebuild writes the exchange file goes through.
TEST_P(RebuildBesideSaves, AnotherOperatorSavesWhileARebuildWritesTheExchangeFile) {
  const ReadRegister& r = GetParam();
  OtherOperator other("saveIntoRegister", {"during", registerFile(r.kind), r.save});
  other.waitFor("ready");
  QString answer;
  Database::watchStatements([&](const Database&, const QString& sql, const Params&) {
    if (answer.isEmpty() && sql.startsWith("INSERT INTO main.")) {
      other.tell("save");
      answer = other.waitFor("");
    }
  });
  try {
    rebuild(r.kind);
  } catch (const DbError& e) {
    ADD_FAILURE() << e.message().toStdString();
  }
  Database::watchStatements({});
  EXPECT_EQ(answer, "saved");
  EXPECT_EQ(other.finish(), 0);
  EXPECT_EQ(registerRows(), 4);
  // Read before the save or after it, the rebuild holds a whole register.
  EXPECT_GE(exchangeRows(), 3);
  EXPECT_LE(exchangeRows(), 4);
}

INSTANTIATE_TEST_SUITE_P(EachRegister, RebuildBesideSaves, ::testing::ValuesIn(kReadRegisters),
                         [](const ::testing::TestParamInfo<ReadRegister>& i) {
                           return fileName(i.param.kind).section('.', 0, 0).toStdString();
                         });

}  // namespace
