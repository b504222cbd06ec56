#pragma once
// The fleet trip window over a folder with one vehicle, one expense item and
// one revenue item, and the operator's steps the trip tests share.
#include "fleet/FROTA.h"
#include "shell/testsupport/FormTesting.h"

namespace frotatest {

inline int count(const QString& file, const QString& sql) { return Database::OpenDatabase(file).scalar(sql).toInt(); }

class FrotaFixture : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    folder.open("veiculo.Mdb").Execute("INSERT INTO veiculo (x1) VALUES ('ABC-1234')");
    folder.open("DES.Mdb").Execute("INSERT INTO REC (R1, R3) VALUES ('05', 'COMBUSTÍVEL')");
    folder.open("rec.Mdb").Execute("INSERT INTO REC (R1, R3) VALUES ('01', 'FRETES')");
  }
  FROTA* open() { return formtest::show<FROTA>(); }
  // Adds an expense or revenue line; `cash` answers whether it goes to the
  // cash book.
  void line(FROTA* f, bool expense, const QString& text, const QString& value, Answer cash = Answer::No) {
    f->SSTab1->setCurrentIndex(1);
    formtest::settle();
    formtest::retype(expense ? f->D2 : f->R2, text);
    (expense ? f->D3 : f->R3)->setText(expense ? ">05-COMBUSTÍVEL" : ">01-FRETES");
    formtest::retype(expense ? f->D4 : f->R4, value);
    testSeam().answers = {cash};
    formtest::click(expense ? f->Command3 : f->Command4);
  }
  void header(FROTA* f) {
    f->SSTab1->setCurrentIndex(0);
    formtest::settle();
    f->c2->setText("ABC-1234");
    f->C15->setText("TRANSPORTES SUL");
  }
};

}  // namespace frotatest
