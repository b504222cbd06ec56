/*
 * Collects the fields of one receivable and posts it to the ledger. Form_Load sets both dates to
 * today, and leaving the days box lets dueFromDays move the due date on from the emission date.
 * confirma then checks the fields one by one, fills a LedgerData::Account and posts it. The form
 * closes only after the posting succeeds, so a refused entry can be corrected in place.
 */
#include "PGTO.h"

#include "Fields.h"

#include "accounts/LedgerData.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

namespace {

using Layout::tw;


}  // namespace

PGTO::PGTO() : Form(QString::fromLatin1(kName), QStringLiteral("Faturamento"), tw(400), tw(236)) {
  auto row = [this](const QString& text, int y) { label(text, tw(12), tw(y + 3), tw(120), tw(16)); };
  row(QStringLiteral("DIAS VENC.:"), 14);
  F2 = make<TextBox>(tw(136), tw(14), tw(60), tw(22));
  row(QStringLiteral("DT. VENCIMENTO:"), 44);
  F3 = make<MaskEdBox>(tw(136), tw(44), tw(90), tw(22));
  row(QStringLiteral("Nº DOC.:"), 74);
  F4 = make<TextBox>(tw(136), tw(74), tw(90), tw(22));
  row(QStringLiteral("VALOR:"), 104);
  F5 = make<AmountBox>(tw(136), tw(104), tw(120), tw(22), 2);
  row(QStringLiteral("HISTÓRICO:"), 134);
  F6 = make<ComboBox>(tw(136), tw(134), tw(250), tw(22));
  row(QStringLiteral("DATA:"), 164);
  F1 = make<MaskEdBox>(tw(136), tw(164), tw(90), tw(22));
  Command1 = make<CommandButton>(tw(136), tw(198), tw(130), tw(28), QStringLiteral("&CONFIRMA"));

  F3->setMask(QStringLiteral("##/##/####"));
  F1->setMask(QStringLiteral("##/##/####"));
  // Disabled, so the user cannot type here; confirma still reads its text for the document number.
  F4->setEnabled(false);
  // These three have no entry behaviour of their own.
  for (ControlEvents* on : {&F5->on, &F6->on, &F1->on}) {
    on->colourOnFocus = false;
    on->selectOnEntry = false;
  }

  // The loop bound of 7 must follow the length of this array.
  QWidget* const order[] = {F2, F3, F4, F5, F6, F1, Command1};
  for (int i = 1; i < 7; ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  KeyFilters::digits(this, F2);
  F2->on.LostFocus = [this] { dueFromDays(); };
  KeyFilters::enter(this, F3);
  DateBox::todayWhenLeftEmpty(F3);
  Command1->on.Click = [this] { confirma(); };
}

void PGTO::Form_Load() {
  Centraliza(this);
  F1->setValue(Dates::todayText());
  F3->setValue(Dates::todayText());
}

// Runs on activation and not just on load, so focus goes to the days box whenever the form becomes
// active again.
void PGTO::Form_Activate() { F2->setFocus(Qt::OtherFocusReason); }

// Adds the term to the emission date in calendar days: 20/01/2027 with 30 gives 19/02/2027. An
// empty term leaves the due date alone, so one typed by hand survives passing through the box.
void PGTO::dueFromDays() {
  if (F2->text().isEmpty()) return;
  bool ok = false;
  // Digits alone can still be too large for an int; ok is then false and nothing is proposed.
  const int days = F2->text().toInt(&ok);
  const QDate from = DateBox::dateIn(F1);
  // Without an emission date, or with a term past any calendar, there is no
  // due date to propose: the one shown stays.
  if (!ok || !from.isValid()) return;
  const QDate due = from.addDays(days);
  // The due date box has room for four year digits, so a later year is not written to it.
  if (due.isValid() && due.year() <= 9999) F3->setValue(Dates::toText(due));
}

// Stops at the first refused field, with a message and the focus on that field. Nothing is written
// until the emission date and value have passed, while an unusable due date is replaced and not
// refused.
bool PGTO::confirma() {
  const QDate emission = DateBox::dateIn(F1);
  if (!emission.isValid()) {
    MsgBox(QStringLiteral("Data inválida."), MsgButtons::Ok, MsgIcon::Exclamation);
    focusField(F1);
    return false;
  }
  // The due date is checked as leaving its box checks it.
  DateBox::todayIfNoDate(F3);
  // Blank is tested apart from unreadable text so that the two get different messages.
  if (F5->Text().trimmed().isEmpty()) {
    MsgBox(QStringLiteral("O campo [Valor], não pode ficar em branco."), MsgButtons::Ok, MsgIcon::Exclamation);
    focusField(F5);
    return false;
  }
  const std::optional<Money> value = Money::typed(F5->Text());
  if (!value) {
    MsgBox(QStringLiteral("Valor inválido."), MsgButtons::Ok, MsgIcon::Exclamation);
    focusField(F5);
    return false;
  }
  bool numbered = false;
  LedgerData::Account a;
  a.kind = QStringLiteral("Receber");
  a.emission = emission;
  a.due = DateBox::dateIn(F3);
  a.document = LedgerData::documentNumber(F4->text(), &numbered);
  // Rounded to cents before posting, so the ledger gets no finer fractions.
  a.value = value->roundedToCents();
  // The history text is fixed; what is chosen or typed in F6 goes to the counterpart instead.
  a.history = QStringLiteral("Emissão de Conhecimento");
  a.counterpart = F6->Text();
  // On failure the return comes before Unload, which leaves the entries on screen for another try.
  if (!Failures::attempt([&] { LedgerData::addReceivable(a); }, Failures::report(MsgIcon::Exclamation))) return false;
  Unload();
  return true;
}
