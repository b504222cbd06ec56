/*
 * Shows one customer's open accounts from the payables ledger, with payable and receivable values
 * in separate columns and totals, and supplies the window that picks the customer. Leaving D9 runs
 * lista, which reads through SettlementData::customerAccounts and rewrites the grid. busca opens
 * PESCLI as a modal window, and the name picked there comes back through recebeCliente, which
 * writes it into D9 and asks for the focus. The listing for a picked name therefore appears only
 * once D9 is left again.
 */
#include "CONCLIE.h"

#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"


namespace {

// The same column order is used by kWidths and by the cells in lista; a value goes under "Pagar"
// or "Receber" according to the kind of the account.
const char* const kHeadings[] = {"Venc.", "NºDoc.", "Pagar", "Receber", "Controle", "Histórico"};
const int kWidths[] = {1050, 1000, 1000, 1000, 900, 4300};

}  // namespace

CONCLIE::CONCLIE() : Form(QString::fromLatin1(kName), QStringLiteral("Busca por Cliente"), 10260, 6600) {
  auto* s1 = make<QFrame>(120, 120, 10020, 1095);
  s1->setFrameShape(QFrame::Box);
  auto* s2 = make<QFrame>(120, 1320, 10020, 5160);
  s2->setFrameShape(QFrame::Box);
  auto caption = [this](const QString& text, int left, int top, int width) {
    label(text, left, top - 240, width, 240);
  };
  caption(QStringLiteral("DATA INICIAL:"), 240, 600, 1215);
  A2 = make<MaskEdBox>(240, 600, 1215, 315);
  caption(QStringLiteral("DATA FINAL:"), 1560, 600, 1215);
  A3 = make<MaskEdBox>(1560, 600, 1215, 315);
  caption(QStringLiteral("SELECIONE O CLIENTE:"), 2880, 600, 4095);
  D9 = make<TextBox>(2880, 600, 4095, 315);
  SSCommand2 = make<CommandButton>(8880, 240, 1095, 855, QStringLiteral("&Volta"));
  SSCommand1 = make<CommandButton>(7080, 600, 975, 315, QStringLiteral("&Busca"));
  for (MaskEdBox* b : {A2, A3}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
    KeyFilters::enter(this, b);
  }
  D9->on.colourOnFocus = false;
  KeyFilters::enter(this, D9);
  for (CommandButton* b : {SSCommand1, SSCommand2}) b->setAutoDefault(false);

  Grid1 = make<FlexGrid>(240, 1440, 9780, 4335);
  Grid1->setCols(6);
  Grid1->setFixedCols(0);
  // Leaves one blank row under the headings until the first listing sets the real number.
  Grid1->setRows(2);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < 6; ++c) {
    Grid1->setTextMatrix(0, c, QString::fromUtf8(kHeadings[c]));
    Grid1->setColWidthTw(c, kWidths[c]);
  }
  label(QStringLiteral("TOTAL PAGAR:"), 4200, 5955, 1200, 255);
  D11 = label(QStringLiteral("0,00"), 5400, 5880, 1455, 315);
  label(QStringLiteral("TOTAL RECEBER:"), 7000, 5955, 1400, 255);
  D12 = label(QStringLiteral("0,00"), 8440, 5880, 1455, 315);
  for (Label* l : {D11, D12}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  s1->lower();
  s2->lower();
  setTabOrder(A2, A3);
  setTabOrder(A3, D9);
  setTabOrder(D9, SSCommand2);
  setTabOrder(SSCommand2, SSCommand1);
  setTabOrder(SSCommand1, Grid1);

  // These fallback dates are repeated in checkBounds, which lista calls, so the two places have to
  // change together.
  A2->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900")); };
  A3->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099")); };
  D9->on.LostFocus = [this] { lista(); };
  SSCommand1->on.Click = [this] { busca(); };
  SSCommand2->on.Click = [this] { Unload(); };
}

void CONCLIE::Form_Load() {
  // Ends the hourglass that OpenSearch::abreCliente sets before it opens this window.
  SetPointer(Pointer::Normal);
  FocusMoves::focusLater(this, A2);
}

void CONCLIE::checkBounds() {
  DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099"));
  DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900"));
}

// The dates are put right even when no name is given, but an empty name then leaves the grid and
// the totals as they were.
void CONCLIE::lista() {
  checkBounds();
  SetPointer(Pointer::Normal);
  const QString name = D9->text();
  if (name.isEmpty()) return;
  // Cleared before the read, so that a failed one does not leave the previous customer's rows and
  // totals under the new name.
  D11->setText(QStringLiteral("0"));
  D12->setText(QStringLiteral("0"));
  Grid1->setRows(1);
  SettlementData::CustomerListing l;
  // A ledger that cannot be read lists nothing; a lock is said.
  if (!Failures::attempt(
          [&] { l = SettlementData::customerAccounts(name, Dates::parse(A2->Text()), Dates::parse(A3->Text())); },
          Failures::lockedOnly()))
    return;
  Grid1->setRows(1 + static_cast<int>(l.rows.size()));
  bool payables = false, receivables = false;
  for (int i = 0; i < static_cast<int>(l.rows.size()); ++i) {
    const SettlementData::Listed& r = l.rows[i];
    // The query does not filter by kind. An account of some other kind still gets its row, with
    // both value columns blank, and counts in neither total.
    const bool pay = r.kind == QLatin1String("Pagar");
    const bool receive = r.kind == QLatin1String("Receber");
    payables = payables || pay;
    receivables = receivables || receive;
    const QString cells[] = {r.due, r.document, pay ? r.value : QString(), receive ? r.value : QString(), r.key,
                             r.history};
    for (int c = 0; c < 6; ++c) Grid1->setTextMatrix(i + 1, c, cells[c]);
  }
  // A total is written only if an account of its kind was listed. Otherwise the plain "0" from
  // above stays, which differs from a formatted sum that happens to be zero.
  if (payables) D11->setText(l.payables.format());
  if (receivables) D12->setText(l.receivables.format());
}

// An end box still without a date gets today, not the distant date that lista would give it, so
// the listing that follows the pick leaves out accounts due after today.
void CONCLIE::busca() {
  DateBox::todayIfNoDate(A3);
  DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900"));
  SetPointer(Pointer::Hourglass);
  Forms::showModal(QString::fromLatin1(PESCLI::kName));
}

void CONCLIE::recebeCliente(const QString& name) {
  D9->setText(name);
  // Once the picker's window has gone and this one is active again.
  FocusMoves::focusLater(this, D9);
}

// ------------------------------------------------------------ PESCLI

namespace {

NamePicker::Route oneCustomer() {
  NamePicker::Route r;
  r.caption = QStringLiteral("Pesquisa");
  r.backCaption = QStringLiteral("VOLTA");
  r.names = [](const QString& part) { return EntryData::customersNamed(part); };
  // Whatever was picked goes back, an empty name too.
  r.take = [](const QString& name) -> NamePicker::Delivery {
    // The delivery keeps its own copy of the name, because it can run after the reference given to
    // take has ended.
    return [name] {
      // The opener is looked up when the delivery runs, not when the route is made, so nothing
      // holds a pointer to a window that may have been closed; without one the name is dropped.
      if (CONCLIE* opener = Forms::find<CONCLIE>()) opener->recebeCliente(name);
    };
  };
  return r;
}

}  // namespace

PESCLI::PESCLI() : NamePicker(QString::fromLatin1(kName), oneCustomer()) {}
