/*
 * Asks for a period and an order and prints the accounts that match. The title set by the chooser
 * and the chosen order pick the variant through AccountReports::byPeriod; the feed is then
 * refilled for the period and handed to printFeed. The boxes, the title and the printing come from
 * ImpeconDialog.
 */
#include "IMPECON2.h"

#include "shell/forms/DateBox.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

using AccountReports::Order;
using Toolbar::Picture;

IMPECON2::IMPECON2()
    : ImpeconDialog(kName, 6405, 3780,
                    QStringLiteral("DIGITE A DATA INICIAL E FINAL E CLIQUE NO BOTÃO IMPRIME.")) {
  SSCommand5 = pictureButton(5520, QStringLiteral("&Volta"), Picture::Back);
  SSCommand3 = pictureButton(4680, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand7 = pictureButton(3840, QStringLiteral("&Imprime"), Picture::Print);
  T1 = make<OptionButton>(3840, 1800, 2055, 255, QStringLiteral("Ordem de Vencimento."));
  T2 = make<OptionButton>(3840, 2040, 2055, 255, QStringLiteral("Ordem de Emissão."));
  // Below the dialog's visible area: the operator cannot click it.
  T3 = make<OptionButton>(3840, 3900, 2055, 255, QStringLiteral("Ordem de Operação."));

  for (MaskEdBox* b : {A2, A3}) b->on.colourOnFocus = false;
  KeyFilters::enterTo(this, A2, A3, Qt::TabFocusReason);
  KeyFilters::enter(this, A3);
  // The two bounds fall back differently: passing through both boxes empty gives today as the
  // start and 30/12/2099 as the end, so the report covers everything from today on.
  A2->on.LostFocus = [this] { DateBox::todayIfNoDate(A2); };
  A3->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099")); };
  SSCommand7->on.Click = [this] { imprime(); };
  SSCommand3->on.Click = [] { Report::selectPrinter(); };
  SSCommand5->on.Click = [this] { Unload(); };
}

void IMPECON2::Form_Load() {
  Centraliza(this);
  T1->setChecked(true);
}

// Payment order is what remains when neither T1 nor T2 is checked; T3 itself is not read.
Order IMPECON2::order() const {
  return T1->isChecked() ? Order::Due : T2->isChecked() ? Order::Emission : Order::Payment;
}

void IMPECON2::imprime() {
  const AccountReports::Period p = boundedPeriod();
  const std::optional<AccountReports::Variant> v = AccountReports::byPeriod(title(), order());
  if (!v) {
    // A title or order without a report: the feed is emptied, nothing printed.
    refill([] { AccountReports::clear(); });
    return;
  }
  // A failed refill has already been shown to the operator, and stopping here keeps an incomplete
  // feed from being printed.
  if (!refill([&] { AccountReports::fill(*v, p); })) return;
  printFeed(v->templateName, MsgButtons::YesNoCancel);
}
