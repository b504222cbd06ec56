/*
 * Shows a one-amount window and books the confirmed amount as a cash entry of today. ABRECX and
 * FECHACX supply only the texts and a direction flag; CashDialog does the rest. Confirming
 * validates the box, turns its text into an Entry, has CashData add it, then closes the window and
 * reloads CAIXA if that one is open.
 */
#include "CashDialogs.h"

#include "CAIXA.h"
#include "CashData.h"
#include "shell/data/Clock.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/KeyFilters.h"


CashDialog::CashDialog(const Texts& t)
    : Form(QString::fromLatin1(t.name), QString::fromUtf8(t.caption), 5055, 2370), t_(t) {
  Label* top = label(QString::fromUtf8(t.top), 120, 120, 4815, 285);
  top->setFont(Layout::font(8.25, true));
  top->setAlignment(Qt::AlignCenter);
  auto* frame = make<QFrame>(120, 480, 4815, 1335);
  frame->setFrameShape(QFrame::Box);
  label(QString::fromUtf8(t.field), 360, 720, 2175, 240);
  A1 = make<AmountBox>(360, 960, 2175, 375, 2);
  A1->setFont(Layout::font(12, true));
  Command28 = make<CommandButton>(2760, 960, 1935, 375, QStringLiteral("01- CONFIRMA"));
  NN = make<TextBox>(360, 1440, 855, 285);
  NN->hide();

  KeyFilters::value(this, A1);
  A1->on.LostFocus = [this] {
    if (A1->Text().isEmpty()) A1->setValue(QStringLiteral("0,00"));
  };
  Command28->on.Click = [this] { confirma(); };
  const QString caption = QString::fromUtf8(t.field).remove(QLatin1Char(':'));
  fields_.add("A5", A1).check([caption](const QString& v) { return CashData::amountRefusal(caption, v); });
}

void CashDialog::Form_Load() {
  Centraliza(this);
  A1->setValue(QStringLiteral("0,00"));
  FocusMoves::focusLater(this, A1);
}

void CashDialog::confirma() {
  if (A1->Text().isEmpty()) A1->setValue(QStringLiteral("0,00"));
  // The check set up in the constructor must pass first: CashData::amount gives nothing for text
  // that is no amount, and the next line dereferences its result.
  if (!fields_.validate(this)) return;
  Money value = *CashData::amount(A1->Text());
  // A local copy, so t_ keeps the window's own direction: -50,00 confirmed in FECHACX is saved as
  // a credit of 50,00.
  bool credit = t_.credit;
  // A negative amount goes the other way: a closing of a cash that holds
  // less than nothing puts the difference in.
  if (value < Money()) {
    value = -value;
    credit = !credit;
  }
  CashData::Entry e;
  e.date = Clock::today();
  e.operation = credit ? CashData::kCredit : CashData::kDebit;
  e.document = Clock::now().time().toString(QStringLiteral("HH:mm:ss"));
  e.type = QString(QLatin1String(""));
  e.value = value;
  e.history = QString::fromUtf8(t_.history);
  e.plan = QString(QLatin1String(""));
  e.name = QString(QLatin1String(""));
  QString key;
  // A failed write returns here, leaving the window open with the typed amount for another try.
  if (!Failures::attempt([&] { key = CashData::add(e); })) return;
  NN->setText(key);
  Unload();
  if (CAIXA* c = Forms::find<CAIXA>()) c->carrega();
}

ABRECX::ABRECX()
    : CashDialog({kName, "Abre Caixa", "DIGITE O VALOR DE ABERTURA DO CAIXA  E CONFIRME", "VALOR DE ABERTURA:",
                  "Abertura de cx - saldo inicial.", true}) {}

FECHACX::FECHACX()
    : CashDialog({kName, "Fecha Caixa", "DIGITE O VALOR DE RETIRADA DO CAIXA  E CONFIRME", "VALOR DE RETIRADA:",
                  "Fechamento de cx - retirada.", false}) {}

// Call this after Form_Load, which sets the box to 0,00 and would overwrite the proposal.
void FECHACX::offer(Money balance) { A1->setValue(balance.roundedToCents().format()); }
