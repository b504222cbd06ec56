/*
 * Checks the trade bills and the receipts against real database files: each case makes a
 * ProgramFolder, calls the functions under test, and then looks at the tables with plain SQL or
 * loads the record back. The helpers bill() and receipt() build rows that are accepted as they
 * stand, so a test changes just the field it is about. The bill tests look at DP.Mdb and at
 * recebe.Mdb, because a bill and its receivable must be saved together or not at all, and go
 * separate ways afterwards.
 */
#include "billing/ReceiptData.h"
#include "billing/TradeBillData.h"
#include "customers/CustomerData.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// A bill that refusal() accepts. All columns start as empty text, so a column a test does not name
// is blank rather than absent. The drawee has accents and an apostrophe, which would end a quoted
// SQL text, so each save also shows that such names arrive whole.
Row bill(const QString& number, const QString& value = QStringLiteral("1234,5"),
         const QString& due = QStringLiteral("15/02/2024")) {
  Row r;
  for (const QString& c : TradeBills::columns()) r.set(c, QString(QLatin1String("")));
  r.set("CODIGO", number);
  r.set("A3", number);
  r.set("A4", value);
  r.set("A5", due);
  r.set("A9", QString::fromUtf8("JOSÉ D'ÁVILA TRANSPORTES"));
  r.set("A16", "(Hum mil')");
  r.set("R15", "CAMINOVA LTDA");
  return r;
}

// A receipt that is accepted as it stands: number, payer, date, value and receiver are filled, the
// remaining columns are empty text.
Row receipt(const QString& number, const QString& date, const QString& value = QStringLiteral("10,00")) {
  Row r;
  for (const QString& c : Receipts::columns()) r.set(c, QString(QLatin1String("")));
  r.set("CODIGO", number);
  r.set("R2", "ALFA LTDA");
  r.set("R4", date);
  r.set("R9", value);
  r.set("R13", "MARIA");
  return r;
}

// The first value of a query on the receivables ledger, as text; counts are therefore compared
// with "0" or "1" and not with numbers.
QString ledger(const ProgramFolder& f, const QString& sql) {
  return f.open("recebe.Mdb").scalar(sql).toString();
}

TEST(TradeBillNumbers, NextNumberOnTheNumericHighest) {
  struct Case { std::vector<const char*> stored; const char* next; };
  // The highest is taken by number: of "0099" and "12" it is 99, giving "0100", while comparing as
  // text would pick "12". "ABC" is passed over. Four digits are a minimum width, so "9999" goes on
  // to "10000".
  const Case cases[] = {{{}, "0001"}, {{"0041"}, "0042"}, {{"9999"}, "10000"},
                        {{"0099", "12"}, "0100"}, {{"ABC", "0007"}, "0008"}};
  for (const Case& c : cases) {
    // A new folder for each case, so that the numbers of the case before do not count.
    ProgramFolder f;
    for (const char* n : c.stored) f.open("DP.Mdb").Execute("INSERT INTO DP (CODIGO) VALUES (?)", {n});
    EXPECT_EQ(TradeBills::nextNumber(), c.next);
  }
}

TEST(TradeBillSave, OpensOneOpenReceivableInTheReceivablesLedger) {
  ProgramFolder f;
  // A settled account with the code 000041 is already there: the new code must follow it, so
  // closed accounts count towards the highest too.
  f.open("recebe.Mdb").Execute("INSERT INTO CADA (CODIGO, D1, BX) VALUES ('000041', 'Receber', 'F')");
  const QString code = TradeBills::add(bill("0001"), QDate(2024, 1, 10));
  EXPECT_EQ(code, "000042");
  Database rc = f.open("recebe.Mdb");
  RecordSet rs = rc.OpenRecordset("SELECT * FROM CADA WHERE CODIGO = ?", {code});
  ASSERT_FALSE(rs.isEOF());
  EXPECT_EQ(rs["D1"].text(), "Receber");
  // The emission is the day handed to add(), not the computer's date, which keeps the test
  // repeatable.
  EXPECT_EQ(rs["D2"].text(), "10/01/2024");
  EXPECT_EQ(rs["D3"].text(), "15/02/2024");
  EXPECT_EQ(rs["D4"].toInt(), 1);
  // The bill's typed "1234,5" becomes an amount in the ledger, while the bill itself keeps the
  // text as typed, as checked further down.
  EXPECT_EQ(rs["D5"].money().format(), "1.234,50");
  EXPECT_EQ(rs["D6"].text(), "Duplicata");
  EXPECT_EQ(rs["D9"].text(), QString::fromUtf8("JOSÉ D'ÁVILA TRANSPORTES"));
  EXPECT_EQ(rs["BX"].text(), "A");
  for (const char* blank : {"D7", "D8", "D10"}) EXPECT_EQ(rs[blank].text(), "") << blank;
  // The payment columns must be null, not blank: the account is open and nothing has been paid.
  for (const char* unset : {"PG", "VP", "DVP"}) EXPECT_TRUE(rs[unset].isNull()) << unset;
  // Nothing in the payables ledger, where no receivables search looks.
  EXPECT_EQ(f.open("Contas.Mdb").scalar("SELECT count(*) FROM CADA").toInt(), 0);
  // The bill keeps its receivable's code and its due date as a date.
  const auto stored = TradeBills::load("0001");
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["nn"], "000042");
  EXPECT_EQ((*stored)["A5"], "15/02/2024");
  EXPECT_EQ((*stored)["A4"], "1234,5");

  // As the receivables side lists open accounts due in a period and settles one.
  const QString due = ledger(f, "SELECT CODIGO FROM CADA WHERE D1 = 'Receber' AND BX = 'A' AND D3 BETWEEN "
                                "'2024-02-01' AND '2024-02-29'");
  EXPECT_EQ(due, "000042");
  // Execute() returns the number of rows changed; 1 shows that the code names exactly one account.
  EXPECT_EQ(rc.Execute("UPDATE CADA SET BX = 'F', PG = '2024-02-15', VP = D5 WHERE CODIGO = ?", {code}), 1);
}

TEST(TradeBillSave, ATakenNumberWritesNoSecondBillNorReceivable) {
  ProgramFolder f;
  TradeBills::add(bill("0001"), QDate(2024, 1, 10));
  try {
    // Value and day differ from the first bill, so the number is all that clashes.
    TradeBills::add(bill("0001", "99,00"), QDate(2024, 1, 11));
    FAIL() << "a taken number was saved";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), DbError::Duplicate);
  }
  EXPECT_EQ(f.open("DP.Mdb").scalar("SELECT count(*) FROM DP").toInt(), 1);
  // Counting the bills alone would miss a receivable opened for the bill that was turned down.
  EXPECT_EQ(ledger(f, "SELECT count(*) FROM CADA"), "1");
}

TEST(TradeBillSave, ALedgerThatRefusesTheAccountLeavesNoBill) {
  ProgramFolder f;
  // The trigger makes every insert into the ledger's CADA fail, which stands for a ledger that
  // breaks down in the middle of a save. No bill may be left, whichever of the two inserts runs
  // first.
  f.open("recebe.Mdb").Execute("CREATE TRIGGER refuse BEFORE INSERT ON CADA BEGIN SELECT RAISE(ABORT, 'x'); END");
  EXPECT_THROW(TradeBills::add(bill("0001"), QDate(2024, 1, 10)), DbError);
  EXPECT_EQ(f.open("DP.Mdb").scalar("SELECT count(*) FROM DP").toInt(), 0);
}

TEST(TradeBillSave, RefusesWhatTheReceivableCannotTake) {
  struct Case { const char* column; const char* value; const char* message; };
  // Each case spoils one field of a good bill. "1,2,3" has two commas, and 31/02/2024 has the form
  // of a date but is not in the calendar. A2 may stay empty, as in bill(), but when filled it must
  // be an amount.
  const Case cases[] = {
      {"CODIGO", "", "O campo [FATURA Nº], não pode ficar em branco."},
      {"A9", "", "Nome do sacado não pode ficar em branco."},
      {"A3", "", "O campo [DUPLICATA Nº], não pode ficar em branco."},
      {"A3", "12A", "O campo [DUPLICATA Nº], deve ser um número."},
      {"A4", "", "O campo [DUPLICATA VALOR], não contém um valor válido."},
      {"A4", "0,00", "O campo [DUPLICATA VALOR], não contém um valor válido."},
      {"A4", "1,2,3", "O campo [DUPLICATA VALOR], não contém um valor válido."},
      {"A5", "31/02/2024", "O campo [VENCIMENTO], não contém uma data válida."},
      {"A2", "abc", "O campo [FATURA VALOR], não contém um valor válido."},
  };
  ProgramFolder f;
  for (const Case& c : cases) {
    Row r = bill("0001");
    r.set(c.column, QString::fromUtf8(c.value));
    const auto refusal = TradeBills::refusal(r);
    ASSERT_TRUE(refusal) << c.column << "=" << c.value;
    EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    // add() must refuse on its own, even for a caller that did not ask refusal() first.
    EXPECT_THROW(TradeBills::add(r, QDate(2024, 1, 10)), DbError);
  }
  // One folder serves all the cases, so these two counts show that none of them wrote anything.
  EXPECT_EQ(f.open("DP.Mdb").scalar("SELECT count(*) FROM DP").toInt(), 0);
  EXPECT_EQ(ledger(f, "SELECT count(*) FROM CADA"), "0");
}

TEST(TradeBillChange, ChangeAndDeleteLeaveTheReceivable) {
  ProgramFolder f;
  const QString code = TradeBills::add(bill("0001"), QDate(2024, 1, 10));
  // Value, due date and drawee all change, so that any of them reaching the receivable would show
  // in the last comparison.
  Row changed = bill("0001", "50,00", "20/03/2024");
  changed.set("A9", "OUTRO SACADO");
  EXPECT_EQ(TradeBills::change(changed), std::optional<QString>(code));
  EXPECT_EQ((*TradeBills::load("0001"))["A4"], "50,00");
  EXPECT_EQ((*TradeBills::load("0001"))["nn"], code);  // the link survives a change
  // A number not stored gives nullopt, which differs from the empty code of a bill without a
  // receivable.
  EXPECT_EQ(TradeBills::change(bill("0777")), std::nullopt);
  EXPECT_EQ(TradeBills::remove("0001"), std::optional<QString>(code));
  EXPECT_EQ(TradeBills::remove("0001"), std::nullopt);
  EXPECT_FALSE(TradeBills::exists("0001"));
  // The ledger keeps amounts as whole ten-thousandths: 1234.5 times 10000 is 12345000. Even after
  // the change and the deletion, the account holds the first value, due date and drawee and is
  // still open.
  EXPECT_EQ(ledger(f, "SELECT D5 || '|' || D3 || '|' || D9 || '|' || BX FROM CADA"),
            QString::fromUtf8("12345000|2024-02-15|JOSÉ D'ÁVILA TRANSPORTES|A"));
  EXPECT_TRUE(TradeBills::receivableExists(code));
  EXPECT_FALSE(TradeBills::receivableExists("000999"));
}

TEST(TradeBillSearch, ByDuePeriodAndDrawee) {
  ProgramFolder f;
  // Saved out of order on purpose, so the sorted result cannot come from the order of entry. The
  // bills due on 01/01 and 31/01 sit on the two ends of the period, and the one due on 01/02 lies
  // a day outside.
  TradeBills::add(bill("0003", "0,5", "31/01/2024"), QDate(2024, 1, 1));
  TradeBills::add(bill("0001", "1234,5", "01/01/2024"), QDate(2024, 1, 1));
  Row other = bill("0002", "10", "15/01/2024");
  other.set("A9", "BETA");
  TradeBills::add(other, QDate(2024, 1, 1));
  TradeBills::add(bill("0004", "7", "01/02/2024"), QDate(2024, 1, 1));
  auto numbers = [](const std::vector<TradeBills::Listed>& l) {
    QStringList out;
    for (const auto& b : l) out << b.due + " " + b.number + " " + b.value;
    return out;
  };
  EXPECT_EQ(numbers(TradeBills::search(QDate(2024, 1, 1), QDate(2024, 1, 31))),
            QStringList({"01/01/2024 0001 1.234,50", "15/01/2024 0002 10,00", "31/01/2024 0003 ,50"}));
  // "beta" finds "BETA": the drawee is compared without regard to case.
  EXPECT_EQ(numbers(TradeBills::search(QDate(2024, 1, 1), QDate(2024, 1, 31), "beta")),
            QStringList({"15/01/2024 0002 10,00"}));
  // A period whose end comes before its start is empty; the two days are not exchanged.
  EXPECT_TRUE(TradeBills::search(QDate(2024, 2, 2), QDate(2024, 2, 1)).empty());
}

TEST(TradeBillLookups, DraweeAndCompanyHeader) {
  Row c;
  c.set("A9", "RUA A");
  c.set("A11", "CENTRO");
  c.set("A12", "CURITIBA");
  c.set("A13", "PR");
  c.set("A14", "80000-000");
  // The CNPJ holds only the marks of its mask and no digit, so it counts as missing and A14 falls
  // back to the CPF in A24.
  c.set("A23", "        /    -  ");
  c.set("A24", "52998224725");
  c.set("A25", "ISENTO");
  c.set("A4", "41 3333-3333");
  const Row d = TradeBills::drawee(CustomerData::customerOf(c));
  EXPECT_EQ(d["A10"], "RUA A    CENTRO");
  EXPECT_EQ(d["A11"], "CURITIBA    PR");
  EXPECT_EQ(d["A13"], "CURITIBA    PR");
  EXPECT_EQ(d["A12"], "80000-000");
  EXPECT_EQ(d["A14"], "52998224725");
  EXPECT_EQ(d["A15"], "ISENTO");
  EXPECT_EQ(d["A17"], "41 3333-3333");
  // Without a district the four blanks that join it to the street go too.
  c.set("A11", "");
  EXPECT_EQ(TradeBills::drawee(CustomerData::customerOf(c))["A10"], "RUA A");

  Row co;
  co.set("NOME", "CAMINOVA");
  co.set("FONE", "41 1");
  co.set("END", "RUA B, 10");
  // A null complement must leave neither a word nor trailing blanks in R18; once it is filled, two
  // blanks set it apart from the address.
  co.setNull("COMP");
  co.set("CIDADE", "CURITIBA");
  co.set("UF", "PR");
  co.set("CNPJ", "11.222.333/0001-81");
  const Row h = TradeBills::header(Company::recordOf(co));
  EXPECT_EQ(h["R16"], "Telefone: 41 1");
  EXPECT_EQ(h["R18"], QString::fromUtf8("Endereço: RUA B, 10"));
  EXPECT_EQ(h["R19"], "CURITIBA  PR");
  EXPECT_EQ(h["R20"], "CNPJ: 11.222.333/0001-81");
  co.set("COMP", "SALA 2");
  EXPECT_EQ(TradeBills::header(Company::recordOf(co))["R18"], QString::fromUtf8("Endereço: RUA B, 10  SALA 2"));
}

TEST(ReceiptNumbers, ProposedAndPadded) {
  ProgramFolder f;
  EXPECT_EQ(Receipts::nextNumber(), "00001");
  for (const char* n : {"00041", "99999"}) f.open("RECI.Mdb").Execute("INSERT INTO RECI (CODIGO) VALUES (?)", {n});
  EXPECT_EQ(Receipts::nextNumber(), "100000");
  // As text "99999" sorts above "100000", so a highest taken by text would propose 100000 a second
  // time.
  f.open("RECI.Mdb").Execute("INSERT INTO RECI (CODIGO) VALUES ('100000')");
  EXPECT_EQ(Receipts::nextNumber(), "100001");  // never the stored six-digit number again
  // Only a number shorter than five digits is filled up: a longer one is not cut, and text that is
  // no number, or is empty, comes back unchanged.
  EXPECT_EQ(Receipts::padded("7"), "00007");
  EXPECT_EQ(Receipts::padded("123456"), "123456");
  EXPECT_EQ(Receipts::padded("7A"), "7A");
  EXPECT_EQ(Receipts::padded(""), "");
}

TEST(ReceiptSave, AddChangeDeleteAndRefusals) {
  ProgramFolder f;
  Receipts::add(receipt("00001", "02/01/2024"));
  EXPECT_THROW(
      try { Receipts::add(receipt("00001", "03/01/2024")); } catch (const DbError& e) {
        EXPECT_EQ(e.code(), DbError::Duplicate);
        throw;
      },
      DbError);
  Row r = receipt("00001", "02/01/2024", "20,00");
  EXPECT_TRUE(Receipts::change(r));
  EXPECT_EQ((*Receipts::load("00001"))["R9"], "20,00");
  EXPECT_EQ((*Receipts::load("00001"))["R4"], "02/01/2024");
  // Changing a number not stored reports false and adds no receipt.
  EXPECT_FALSE(Receipts::change(receipt("00009", "02/01/2024")));
  struct Case { const char* column; const char* value; const char* message; };
  const Case cases[] = {
      {"R2", "", "O campo [Recebemos de], não pode ficar em branco."},
      {"R13", "", "O campo [Recebido por], não pode ficar em branco."},
      {"CODIGO", "", "O campo [NÚMERO], não pode ficar em branco."},
      {"R4", "31/02/2024", "O campo [DATA], não contém uma data válida."},
      {"R9", "", "O campo [A IMPORTÂNCIA DE], não contém um valor válido."},
  };
  for (const Case& c : cases) {
    Row bad = receipt("00002", "02/01/2024");
    bad.set(c.column, QString::fromUtf8(c.value));
    ASSERT_TRUE(Receipts::refusal(bad)) << c.column;
    EXPECT_EQ(Receipts::refusal(bad)->message, QString::fromUtf8(c.message));
    EXPECT_THROW(Receipts::add(bad), DbError);
  }
  // With two fields wrong, one refusal is given, and its column says which field is to be
  // corrected first.
  Row both = receipt("00002", "02/01/2024");
  both.set("R2", "");
  both.set("R13", "");
  EXPECT_EQ(Receipts::refusal(both)->column, "R2");  // the payer first
  EXPECT_TRUE(Receipts::remove("00001"));
  EXPECT_FALSE(Receipts::remove("00001"));
  // With 00001 deleted, a count of zero also shows that none of the refused receipts was stored.
  EXPECT_EQ(f.open("RECI.Mdb").scalar("SELECT count(*) FROM RECI").toInt(), 0);
}

TEST(ReceiptSearch, ChronologicalWithBothEndsIncluded) {
  ProgramFolder f;
  // Entered out of order across the turn of the year: as text "02/01/2024" sorts before
  // "15/12/2023", so only a comparison by date gives the expected order. 14/12 and 03/01 lie one
  // day outside each end.
  Receipts::add(receipt("00001", "02/01/2024", "1234,5"));
  Receipts::add(receipt("00002", "15/12/2023", "0,5"));
  Receipts::add(receipt("00003", "14/12/2023"));
  Receipts::add(receipt("00004", "03/01/2024"));
  QStringList got;
  for (const auto& r : Receipts::search(QDate(2023, 12, 15), QDate(2024, 1, 2)))
    got << r.date + " " + r.number + " " + r.value + " " + r.by;
  EXPECT_EQ(got, QStringList({"15/12/2023 00002 ,50 MARIA", "02/01/2024 00001 1.234,50 MARIA"}));
}

TEST(ReceiptLookups, PayerAndCompany) {
  Row c;
  c.set("A9", "RUA A");
  c.set("A11", "CENTRO");
  c.set("A12", "CURITIBA");
  c.set("A13", "PR");
  c.set("A23", "11222333/0001-81");
  EXPECT_EQ(Receipts::payer(CustomerData::customerOf(c))["R3"], "11222333/0001-81");
  EXPECT_EQ(Receipts::payer(CustomerData::customerOf(c))["R5"], "RUA A");
  EXPECT_EQ(Receipts::payer(CustomerData::customerOf(c))["R8"], "PR");
  c.setNull("A23");
  EXPECT_EQ(Receipts::payer(CustomerData::customerOf(c))["R3"], "");  // the previous payer's CNPJ does not stay
  Row co;
  co.set("END", "RUA B");
  // The company's complement and state are null, and the joined lines must then end with the
  // address or the city, without trailing blanks.
  co.setNull("COMP");
  co.set("CIDADE", "CURITIBA");
  co.setNull("UF");
  EXPECT_EQ(Receipts::company(Company::recordOf(co))["R18"], "RUA B");
  EXPECT_EQ(Receipts::company(Company::recordOf(co))["R20"], "CURITIBA");
  // The size and the neighbouring positions of "ES" and "EX" together catch an entry that is lost,
  // doubled or put elsewhere.
  EXPECT_EQ(Receipts::states().size(), 28);
  EXPECT_EQ(Receipts::states().indexOf("EX"), Receipts::states().indexOf("ES") + 1);
}

}  // namespace
