/*
 * Drives the backup, repair and mail exchange windows against a folder of test data files and
 * checks their messages, their boxes and what is left on disk. The seam is scripted before a
 * click, with the answers to message boxes and the picked files, and read after it for messages,
 * mails and opened paths; clearing it between steps lets a check see its own step alone. Where two
 * users must overlap, an operator action runs beside the test, and the pairs say/waitFor and
 * tell/hear fix the order of the two sides.
 */
#include "exchange/ATU.h"
#include "exchange/AUTO.h"
#include "exchange/Maintenance.h"
#include "exchange/REPARA.h"
#include "shell/ModuleTable.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Keys.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/OtherOperator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using formtest::click;
using formtest::retype;
using formtest::settle;

namespace {

class ExchangeForms : public FormTest {};

TEST_F(ExchangeForms, BackupCountsOnAcrossRunsAndOpensTheFolderOnYes) {
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(23, 59)));
  // Opened one minute before midnight and used two minutes later: the date box keeps the day of
  // opening, while the backup folder takes the day of the click.
  AUTO* f = formtest::show<AUTO>();
  EXPECT_EQ(f->Text1->text(), "05/03/2024");
  EXPECT_EQ(f->QTDE->text(), "");
  // Counts plain, visible files only, which is what a backup copies. The backup folders made later
  // are subfolders and do not change this number.
  const int files = QDir(folder.path()).entryList(QDir::Files).size();

  // Started after midnight: the folder bears the new day.
  Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(0, 1)));
  // Used up in the order the boxes appear: Ok for the result, Yes for opening the folder, which
  // the seam records as a path.
  testSeam().answers = {Answer::Ok, Answer::Yes};
  click(f->Command1);
  const QString day = QDir(folder.path()).filePath("Backup 06.03.2024");
  EXPECT_EQ(f->QTDE->text(), QString::number(files));
  EXPECT_EQ(f->Label4->text(), day);
  ASSERT_EQ(testSeam().messages.size(), 2u);
  EXPECT_TRUE(testSeam().messages[0].text.startsWith(QString::fromUtf8("Operação realizada com sucesso.\r\nBackup realizado")));
  EXPECT_EQ(testSeam().messages[1].text, "Deseja abrir a pasta de backup de hoje?");
  EXPECT_EQ(testSeam().paths, QStringList({day}));
  EXPECT_EQ(f->Text1->text(), "05/03/2024");

  testSeam().clear();
  testSeam().answers = {Answer::Ok, Answer::No};
  click(f->Command1);
  // The box adds up the runs of one window: with 30 files it would show 30 and then 60. The folder
  // of the day still holds 30, as the second backup replaces the first.
  EXPECT_EQ(f->QTDE->text(), QString::number(2 * files));
  EXPECT_TRUE(testSeam().paths.isEmpty());
  EXPECT_EQ(QDir(day).entryList(QDir::Files).size(), files);
  EXPECT_TRUE(f->isVisible());
}

TEST_F(ExchangeForms, RepairAsksWithTheCountSkipsNatuAndListsWhatItRepaired) {
  // Written before the window is shown, because the file list is read once, at load.
  folder.write("NATU.MDB", "");
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  REPARA* f = formtest::show<REPARA>();
  const int n = f->File1->count();
  // With more than two files the question takes its plural form, and names remain to be repaired
  // once NATU.MDB is left out.
  ASSERT_GT(n, 2);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(f->File1->item(i)->text().endsWith(".mdb", Qt::CaseInsensitive));

  // No answer is scripted here, so the run must end at the question with nothing repaired.
  click(f->Command3);  // answered No
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({QStringLiteral("Deseja reparar os %1 Bancos de Dados existentes?").arg(n)}));
  EXPECT_EQ(f->List1->count(), 0);

  testSeam().clear();
  testSeam().answers = {Answer::Yes};
  click(f->Command3);
  // NATU.MDB is skipped; it is no data file either, so nothing failed.
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("Operação realizada com sucesso."));
  EXPECT_EQ(f->List1->count(), n - 1);
  EXPECT_TRUE(f->List1->findItems("NATU.MDB", Qt::MatchExactly).isEmpty());
  // 5 March plus ten days.
  EXPECT_EQ(f->A2->text(), "15/03/2024");

  // A double click with nothing selected, then on a file.
  testSeam().clear();
  // Drops both the current item and the selection, the two things reparaSelecionado looks at.
  f->File1->setCurrentRow(-1);
  f->File1->clearSelection();
  f->reparaSelecionado();
  EXPECT_EQ(testSeam().lastMessage(), "Selecione o Banco de dados a ser reparado.");
  EXPECT_EQ(f->List1->count(), n - 1);
  f->File1->setCurrentRow(f->File1->row(f->File1->findItems("CADA.Mdb", Qt::MatchExactly).value(0)));
  f->reparaSelecionado();
  EXPECT_EQ(testSeam().lastMessage(), "Banco de Dados reparado com sucesso.");
  // The run before listed n - 1 names and a single repair does not clear the list, so CADA.Mdb now
  // stands in it twice: n - 1 + 1 = n.
  EXPECT_EQ(f->List1->count(), n);  // added to the names of the run before
}

// Another operator's backup, stopped after its first file until told to go on.
CN_OPERATOR_ACTION(backupStoppingAfterOneFile) {
  // The progress callback runs inside the backup, so blocking in it keeps the backup under way,
  // its lock held, for as long as the test needs. The flag lets every later file pass without
  // waiting for another word.
  bool first = true;
  const Maintenance::BackupResult r = Maintenance::backup(QDate(2024, 3, 5), [&](int) {
    if (!first) return;
    first = false;
    Operator::say(QStringLiteral("copiando"));
    Operator::hear();
  });
  Operator::say(r.ok() ? QStringLiteral("feito") : QStringLiteral("falhou"));
  return 0;
}

TEST_F(ExchangeForms, ABackupWhileAnotherOperatorsRunsIsToldSoAndCountsNothing) {
  AUTO* f = formtest::show<AUTO>();
  OtherOperator other("backupStoppingAfterOneFile");
  // Without this wait the click could come before the other backup has its lock, and this window
  // would then make the backup itself.
  other.waitFor("copiando");
  // One answer is enough: a refused backup shows its reason and does not go on to ask about
  // opening the folder.
  testSeam().answers = {Answer::Ok};
  click(f->Command1);
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList({QString::fromUtf8("Operação não realizada: outro usuário está fazendo um backup agora. "
                                           "Tente de novo quando ele terminar; nada foi alterado.")}));
  EXPECT_EQ(f->QTDE->text(), "");
  EXPECT_EQ(f->Label4->text(), "");
  // The operator must be able to try again from the same window.
  EXPECT_TRUE(f->Command1->isEnabled());
  // Sent only after the checks above, since it releases the other backup. Its "feito" then shows
  // that the refused attempt did not disturb it.
  other.tell("segue");
  EXPECT_EQ(other.waitFor(""), "feito");
  EXPECT_EQ(other.finish(), 0);
}

// Another operator's backup of 5 March 2024 through the backup window: each
// message it showed, its lines joined by " / ".
CN_OPERATOR_ACTION(backupThroughTheWindow) {
  // The folder's name comes from this date, so it has to match the "Backup 05.03.2024" that the
  // test lays out beforehand.
  Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  AUTO* f = Forms::get<AUTO>();
  f->realiza();
  // Line breaks are replaced so that each message arrives as one line, and the test can count
  // messages by counting lines.
  for (QString m : testSeam().messageTexts()) Operator::say(m.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")));
  return 0;
}

// The day's backup as an older program left it, for its own user alone
// (0700): another operator's backup stands in its place, and they are told
// where that one was left, which they cannot remove; their next backup of
// the day says why it cannot replace the day's.
TEST_F(ExchangeForms, AnEarlierBackupOfTheDayThatCannotBeRemovedIsReported) {
  // Giving files to another user and starting an operator as one both need root.
  if (!SystemUser::canStartOthers()) GTEST_SKIP() << SystemUser::kNeedsRoot;
  folder.shareWith(kUserA.gid);
  const QString day = QDir(folder.path()).filePath("Backup 05.03.2024");
  ASSERT_TRUE(QDir().mkpath(day));
  // The file inside is what makes the removal fail: an empty folder could be removed with rights
  // on its parent alone.
  QFile kept(QDir(day).filePath("site.txt"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  for (const QString& p : {kept.fileName(), day})
    ASSERT_EQ(::chown(QFile::encodeName(p).constData(), kUserA.uid, kUserA.gid), 0);
  // With 0700 the other user cannot delete what is inside. Renaming the folder within its parent
  // needs rights on the parent only, so it can still be set aside.
  ASSERT_EQ(::chmod(QFile::encodeName(day).constData(), 0700), 0);
  const QString setAside = QDir(folder.path()).filePath(".Backup 05.03.2024.anterior");
  // Each call starts a new operator as user B and returns the messages it showed, one per line.
  auto backupOfB = [] {
    OtherOperator b("backupThroughTheWindow", {}, kUserB);
    EXPECT_EQ(b.finish(), 0);
    return b.said();
  };
  // The first run can still move the old backup aside, so it succeeds with three messages: the
  // result, where the old backup was left, and the question about opening the folder.
  const QStringList first = backupOfB();
  ASSERT_EQ(first.size(), 3) << qPrintable(first.join('\n'));
  EXPECT_TRUE(first[0].startsWith(QString::fromUtf8("Operação realizada com sucesso.")));
  EXPECT_EQ(first[1], QString::fromUtf8("O backup anterior de hoje ficou na pasta oculta \"%1\", que este usuário "
                                        "não pôde apagar; apague-a, ou peça a quem fez aquele backup que a apague. "
                                        "Até lá, os próximos backups de hoje não poderão substituir este.")
                          .arg(setAside));
  EXPECT_EQ(first[2], "Deseja abrir a pasta de backup de hoje?");
  EXPECT_TRUE(QFileInfo::exists(setAside));

  // The hidden name is now taken by a folder B cannot delete, so the day's backup cannot be set
  // aside. The run fails with a single message, and the question about the folder is not asked.
  EXPECT_EQ(backupOfB(),
            QStringList({QString::fromUtf8(
                "Operação não realizada. O backup de hoje não foi feito, e o anterior ficou como estava. / Não foi "
                "possível copiar: / Backup 05.03.2024: o backup anterior de hoje não pôde ser substituído: a pasta "
                ".Backup 05.03.2024.anterior, em que outro backup o pôs de lado, não pôde ser apagada por este "
                "usuário; apague-a, ou peça a quem fez aquele backup que a apague.")}));
}

// Another operator's repair, stopped once its copy is compacted until told to go on.
CN_OPERATOR_ACTION(repairStoppingWhenCompacted) {
  const QString why = Maintenance::repair(QStringLiteral("CADA.Mdb"), [](Maintenance::RepairStep s) {
    // The callback hears every step; only the first one blocks. At that point the repair lock is
    // held and the file is closed to writers.
    if (s != Maintenance::RepairStep::Compacted) return;
    Operator::say(QStringLiteral("compactado"));
    Operator::hear();
  });
  Operator::say(why.isEmpty() ? QStringLiteral("reparado") : QStringLiteral("não reparado"));
  return 0;
}

// Another operator's repair of every file through the maintenance window,
// answering Yes: each message it showed.
CN_OPERATOR_ACTION(repairAllThroughTheWindow) {
  REPARA* f = Forms::get<REPARA>();
  testSeam().answers = {Answer::Yes};
  f->reparaTodos();
  // The question about the number of files is said first and the outcome second, which is the
  // order the test reads them in.
  for (const QString& m : testSeam().messageTexts()) Operator::say(m);
  return 0;
}

// A repair lock an older program made for its own user alone (0644) stops
// another user's repair of every file at the first, with one message.
TEST_F(ExchangeForms, ARepairOfEveryFileStopsAtOnceAtALockFileThisUserMayNotWrite) {
  if (!SystemUser::canStartOthers()) GTEST_SKIP() << SystemUser::kNeedsRoot;
  folder.shareWith(kUserA.gid);
  folder.write(".reparo.trava", "");
  const QByteArray lock = QFile::encodeName(QDir(folder.path()).filePath(".reparo.trava"));
  ASSERT_EQ(::chown(lock.constData(), kUserA.uid, kUserA.gid), 0);
  // The owner may write and everyone else may only read, so user B can open the lock file for
  // reading but not for writing.
  ASSERT_EQ(::chmod(lock.constData(), 0644), 0);
  OtherOperator b("repairAllThroughTheWindow", {}, kUserB);
  EXPECT_EQ(b.finish(), 0);
  ASSERT_EQ(b.said().size(), 2) << qPrintable(b.said().join('\n'));
  // The whole text is compared, so it also shows that the message names no repaired and no skipped
  // files: the run ended at the first one.
  EXPECT_EQ(b.said()[1], QString::fromUtf8("O reparo parou: este usuário não pode gravar no arquivo .reparo.trava da "
                                           "pasta do programa, que faz cada reparo esperar pelo outro; peça a quem "
                                           "cuida da pasta que dê ao grupo dela permissão de gravar nesse arquivo. "
                                           "Nada foi alterado."));
}

// The run over every file stops at the first one, instead of waiting for
// the other operator once for each file.
TEST_F(ExchangeForms, ARepairOfEveryFileStopsAtOnceWhileAnotherOperatorRepairs) {
  REPARA* f = formtest::show<REPARA>();
  OtherOperator other("repairStoppingWhenCompacted");
  // From here the other repair holds its lock, so the click below is sure to meet it.
  other.waitFor("compactado");
  testSeam().answers = {Answer::Yes, Answer::Ok};
  QElapsedTimer waited;
  waited.start();
  click(f->Command3);
  // Ten busy waits leave ample room for a single wait on a slow machine. A run that waited that
  // long for each of more than ten files would go past the limit.
  EXPECT_LT(waited.elapsed(), 10 * ProgramFolder::kTestBusyWait);
  EXPECT_EQ(testSeam().lastMessage(),
            QString::fromUtf8("O reparo parou: outro usuário está reparando os bancos de dados agora; tente de "
                              "novo quando ele terminar."));
  EXPECT_EQ(f->List1->count(), 0);
  other.tell("segue");
  // The other repair, released by the word above, still ends well after this window was turned
  // away.
  EXPECT_EQ(other.waitFor(""), "reparado");
  EXPECT_EQ(other.finish(), 0);
}

TEST_F(ExchangeForms, TheAddressesAreKeptAndTheSendsMailWhatTheBoxesHold) {
  ATU* f = formtest::show<ATU>();
  EXPECT_EQ(f->E1->text(), "");

  // The branch send needs the head office's address.
  click(f->Command1);
  EXPECT_EQ(testSeam().messageTexts(), QStringList({"Primeiro digite o e-mail da matriz."}));
  EXPECT_TRUE(f->E1->hasFocus());
  EXPECT_TRUE(testSeam().mails.empty());

  // Boxes between these are left empty on purpose, to see that each address is stored under its
  // own column and that an empty box gets no mail.
  retype(f->E1, "matriz@trans.com");
  retype(f->E2, "filial1@trans.com");
  retype(f->E4, "filial3@trans.com");
  retype(f->E9, "filial8@trans.com");
  testSeam().clear();
  f->menu->actions()[0]->menu()->actions()[0]->trigger();
  settle();
  EXPECT_EQ(testSeam().messageTexts(), QStringList({QString::fromUtf8("Operação realizada.")}));
  Database il = folder.open("IL.Mdb");
  EXPECT_EQ(il.scalar("SELECT count(*) FROM IL").toInt(), 1);
  // quote() tells an empty text from NULL, so the empty third box must be stored as ''. As joining
  // with NULL gives NULL, the other columns read here must hold a value too.
  EXPECT_EQ(il.scalar("SELECT A1 || '|' || A2 || '|' || quote(A3) || '|' || A9 FROM IL").toString(),
            "matriz@trans.com|filial1@trans.com|''|filial8@trans.com");

  // The name set here must turn up in the subject of the mails, and the customer added next in the
  // rebuilt exchange file.
  folder.open("C15.Mdb").Execute("UPDATE C15 SET NOME = 'TRANSPORTES ANA'");
  folder.open("CADA.Mdb").Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'CLIENTE UM')");
  testSeam().clear();
  click(f->Command2);
  // One mail for E2 and one for E4. The address in E9 was saved above but gets none from this
  // send.
  ASSERT_EQ(testSeam().mails.size(), 2u);
  EXPECT_EQ(testSeam().mails[0].to, QStringList({"filial1@trans.com"}));
  EXPECT_EQ(testSeam().mails[1].to, QStringList({"filial3@trans.com"}));
  for (const MailMessage& m : testSeam().mails) {
    EXPECT_EQ(m.subject, QString::fromUtf8("Atualização Matriz - TRANSPORTES ANA"));
    EXPECT_EQ(m.body, " ");
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_EQ(QFileInfo(m.attachments[0]).fileName(), "cadanet.MDB");
    EXPECT_EQ(QFileInfo(m.attachments[1]).fileName(), "conhenet.MDB");
    EXPECT_EQ(QFileInfo(m.attachments[0]).absolutePath(), QFileInfo(m.attachments[1]).absolutePath());
  }
  // Both mails of one send attach its one copy.
  EXPECT_EQ(testSeam().mails[0].attachments, testSeam().mails[1].attachments);
  EXPECT_EQ(testSeam().lastMessage(), "E-mail enviado para: filial1@trans.com, filial3@trans.com");
  // The send also rebuilt the exchange file in the program folder, not just the attached copy.
  EXPECT_EQ(folder.open("cadanet.MDB").scalar("SELECT A1 FROM cada").toString(), "CLIENTE UM");

  testSeam().clear();
  // The same button that was refused at the start now sends, as E1 is filled: one mail with three
  // files, where each branch mail had two.
  click(f->Command1);
  ASSERT_EQ(testSeam().mails.size(), 1u);
  EXPECT_EQ(testSeam().mails[0].to, QStringList({"matriz@trans.com"}));
  EXPECT_EQ(testSeam().mails[0].subject, QString::fromUtf8("Atualização filial/matriz - TRANSPORTES ANA"));
  EXPECT_EQ(testSeam().mails[0].attachments.size(), 3);
}

TEST_F(ExchangeForms, AMergeShowsItsCountApartFromTheAddressesAndABuildThatFailsSendsNothing) {
  // Received: this folder's own customers file with one customer more.
  folder.open("cadanet.MDB").Execute("INSERT INTO cada (CODIGO, A1) VALUES ('0005', 'RECEBIDO')");
  QTemporaryDir received;
  const QString picked = QDir(received.path()).filePath("cadanet.MDB");
  // Copied after the insert, so the picked file carries the new customer.
  QFile::copy(folder.file("cadanet.MDB"), picked);
  // One exchange file and one register. The second is refused by name in the message while the
  // first is still merged, hence "em parte" and a count of 1.
  testSeam().pickedFiles = {QStringList{picked, folder.file("CADA.Mdb")}};
  ATU* f = formtest::show<ATU>();
  retype(f->E9, "filial8@trans.com");
  click(f->Command3);
  EXPECT_EQ(testSeam().fileDialogs, QStringList{QString::fromUtf8("Arquivos de atualização recebidos")});
  EXPECT_EQ(f->QTDE->text(), "1");
  EXPECT_EQ(f->E9->text(), "filial8@trans.com");
  EXPECT_TRUE(testSeam().lastMessage().startsWith(QString::fromUtf8("Atualização realizada em parte.\r\nClientes incluídos: 1")))
      << testSeam().lastMessage().toStdString();
  EXPECT_TRUE(testSeam().lastMessage().contains("CADA.Mdb: "));
  // The received code 0005 is not kept: the customer comes into this register as 0001.
  EXPECT_EQ(folder.open("CADA.Mdb").scalar("SELECT CODIGO || A1 FROM CADA").toString(), "0001RECEBIDO");

  // An exchange file that cannot be built stops the send before any mail.
  folder.remove("conhenet.MDB");
  // Gives the send a recipient, so that the lack of mails below comes from the failed build and
  // not from empty boxes.
  retype(f->E2, "filial1@trans.com");
  testSeam().clear();
  click(f->Command2);
  EXPECT_TRUE(testSeam().mails.empty());
  EXPECT_EQ(testSeam().lastMessage(), QString::fromUtf8("Operação não realizada. O arquivo conhenet.MDB não pôde ser "
                                                        "preparado; nenhum e-mail foi enviado."));
  // Nothing of that send is left behind.
  EXPECT_TRUE(QDir(ExchangeData::sendsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// Another operator at the branch: saves 50 bills more, sends to the head
// office from its own exchange window and says what its mail attached.
CN_OPERATOR_ACTION(sendFromBranch) {
  Database bills = Database::OpenDatabase("conhe.mdb");
  {
    // One transaction, so the 50 bills are saved together or not at all.
    Transaction t(bills);
    // Goes on from the test's own 1 to 300, so the numbers do not clash and the register then
    // holds 350 bills.
    for (int i = 301; i <= 350; ++i)
      bills.Execute("INSERT INTO conhe (C3, c1, C6) VALUES (?, 'EMITIDA', 'OUTRO')", {Keys::format(i, 6)});
    t.commit();
  }
  ATU* f = Forms::get<ATU>();
  f->show();
  f->E1->setText("matriz@trans.com");
  f->enviaMatriz();
  for (const MailMessage& m : testSeam().mails)
    for (const QString& a : m.attachments) Operator::say("attached " + a);
  // Said last, so a test that has waited for it already has every attachment's path.
  Operator::say("done");
  return 0;
}

// The mail client reads a send's attachments after the send, while another
// operator's send may rebuild the exchange files: each mail holds whole
// files, those of its own rebuild, under the names the receiver knows.
TEST_F(ExchangeForms, TwoSendsAtOnceEachMailWholeFilesOfTheirOwnRebuild) {
  {
    Database bills = folder.open("conhe.mdb");
    Transaction t(bills);
    for (int i = 1; i <= 300; ++i)
      bills.Execute("INSERT INTO conhe (C3, c1, C6) VALUES (?, 'EMITIDA', 'PROPRIO')", {Keys::format(i, 6)});
    t.commit();
  }
  folder.open("CADA.Mdb").Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'CLIENTE UM')");
  ATU* f = formtest::show<ATU>();
  retype(f->E1, "matriz@trans.com");
  click(f->Command1);
  ASSERT_EQ(testSeam().mails.size(), 1u);
  // These paths are opened only after the other operator has rebuilt the exchange files, when a
  // file shared by both sends would already hold the other's bills.
  const QStringList ours = testSeam().mails[0].attachments;

  OtherOperator other("sendFromBranch");
  other.waitFor("done");
  EXPECT_EQ(other.finish(), 0);
  QStringList theirs;
  for (const QString& line : other.said())
    if (line.startsWith("attached ")) theirs << line.mid(9);

  // In the order the mail attaches the files, as the loop below pairs them by index.
  const ExchangeData::Kind kinds[] = {ExchangeData::Kind::Customers, ExchangeData::Kind::Bills,
                                      ExchangeData::Kind::Receivables};
  // Ours was sent with 300 bills saved, theirs with 50 more. A file from the wrong rebuild would
  // show the other number.
  for (const auto& [attached, bills] : {std::pair{ours, 300}, std::pair{theirs, 350}}) {
    ASSERT_EQ(attached.size(), 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(attached[i].toStdString());
      EXPECT_EQ(QFileInfo(attached[i]).fileName(), ExchangeData::fileName(kinds[i]));
      EXPECT_EQ(ExchangeData::checkFile(attached[i], kinds[i]), "");
      Database mailed = Database::openPath(attached[i]);
      EXPECT_EQ(mailed.scalar("PRAGMA integrity_check").toString(), "ok");
      const QString rows = QStringLiteral("SELECT count(*) FROM ") + ExchangeData::tableName(kinds[i]);
      // By index: the one customer, then the bills of that send, then no receivables, as the test
      // adds none.
      EXPECT_EQ(mailed.scalar(rows).toInt(), i == 0 ? 1 : i == 1 ? bills : 0);
    }
  }
  // Different paths, so neither send wrote over the files of the other.
  for (int i = 0; i < 3; ++i) EXPECT_NE(ours.value(i), theirs.value(i));
}

TEST_F(ExchangeForms, ACancelledPickOfTheReceivedFilesMergesNothingAndSaysNothing) {
  ATU* f = formtest::show<ATU>();
  f->QTDE->setText("7");  // the count of an earlier merge
  testSeam().clear();
  click(f->Command3);  // no files scripted: the dialog is cancelled
  // The dialog did open, so the silence and the kept 7 come from the cancelled pick and not from a
  // click that did nothing.
  EXPECT_EQ(testSeam().fileDialogs.size(), 1);
  EXPECT_TRUE(testSeam().messages.empty());
  EXPECT_EQ(f->QTDE->text(), "7");
}

TEST_F(ExchangeForms, TheBackupEntryOfTheMenuIsEnabled) {
  // The loop checks only entries that are in the table; ATU is looked up by itself after it.
  for (const ModuleEntry& e : moduleTable()) {
    if (QString::fromLatin1(e.form) == "AUTO") {
      EXPECT_TRUE(isAvailable(e)) << e.menuItem;
    }
    if (QString::fromLatin1(e.fallback) == "REPARA") {
      EXPECT_TRUE(Forms::has("REPARA"));
    }
  }
  EXPECT_TRUE(Forms::has("ATU"));
}

}  // namespace
