/*
 * Lists the receipts of a period and hands one over to RECIBO. The dates start as today and are
 * completed when left empty, but nothing is listed until the search button calls busca(), which
 * fills the grid from Receipts::search. A double click on a row is deferred, then pick() takes the
 * number from that row, closes the window and passes it on.
 */
#include "BUSRECI.h"
#include "shell/data/Dates.h"

#include "BillingForms.h"
#include "RECIBO.h"
#include "ReceiptData.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"


using Layout::tw;
using DateBox::dateIn;

BUSRECI::BUSRECI() : Form(QString::fromLatin1(kName), QStringLiteral("Busca Recibo"), tw(680), tw(430)) {
  label(QStringLiteral("DATA INICIAL"), tw(8), tw(8), tw(100), tw(15));
  A2 = make<MaskEdBox>(tw(8), tw(24), tw(90), tw(22));
  label(QStringLiteral("DATA FINAL:"), tw(108), tw(8), tw(100), tw(15));
  A3 = make<MaskEdBox>(tw(108), tw(24), tw(90), tw(22));
  Command1 = make<ToolButton>(tw(206), tw(14), tw(34), tw(34), QStringLiteral("Pesquisa"));
  Command1->setIcon(Toolbar::icon(Toolbar::Picture::Search, 24));
  Command1->setIconSize(QSize(24, 24));
  // A tool button normally takes the focus by Tab only. With StrongFocus a click takes it too, so
  // the date field being typed in is left, and completed, when the search is clicked.
  Command1->setFocusPolicy(Qt::StrongFocus);
  Grid1 = make<FlexGrid>(tw(8), tw(56), tw(664), tw(310));
  Label1 = label(QStringLiteral("Para abrir um recibo, dê um duplo clique sobre o mesmo."), tw(8), tw(372),
                 tw(440), tw(18));
  SSCommand5 = BillingForms::button(this, tw(576), tw(392), QStringLiteral("&Volta"), Toolbar::Picture::Back);

  // 1000, 4500, 800, 1100 and 2250 twips wide: together inside the grid, no sideways scrolling.
  BillingForms::headings(Grid1, {{QStringLiteral("Data"), 0},
                                 {QStringLiteral("Cliente"), 0},
                                 {QStringLiteral("Nr.Rec."), 0},
                                 {QStringLiteral("Valor"), 0},
                                 {QStringLiteral("Recebido por"), 0}},
                         {67, 300, 53, 73, 150});
  Grid1->setColAlignmentRight(3);

  for (MaskEdBox* box : {A2, A3}) {
    box->setMask(QStringLiteral("##/##/####"));
    box->on.colourOnFocus = false;
    KeyFilters::enter(this, box);
    DateBox::todayWhenLeftEmpty(box);
  }
  // The search button comes last in the Tab order although it stands beside the dates: from the
  // final date, Tab goes to the grid.
  QWidget* const order[] = {A2, A3, Grid1, SSCommand5, Command1};
  for (int i = 1; i < 5; ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  Command1->on.Click = [this] { busca(); };
  // The hand-off waits for the double click's own handling of the grid to end.
  connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { later([this, row] { pick(row); }); });
  SSCommand5->on.Click = [this] { Unload(); };
}

void BUSRECI::Form_Load() {
  Centraliza(this);
  A2->setValue(Dates::todayText());
  A3->setValue(Dates::todayText());
  // Leaves only the heading row; the period of today is not searched on opening.
  Grid1->setRows(1);
}

void BUSRECI::busca() {
  // A bound typed and not left yet is put right as leaving it would.
  DateBox::todayIfNoDate(A2);
  DateBox::todayIfNoDate(A3);
  // Every search shows its own receipts only: one with none leaves the
  // list empty.
  Grid1->setRows(1);
  std::vector<Receipts::Listed> found;
  // On failure the method stops here, with the list already emptied, so no receipts of another
  // period stay under the new dates.
  if (!Failures::attempt([&] { found = Receipts::search(dateIn(A2), dateIn(A3)); })) return;
  // One row more than the receipts found, for the heading: receipt 0 goes to row 1. With none
  // found the grid keeps its heading alone.
  Grid1->setRows(1 + int(found.size()));
  for (int i = 0; i < int(found.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, found[i].date);
    Grid1->setTextMatrix(i + 1, 1, found[i].payer);
    // pick() reads the receipt number back from this column, so the two have to move together.
    Grid1->setTextMatrix(i + 1, 2, found[i].number);
    Grid1->setTextMatrix(i + 1, 3, found[i].value);
    Grid1->setTextMatrix(i + 1, 4, found[i].by);
  }
}

void BUSRECI::pick(int row) {
  // The heading row is no receipt.
  if (row < 1 || row >= Grid1->Rows()) return;
  // Taken from the grid before the window closes, as the receipt window needs the number
  // afterwards.
  const QString number = Grid1->TextMatrix(row, 2);
  Unload();
  RECIBO::entrega(number);
}
