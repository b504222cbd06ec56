/*
 * Prints one order on a full or a half sheet. The typed code and date are laid over the order kept
 * by setOrder, the feed is filled from the result, and the report runs on IMPEDI.Mdb. Form_Load
 * has to come before a print, since it picks the starting sheet and reads the company data the
 * fill uses.
 */
#include "IMPEPED.h"

#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

using Toolbar::Picture;

IMPEPED::IMPEPED() : PrintDialog(QString::fromLatin1(kName), QStringLiteral("Impressão de Pedido"), 6255, 2490) {
  auto* frame = make<QFrame>(120, 120, 6015, 2055);
  frame->setFrameShape(QFrame::Box);
  Label* title = label(QStringLiteral("Impressão"), 240, 240, 2550, 630);
  title->setFont(Layout::font(14, true));
  A1 = make<OptionButton>(240, 960, 2535, 225, QStringLiteral("Impressão folha inteira"));
  a2 = make<OptionButton>(240, 1200, 2535, 225, QStringLiteral("Impressão meia folha"));
  label(QStringLiteral("Nr. do Pedido:"), 240, 1500, 1455, 225);
  NP = make<TextBox>(240, 1740, 1455, 315);
  label(QStringLiteral("Data:"), 1800, 1500, 1215, 225);
  A3 = make<MaskEdBox>(1800, 1740, 1215, 315);
  A3->setMask(QStringLiteral("##/##/####"));
  SSCommand2 = button(3600, 240, 735, 1095, QStringLiteral("&Imprime"), Picture::Print);
  SSCommand3 = button(4440, 240, 735, 1095, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand4 = button(5280, 240, 735, 1095, QStringLiteral("&Volta"), Picture::Back);
  notice(120, 2280, 3060);
  // The boxes have different types, so the list holds them as plain widgets and the casts find the
  // KeyFilters::enter call that fits.
  for (QWidget* w : std::initializer_list<QWidget*>{NP, A3}) {
    if (auto* t = qobject_cast<TextBox*>(w)) KeyFilters::enter(this, t);
    if (auto* m = qobject_cast<MaskEdBox*>(w)) KeyFilters::enter(this, m);
  }
  SSCommand2->on.Click = [this] { imprime(); };
  SSCommand3->on.Click = [this] { seleciona(); };
  SSCommand4->on.Click = [this] { Unload(); };
  setTabOrder(NP, A3);
  setTabOrder(A3, SSCommand2);
}

void IMPEPED::Form_Load() {
  Centraliza(this);
  // Gives the sheet a starting choice. imprime tests only A1 and takes the half sheet whenever A1
  // is not checked.
  A1->setChecked(true);
  readCompany();
}

// The header fields and lines have no box in this dialog, so the whole order is kept for the feed.
void IMPEPED::setOrder(const PrintFeeds::Order& order) {
  order_ = order;
  NP->setText(order.code);
  A3->setValue(order.date);
}

void IMPEPED::imprime() {
  PrintFeeds::Order o = order_;
  o.code = NP->text();
  o.date = A3->Text();
  bool found = false;
  if (!Failures::attempt([&] { found = PrintFeeds::fillOrder(o, company_); })) return;
  if (!found) {
    MsgBox(QStringLiteral("Pedido não localizado."));
    return;
  }
  SetPointer(Pointer::Hourglass);
  // Asked this way, the answer can be empty. Then nothing is printed, although the feed is already
  // filled, and the pointer still goes back to normal.
  const std::optional<bool> preview = askPreview(true);
  if (preview)
    runReport(*preview, QStringLiteral("IMPEDI.Mdb"), A1->isChecked() ? QStringLiteral("PEDI.rpt") : QStringLiteral("PEDI2.rpt"),
              QStringLiteral("Pedido ") + o.code);
  SetPointer(Pointer::Normal);
}
