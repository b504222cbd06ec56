/*
 * Records stock movements, each with a header and item lines, and lists the stored ones. Leaving
 * the product box looks the product up, leaving the cost box works out the subtotal, and lanca
 * moves the finished line into the upper grid. grava gathers header and grid through shown and
 * hands them to StockData. The number in a3 and isNew_ tie these steps together: setNumber starts
 * a new movement, while a load or a successful save marks it as stored. The prints share one
 * report job, set to the preview.
 */
#include "MOVI.h"

#include "customers/CustomerData.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>

namespace {

// Parsing and formatting through Money makes amounts from the boxes and from storage read alike in
// the grids.
QString amount(const QString& text) { return Money::parseOrZero(text).format(); }

struct Column {
  const char* text;
  int pad;    // the heading's width in characters
  int share;  // of the grid's width, so that each heading shows whole
};

// Shares are weights rather than percentages: those of the item grid add up to 162, those of the
// movement list to 190. The last column stretches to take up the width left over.
void heading(FlexGrid* g, const std::vector<Column>& cols, int widthTw) {
  QList<FlexGrid::Heading> headings;
  QList<int> shares;
  for (const auto& c : cols) {
    headings.append({QString::fromUtf8(c.text), c.pad});
    shares << c.share;
  }
  g->setHeadings(headings, FlexGrid::shareOut(widthTw, shares));
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

MOVI::MOVI() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Movimento de Estoque"), 10560, 7680) {
  build();
  // Has to follow build, because it attaches handlers through pointers that are set only there.
  wire();
  Report1.destination = Report::Destination::Preview;
}

void MOVI::build() {
  using Toolbar::Picture;
  // This call also fills menu and the four action pointers. The print submenu below needs them,
  // since it is inserted in front of backAction.
  QWidget* c = commandBar({{QStringLiteral("> Grava"), Picture::Save, QString(), [this] { grava(); }, nullptr,
                            &saveAction},
                           {QStringLiteral("> Novo"), Picture::New, QString(), [this] { novo(); }, nullptr, &newAction},
                           {QStringLiteral(">Excluir"), Picture::Delete, QString(), [this] { exclui(); }, nullptr,
                            &deleteAction},
                           {QStringLiteral("> Volta"), Picture::Back, QString(), [this] { volta(); }, nullptr,
                            &backAction}},
                          BarLayout{}, &menu);
  // The movement report, by operation, whole or by supplier.
  QMenu* prints = new QMenu(QStringLiteral("> Imprime"), menu);
  menu->insertMenu(backAction, prints);
  connect(prints->addAction(QStringLiteral("Entradas")), &QAction::triggered, this, [this] { imprimeEntradas(); });
  connect(prints->addAction(QStringLiteral("Saídas")), &QAction::triggered, this, [this] { imprimeSaidas(); });
  connect(prints->addAction(QStringLiteral("Todos os movimentos")), &QAction::triggered, this,
          [this] { imprimeTudo(); });
  connect(prints->addAction(QStringLiteral("Do fornecedor")), &QAction::triggered, this,
          [this] { imprimeFornecedor(); });

  // Takes the top of the box, not of the caption, and puts the caption 225 above it: for the row
  // at 360 the caption starts at 135.
  auto caption = [&](const QString& text, int left, int top, int width) {
    return label(text, left, top - 225, width, 225, c);
  };
  int r = 360;
  caption(QStringLiteral("Operação:"), 120, r, 1455);
  A1 = make<ComboBox>(c, 120, r, 1455, 315);
  A1->setList({StockData::kIn, StockData::kOut});
  caption(QStringLiteral("Data:"), 1680, r, 1215);
  a2 = make<MaskEdBox>(c, 1680, r, 1215, 315);
  a2->setMask(QStringLiteral("##/##/####"));
  caption(QStringLiteral("Controle:"), 3000, r, 975);
  a3 = label(QString(), 3000, r, 975, 315, c);
  a3->setFrameShape(QFrame::Panel);
  a3->setFrameShadow(QFrame::Sunken);
  a3->setAlignment(Qt::AlignCenter);
  caption(QStringLiteral("Nr. Doc.:"), 4080, r, 1335);
  a4 = make<TextBox>(c, 4080, r, 1335, 315);
  caption(QStringLiteral("Fornecedor:"), 5520, r, 3375);
  A5 = make<ComboBox>(c, 5520, r, 3375, 315);
  caption(QStringLiteral("Valor Total:"), 9000, r, 1440);
  a6 = make<AmountBox>(c, 9000, r, 1440, 315, 2);

  auto* line = make<QFrame>(c, 120, 840, 10320, 30);
  line->setFrameShape(QFrame::HLine);

  r = 1200;
  caption(QStringLiteral("Descrição do Produto:"), 120, r, 3735);
  // The row gives up a little of the product's box so the button's caption shows whole.
  p1 = make<ComboBox>(c, 120, r, 3615, 315);
  caption(QStringLiteral("Código:"), 3840, r, 1095);
  p2 = label(QString(), 3840, r, 1095, 315, c);
  caption(QStringLiteral("Estoque:"), 5040, r, 975);
  es = label(QString(), 5040, r, 975, 315, c);
  caption(QStringLiteral("Quantidade"), 6120, r, 975);
  p3 = make<TextBox>(c, 6120, r, 975, 315);
  caption(QStringLiteral("Valor Custo:"), 7200, r, 1095);
  p4 = make<AmountBox>(c, 7200, r, 1095, 315, 2);
  caption(QStringLiteral("Sub.Total:"), 8400, r, 1095);
  p5 = label(QString(), 8400, r, 1095, 315, c);
  for (Label* l : {p2, es, p5}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }
  p5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  p6Caption = caption(QStringLiteral("Imprime Etiqueta:"), 8400, r + 600, 1320);
  p6 = new ComboBox(c, false);
  Layout::place(p6, 8400, r + 600, 1095, 315);
  p6->setList({QStringLiteral("SIM"), QStringLiteral("NÃO")});
  p6->setListIndex(-1);
  // Hidden, but still part of the line: lanca reads its text for the sixth column and resets it
  // afterwards.
  p6->hide();
  p6Caption->hide();
  Command1 = make<CommandButton>(c, 9600, r, 840, 315, QStringLiteral("< LANÇA"));

  Grid1 = make<FlexGrid>(c, 120, 1680, 10320, 2415);
  heading(Grid1, {{"Descrição do  Produto", 76, 64}, {"Código", 22, 18}, {"Quantidade", 18, 21},
                  {"Valor Custo", 18, 22}, {"Sub Total", 19, 19}, {"Etiqueta", 18, 18}},
          10320);
  label(QStringLiteral("Movimentação registrada:"), 120, 4200, 3000, 225, c);
  Grid2 = make<FlexGrid>(c, 120, 4440, 10320, 3120);
  heading(Grid2, {{"Operação", 23, 23}, {"Data", 26, 24}, {"Nr. Doc.", 23, 21}, {"Fornecedor", 100, 84},
                  {"Valor Total", 13, 22}, {"Controle", 14, 16}},
          10320);
  // Columns count from 0, so 3 and 4 are the cost and subtotal of the item grid, and 4 is the
  // total in the movement list.
  Grid1->setColAlignmentRight(3);
  Grid1->setColAlignmentRight(4);
  Grid2->setColAlignmentRight(4);

  const std::vector<QWidget*> order = {A1, a2, a4, A5, a6, p1, p3, p4, p6, Command1, Grid1, Grid2};
  // setTabOrder puts the second widget right after the first, so the pairs are linked from front
  // to back to form one chain.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void MOVI::wire() {
  for (ComboBox* cb : {A1, p6}) KeyFilters::enter(this, cb);
  KeyFilters::enter(this, a2);
  KeyFilters::enter(this, a4);
  KeyFilters::enter(this, a6);
  KeyFilters::enter(this, p4);
  for (ComboBox* cb : {A5, p1})
    KeyFilters::typeAhead(this, cb);
  // Lets only digits into the quantity. Enter (13) goes to TeclaEnter, Backspace (8) passes, and
  // any other key is set to 0 through the reference so that it is dropped.
  p3->on.KeyPress = [this](int& k) {
    if (k == 13) {
      TeclaEnter(this, k);
      return;
    }
    if (k != 8 && (k < '0' || k > '9')) k = 0;
  };
  A1->on.LostFocus = [this] { A1->setText(StockData::operationOf(A1->Text())); };
  DateBox::todayWhenLeftEmpty(a2);
  a6->on.LostFocus = [this] {
    if (a6->Text().isEmpty()) a6->setValue(QStringLiteral("0,00"));
  };
  p1->on.LostFocus = [this] { lookUpProduct(); };
  p4->on.LostFocus = [this] { subtotal(); };
  Command1->on.Click = [this] { lanca(); };
  Grid1->on.DblClick = [this] { removeLinha(); };
  Grid2->on.DblClick = [this] { carregaMovimento(); };
}

// ------------------------------------------------------------ start-up

void MOVI::Form_Load() {
  Centraliza(this);
  fillList();
  // The name lists can be typed past when they cannot be read.
  Failures::attempt([this] { A5->setSource(CustomerData::nameSource()); }, Failures::lockedOnly());
  Failures::attempt([this] { p1->setList(StockData::products()); }, Failures::lockedOnly());
  setNumber();
  resetHeader();
  A1->setFocus(Qt::OtherFocusReason);
}

void MOVI::fillList() {
  // Empties the list down to its heading before reading, so a failed read shows no movements
  // instead of outdated ones.
  Grid2->setRows(1);
  std::vector<StockData::Listed> rows;
  if (!Failures::attempt([&] { rows = StockData::list(); })) return;
  // Row 0 holds the headings: three movements need four rows, and movement i lands in row i + 1.
  // The number goes into column 5, where carregaMovimento looks for it.
  Grid2->setRows(1 + int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const auto& m = rows[i];
    const QString cells[] = {m.operation, m.date, m.document, m.supplier, amount(m.total), m.number};
    for (int col = 0; col < 6; ++col) Grid2->setTextMatrix(i + 1, col, cells[col]);
  }
}

// The number is a proposal for a new movement; after a save, grava shows the one that save
// returned.
void MOVI::setNumber() {
  QString n;
  if (Failures::attempt([&] { n = StockData::nextNumber(); })) a3->setText(n);
  isNew_ = true;
}

// Also drops the item lines. The document number and supplier stay, which is why novo clears them
// itself.
void MOVI::resetHeader() {
  A1->setText(StockData::kIn);
  Grid1->setRows(1);
  a2->setValue(Dates::todayText());
  a6->setValue(QStringLiteral("0,00"));
  p4->setValue(QStringLiteral("0,00"));
  p5->setText(QStringLiteral("0,00"));
}

// Also ends a successful exclui, where the refill takes the removed movement out of the list.
void MOVI::novo() {
  fillList();
  setNumber();
  resetHeader();
  a4->clear();
  A5->setText(QString());
  focusField(A1);
}

// ---------------------------------------------------------- item lines

void MOVI::lookUpProduct() {
  // The previous product's data goes first, so a name that finds nothing leaves the code empty,
  // and lanca accepts no line without a code.
  p2->clear();
  es->clear();
  p4->setValue(QStringLiteral("0,00"));
  std::optional<StockData::Product> found;
  // A product list that cannot be read finds nothing: only a lock is said.
  Failures::attempt([&] { found = StockData::product(p1->Text()); }, Failures::lockedOnly());
  if (!found) return;
  p2->setText(found->code);
  p4->setValue(found->cost.format());
  // The decimal point becomes a comma, to match the window's other figures: 12.5 shows as 12,5.
  es->setText(found->stock.plain().replace(QLatin1Char('.'), QLatin1Char(',')));
}

void MOVI::subtotal() {
  if (p4->Text().isEmpty()) p4->setValue(QStringLiteral("0,00"));
  // Without a quantity there is no line to value, so p5 keeps its text.
  if (p3->text().isEmpty()) return;
  p5->setText(StockData::lineValue(p3->text(), p4->value()).format());
}

void MOVI::lanca() {
  // The code is filled only by a successful lookup, so an empty one sends the user back to the
  // product.
  if (p2->text().isEmpty()) {
    focusField(p1);
    return;
  }
  if (p3->text().isEmpty()) {
    focusField(p3);
    return;
  }
  // The row count before growing is the index of the new row: with the heading and two lines it is
  // 3, and the grid then has 4 rows.
  const int row = Grid1->Rows();
  Grid1->setRows(row + 1);
  // The order of the cells is a contract: shown reads them back by position, and carregaMovimento
  // fills the grid in the same order.
  const QString cells[] = {p1->Text(), p2->text(), p3->text(), amount(p4->value()), amount(p5->text()), p6->Text()};
  for (int col = 0; col < 6; ++col) Grid1->setTextMatrix(row, col, cells[col]);
  es->clear();
  p1->setText(QString());
  p2->clear();
  p3->clear();
  p6->setListIndex(-1);
  p4->setValue(QStringLiteral("0,00"));
  p5->setText(QStringLiteral("0,00"));
  focusField(p1);
}

// Changes only the grid; the stored movement follows when grava next saves.
void MOVI::removeLinha() {
  const int row = Grid1->Row();
  if (row < 1 || row >= Grid1->Rows()) return;  // the heading row is no line
  Grid1->removeRow(row);
}

// ------------------------------------------------------ save, load, delete

StockData::Movement MOVI::shown() const {
  StockData::Movement m;
  m.number = a3->text();
  m.operation = A1->Text();
  const QString d = a2->ClipText();
  // The date is rebuilt from the box's clip text with the pattern, rather than taken as displayed.
  m.date = Dates::formatDigits(d, QStringLiteral("00/00/0000"));
  m.document = a4->text();
  m.supplier = A5->Text();
  m.total = amount(a6->value());  // as the box shows it
  // Starts at 1 to skip the heading row. A grid with nothing else would give a movement without
  // lines, which grava turns away beforehand.
  for (int r = 1; r < Grid1->Rows(); ++r)
    m.lines.push_back({Grid1->TextMatrix(r, 0), Grid1->TextMatrix(r, 1), Grid1->TextMatrix(r, 2),
                       Grid1->TextMatrix(r, 3), Grid1->TextMatrix(r, 4), Grid1->TextMatrix(r, 5)});
  return m;
}

// grava calls this first, so a save does not depend on the LostFocus handlers having run.
void MOVI::updateDerived() {
  A1->setText(StockData::operationOf(A1->Text()));
  DateBox::todayIfNoDate(a2);
  if (a6->Text().isEmpty()) a6->setValue(QStringLiteral("0,00"));
}

void MOVI::grava() {
  updateDerived();
  // The heading counts as a row, so fewer than two rows means no item line.
  if (Grid1->Rows() < 2) {
    MsgBox(QStringLiteral("Lance todos os produtos antes de gravar."));
    return;
  }
  if (A5->Text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome do fornecedor."));
    focusField(A5);
    return;
  }
  // Tested before shown passes the total through parseOrZero, so that text which is no amount
  // brings a message instead of being saved as some other value.
  if (!Money::isAmount(a6->Text())) {
    MsgBox(QStringLiteral("O campo [Valor Total], não contém um valor válido."));
    focusField(a6);
    return;
  }
  QString number;
  // On failure the number and isNew_ stay as they were, so the same movement can be saved again.
  if (!Failures::attempt([&] { number = StockData::save(shown(), isNew_); })) return;
  a3->setText(number);
  // From here on a further save is passed to StockData as a change to a stored movement, not as a
  // new one.
  isNew_ = false;
  MsgBox(QStringLiteral("Movimentação gravada com sucesso."));
}

void MOVI::carregaMovimento() {
  const int row = Grid2->Row();
  // The heading row names no movement.
  if (row < 1 || row >= Grid2->Rows()) return;
  const QString number = Grid2->TextMatrix(row, 5);
  std::optional<StockData::Movement> m;
  if (!Failures::attempt([&] { m = StockData::load(number); }) || !m) return;
  // The form changes only once the movement has been read, so a failed load or an unknown number
  // leaves the current entry untouched.
  a3->setText(number);
  isNew_ = false;
  A1->setText(m->operation);
  a2->setValue(m->date);
  a4->setText(m->document);
  A5->setText(m->supplier);
  a6->setValue(m->total);
  Grid1->setRows(1 + int(m->lines.size()));
  for (int i = 0; i < int(m->lines.size()); ++i) {
    const auto& l = m->lines[i];
    // Quantities go in as loaded, both amounts are formatted again, and the label column starts
    // empty.
    const QString cells[] = {l.description, l.code, l.quantity, amount(l.cost), amount(l.subtotal), QString()};
    for (int col = 0; col < 6; ++col) Grid1->setTextMatrix(i + 1, col, cells[col]);
  }
}

void MOVI::exclui() {
  if (MsgBox(QStringLiteral("Confirma exclusão?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  if (a3->text().isEmpty()) {
    MsgBox(QStringLiteral("Selecione o movimento antes."));
    return;
  }
  // A failed removal returns with the movement still on screen; only a successful one goes on to a
  // new form.
  if (!Failures::attempt([&] { StockData::remove(a3->text()); })) return;
  novo();
}

// -------------------------------------------------------------- prints

void MOVI::print(const QString& selection, const Params& params, const QString& title) {
  // Report1 lives as long as the window, so each print sets these fields again and nothing of the
  // previous selection remains. Each ? in the selection takes its value from params, so the two
  // have to match.
  Report1.dataFile = StockData::kMovements;
  Report1.templateName = QStringLiteral("movi1.rpt");
  Report1.selection = selection;
  Report1.params = params;
  Report1.title = title;
  Report1.values.insert(QStringLiteral("SELECAO"), title);
  Failures::printed(Report::run(Report1));
}

void MOVI::imprimeEntradas() {
  print(QStringLiteral("a1 = ?"), {StockData::kIn}, QStringLiteral("Movimento de estoque: entradas"));
}
void MOVI::imprimeSaidas() {
  print(QStringLiteral("a1 = ?"), {StockData::kOut}, QStringLiteral("Movimento de estoque: saídas"));
}
// An empty selection without parameters sets no condition, so the report covers both operations
// and every supplier.
void MOVI::imprimeTudo() { print(QString(), {}, QStringLiteral("Movimento de estoque: todos os movimentos")); }
void MOVI::imprimeFornecedor() {
  if (A5->Text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome do fornecedor antes da impressão."));
    focusField(A5);
    return;
  }
  // The name travels as a parameter instead of being joined into the condition, so a quote mark in
  // it cannot break the selection.
  print(QStringLiteral("a5 = ?"), {A5->Text()}, QStringLiteral("Movimento de estoque do fornecedor: ") + A5->Text());
}
