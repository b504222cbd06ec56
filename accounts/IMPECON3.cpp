/*
 * Prints the accounts of one chart-of-accounts item within a period. Form_Load fills the item list
 * and checks due order; imprime insists on an item, lets the title and the order pick the variant
 * through AccountReports::byPlan, refills the feed with period and item, and asks where to print.
 * A missing item, a title without a report or a failed refill ends the run before printFeed.
 */
#include "IMPECON3.h"

#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

using AccountReports::Order;
using Toolbar::Picture;

IMPECON3::IMPECON3()
    : ImpeconDialog(kName, 6405, 3780,
                    QStringLiteral("DIGITE A DATA INICIAL,FINAL O PLANO DE CONTAS E CLIQUE NO BOTÃO IMPRIME.")) {
  label(QStringLiteral("SELECIONE O PLANO DE CONTAS:"), 360, 2520, 5415, 225);
  A1 = make<ComboBox>(360, 2760, 5415, 315);
  T1 = make<OptionButton>(3840, 1800, 2055, 255, QStringLiteral("Ordem de Vencimento."));
  T2 = make<OptionButton>(3840, 2040, 2055, 255, QStringLiteral("Ordem de Emissão."));
  T3 = make<OptionButton>(3840, 2280, 2055, 255, QStringLiteral("Ordem de Operação."));
  SSCommand7 = pictureButton(3840, QStringLiteral("&Imprime"), Picture::Print);
  SSCommand1 = pictureButton(4680, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand5 = pictureButton(5520, QStringLiteral("&Volta"), Picture::Back);

  KeyFilters::enterTo(this, A2, A3, Qt::TabFocusReason);
  KeyFilters::enterTo(this, A3, A1, Qt::TabFocusReason);
  KeyFilters::enter(this, A1);
  A2->on.LostFocus = [this] { DateBox::todayIfNoDate(A2); };
  A3->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099")); };
  SSCommand7->on.Click = [this] { imprime(); };
  SSCommand1->on.Click = [] { Report::selectPrinter(); };
  SSCommand5->on.Click = [this] { Unload(); };
}

void IMPECON3::Form_Load() {
  Centraliza(this);
  T1->setChecked(true);
  QStringList items;
  // A list that cannot be read leaves the item to be typed.
  Failures::attempt([&] { items = AccountReports::planItems(); }, Failures::lockedOnly());
  A1->setList(items);
  // The box starts empty, so imprime refuses to print until an item is chosen or typed.
  A1->setText(QString());
}

// Due order is tested first, then emission; with neither checked the answer is payment order,
// which is how T3 takes effect without being read.
Order IMPECON3::order() const {
  return T1->isChecked() ? Order::Due : T2->isChecked() ? Order::Emission : Order::Payment;
}

void IMPECON3::imprime() {
  // Checked before boundedPeriod, which may rewrite the date boxes, and before any refill, so a
  // refusal here changes neither the period nor the feed.
  const QString item = A1->Text();
  if (item.isEmpty()) {
    MsgBox(QStringLiteral("Selecione o Plano de Contas."));
    A1->setFocus(Qt::OtherFocusReason);
    return;
  }
  const AccountReports::Period p = boundedPeriod();
  const std::optional<AccountReports::Variant> v = AccountReports::byPlan(title(), order());
  if (!v) {
    refill([] { AccountReports::clear(); });
    return;
  }
  if (!refill([&] { AccountReports::fill(*v, p, item); })) return;
  printFeed(v->templateName, MsgButtons::YesNoCancel);
}
