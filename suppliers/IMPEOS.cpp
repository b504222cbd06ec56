/*
 * Prints either the receipt or the service order for the code and date in the dialog. Form_Load
 * reads the company data and the print texts once, and both prints pass them to the feed. Each
 * print lays the boxes over the order kept by setServiceOrder, fills the feed, and runs its own
 * template only when the order was found.
 */
#include "IMPEOS.h"

#include "shell/forms/Failures.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

using Toolbar::Picture;

IMPEOS::IMPEOS()
    : PrintDialog(QString::fromLatin1(kName),
                  QStringLiteral("Impressão de Comprovante de Recebimento e Ordem de Serviço"), 7920, 2355) {
  auto* frame = make<QFrame>(120, 120, 7695, 1935);
  frame->setFrameShape(QFrame::Box);
  Label* title = label(QStringLiteral("Impressão"), 240, 240, 2550, 630);
  title->setFont(Layout::font(14, true));
  label(QStringLiteral("Nr. da O.S.:"), 240, 1440, 1455, 225);
  codigo = make<TextBox>(240, 1680, 1455, 315);
  label(QStringLiteral("Data:"), 1800, 1440, 1215, 225);
  A3 = make<MaskEdBox>(1800, 1680, 1215, 315);
  A3->setMask(QStringLiteral("##/##/####"));
  SSCommand2 = button(3480, 240, 975, 1095, QStringLiteral("&Comprovante"), Picture::Print);
  SSCommand7 = button(4560, 240, 975, 1095, QStringLiteral("&Ord. Serv."), Picture::Print);
  SSCommand3 = button(5640, 240, 975, 1095, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand5 = button(6720, 240, 975, 1095, QStringLiteral("&Volta"), Picture::Back);
  notice(120, 2160, 3060);
  SSCommand2->on.Click = [this] { comprovante(); };
  SSCommand7->on.Click = [this] { ordemServico(); };
  SSCommand3->on.Click = [this] { seleciona(); };
  SSCommand5->on.Click = [this] { Unload(); };
}

void IMPEOS::Form_Load() {
  Centraliza(this);
  readCompany();
  // Without the texts' file or row both texts stay empty: only a lock is said.
  Failures::attempt([this] { texts_ = PrintFeeds::printTexts(); }, Failures::lockedOnly());
  // Reached whether or not the texts were read, since the result of the attempt is not used.
  SetPointer(Pointer::Normal);
}

// Keeps the whole order, because the boxes show only its code and date.
void IMPEOS::setServiceOrder(const PrintFeeds::ServiceOrder& so) {
  order_ = so;
  codigo->setText(so.code);
  A3->setValue(so.date);
}

// The boxes win for code and date, and the other fields travel on as they were handed over. The
// result is a copy, so printing never changes order_.
PrintFeeds::ServiceOrder IMPEOS::current() const {
  PrintFeeds::ServiceOrder so = order_;
  so.code = codigo->text();
  so.date = A3->Text();
  return so;
}

void IMPEOS::comprovante() {
  SetPointer(Pointer::Hourglass);
  const PrintFeeds::ServiceOrder so = current();
  bool found = false;
  // Two outcomes are told apart: attempt returns false when the fill failed, while found stays
  // false when it ran but located no order.
  if (!Failures::attempt([&] { found = PrintFeeds::fillReceipt(so, company_, texts_); })) return;
  SetPointer(Pointer::Normal);
  if (!found) {
    MsgBox(QStringLiteral("Ordem de Serviço não localizada."));
    return;
  }
  // The code comes from so, which the feed was filled from, so the title names the same order.
  runReport(*askPreview(), QStringLiteral("IMPEOS.Mdb"), QStringLiteral("OS.rpt"),
            QStringLiteral("Comprovante de recebimento ") + so.code);
}

// Takes the same steps as comprovante. The fill function, the database and the template differ
// together, so a change to one needs a look at the other two.
void IMPEOS::ordemServico() {
  SetPointer(Pointer::Hourglass);
  const PrintFeeds::ServiceOrder so = current();
  bool found = false;
  if (!Failures::attempt([&] { found = PrintFeeds::fillServiceOrder(so, company_, texts_); })) return;
  SetPointer(Pointer::Normal);
  if (!found) {
    MsgBox(QStringLiteral("Ordem de Serviço não localizada."));
    return;
  }
  runReport(*askPreview(), QStringLiteral("IMPEOS2.Mdb"), QStringLiteral("OS3.rpt"),
            QStringLiteral("Ordem de serviço ") + so.code);
}
