/*
 * Prints the accounts of one customer or supplier within a period. Form_Load offers the names of
 * both registers in a single list; imprime takes the name in the box, picks the variant by the
 * title alone, as this dialog has no order to choose, refills the feed and asks where to print.
 */
#include "IMPECON4.h"

#include "EntryData.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

using Toolbar::Picture;

IMPECON4::IMPECON4()
    : ImpeconDialog(kName, 6495, 3750,
                    QStringLiteral("DIGITE A DATA INICIAL,FINAL O NOME DO CLIENTE E CLIQUE NO BOTÃO IMPRIME.")) {
  SSCommand5 = pictureButton(5520, QStringLiteral("&Volta"), Picture::Back);
  SSCommand1 = pictureButton(4680, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand7 = pictureButton(3840, QStringLiteral("&Imprime"), Picture::Print);
  label(QStringLiteral("SELECIONE O FORNECEDOR/CLIENTE:"), 360, 2520, 5775, 225);
  D9 = make<ComboBox>(360, 2760, 5775, 315);
  // The name box has no handlers of its own: no colour, no completion.
  D9->on.colourOnFocus = false;
  D9->on.selectOnEntry = false;

  KeyFilters::enterTo(this, A2, A3, Qt::TabFocusReason);
  KeyFilters::enterTo(this, A3, D9, Qt::TabFocusReason);
  // Both bounds open wide when left without a date, from 30/12/1900 to 30/12/2099. These are the
  // values boundedPeriod puts in as well, so the period is the same whether or not the boxes were
  // visited.
  A2->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A2, QStringLiteral("30/12/1900")); };
  A3->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099")); };
  SSCommand7->on.Click = [this] { imprime(); };
  SSCommand1->on.Click = [] { Report::selectPrinter(); };
  SSCommand5->on.Click = [this] { Unload(); };
}

void IMPECON4::Form_Load() {
  Centraliza(this);
  SetPointer(Pointer::Normal);
  QStringList names;
  // A register that cannot be read leaves the name to be typed.
  Failures::attempt([&] { names = EntryData::customersThenSuppliers(); }, Failures::lockedOnly());
  D9->setList(names);
  D9->setText(QString());
}

void IMPECON4::imprime() {
  // Taken as it stands in the box and not looked up in the list, so a typed name is accepted even
  // when the registers could not be read.
  const QString name = D9->Text();
  if (name.isEmpty()) {
    MsgBox(QStringLiteral("Selecione o Cliente."));
    D9->setFocus(Qt::OtherFocusReason);
    return;
  }
  const AccountReports::Period p = boundedPeriod();
  const std::optional<AccountReports::Variant> v = AccountReports::byName(title());
  if (!v) {
    refill([] { AccountReports::clear(); });
    return;
  }
  if (!refill([&] { AccountReports::fill(*v, p, name); })) return;
  // The question offers no Cancel here, unlike in IMPECON2 and IMPECON3.
  printFeed(v->templateName, MsgButtons::YesNo);
}
