/*
 * Runs the customer search as the program's starting form and checks that choosing a customer by
 * name leaves Contas open with that customer's name and phone. Timers play the operator, since
 * runForm holds the test until the forms are closed.
 */
#include "accounts/Contas.h"
#include "accounts/PSCONTA.h"
#include "app/App.h"
#include "shell/testsupport/FormTesting.h"

#include <QApplication>
#include <QTimer>

using namespace formtest;

namespace {

class SupportOpeningTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Database cada = folder.open("CADA.Mdb");
    cada.Execute("INSERT INTO CADA (CODIGO, A1, A4) VALUES ('0001', 'ANA JOANA', '3333-2222')");
  }
};

// Runs `step` each time the events settle until it answers true.
void whenReady(QObject* owner, std::function<bool()> step) {
  // The timer belongs to the owner, so steps that never became ready end with it.
  auto* timer = new QTimer(owner);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, step] {
    if (step()) timer->stop();
  });
  timer->start();
}

TEST_F(SupportOpeningTest, TheCustomerSearchOpenedByNameLeavesThePayablesOpenWithTheCustomer) {
  // Owns both step timers and is the context of the time limit, so none of them outlives the test.
  QObject steps;
  QString name, phone;
  bool pickerGone = false;
  whenReady(&steps, [] {
    PSCONTA* s = Forms::find<PSCONTA>();
    if (!s || !s->isActiveWindow()) return false;
    keys(s->NOME, "ana");
    press(s->NOME);
    settle();
    s->RESU->setCurrentRow(0);
    press(s->RESU);
    return true;
  });
  whenReady(&steps, [&] {
    Contas* c = Forms::find<Contas>();
    // Contas may exist before the customer reaches it, so the step also waits for D9 to be filled.
    if (Forms::find<PSCONTA>() || !c || c->D9->Text().isEmpty()) return false;
    pickerGone = true;
    settle();
    name = c->D9->Text();
    phone = c->D10->text();
    EXPECT_TRUE(c->isVisible());
    c->Unload();
    return true;
  });
  // Whatever goes wrong, the run ends.
  QTimer::singleShot(20000, &steps, [] { Forms::unloadAll(); });
  EXPECT_EQ(App::runForm(QString::fromLatin1(PSCONTA::kName)), 0);
  EXPECT_TRUE(pickerGone);
  EXPECT_EQ(name, "ANA JOANA");
  EXPECT_EQ(phone, "3333-2222");
  EXPECT_FALSE(Forms::find<Contas>());
}

}  // namespace
