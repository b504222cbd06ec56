/*
 * Lays a typed code, two dates and a title over the kept service order, fills the feed from the
 * result and runs OS2.rpt on it. Form_Load supplies the default title, the company data and the
 * print texts, so it has to run before a print. An order that is not found ends in a message
 * instead of a report.
 */
#include "Impeos2.h"

#include "shell/forms/Failures.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

using Toolbar::Picture;

Impeos2::Impeos2()
    : PrintDialog(QString::fromLatin1(kName), QStringLiteral("Impressão da Ordem de Serviço."), 6150, 3510) {
  auto* frame = make<QFrame>(120, 120, 5895, 3015);
  frame->setFrameShape(QFrame::Box);
  Label* title = label(QStringLiteral("Impressão"), 240, 360, 2550, 630);
  title->setFont(Layout::font(14, true));
  SSCommand2 = button(3120, 240, 855, 1095, QStringLiteral("&Ord. Serv."), Picture::Print);
  SSCommand3 = button(4080, 240, 855, 1095, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand4 = button(5040, 240, 855, 1095, QStringLiteral("&Volta"), Picture::Back);
  label(QStringLiteral("Nr. da O.S.:"), 240, 1440, 1455, 225);
  codigo = make<TextBox>(240, 1680, 1455, 315);
  label(QStringLiteral("Data:"), 1800, 1440, 1215, 225);
  A3 = make<MaskEdBox>(1800, 1680, 1215, 315);
  label(QStringLiteral("2ª Data:"), 3120, 1440, 1215, 225);
  t16 = make<MaskEdBox>(3120, 1680, 1215, 315);
  for (MaskEdBox* m : {A3, t16}) m->setMask(QStringLiteral("##/##/####"));
  label(QStringLiteral("TÍTULO DA ORD. DE SERVIÇO:"), 240, 2280, 2670, 225);
  TT = make<TextBox>(240, 2520, 5655, 375);
  TT->on.colourOnFocus = false;
  notice(240, 3240, 3060);
  SSCommand2->on.Click = [this] { imprime(); };
  SSCommand3->on.Click = [this] { seleciona(); };
  SSCommand4->on.Click = [this] { Unload(); };
}

void Impeos2::Form_Load() {
  Centraliza(this);
  // Only a starting title for the operator to change. setServiceOrder does not touch it, so
  // handing over an order leaves the title alone.
  TT->setText(QStringLiteral("ORD. DE SERVIÇO"));
  readCompany();
  // Without the texts' file or row both texts stay empty: only a lock is said.
  Failures::attempt([this] { texts_ = PrintFeeds::printTexts(); }, Failures::lockedOnly());
  SetPointer(Pointer::Normal);
}

void Impeos2::setServiceOrder(const PrintFeeds::ServiceOrder& so) {
  order_ = so;
  codigo->setText(so.code);
  A3->setValue(so.date);
  t16->setValue(so.date16);
}

void Impeos2::imprime() {
  SetPointer(Pointer::Hourglass);
  // Works on a copy, so what is typed for one print does not alter order_. Fields without a box go
  // to the feed as they were handed over.
  PrintFeeds::ServiceOrder so = order_;
  so.code = codigo->text();
  so.date = A3->Text();
  so.date16 = t16->Text();
  so.title = TT->text();
  bool found = false;
  // A failed fill returns at once, while a fill that ran without locating the order goes on to the
  // message below.
  if (!Failures::attempt([&] { found = PrintFeeds::fillTitledServiceOrder(so, company_, texts_); })) return;
  SetPointer(Pointer::Normal);
  if (!found) {
    MsgBox(QStringLiteral("Ordem de Serviço não localizada."));
    return;
  }
  // The typed title also names the report: the default title with code 123 gives "ORD. DE SERVIÇO
  // 123".
  runReport(*askPreview(), QStringLiteral("IMPEOS2.Mdb"), QStringLiteral("OS2.rpt"), so.title + QLatin1Char(' ') + so.code);
}
