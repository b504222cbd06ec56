/*
 * Asks for a period and an option and prints the cash entries that match. Leaving the end date
 * works out the balance, and imprime() works it out again before writing the feed that the report
 * reads. For the chart-of-accounts option the item comes from the open CAIXA window; without one,
 * this window closes and sends the user there.
 */
#include "Impecx.h"

#include "CAIXA.h"
#include "CashData.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"


namespace {
// The position in this list is cast to CashData::PeriodOption in imprime(), so the order must
// match that enum. The last text also marks the print by chart of accounts.
const char* const kOptions[] = {"COMPLETO", "SOMENTE DÉBITOS", "SOMENTE CRÉDITOS", "POR PLANO DE CONTAS"};
}  // namespace

Impecx::Impecx() : Form(QString::fromLatin1(kName), QStringLiteral("Impressão"), 5775, 3300) {
  auto* frame = make<QFrame>(60, 60, 5655, 3180);
  frame->setFrameShape(QFrame::Box);
  Label* title = label(QStringLiteral("Impressão"), 120, 150, 5535, 360);
  title->setAlignment(Qt::AlignCenter);
  title->setFont(Layout::font(12, true));
  label(QStringLiteral("DATA INICIAL"), 360, 660, 1335, 225);
  A2 = make<MaskEdBox>(360, 900, 1335, 315);
  label(QStringLiteral("DATA FINAL:"), 1800, 660, 1335, 225);
  A3 = make<MaskEdBox>(1800, 900, 1335, 315);
  label(QStringLiteral("OPÇÃO:"), 360, 1380, 3000, 225);
  Combo1 = new ComboBox(this, false);
  Layout::place(Combo1, 360, 1620, 5055, 315);
  for (int i = 0; i < 4; ++i) Combo1->AddItem(QString::fromUtf8(kOptions[i]));
  SSCommand7 = make<CommandButton>(360, 2280, 1575, 495, QStringLiteral("&Imprime"));
  SSCommand1 = make<CommandButton>(2100, 2280, 1575, 495, QStringLiteral("&Seleciona"));
  SSCommand5 = make<CommandButton>(3840, 2280, 1575, 495, QStringLiteral("&Volta"));
  // Kept out of sight: the balance and the first day it counts.
  A9 = make<TextBox>(3360, 900, 975, 315);
  A9->hide();
  TT = make<MaskEdBox>(4440, 900, 975, 315);
  TT->setMask(QStringLiteral("##/##/####"));
  TT->hide();
  for (MaskEdBox* b : {A2, A3}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
  }
  Combo1->on.colourOnFocus = false;

  A2->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  KeyFilters::enter(this, A2);
  DateBox::todayWhenLeftEmpty(A2);
  // The balance depends on the end date, so it is emptied while that date is being edited and
  // worked out again on leaving.
  A3->on.GotFocus = [this] { A9->clear(); };
  KeyFilters::enterTo(this, A3, Combo1, Qt::TabFocusReason);
  DateBox::todayWhenLeftEmpty(A3);
  A3->on.LostFocus = [this] { saldo(); };
  SSCommand7->on.Click = [this] { imprime(); };
  SSCommand1->on.Click = [] { Report::selectPrinter(); };
  SSCommand5->on.Click = [this] { Unload(); };
}

void Impecx::Form_Load() {
  Centraliza(this);
  // Nothing is chosen at first; imprime() falls back to the first option, the complete print.
  Combo1->setListIndex(-1);
  A9->setText(QStringLiteral("0,00"));
  TT->setValue(QStringLiteral("01/01/1980"));
}

void Impecx::Form_Activate() { A2->setFocus(Qt::OtherFocusReason); }

void Impecx::saldo() {
  SetPointer(Pointer::Hourglass);
  CashData::Totals t;
  // Counts from the fixed day in TT to the end date. The start date A2 plays no part, so the
  // result is the balance at the end of the period, not the period's own movement.
  const bool read = Failures::attempt([&] { t = CashData::totalsBetween(Dates::parse(TT->Text()), Dates::parse(A3->Text())); },
                                      Failures::printing());
  SetPointer(Pointer::Normal);
  // After a failed read A9 keeps what it held.
  if (read) A9->setText(t.balance().plain());
}

void Impecx::imprime() {
  // Compared by text, before the default option is set below, so an empty choice is never taken as
  // a print by plan.
  const bool byPlan = Combo1->currentText() == QString::fromUtf8(kOptions[3]);
  CAIXA* cash = Forms::find<CAIXA>();
  const QString item = cash ? cash->chosenItem() : QString();
  if (byPlan && item.isEmpty()) {
    MsgBox(QStringLiteral("Selecione o plano de contas antes de imprimir"), MsgButtons::Ok, MsgIcon::Information);
    // This window closes first, and then the cash book, if open, asks for the item.
    Unload();
    if (cash) cash->askForItem();
    return;
  }
  if (Combo1->ListIndex() < 0) Combo1->setListIndex(0);
  // Both dates must be valid before saldo() and the feed read them.
  DateBox::todayIfNoDate(A2);
  DateBox::todayIfNoDate(A3);
  // The balance belongs to the period printed, whatever was typed since.
  saldo();
  // Safe from -1 because the default was set above; the values run from 0 to 3.
  const auto option = static_cast<CashData::PeriodOption>(Combo1->ListIndex());
  if (!Failures::attempt(
          [&] {
            // The dates go in twice, parsed to choose the entries and as text, together with the
            // balance saldo() has just put in A9.
            CashData::fillPeriodPrint(Dates::parse(A2->Text()), Dates::parse(A3->Text()), option, item, A2->Text(),
                                      A3->Text(), A9->text());
          },
          Failures::printing()))
    return;
  SetPointer(Pointer::Normal);
  const bool preview =
      MsgBox(QStringLiteral("Deseja visualizar a impressão?"), MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
  Report::Job job;
  job.dataFile = CashData::kPeriodPrintFeed;
  // The print by plan has its own template; the other three options share one.
  job.templateName = byPlan ? QStringLiteral("PLA.rpt") : QStringLiteral("R5.rpt");
  job.destination = preview ? Report::Destination::Preview : Report::Destination::Printer;
  job.title = QStringLiteral("Caixa");
  job.values.insert(QStringLiteral("OPCAO"), Combo1->currentText());
  if (preview) SetPointer(Pointer::Hourglass);
  const bool ok = Report::run(job);
  // The pointer is restored before the result is reported, whether or not the report succeeded.
  SetPointer(Pointer::Normal);
  Failures::printed(ok);
}
