#include "SeedRows.h"
#include "customers/CustomerData.h"
#include "customers/ReportFeed.h"
#include "shell/data/Collation.h"
#include "shell/data/OptionLists.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/SavesMeanwhile.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

Row record(const QString& code, const QString& name) {
  Row r;
  r.set("CODIGO", code);
  for (const QString& col : CustomerData::formColumns()) r.set(col, QString());
  r.set("A1", name);
  r.set("A26", "VIP");
  return r;
}

TEST(CustomerKeys, NewCustomerTakesTheNextFreeCode) {
  struct Case {
    QStringList existing;
    QString expected;
  };
  const Case cases[] = {
      {{}, "0001"},
      {{"0001", "0002", "0010"}, "0011"},
      {{"9999"}, "10000"},
      {{"9999", "10000"}, "10001"},
      {{"0005", "ABC", ""}, "0006"},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    int n = 0;
    for (const QString& code : c.existing) Seed::customer(code, QString("CLIENTE %1").arg(++n));
    const QString code = CustomerData::save(record(QString(), "NOVO"));
    EXPECT_EQ(code, c.expected) << c.existing.join(',').toStdString();
    EXPECT_EQ(Seed::customers(), c.existing.size() + 1);
    // Nobody else's row was touched.
    EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT count(*) FROM CADA WHERE A1 = 'NOVO'").toInt(), 1);
  }
}

TEST(CustomerKeys, SavingTwiceKeepsOneRowAndAGoneRowComesBackUnderItsCode) {
  ProgramFolder folder;
  const QString code = CustomerData::save(record(QString(), "ANA"));
  auto r = record(code, "ANA MARIA");
  EXPECT_EQ(CustomerData::save(r), code);
  EXPECT_EQ(Seed::customers(), 1);
  EXPECT_EQ(Seed::cell("CADA.Mdb", "SELECT A1 FROM CADA").toString(), "ANA MARIA");
  ASSERT_TRUE(CustomerData::remove(code));
  EXPECT_FALSE(CustomerData::remove(code));
  EXPECT_EQ(CustomerData::save(r), code);
  EXPECT_EQ(Seed::customers(), 1);
}

TEST(CustomerSave, WritesTheFieldsBlanksTheUnusedColumnsAndKeepsTheMarks) {
  ProgramFolder folder;
  Seed::customer("0001", "ANA", {{"A7", "x"}, {"NOME", "y"}, {"A39", "S"}, {"A31", "keep"}, {"A23", "11222333/0001-81"}});
  auto r = record("0001", "ANA");
  r.set("A24", "52998224725");
  EXPECT_EQ(CustomerData::save(r), "0001");
  Database db = Database::OpenDatabase("CADA.Mdb");
  RecordSet rs = db.OpenRecordset("SELECT * FROM CADA");
  EXPECT_EQ(rs["A7"].text(), "");
  EXPECT_FALSE(rs["A7"].isNull());
  EXPECT_EQ(rs["NOME"].text(), "");
  EXPECT_EQ(rs["A39"].text(), "S");
  EXPECT_EQ(rs["A31"].text(), "keep");
  EXPECT_EQ(rs["A24"].text(), "52998224725");
  // The CNPJ box was blank: the CNPJ is gone from the register too.
  EXPECT_TRUE(rs["A23"].isNull());
  rs.Close();

  const QString code = CustomerData::save(record(QString(), "BETO"));
  rs = db.OpenRecordset("SELECT * FROM CADA WHERE CODIGO = ?", {code});
  EXPECT_TRUE(rs["A23"].isNull());
  EXPECT_TRUE(rs["A39"].isNull());
  EXPECT_EQ(rs["A24"].text(), "");
}

TEST(CustomerLookups, NamesAreFoundCaseBlindWithApostrophesAndAccents) {
  ProgramFolder folder;
  Seed::customer("0001", "JOÃO D'ÁVILA", {{"A4", "3333-4444"}});
  Seed::customer("0002", "Joao Davila");
  auto c = CustomerData::findFirst("A1", "joão d'ávila");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->text("CODIGO"), "0001");
  EXPECT_EQ(c->text("A4"), "3333-4444");
  EXPECT_FALSE(CustomerData::findFirst("A4", "33334444"));
  EXPECT_THROW(CustomerData::findFirst("A1 OR 1=1 --", "x"), DbError);
}

// A name, a CNPJ or a CPF that two customers share finds the same one in
// every look-up: the lowest code in key order ("9999" before "10000").
TEST(CustomerLookups, ARepeatedValueFindsTheLowestCodeInEveryLookup) {
  ProgramFolder folder;
  const QHash<QString, QString> same = {{"A23", "12.345.678/0001-95"}, {"A24", "12345678909"}};
  Seed::customer("10000", "TRANSPORTES SUL", same);
  Seed::customer("9999", "Transportes Sul", same);
  Seed::customer("10001", "TRANSPORTES SUL", same);
  EXPECT_EQ(CustomerData::byName("transportes sul")->code.toStdString(), "9999");
  EXPECT_EQ(CustomerData::byCnpj("12345678000195")->code.toStdString(), "9999");
  const std::pair<const char*, const char*> lookups[] = {
      {"A1", "TRANSPORTES SUL"}, {"A23", "12.345.678/0001-95"}, {"A24", "12345678909"}};
  for (const auto& [column, value] : lookups)
    EXPECT_EQ(CustomerData::findFirst(column, value)->text("CODIGO").toStdString(), "9999") << column;
}

// What another register names that this one lacks: compared as the name
// index compares (case-blind), a quote an ordinary character, in the order
// asked.
TEST(CustomerLookups, NamesTheRegisterLacksKeepTheirOrder) {
  ProgramFolder folder;
  Seed::customer("0001", "JOSÉ D'ÁVILA");
  Seed::customer("0002", "ANA");
  EXPECT_EQ(CustomerData::unregistered({"zeca", "ana", "josé d'ávila", "BIA", "JOSE D'AVILA"}),
            QStringList({"zeca", "BIA", "JOSE D'AVILA"}));
  EXPECT_TRUE(CustomerData::unregistered({}).isEmpty());
}

TEST(CustomerNavigation, FollowsTheCodesAndStopsAtBothEnds) {
  ProgramFolder folder;
  for (const char* code : {"0002", "10000", "0001", "9999"}) Seed::customer(code, QString("C") + code);
  EXPECT_EQ(CustomerData::first()->text("CODIGO"), "0001");
  EXPECT_EQ(CustomerData::last()->text("CODIGO"), "10000");
  EXPECT_EQ(CustomerData::next("0002")->text("CODIGO"), "9999");
  EXPECT_EQ(CustomerData::next("9999")->text("CODIGO"), "10000");
  EXPECT_FALSE(CustomerData::next("10000"));
  EXPECT_FALSE(CustomerData::previous("0001"));
  EXPECT_EQ(CustomerData::previous("10000")->text("CODIGO"), "9999");
  EXPECT_FALSE(CustomerData::next("0003"));
  EXPECT_FALSE(CustomerData::previous(""));
}

TEST(CustomerSearch, ListsExactMatchesInNameOrderAndNeverANull) {
  ProgramFolder folder;
  Seed::customer("0001", "CARLA", {{"A18", "Pedro"}, {"A12", "Recife"}});
  Seed::customer("0002", "ANA", {{"A18", "Pedro"}, {"A4", "1111"}});
  Seed::customer("0003", "BIA", {{"A18", "PEDRO"}});
  Seed::customer("0004", "DORA", {{"A18", "Pedro "}});
  Seed::customer("0005", "EVA", {{"A18", ""}});
  Seed::customer("0006", "FABIO", {{"A18", QString()}});
  auto found = CustomerData::search("A18", "Pedro");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "ANA");
  EXPECT_EQ(found[0].phone, "1111");
  EXPECT_EQ(found[1].name, "CARLA");
  EXPECT_EQ(found[1].city, "Recife");
  EXPECT_EQ(found[1].code, "0001");
  found = CustomerData::search("A18", "");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "EVA");
  EXPECT_EQ(CustomerData::search(QString(), QString()).size(), 6u);
  EXPECT_THROW(CustomerData::search("A1", "x"), DbError);
}

// Read in batches of any size, a list holds every customer once, in the
// order of the whole list read at once: Nulls first, names and nicknames
// case-blind, ties in the order the rows were added.
TEST(CustomerSearch, BatchesListEveryCustomerOnceInTheWholeListsOrder) {
  ProgramFolder folder;
  {
    Database db = Database::OpenDatabase("CADA.Mdb");
    const struct {
      const char* code;
      const char* name;  // nullptr: no value
      const char* nickname;
      const char* salesperson;
    } rows[] = {
        {"01", "BIA", "x", "V"},   {"02", "ana", nullptr, "V"}, {"03", nullptr, "z", "V"},
        {"04", "ANA", nullptr, "V"}, {"05", nullptr, nullptr, "V"}, {"06", "ANA", "b", "V"},
        {"07", "ana", "b", "V"},   {"08", "Ána", nullptr, "V"}, {"09", "BIA", "x", "V"},
        {"10", nullptr, nullptr, "V"}, {"11", "ANA", "", "V"},  {"12", "AAA", nullptr, "W"},
    };
    auto value = [](const char* t) { return t ? Param(QString::fromUtf8(t)) : Param(); };
    for (const auto& r : rows)
      db.Execute("INSERT INTO CADA (CODIGO, A1, A2, A18) VALUES (?, ?, ?, ?)",
                 {r.code, value(r.name), value(r.nickname), r.salesperson});
  }
  const struct {
    QString column, value;
    QStringList codes;
  } lists[] = {
      {"A18", "V", {"05", "10", "03", "02", "04", "11", "06", "07", "08", "01", "09"}},
      {QString(), QString(), {"05", "10", "03", "12", "02", "04", "11", "06", "07", "08", "01", "09"}},
  };
  for (const auto& list : lists) {
    QStringList whole;
    for (const auto& c : CustomerData::search(list.column, list.value)) whole << c.code;
    EXPECT_EQ(whole, list.codes) << qPrintable(list.column);
    for (int first : {0, 1, 2, 3, 11, 12}) {
      for (int more : {1, 2, 3, 5}) {
        auto l = CustomerData::Listing::search(list.column, list.value, first);
        EXPECT_EQ(l.total(), list.codes.size());
        QStringList read;
        for (int n = first; !l.atEnd() && read.size() <= list.codes.size(); n = more)
          for (const auto& c : l.fetch(n)) read << c.code;
        EXPECT_EQ(read, list.codes) << qPrintable(list.column) << " first " << first << " then " << more;
      }
    }
  }
}

// A list followed by names of its own (the trip window's customers, then
// the trips' customers the register lacks): the pages, read from the start
// or first past the list's end, are those of the whole; a beginning is
// completed from the list first.
TEST(CustomerNameSources, NamesThenOthersPageAsTheWholeList) {
  ProgramFolder folder;
  int code = 0;
  for (const char* n : {"BETA", "ALFA", "GAMA", "ÉPSILON", "DELTA"})
    Seed::customer(QString("%1").arg(++code, 4, 10, QChar('0')), QString::fromUtf8(n));
  const QStringList tail = {"ZULU", "alfa velho", "BRAVO"};
  const QStringList whole = CustomerData::nameLists().names + tail;
  for (int n : {1, 2, 3, 5, 100}) {
    AppendedList l(CustomerData::nameSource(), tail);
    QStringList paged;
    for (int from = 0; from < whole.size() + n; from += n) paged += l.page(from, n);
    EXPECT_EQ(paged, whole) << n;
    for (int from = 0; from < whole.size() + n; ++from)
      EXPECT_EQ(AppendedList(CustomerData::nameSource(), tail).page(from, n), whole.mid(from, n)) << n << " " << from;
  }
  AppendedList l(CustomerData::nameSource(), tail);
  EXPECT_EQ(l.all(), whole);
  EXPECT_FALSE(l.ownOrder());
  EXPECT_EQ(l.firstStartingWith("alf"), QString("ALFA"));
  EXPECT_EQ(l.firstStartingWith("br"), QString("BRAVO"));
  EXPECT_EQ(l.firstStartingWith("x"), std::nullopt);
  // With nothing of its own it is the list, read around a name too.
  AppendedList plain(CustomerData::nameSource(), {});
  EXPECT_TRUE(plain.ownOrder() && plain.readsAround());
  EXPECT_EQ(plain.pageFrom("DELTA", 0, 2), CustomerData::nameSource()->pageFrom("DELTA", 0, 2));
}

// The combos read the same lists a page at a time and complete a typed
// beginning by the name index: whatever the pages and the index give is what
// the whole list gives, with names that repeat, differ by case or accent
// only, or are missing, and another user's new name shows at once.
TEST(CustomerNameSources, PagesAndBeginningsAreThoseOfTheWholeList) {
  ProgramFolder folder;
  const char* const names[][2] = {
      {"JOSÉ", "ZÉ"}, {"jose", ""}, {"José Ávila", "JA"}, {"Éa", "E1"}, {"eb", "E2"}, {"e", "E3"},
      {"ANA", "NINA"}, {"ana", "ANINHA"}, {"BRUNO", "BRU"}, {"Ângela", "ANGEL"}, {"", "VAZIO"}, {"ZECA", ""},
  };
  int code = 0;
  for (const auto& n : names)
    Seed::customer(QString("%1").arg(++code, 4, 10, QChar('0')), QString::fromUtf8(n[0]), {{"A2", QString::fromUtf8(n[1])}});
  Seed::customer("0099", QString());  // no name at all
  Database::openPath(folder.file("CADA.Mdb")).Execute("UPDATE CADA SET A1 = NULL WHERE CODIGO = '0099'");

  const auto whole = CustomerData::nameLists();
  const auto nameSource = CustomerData::nameSource();
  const auto nicknameSource = CustomerData::nicknameSource();
  for (int n : {1, 2, 5, 100}) {
    QStringList paged, nicknames;
    for (int from = 0; from < whole.names.size() + n; from += n) {
      paged += nameSource->page(from, n);
      nicknames += nicknameSource->page(from, n);
    }
    EXPECT_EQ(paged, whole.names) << n;
    EXPECT_EQ(nicknames, whole.nicknames) << n;
  }
  EXPECT_EQ(nameSource->all(), whole.names);
  EXPECT_EQ(nicknameSource->all(), whole.nicknames);

  // Read up from any name, as an open list does from the rows it holds: the
  // pages before, joined, are the whole list's part before it. And from a
  // name on, what the forward pages give.
  ASSERT_TRUE(nameSource->readsAround());
  const auto equalAtStart = [](const QStringList& l) {
    int i = 0;
    while (i < l.size() && Collation::compare(l.at(i), l.first()) == 0) ++i;
    return i;
  };
  for (int n : {1, 2, 5, 100}) {
    for (int p = 0; p < whole.names.size(); ++p) {
      QStringList held = whole.names.mid(p);
      const int from = static_cast<int>(held.size());
      for (int reads = 0; reads <= whole.names.size(); ++reads) {
        const QStringList before = nameSource->pageBefore(held.first(), equalAtStart(held), n);
        ASSERT_LE(before.size(), n);
        held = before + held;
        if (before.size() < n) break;
      }
      EXPECT_EQ(held.mid(0, held.size() - from), whole.names.mid(0, p)) << n << " " << p;
      if (whole.names.at(p).isEmpty()) continue;
      int equal = 0;
      while (p - equal - 1 >= 0 && Collation::compare(whole.names.at(p - equal - 1), whole.names.at(p)) == 0) ++equal;
      EXPECT_EQ(nameSource->pageFrom(whole.names.at(p), equal, n), whole.names.mid(p, n)) << n << " " << p;
    }
  }

  const auto firstInList = [&](const QStringList& list, const QString& prefix) -> std::optional<QString> {
    for (const QString& e : list)
      if (e.startsWith(prefix, Qt::CaseInsensitive)) return e;
    return std::nullopt;
  };
  for (const char* p : {"j", "JOSÉ", "jose", "josé á", "é", "e", "E", "eb", "a", "Â", "ân", "ANA", "b", "z", "x", "ZECAS"}) {
    const QString prefix = QString::fromUtf8(p);
    EXPECT_EQ(nameSource->firstStartingWith(prefix), firstInList(whole.names, prefix)) << p;
    EXPECT_EQ(nicknameSource->firstStartingWith(prefix), firstInList(whole.nicknames, prefix)) << p;
  }
  EXPECT_TRUE(nameSource->firstStartingWith("x") == std::nullopt);

  const ChangeStamp before = nameSource->stamp();
  Database::openPath(folder.file("CADA.Mdb")).Execute("INSERT INTO CADA (CODIGO, A1) VALUES ('0100', 'XAVIER')");
  EXPECT_NE(nameSource->stamp(), before);
  EXPECT_EQ(nameSource->firstStartingWith("x"), std::optional<QString>("XAVIER"));
  EXPECT_TRUE(nameSource->page(0, 100).contains("XAVIER"));
}

// The name lists are kept between reads; whatever another user's program
// commits to the register shows in the next list all the same.
TEST(CustomerNameLists, ShowEveryOtherUsersChangeAndReadAnUnchangedRegisterOnce) {
  ProgramFolder folder;
  Seed::customer("0001", "BRUNO", {{"A2", "BRU"}});
  Seed::customer("0002", "ANA", {{"A2", "NINA"}});
  int reads = 0;
  Database::watchStatements([&](const Database&, const QString& sql, const Params&) {
    if (sql.startsWith("SELECT A1, A2 FROM CADA")) ++reads;
  });
  struct Case {
    const char* change;  // run by another user's connection; empty: none
    QStringList names, nicknames;
    int reads;
  };
  const Case cases[] = {
      {"", {"ANA", "BRUNO"}, {"NINA", "BRU"}, 1},
      {"", {"ANA", "BRUNO"}, {"NINA", "BRU"}, 0},
      // Same length and file size: only the commit tells.
      {"UPDATE CADA SET A1 = 'BRUNA' WHERE CODIGO = '0001'", {"ANA", "BRUNA"}, {"NINA", "BRU"}, 1},
      {"UPDATE CADA SET A2 = 'NANA' WHERE CODIGO = '0002'", {"ANA", "BRUNA"}, {"NANA", "BRU"}, 1},
      {"INSERT INTO CADA (CODIGO, A1, A2) VALUES ('0003', 'ALDO', '')", {"ALDO", "ANA", "BRUNA"}, {"", "NANA", "BRU"}, 1},
      {"DELETE FROM CADA WHERE CODIGO = '0002'", {"ALDO", "BRUNA"}, {"", "BRU"}, 1},
      {"", {"ALDO", "BRUNA"}, {"", "BRU"}, 0},
  };
  for (const Case& c : cases) {
    if (*c.change) Database::openPath(folder.file("CADA.Mdb")).Execute(c.change);
    reads = 0;
    const auto lists = CustomerData::nameLists();
    EXPECT_EQ(lists.names, c.names) << c.change;
    EXPECT_EQ(lists.nicknames, c.nicknames) << c.change;
    EXPECT_EQ(reads, c.reads) << c.change;
  }
  // Another program folder never gets this one's names.
  {
    ProgramFolder other;
    EXPECT_TRUE(CustomerData::nameLists().names.isEmpty());
  }
  Database::watchStatements({});
}

TEST(OptionListFiles, AddOnceCaseBlindAndRemoveOneRow) {
  ProgramFolder folder;
  EXPECT_TRUE(OptionLists::add("C2.Mdb", "Norte"));
  EXPECT_FALSE(OptionLists::add("C2.Mdb", "NORTE"));
  EXPECT_TRUE(OptionLists::add("C2.Mdb", "D'Oeste"));
  EXPECT_TRUE(OptionLists::add("C2.Mdb", "Centro"));
  Seed::option("C2.Mdb", "centro");
  const QStringList all = OptionLists::options("C2.Mdb");
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all.mid(2), QStringList({"D'Oeste", "Norte"}));
  EXPECT_TRUE(OptionLists::remove("C2.Mdb", "CENTRO"));
  EXPECT_EQ(OptionLists::options("C2.Mdb").size(), 3);
  EXPECT_TRUE(OptionLists::remove("C2.Mdb", "d'oeste"));
  EXPECT_FALSE(OptionLists::remove("C2.Mdb", "Sul"));
  EXPECT_EQ(OptionLists::options("C2.Mdb").size(), 2);
  EXPECT_THROW(OptionLists::options("C9.Mdb"), DbError);
}

TEST(OptionListFiles, TheClassificationsComeWithCliente) {
  // A save needs a classification and the loading order lists the
  // customers classified CLIENTE: a new install offers it from the start.
  ProgramFolder folder;
  EXPECT_EQ(OptionLists::options("C3.Mdb"), QStringList({"CLIENTE"}));
  EXPECT_EQ(OptionLists::options("C1.Mdb"), QStringList());
  EXPECT_EQ(OptionLists::options("C2.Mdb"), QStringList());
}

}  // namespace

// Each column the other subsystems read lands in its own member: a column
// swapped or renamed in the register shows here, not as an empty field of
// some document.
TEST(CustomerRecord, EveryMemberComesFromItsOwnColumn) {
  ProgramFolder folder;
  Database db = folder.open("CADA.Mdb");
  db.Execute(
      "INSERT INTO CADA (CODIGO, A1, A4, A9, A10, A11, A12, A13, A14, A16, A17, A23, A24, A25, A36) "
      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {"0007", "TRANSPORTES SUL", "41 3333-3333", "RUA A", "10", "CENTRO", "CURITIBA", "PR", "80000-000", "5",
       "100,00", "12345678/0001-95", "52998224725", "ISENTO", "ENTREGAR CEDO"});
  db.Close();
  const auto c = CustomerData::byName("transportes sul");
  ASSERT_TRUE(c.has_value());
  const std::pair<QString, QString> members[] = {
      {c->code, "0007"},       {c->name, "TRANSPORTES SUL"},   {c->phone, "41 3333-3333"},
      {c->street, "RUA A"},    {c->number, "10"},              {c->district, "CENTRO"},
      {c->city, "CURITIBA"},   {c->state, "PR"},               {c->cep, "80000-000"},
      {c->commission, "5"},    {c->minimum, "100,00"},         {c->cnpj, "12345678/0001-95"},
      {c->cpf, "52998224725"}, {c->stateRegistration, "ISENTO"}, {c->notes, "ENTREGAR CEDO"},
  };
  for (const auto& [got, expected] : members) EXPECT_EQ(got, expected);
  EXPECT_EQ(c->streetWithNumber(), "RUA A 10");
  // A column left without value reads as an empty text.
  CustomerData::Customer blank = CustomerData::customerOf(Row());
  EXPECT_TRUE(blank.cnpj.isEmpty());
  EXPECT_EQ(blank.streetWithNumber(), " ");
}

// The customer reports copy the register while other operators go on
// saving customers: no save waits on the copy longer than its one read.
TEST(CustomerReports, AReportHoldsNoSaveIntoTheRegisterOff) {
  ProgramFolder folder;
  for (int i = 1; i <= 3; ++i) Seed::customer(QString("000%1").arg(i), QString("CLIENTE %1").arg(i), {{"A26", "VIP"}});
  for (ReportFeed::Option option : {ReportFeed::Option::General, ReportFeed::Option::Labels}) {
    const QStringList saves = savesDuring("CADA.Mdb", "INSERT INTO CADA (A1) VALUES ('OUTRO')", [&] {
      EXPECT_GE(ReportFeed::fill(option, {"", "", "", "VIP"}), 3);
    });
    EXPECT_FALSE(saves.isEmpty());
    EXPECT_EQ(saves.filter("failed"), QStringList()) << int(option);
  }
}
