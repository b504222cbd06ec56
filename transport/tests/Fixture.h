/*
 * Prepares a known set of customers, drivers and company data under a fixed clock before each
 * test. Tests put orders in and read them back through OrderData directly, without the window, and
 * use open() to show the form and keep it in f.
 */
#pragma once
// The registers the loading-order tests read, and the fixture of the
// order window tests.
#include "transport/Ordem.h"
#include "transport/OrderData.h"
#include "shell/testsupport/FormTesting.h"

class OrdemTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2026, 3, 19), QTime(10, 0)));
    Database c = folder.open("CADA.Mdb");
    const QString cols = "CODIGO, A1, A9, A10, A11, A12, A13, A26, A36";
    // The values of A26 differ in case as well as in word, and the first name holds an accent and
    // an apostrophe; bound parameters keep that apostrophe from ending the SQL string.
    const char* rows[][9] = {
        {"0001", "ZÉ D'ÁVILA LTDA", "RUA DAS FLORES", "100", "CENTRO", "CURITIBA", "PR", "CLIENTE", "Paga em dia"},
        {"0002", "ANA SOUZA", "AV. BRASIL", "5", "GONZAGA", "SANTOS", "SP", "CLIENTE", ""},
        {"0003", "BETO", "RUA B", "1", "VILA", "ITU", "SP", "Cliente", ""},
        {"0004", "CARLA", "RUA C", "2", "BAIRRO C", "JAU", "SP", "FORNECEDOR", ""}};
    for (const auto& r : rows) {
      Params p;
      for (const char* v : r) p.push_back(QString(v));
      c.Execute("INSERT INTO CADA (" + cols + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", p);
    }
    c.Close();
    Database m = folder.open("moto.mdb");
    m.Execute("INSERT INTO CADA (CODIGO, A1, A4, A13, A15, A19, A22, A23, A24, A25, A31, A38) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {"0001", QString("JOÃO PEREIRA"), "CNH-778899", "SP", "INSS-55", "SCANIA R440", "CURITIBA/ PR",
               "12.345.678/0001-95", "529.982.247-25", "PEDRO DONO", "ABC-1234", "RUA DO DONO 7"});
    // The second driver has an empty A31 and leaves the other columns unset.
    m.Execute("INSERT INTO CADA (CODIGO, A1, A31) VALUES (?, ?, ?)", {"0002", "ANTONIO", ""});
    m.Close();
    Database co = folder.open("C15.Mdb");
    // There is no WHERE, so this needs a row already in C15. END is quoted because it is an SQL
    // keyword.
    co.Execute("UPDATE C15 SET NOME = ?, FONE = ?, FAX = ?, \"END\" = ?, BAIRRO = ?, CIDADE = ?, UF = ?",
               {"CAMINOVA LTDA", "47 3333-0000", "", "RUA DO PORTO 5", "CENTRO", "JOINVILLE", "SC"});
    co.Close();
  }
  Ordem* open() { return f = formtest::show<Ordem>(); }
  static void store(const QString& number, const QString& customer = QStringLiteral("ANA SOUZA"),
                    const QString& date = QStringLiteral("05/03/2026")) {
    Row r;
    r.set("O1", number);
    r.set("O5", customer);
    r.set("DATA", date);
    // Makes each order recognisable by its number: "000007" stores "PESO 000007".
    r.set("O19", "PESO " + number);
    OrderData::save(r, OrderData::SaveMode::AddNew);
  }
  static std::optional<Row> stored(const QString& n) { return OrderData::load(n); }
  // Reads through f, so open() must come first.
  QString text(const char* column) const { return f->fields().text(QString::fromLatin1(column)); }

  Ordem* f = nullptr;
};
