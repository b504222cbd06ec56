/*
 * Builds two search windows that follow the same path: two date boxes give a period, busca fetches
 * the matching orders through OrderData and fills the grid, and a double click on a row closes the
 * search and passes the order number to Ordem::entrega. The grid is the only place the results are
 * kept, and pick and imprime read them back from its cells. The column order set by the headings,
 * filled by busca and read afterwards must therefore agree. Row 0 is the heading, so setting the
 * row count to 1 empties a list.
 */
#include "OrderSearch.h"

#include "Ordem.h"
#include "OrderData.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/report/Report.h"

#include <QHeaderView>
#include <QMouseEvent>

using Layout::tw;

namespace {

// A read-only list with one heading row; each column as wide as its heading
// padded with blanks.
void headings(FlexGrid* grid, const std::vector<std::pair<QString, int>>& cols) {
  grid->setCols(int(cols.size()));
  grid->setRows(1);
  grid->setFixedCols(0);
  grid->setFixedRows(1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  const QFontMetrics fm(grid->font());
  for (int c = 0; c < int(cols.size()); ++c) {
    // Padding never shortens, so a heading longer than its count stays whole. "Data" with 14
    // becomes "Data" and ten blanks; that text is measured in the grid's own font and 12 pixels
    // are added.
    const QString text = cols[c].first.leftJustified(cols[c].second, QLatin1Char(' '));
    grid->setTextMatrix(0, c, text);
    grid->setColumnWidth(c, fm.horizontalAdvance(text) + 12);
  }
  grid->horizontalHeader()->setStretchLastSection(true);
}

// Runs `pick` with the row under a double click on the grid, and not at
// all for a double click below the last row.
class RowPicker : public QObject {
 public:
  // The grid is the parent and deletes the filter with itself, so callers need not keep the
  // pointer. The filter sits on the viewport because an item view receives its mouse events there.
  RowPicker(Form* form, FlexGrid* grid, std::function<void(int)> pick)
      : QObject(grid), form_(form), grid_(grid), pick_(std::move(pick)) {
    grid->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) {
      const QModelIndex idx = grid_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
      if (idx.isValid()) {
        // After the grid's own handling, which may end with the window.
        const int row = idx.row();
        // The deferred call holds its own copies of the row and the callback, so it reads nothing
        // from this object when it runs.
        auto pick = pick_;
        form_->later([row, pick] { pick(row); });
      }
    }
    // The event is never swallowed; the grid still handles the double click itself.
    return false;
  }

 private:
  Form* form_;
  FlexGrid* grid_;
  std::function<void(int)> pick_;
};

}  // namespace

// ----------------------------------------------------------------- ordempes

ordempes::ordempes()
    : Form(QString::fromLatin1(kName), QStringLiteral("Pesquisa Ordem de Carregamento"), tw(620), tw(420)) {
  label(QStringLiteral("DATA INICIAL"), tw(8), tw(8), tw(100), tw(15));
  A2 = make<MaskEdBox>(tw(8), tw(24), tw(90), tw(22));
  label(QStringLiteral("DATA FINAL:"), tw(108), tw(8), tw(100), tw(15));
  A3 = make<MaskEdBox>(tw(108), tw(24), tw(90), tw(22));
  Command1 = make<ToolButton>(tw(206), tw(14), tw(34), tw(34), QStringLiteral("Pesquisa"));
  Command1->setIcon(Toolbar::icon(Toolbar::Picture::Search, 24));
  Command1->setIconSize(QSize(24, 24));
  Command1->setFocusPolicy(Qt::StrongFocus);
  Grid1 = make<FlexGrid>(tw(8), tw(56), tw(604), tw(300));
  Label1 = label(QStringLiteral("PARA CONSULTAR UM PEDIDO, DE UM DUPLO CLIQUE SOBRE O MESMO."), tw(8), tw(364),
                 tw(480), tw(18));
  QFont f = Label1->font();
  f.setBold(true);
  Label1->setFont(f);
  SSCommand5 = make<CommandButton>(tw(512), tw(382), tw(100), tw(30), QStringLiteral("&Volta"));

  // busca writes number, date and customer in this order, and pick takes the number from column 0.
  headings(Grid1, {{QStringLiteral("Número"), 11}, {QStringLiteral(" Data"), 22}, {QStringLiteral(" Empresa"), 110}});
  for (MaskEdBox* box : {A2, A3}) {
    box->setMask(QStringLiteral("##/##/####"));
    box->on.colourOnFocus = false;
    KeyFilters::enter(this, box);
    DateBox::todayWhenLeftEmpty(box);
  }
  QWidget* const order[] = {A2, A3, Command1, Grid1, SSCommand5};
  // Links each neighbouring pair, which chains the five widgets in the order of the array.
  for (int i = 1; i < 5; ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  Command1->on.Click = [this] { busca(); };
  new RowPicker(this, Grid1, [this](int row) { pick(row); });
  SSCommand5->on.Click = [this] { Unload(); };
}

// Both bounds start at today, so a search with nothing typed lists today's orders.
void ordempes::Form_Load() {
  Grid1->setRows(1);
  A2->setValue(Dates::todayText());
  A3->setValue(Dates::todayText());
  Centraliza(this);
}

void ordempes::busca() {
  // A bound typed and not left yet is put right as leaving it would.
  for (MaskEdBox* box : {A2, A3}) DateBox::todayIfNoDate(box);
  std::vector<OrderData::Listed> found;
  // The result goes into a local list first. When reading fails, the grid still shows the former
  // list.
  if (!Failures::attempt([&] { found = OrderData::ofPeriod(DateBox::dateIn(A2), DateBox::dateIn(A3)); })) return;
  // One row more than the orders found, for the heading; order i therefore goes to row i + 1.
  Grid1->setRows(1 + int(found.size()));
  for (int i = 0; i < int(found.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, found[i].number);
    Grid1->setTextMatrix(i + 1, 1, found[i].date);
    Grid1->setTextMatrix(i + 1, 2, found[i].customer);
  }
}

void ordempes::pick(int row) {
  // The heading row is no order.
  if (row < Grid1->FixedRows() || row >= Grid1->Rows()) return;
  const QString number = Grid1->TextMatrix(row, 0);
  // The number has been copied out of the grid by now, and nothing of this window is used after
  // Unload. With false the order is not loaded until "NÚMERO:" is left.
  Unload();
  Ordem::entrega(number, false);
}

// -------------------------------------------------------------------- buOre

buOre::buOre() : Form(QString::fromLatin1(kName), QStringLiteral("Busca Ordem de Coleta"), tw(640), tw(440)) {
  label(QStringLiteral("DATA INICIAL:"), tw(8), tw(8), tw(100), tw(15));
  A1 = make<MaskEdBox>(tw(8), tw(24), tw(90), tw(22));
  label(QStringLiteral("DATA FINAL:"), tw(108), tw(8), tw(100), tw(15));
  a2 = make<MaskEdBox>(tw(108), tw(24), tw(90), tw(22));
  Grid1 = make<FlexGrid>(tw(8), tw(56), tw(624), tw(320));
  label(QStringLiteral("NR.ATEND.:"), tw(8), tw(392), tw(76), tw(22));
  A17 = make<Label>(tw(84), tw(390), tw(70), tw(24), QString());
  A17->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  A17->setFrameShape(QFrame::Panel);
  A17->setFrameShadow(QFrame::Sunken);
  SSCommand3 = make<CommandButton>(tw(424), tw(388), tw(100), tw(30), QStringLiteral("&Imprime"));
  SSCommand5 = make<CommandButton>(tw(532), tw(388), tw(100), tw(30), QStringLiteral("&Volta"));

  // The date comes first here, so the order number is in column 1, unlike in ordempes. imprime
  // sends the four columns to the feed in this same order.
  headings(Grid1, {{QStringLiteral("Data"), 14},
                   {QStringLiteral("Nº da Ordem"), 15},
                   {QStringLiteral("Remetente"), 69},
                   {QStringLiteral("Frete"), 18}});
  for (MaskEdBox* box : {A1, a2}) {
    box->setMask(QStringLiteral("##/##/####"));
    KeyFilters::enter(this, box);
  }
  A1->on.LostFocus = [this] { checkFirst(); };
  // Leaving the first day only corrects it; leaving the last day starts the search, as this window
  // has no search button.
  a2->on.LostFocus = [this] { busca(); };
  QWidget* const order[] = {A1, a2, Grid1, SSCommand3, SSCommand5};
  for (int i = 1; i < 5; ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  new RowPicker(this, Grid1, [this](int row) { pick(row); });
  SSCommand3->on.Click = [this] { imprime(); };
  SSCommand5->on.Click = [this] { Unload(); };
}

void buOre::Form_Load() {
  Centraliza(this);
  A17->setText(QStringLiteral("0"));
  Grid1->setRows(1);
}

// An empty or impossible first day searches from the earliest day, an
// empty or impossible last day up to a far one.
void buOre::checkFirst() {
  DateBox::fallbackIfNoDate(A1, QStringLiteral("01/01/0001"));
}

void buOre::checkLast() {
  DateBox::fallbackIfNoDate(a2, QStringLiteral("01/01/2999"));
}

// The count and the list are cleared before reading, so a failed read leaves 0 and an empty grid,
// not the results of an earlier period.
void buOre::busca() {
  A17->setText(QStringLiteral("0"));
  // Both bounds are put right here, whatever the boxes held. With both blank, the period runs from
  // 01/01/0001 to 01/01/2999.
  checkFirst();
  checkLast();
  Grid1->setRows(1);
  std::vector<OrderData::Listed> found;
  if (!Failures::attempt([&] { found = OrderData::collectionsOfPeriod(DateBox::dateIn(A1), DateBox::dateIn(a2)); })) return;
  Grid1->setRows(1 + int(found.size()));
  for (int i = 0; i < int(found.size()); ++i) {
    const OrderData::Listed& o = found[i];
    // O15 arrives as text. Only the exact words "False" and "True" are translated; an empty or
    // different value leaves the freight cell blank.
    const QString freight = o.paid == QLatin1String("False")  ? QStringLiteral("A Pagar")
                            : o.paid == QLatin1String("True") ? QStringLiteral("Pago")
                                                              : QString();
    const QString cells[] = {o.date, o.number, o.customer, freight};
    for (int c = 0; c < 4; ++c) Grid1->setTextMatrix(i + 1, c, cells[c]);
  }
  A17->setText(QString::number(found.size()));
  // The focus returns to the first day, ready for another period. The move is deferred because a
  // search usually starts while a2 is losing the focus.
  FocusMoves::focusLater(this, A1);
}

void buOre::imprime() {
  std::vector<QStringList> lines;
  // Starts below the heading and takes the rows as shown, without a new search. Each line is date,
  // number, customer and freight, which become b1 to b4.
  for (int r = Grid1->FixedRows(); r < Grid1->Rows(); ++r) {
    QStringList l;
    for (int c = 0; c < 4; ++c) l << Grid1->TextMatrix(r, c);
    lines.push_back(l);
  }
  // The feed must be written before the report runs, since the report reads its lines from
  // bupe.Mdb; if writing fails, no preview opens.
  if (!Failures::attempt([&] { OrderData::fillCollectionFeed(lines); })) return;
  Report::Job job;
  job.dataFile = QStringLiteral("bupe.Mdb");
  job.templateName = QStringLiteral("ordem.rpt");
  job.destination = Report::Destination::Preview;
  job.title = windowTitle();
  job.values.insert(QStringLiteral("PERIODO"), A1->Text() + QStringLiteral(" a ") + a2->Text());
  Failures::printed(Report::run(job));
}

// As in ordempes, the heading row is refused and the number is read before Unload. Passing true
// loads the order at once.
void buOre::pick(int row) {
  if (row < Grid1->FixedRows() || row >= Grid1->Rows()) return;
  const QString number = Grid1->TextMatrix(row, 1);
  Unload();
  Ordem::entrega(number, true);
}
