// The manifest register and the status of its bills: save, load, delete,
// the refusals, one transaction across both files, the searches and the feed.
#include "transport/ManifestData.h"
#include "shell/data/Feeds.h"
#include "shell/data/Money.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using ManifestData::Manifest;
using ManifestData::SaveMode;

class ManifestDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Database db = folder.open("conhe.mdb");
    const std::pair<const char*, const char*> bills[] = {
        {"000001", "EMITIDA"}, {"000002", "EMITIDA"}, {"000003", ""},         {"000004", "EMITIDA"},
        {"000005", "FECHADO"}, {"000006", "CANCELADO"}, {"000007", "EM CURSO"}, {"000008", "emitida"}};
    for (const auto& [n, s] : bills)
      db.Execute("INSERT INTO conhe (C3, c1, c2, C6) VALUES (?, ?, ?, ?)",
                 {QString(n), QString::fromUtf8(s), QDate(2025, 3, 1), QString("REMETENTE ") + n});
  }

  static Manifest manifest(const QString& number, const QStringList& bills, const QString& date = "15/03/2025") {
    Manifest m;
    for (const QString& c : ManifestData::headerColumns()) m.header.set(c, "");
    m.header.set("A1", number);
    m.header.set("A2", date);
    m.header.set("A3", QString::fromUtf8("SÃO PAULO"));
    m.header.set("A4", "CURITIBA");
    m.header.set("A6", "JOSÉ");
    m.header.set("X1", "TRANSPORTES CAMINHO");
    for (const QString& b : bills) m.items.push_back({b, "NF" + b, "R", "D", "PR", "LAPA", "100", "", ""});
    return m;
  }

  QString status(const QString& bill) {
    return folder.open("conhe.mdb").scalar("SELECT c1 FROM conhe WHERE C3 = ?", {bill}).toString();
  }
  QStringList statuses() {
    QStringList out;
    for (int i = 1; i <= 8; ++i) out << status(QString("00000%1").arg(i));
    return out;
  }
  // Every stored row as "number:bill", in stored order.
  QStringList rows() {
    QStringList out;
    Database db = folder.open("ROMA.MDB");
    RecordSet rs = db.OpenRecordset("SELECT A1, A8 FROM ROMA ORDER BY rowid");
    for (; !rs.isEOF(); rs.MoveNext()) out << rs["A1"].text() + ":" + rs["A8"].text();
    return out;
  }

  ProgramFolder folder;
};

// Each column a manifest line shows lands in its own member: a column
// swapped in the bill register shows here, not as a wrong cell of a line.
TEST(ManifestBillLine, EveryMemberComesFromItsOwnColumn) {
  ProgramFolder folder;
  folder.open("conhe.mdb").Execute(
      "INSERT INTO conhe (C3, c1, C37, C6, C19, C21, C22, C35, C33, C44) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {"000009", "EMITIDA", "NF 77", "REMETENTE", "DESTINO", "JOINVILLE", "SC", "120", "3",
       Money::parseOrZero("1.500,00")});
  const auto b = ManifestData::bill("000009");
  ASSERT_TRUE(b.has_value());
  const std::pair<QString, QString> members[] = {
      {b->number, "000009"},        {b->status, "EMITIDA"},     {b->invoice, "NF 77"},
      {b->sender, "REMETENTE"},     {b->recipient, "DESTINO"},  {b->recipientCity, "JOINVILLE"},
      {b->recipientState, "SC"},    {b->weight, "120"},         {b->quantity, "3"},
      {b->freightValue, "1500"},  // as the layer reads a money column
  };
  for (const auto& [got, expected] : members) EXPECT_EQ(got, expected);
  EXPECT_FALSE(ManifestData::bill("000010").has_value());
}

TEST_F(ManifestDataTest, SaveLoadAndDeleteCarryTheBillsStatus) {
  EXPECT_EQ(ManifestData::nextNumber(), "00001");
  EXPECT_EQ(ManifestData::billsToOffer(), (QStringList{"000001", "000002", "000004"}));

  ManifestData::save(manifest("00001", {"000001", "000002", "000003"}), SaveMode::AddNew, "00001");
  EXPECT_EQ(rows(), (QStringList{"00001:000001", "00001:000002", "00001:000003"}));
  EXPECT_EQ(statuses().mid(0, 3), (QStringList{"EM CURSO", "EM CURSO", "EM CURSO"}));
  EXPECT_EQ(ManifestData::nextNumber(), "00002");
  EXPECT_EQ(ManifestData::billsToOffer(), (QStringList{"000004"}));

  const auto loaded = ManifestData::load("00001");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->header["A3"], QString::fromUtf8("SÃO PAULO"));
  EXPECT_EQ(loaded->header["X1"], "TRANSPORTES CAMINHO");
  ASSERT_EQ(loaded->items.size(), 3u);
  // An empty quantity and value are stored as "0".
  EXPECT_EQ(loaded->items[0], (QStringList{"000001", "NF000001", "R", "D", "PR", "LAPA", "100", "0", "0"}));
  EXPECT_FALSE(ManifestData::load("00009"));

  // Saved again without 000002: its row goes and the bill is offered again.
  ManifestData::save(manifest("00001", {"000001", "000003"}), SaveMode::Replace);
  EXPECT_EQ(rows(), (QStringList{"00001:000001", "00001:000003"}));
  EXPECT_EQ(statuses().mid(0, 3), (QStringList{"EM CURSO", "EMITIDA", "EM CURSO"}));

  // A bill closed while on its manifest stays closed when the manifest goes.
  folder.open("conhe.mdb").Execute("UPDATE conhe SET c1 = 'FECHADO' WHERE C3 = '000003'");
  ManifestData::save(manifest("00001", {"000001", "000003"}), SaveMode::Replace);
  EXPECT_EQ(status("000003"), "FECHADO");
  ManifestData::remove("00001");
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(statuses(), (QStringList{"EMITIDA", "EMITIDA", "FECHADO", "EMITIDA", "FECHADO", "CANCELADO",
                                     "EM CURSO", "emitida"}));
  EXPECT_EQ(ManifestData::nextNumber(), "00001");
}

TEST_F(ManifestDataTest, RefusedManifestsWriteNothing) {
  ManifestData::save(manifest("00001", {"000001"}), SaveMode::AddNew, "00001");
  const QStringList rowsBefore = rows();
  const QStringList statusBefore = statuses();
  struct C {
    const char* name;
    Manifest m;
    SaveMode mode;
    const char* message;
  };
  const C cases[] = {
      {"no items", manifest("00002", {}), SaveMode::AddNew, "Não há item lançado."},
      {"no number", manifest("", {"000002"}), SaveMode::AddNew, "O campo [NÚMERO], não pode ficar em branco."},
      {"closed", manifest("00002", {"000002", "000005"}), SaveMode::AddNew,
       "O conhecimento 000005 está FECHADO: não pode ser lançado no romaneio."},
      {"cancelled", manifest("00002", {"000006"}), SaveMode::AddNew,
       "O conhecimento 000006 está CANCELADO: não pode ser lançado no romaneio."},
      {"on another manifest", manifest("00002", {"000002", "000001"}), SaveMode::AddNew,
       "O conhecimento 000001 já está no romaneio 00001."},
      {"twice", manifest("00002", {"000002", "000002"}), SaveMode::AddNew,
       "O conhecimento 000002 foi lançado mais de uma vez no romaneio."},
      {"typed over a stored number", manifest("00001", {"000002"}), SaveMode::AddNew,
       "Já existe um romaneio com o número 00001."},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ManifestData::save(c.m, c.mode, "00002");
      ADD_FAILURE() << "saved";
    } catch (const ManifestData::Refusal& r) {
      EXPECT_EQ(r.text(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(statuses(), statusBefore);
  }
  // The same refusals as the window asks them one bill at a time; the
  // bills of the manifest itself are accepted again.
  EXPECT_EQ(ManifestData::refusal("000001", "00002"), "O conhecimento 000001 já está no romaneio 00001.");
  EXPECT_EQ(ManifestData::refusal("000001", "00001"), "");
  EXPECT_EQ(ManifestData::refusal("000007", "00002"), "");   // marked by hand, on no manifest
  EXPECT_EQ(ManifestData::refusal("999999", "00002"), "");   // no such bill: passed over at save
  EXPECT_EQ(ManifestData::refusal("000005", "00002"),
            QString::fromUtf8("O conhecimento 000005 está FECHADO: não pode ser lançado no romaneio."));
}

TEST_F(ManifestDataTest, ProposedNumberTakenMeanwhileMovesToTheNextFreeOne) {
  ManifestData::save(manifest("00001", {"000001"}), SaveMode::AddNew, "00001");
  const ManifestData::Saved s = ManifestData::save(manifest("00001", {"000002"}), SaveMode::AddNew, "00001");
  EXPECT_TRUE(s.renumbered);
  EXPECT_EQ(s.number, "00002");
  EXPECT_EQ(rows(), (QStringList{"00001:000001", "00002:000002"}));
}

TEST_F(ManifestDataTest, AFailureLeavesRowsAndStatusesAsTheyWere) {
  ManifestData::save(manifest("00001", {"000001", "000002"}), SaveMode::AddNew, "00001");
  const QStringList rowsBefore = rows();
  const QStringList statusBefore = statuses();
  // The bill file refuses the status of 000004, after the manifest's rows
  // were replaced and the first bills marked.
  folder.open("conhe.mdb").Execute(
      "CREATE TRIGGER refuse BEFORE UPDATE ON conhe WHEN NEW.C3 = '000004' BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  EXPECT_THROW(ManifestData::save(manifest("00001", {"000003", "000004"}), SaveMode::Replace), DbError);
  EXPECT_EQ(rows(), rowsBefore);
  EXPECT_EQ(statuses(), statusBefore);

  // A delete whose release fails keeps the manifest too.
  folder.open("conhe.mdb").Execute("DROP TRIGGER refuse");
  folder.open("conhe.mdb").Execute(
      "CREATE TRIGGER refuse BEFORE UPDATE ON conhe WHEN NEW.C3 = '000002' BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  EXPECT_THROW(ManifestData::remove("00001"), DbError);
  EXPECT_EQ(rows(), rowsBefore);
  EXPECT_EQ(statuses(), statusBefore);

  // Without the bill file nothing is written at all.
  folder.remove("conhe.mdb");
  EXPECT_THROW(ManifestData::save(manifest("00002", {"000003"}), SaveMode::AddNew, "00002"), DbError);
  EXPECT_EQ(rows(), rowsBefore);
}

TEST_F(ManifestDataTest, SearchesListEachManifestOnceNewestFirstOnTheDate) {
  auto with = [&](const QString& n, const QString& date, const QString& invoice, const QString& bill) {
    Manifest m = manifest(n, {bill}, date);
    m.items[0][1] = invoice;
    ManifestData::save(m, SaveMode::AddNew, n);
  };
  with("00001", "31/01/2025", "123", "000001");
  with("00002", "30/12/2026", "123/124", "000002");
  with("00003", "01/02/2025", "0123", "000004");
  with("00004", "99/99/2025", "123 ", "000003");
  Manifest two = manifest("00005", {"000007", "000008"}, "28/02/2025");
  two.items[0][1] = "123";
  two.items[1][1] = "123";
  ManifestData::save(two, SaveMode::AddNew, "00005");

  auto numbers = [](const std::vector<ManifestData::Listed>& l) {
    QStringList out;
    for (const auto& x : l) out << x.number;
    return out;
  };
  // The whole invoice text, as typed.
  EXPECT_EQ(numbers(ManifestData::byInvoice("123")), (QStringList{"00005", "00001"}));
  EXPECT_EQ(numbers(ManifestData::byInvoice("")), QStringList{});
  // Bounds included; a later year comes first; a date that is no date is passed over.
  EXPECT_EQ(numbers(ManifestData::ofPeriod(QDate(2025, 1, 31), QDate(2026, 12, 30))),
            (QStringList{"00002", "00005", "00003", "00001"}));
  EXPECT_EQ(numbers(ManifestData::ofPeriod(QDate(2025, 2, 1), QDate(2025, 2, 1))), QStringList{"00003"});
  EXPECT_TRUE(ManifestData::ofPeriod(QDate(2026, 1, 1), QDate(2025, 1, 1)).empty());
  const auto l = ManifestData::ofPeriod(QDate(2025, 1, 31), QDate(2025, 1, 31));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].date, "31/01/2025");
  EXPECT_EQ(l[0].origin, QString::fromUtf8("SÃO PAULO"));
  EXPECT_EQ(l[0].destination, "CURITIBA");
  EXPECT_EQ(l[0].driver, QString::fromUtf8("JOSÉ"));

  // The feed is replaced, the period on every row.
  ManifestData::fillListFeed({l[0], l[0]}, "01/01/2025", "31/01/2025");
  ManifestData::fillListFeed({l[0]}, "01/01/2025", "31/01/2025");
  Database feed = Feeds::read("TMP.MDB");
  EXPECT_EQ(feed.scalar("SELECT count(*) FROM TMP").toInt(), 1);
  EXPECT_EQ(feed.scalar("SELECT KK1 || '|' || KK2 || '|' || A2 || '|' || A3 FROM TMP").toString(),
            "01/01/2025|31/01/2025|00001|CURITIBA");
}

}  // namespace
