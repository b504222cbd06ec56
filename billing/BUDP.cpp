/*
 * Finds trade bills by due date and passes the chosen one on. The constructor builds the controls
 * and ties their events to the methods; Form_Load then sets both dates to today and empties the
 * list. Leaving the final date runs busca() for every drawee, and leaving a filled drawee field
 * runs it again for that one alone. The report takes its period from the same two date fields but
 * ignores the drawee. A click on a row ends the window and hands the number in the last column to
 * DUPLI.
 */
#include "BUDP.h"
#include "shell/data/Dates.h"

#include "BillingForms.h"
#include "DUPLI.h"
#include "TradeBillData.h"
#include "freight/FreightData.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"


using Layout::tw;
using DateBox::dateIn;

BUDP::BUDP() : Form(QString::fromLatin1(kName), QStringLiteral("Busca Duplicatas"), tw(640), tw(440)) {
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  label(QStringLiteral("DATA INICIAL:"), tw(8), tw(8), tw(100), tw(15));
  A2 = make<MaskEdBox>(tw(8), tw(24), tw(90), tw(22));
  label(QStringLiteral("DATA FINAL:"), tw(108), tw(8), tw(100), tw(15));
  A3 = make<MaskEdBox>(tw(108), tw(24), tw(90), tw(22));
  label(QStringLiteral("CLIENTE:"), tw(208), tw(8), tw(300), tw(15));
  A9 = make<ComboBox>(tw(208), tw(24), tw(424), tw(22));
  Grid1 = make<FlexGrid>(tw(8), tw(56), tw(624), tw(320));
  Label1 = label(QStringLiteral("Para consultar, de um duplo clique sobre a mesma."), tw(8), tw(382), tw(400),
                 tw(18));
  Command1 = BillingForms::button(this, tw(432), tw(384), QStringLiteral("&Relatório"), Toolbar::Picture::Print);
  SSCommand1 = BillingForms::button(this, tw(536), tw(384), QStringLiteral("&Volta"), Toolbar::Picture::Back);

  BillingForms::headings(Grid1, {{QStringLiteral("VENCIMENTO"), 11},
                                 {QStringLiteral("SACADO"), 132},
                                 {QStringLiteral("VALOR"), 22},
                                 {QStringLiteral("NÚMERO"), 12}},
                         {90, 330, 100, 80});
  Grid1->setColAlignmentRight(2);

  for (MaskEdBox* box : {A2, A3}) {
    box->setMask(QStringLiteral("##/##/####"));
    box->on.colourOnFocus = false;
    KeyFilters::enter(this, box);
  }
  A9->on.colourOnFocus = false;
  KeyFilters::enter(this, A9);
  A9->on.GotFocus = [this] { A9->lineEdit()->selectAll(); };
  // Only the first date needs this handler: leaving the second one runs busca(), which puts today
  // into either field that holds no date.
  DateBox::todayWhenLeftEmpty(A2);
  // Leaving the final date lists the whole period even when a drawee is still typed; the list is
  // narrowed again once the drawee field is left.
  A3->on.LostFocus = [this] { busca(false); };
  // An empty drawee starts no search, so tabbing through the field keeps the list as it is.
  A9->on.LostFocus = [this] {
    if (!A9->Text().isEmpty()) busca(true);
  };

  // Six controls make five neighbouring pairs, so the loop bound has to follow the length of the
  // array.
  QWidget* const order[] = {A2, A3, A9, Grid1, SSCommand1, Command1};
  for (int i = 1; i < 6; ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // One click on a bill hands it back, as the first click of the double
  // click the hint asks for.
  // The hand-off waits for the click's own handling of the grid to end.
  connect(Grid1, &QTableWidget::cellClicked, this, [this](int row, int) { later([this, row] { pick(row); }); });
  Command1->on.Click = [this] { relatorio(); };
  SSCommand1->on.Click = [this] { Unload(); };
}

void BUDP::Form_Load() {
  Centraliza(this);
  Grid1->setRows(1);
  A2->setValue(Dates::todayText());
  A3->setValue(Dates::todayText());
  // Without the register the drawee is typed in full: only a lock is said.
  Failures::attempt([this] { A9->setSource(FreightData::customerSource()); }, Failures::lockedOnly());
  // Cleared after the source is set, so the window opens with no drawee chosen.
  A9->setText(QString());
}

// The dates are completed first, as the search reads them from the fields. The grid is emptied
// before the search, so a failed one leaves an empty list and not the bills of an earlier period.
void BUDP::busca(bool byDrawee) {
  DateBox::todayIfNoDate(A2);
  DateBox::todayIfNoDate(A3);
  Grid1->setRows(1);
  std::vector<TradeBills::Listed> found;
  if (!Failures::attempt([&] {
        // An empty drawee stands for all of them.
        found = TradeBills::search(dateIn(A2), dateIn(A3), byDrawee ? A9->Text() : QString());
      }))
    return;
  // Row 0 is the heading, so bill i goes to row i + 1: three bills make four rows, filled from 1
  // to 3.
  Grid1->setRows(1 + int(found.size()));
  for (int i = 0; i < int(found.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, found[i].due);
    Grid1->setTextMatrix(i + 1, 1, found[i].drawee);
    Grid1->setTextMatrix(i + 1, 2, found[i].value);
    Grid1->setTextMatrix(i + 1, 3, found[i].number);
  }
}

void BUDP::relatorio() {
  DateBox::todayIfNoDate(A3);
  DateBox::todayIfNoDate(A2);
  Report::Job job;
  job.dataFile = TradeBills::kFile;
  job.templateName = QStringLiteral("D.rpt");
  job.selection = QStringLiteral("A5 >= ? AND A5 <= ?");
  // The values fill the two question marks of the selection in order, initial date first.
  job.params = {dateIn(A2), dateIn(A3)};
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Duplicatas");
  job.values.insert(QStringLiteral("PERIODO"), A2->Text() + QStringLiteral(" a ") + A3->Text());
  Failures::printed(Report::run(job));
}

void BUDP::pick(int row) {
  // The heading row is no bill.
  if (row < 1 || row >= Grid1->Rows()) return;
  // The number is read before Unload(), so nothing is needed from the grid once the window is
  // being closed. Column 3 is where busca() writes it.
  const QString number = Grid1->TextMatrix(row, 3);
  Unload();
  DUPLI::entrega(number);
}
