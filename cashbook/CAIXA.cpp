/*
 * Runs the cash window: entries are typed, saved, picked, deleted, listed with their totals and
 * printed. Form_Load() fills the lists and calls carrega(), which shows today's entries; saving
 * and deleting end in carrega() too, so the grid is read back from the book. The listings by day
 * and of the whole book go through the same listWithTotals(). Two pieces of state tie the steps
 * together: shown_ holds the entries behind the grid rows, and the hidden field NN holds the key a
 * delete acts on, set by a pick or a save. The opening, closing, search and chart windows are
 * shown modally.
 */
#include "CAIXA.h"

#include "BUSCAIXA.h"
#include "CashDialogs.h"
#include "ChartData.h"
#include "PLANO.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/data/OptionLists.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

#include <QHeaderView>

using Toolbar::Picture;

namespace {

// Headings, widths and the cells built in list() share one order of eight columns.
const char* const kHeadings[] = {"Data", "Operação", "Nº Doc.", "Tipo", "Valor", "Descritivo", "Lançamento",
                                 "Plano de Contas"};
const int kWidths[] = {1000, 1000, 1000, 1100, 1000, 3800, 1100, 4100};

}  // namespace

CAIXA::CAIXA() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Caixa"), 11490, 9885) { build(); }

// Creates the controls, wires their events and declares the fields a save checks. The values come
// later, in Form_Load().
void CAIXA::build() {
  // The menu's four entries do nothing; the pictures do the work.
  auto none = [] {};
  QWidget* c = commandBar({{QStringLiteral("Grava              "), Picture::New, QString(), none},
                           {QStringLiteral("Novo          "), Picture::New, QString(), none},
                           {QStringLiteral("Apaga      "), Picture::New, QString(), none},
                           {QStringLiteral("Volta"), Picture::New, QString(), none},
                           {QString(), Picture::Save, QStringLiteral("Grava"), [this] { grava(); }, &Command16},
                           {QString(), Picture::Search, QStringLiteral("Busca"), [this] { busca(); }, &Command23},
                           {QString(), Picture::Delete, QStringLiteral("Apaga"), [this] { exclui(); }, &Command11},
                           {QString(), Picture::Back, QStringLiteral("Volta"), [this] { Unload(); }, &Command7}},
                          BarLayout{0, 0, 1095, 1095, 1080, 48});

  // Makes a button and gives it its action; the four numbers are left, top, width and height.
  auto button = [&](const QString& caption, int l, int t, int w, int h, std::function<void()> run) {
    auto* b = make<CommandButton>(c, l, t, w, h, caption);
    b->on.Click = std::move(run);
    return b;
  };
  Command1 = button(QStringLiteral("01- ABRE CAIXA       "), 9000, 120, 2175, 435, [this] { abreCaixa(); });
  Command2 = button(QStringLiteral("02- FECHA CAIXA      "), 9000, 600, 2175, 435, [this] { fechaCaixa(); });
  Command6 = button(QStringLiteral("03- IMPRIME CAIXA   "), 9000, 1080, 2175, 435, [this] { imprime(); });

  const int lt = 1845, lh = 225, ft = 2085, fh = 315;
  label(QStringLiteral("OPERAÇÃO:"), 120, lt, 1215, lh, c);
  A2 = new ComboBox(c, false);
  Layout::place(A2, 120, ft, 1215, fh);
  label(QStringLiteral("Nº DOC.:"), 1440, lt, 975, lh, c);
  A3 = make<TextBox>(c, 1440, ft, 975, fh);
  label(QStringLiteral("TIPO:"), 2520, lt, 1575, lh, c);
  A4 = make<ComboBox>(c, 2520, ft, 1575, fh);
  label(QStringLiteral("VALOR:"), 4200, lt, 1095, lh, c);
  A5 = make<AmountBox>(c, 4200, ft, 1095, fh, 2);
  label(QStringLiteral("DESCRITIVO:"), 5400, lt, 2415, lh, c);
  A6 = make<TextBox>(c, 5400, ft, 2415, fh);
  label(QStringLiteral("PLANO DE CONTAS:"), 7920, lt, 3255, lh, c);
  Combo1 = make<ComboBox>(c, 7920, ft, 3255, fh);

  Label* day = label(QStringLiteral("MOVIMENTAÇÃO DO DIA"), 120, 2445, 3000, 285, c);
  day->setFont(Layout::font(9.75, true));
  label(QStringLiteral("PARA SELECIONAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O MESMO."), 3300, 2445, 7995, 285, c)
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  Grid1 = make<FlexGrid>(c, 120, 2805, 11175, 4395);
  Grid1->setFixedCols(0);
  Grid1->setCols(8);
  // Row 0 is the heading, so an empty list still has one row and entry i sits in row i + 1.
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->verticalHeader()->setMinimumSectionSize(Layout::px(500) / 2);
  // Without mouse tracking, cellEntered is sent only while a mouse button is held, and the hint
  // connected below would not follow the pointer.
  Grid1->setMouseTracking(true);
  for (int i = 0; i < 8; ++i) Grid1->setColWidthTw(i, kWidths[i]);
  Grid1->setColAlignmentRight(4);

  // The key of the entry picked in the grid, which a delete acts on.
  NN = make<TextBox>(c, 1320, 6240, 855, 315);
  NN->hide();

  auto* search = make<QGroupBox>(c, 120, 7440, 2895, 1575);
  search->setTitle(QStringLiteral("PESQUISA CAIXA"));
  label(QStringLiteral("DATA:"), 240, 7800, 1095, lh, c);
  A1 = make<MaskEdBox>(c, 240, 8040, 1095, fh);
  A1->setMask(QStringLiteral("##/##/####"));
  Command3 = button(QStringLiteral(">POR DATA"), 1560, 7800, 1335, 315, [this] { porData(); });
  Command4 = button(QStringLiteral("> VER TODOS"), 1560, 8265, 1335, 315, [this] { verTodos(); });

  auto* totals = make<QFrame>(c, 7800, 7440, 3495, 1575);
  totals->setFrameShape(QFrame::Box);
  // Draws the caption 240 above the figure and returns the figure's label, which figures() fills
  // later.
  auto figure = [&](const QString& caption, int l, int t, int w) {
    label(caption, l, t - 240, w, 240, c)->setFont(Layout::font(8.25, true));
    Label* v = label(QStringLiteral("0,00"), l, t, w, 375, c);
    v->setFont(Layout::font(9.75, true));
    return v;
  };
  A7 = figure(QStringLiteral("DÉBITOS:"), 8040, 7800, 1515);
  A8 = figure(QStringLiteral("CRÉDITOS:"), 9705, 7800, 1410);
  A9 = figure(QStringLiteral("SALDO DO CAIXA:"), 9615, 8505, 1500);
  // The balance of the whole book, kept hidden with its caption.
  AX = label(QStringLiteral("0,00"), 3570, 7785, 1650, 375, c);
  AX->hide();

  Command5 = button(QStringLiteral("Cadastro de Plano de Contas"), 120, 9120, 2895, 375, [this] { plano(); });

  // The hint line and the company name are kept out of sight.
  BARRA = make<TextBox>(c, 3120, 9120, 4560, 285);
  BARRA->hide();
  NOME = label(QString(), 3120, 9480, 255, 255, c);
  NOME->hide();

  // Fields: tab order as the window's own.
  setTabOrder(A2, A3);
  setTabOrder(A3, A4);
  setTabOrder(A4, A5);
  setTabOrder(A5, A6);
  setTabOrder(A6, Combo1);
  setTabOrder(Combo1, Grid1);
  setTabOrder(Grid1, A1);
  setTabOrder(A1, Command3);
  setTabOrder(Command3, Command4);

  // Adds a hint to a control by wrapping the focus handler it already has: the old one runs first,
  // then the hint text is set. A handler assigned after this call would replace both.
  auto hint = [this](ControlEvents& ev, const char* text) {
    const QString t = QString::fromUtf8(text);
    auto old = ev.GotFocus;
    ev.GotFocus = [this, t, old] {
      if (old) old();
      BARRA->setText(t);
    };
  };
  // Has to be set before hint() is called for A2, which picks it up as the old handler.
  A2->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  hint(A2->on, " SELECIONE A OPÇÃO [DÉBITO] OU [CRÉDITO] E TECLE [ENTER].");
  hint(A3->on, " DIGITE O Nº DO DOCUMENTO E TECLE [ENTER].");
  hint(A4->on, " SELECIONE O TIPO DA OPERAÇÃO E TECLE [ENTER].");
  hint(A5->on, " DIGITE O VALOR DA OPERAÇÃO E TECLE [ENTER].");
  hint(A6->on, " DIGITE O HISTÓRICO DO LANÇAMENTO E TECLE [ENTER].");
  hint(Combo1->on, " SELECIONE O PLANO DE CONTAS E TECLE [ENTER].");
  hint(A1->on, " INICIE DIGITANDO A DATA DO LANÇAMENTO E TECLE [TAB].");
  KeyFilters::enter(this, A2);
  KeyFilters::enter(this, A3);
  KeyFilters::enter(this, A6);
  KeyFilters::enter(this, A1);
  for (ComboBox* box : {A4, Combo1})
    KeyFilters::typeAhead(this, box);
  KeyFilters::value(this, A5);
  A5->on.LostFocus = [this] {
    if (A5->Text().isEmpty()) A5->setValue(QStringLiteral("0,00"));
  };
  Grid1->on.DblClick = [this] { pick(); };
  connect(Grid1, &QTableWidget::cellEntered, this, [this] {
    BARRA->setText(QStringLiteral(" PARA ALTERAR OU APAGAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O LANÇAMENTO."));
  });

  // What a save checks and stores, in the order it checks.
  fields_.add("A6", A6).required(QStringLiteral("Histórico"));
  fields_.add("A2", A2).required(QStringLiteral("Operação")).keptOnClear();
  // grava() takes the amount out of its optional without testing it and relies on this check
  // having passed.
  fields_.add("A5", A5)
      .check([](const QString& v) { return CashData::amountRefusal(QStringLiteral("VALOR"), v); })
      .emptyIs(QStringLiteral("0,00"));
  // The field goes back to today's date rather than to an empty one, so entries can be typed one
  // after another for the same day.
  fields_.add("A1", A1).date().todayWhenLeftEmpty().emptyIs([] { return Dates::todayText(); });
  fields_.add("A3", A3);
  fields_.add("A4", A4);
  fields_.add("PLANO", Combo1);
}

// Cutting the grid to one row drops the listed entries; the headings are then written anew.
void CAIXA::header() {
  Grid1->setRows(1);
  for (int i = 0; i < 8; ++i) Grid1->setTextMatrix(0, i, QString::fromUtf8(kHeadings[i]));
}

void CAIXA::fillLists() {
  A2->setList({CashData::kDebit, CashData::kCredit});
  // Debit is the first item, so a new entry starts as a debit unless the operator changes it.
  A2->setListIndex(0);
  // A list that cannot be read stays empty: the operator can type the item.
  Failures::attempt([&] { Combo1->setList(ChartData::cashItems()); });
  Failures::attempt([&] { A4->setList(OptionLists::options(CashData::kTypes)); });
  // Both boxes are blanked after filling, so that no item counts as chosen until the operator
  // picks or types one.
  Combo1->setText(QString());
  A4->setText(QString());
}

// A failed read or an empty name leaves NOME as it was. Its text goes into each saved entry and
// into the day's print.
void CAIXA::readCompany() {
  QString name;
  if (Failures::attempt([&] { name = CashData::companyName(); }, Failures::lockedOnly()) && !name.isEmpty())
    NOME->setText(name);
}

void CAIXA::Form_Load() {
  Centraliza(this);
  // Lowered before carrega(), which may raise it again during this same opening.
  bookTooLargeTold_ = false;
  fillLists();
  A5->setValue(QStringLiteral("0,00"));
  A1->setValue(Dates::todayText());
  readCompany();
  // carrega() leaves the grid alone when the day cannot be read, so the headings have to be there
  // beforehand.
  header();
  carrega();
  FocusMoves::focusLater(this, A2);
}

// Fills the grid and shown_ together, up to kMaxRows entries. Redrawing is off while the cells are
// written, and must be turned on again at the end.
void CAIXA::list(const std::vector<CashData::Stored>& rows) {
  Grid1->setRedraw(false);
  header();
  const int n = static_cast<int>(std::min<size_t>(rows.size(), kMaxRows));
  // shown_[i] belongs to grid row i + 1, which pick() counts on: three entries make four rows, and
  // row 3 is shown_[2].
  shown_.assign(rows.begin(), rows.begin() + n);
  Grid1->setRows(n + 1);
  for (int i = 0; i < n; ++i) {
    const CashData::Stored& s = shown_[i];
    const QString cells[] = {Dates::toText(s.date), s.operation, s.document, s.type, CashData::gridAmount(s.value),
                             s.history, s.key, s.plan};
    for (int col = 0; col < 8; ++col) Grid1->setTextMatrix(i + 1, col, cells[col]);
  }
  ZebraGrid(Grid1, Colors::Stripe);
  Grid1->setRedraw(true);
}

void CAIXA::figures(const std::optional<CashData::Totals>& listed, std::optional<Money> balance) {
  // Totals that cannot be held show no figure at all, never a wrong one.
  A7->setText(listed ? listed->debits.format() : QString());
  A8->setText(listed ? listed->credits.format() : QString());
  A9->setText(balance ? balance->format() : QString());
}

namespace {
// The totals of a list and their balance; nothing, the failure told, when
// they cannot be read or held.
std::optional<std::pair<CashData::Totals, Money>> balanced(const std::function<CashData::Totals()>& read) {
  std::optional<std::pair<CashData::Totals, Money>> out;
  Failures::attempt([&] {
    const CashData::Totals t = read();
    // Set only once the balance is worked out too, so an overflow there leaves the result empty
    // and no totals are shown without their balance.
    out = std::make_pair(t, t.balance());
  });
  return out;
}
}  // namespace

// The rows are shown first and stay even when the totals fail; only the figures go blank then. The
// result tells whether the totals were held.
bool CAIXA::listWithTotals(const std::vector<CashData::Stored>& rows, const std::function<CashData::Totals()>& totals) {
  list(rows);
  const auto t = balanced(totals);
  figures(t ? std::optional<CashData::Totals>(t->first) : std::nullopt,
          t ? std::optional<Money>(t->second) : std::nullopt);
  return t.has_value();
}

void CAIXA::carrega() {
  // Takes the clock's day, not the date field: after saving an entry for another day, the grid
  // still shows today's.
  const QDate d = Clock::today();
  std::vector<CashData::Stored> rows;
  const bool read = Failures::attempt([&] { rows = CashData::day(d); });
  // Done before the early return, because grava() calls in with the hourglass on.
  SetPointer(Pointer::Normal);
  if (!read) return;
  // The balance of the whole book, kept out of sight, read once the day's
  // figures were; that it is too large for an amount is told once a
  // window's opening, not at every entry.
  std::optional<Money> book;
  bool tooLarge = false;
  if (listWithTotals(rows, [d] { return CashData::dayTotals(d); }))
    Failures::attempt([&] {
      // The overflow is caught inside the attempt so that it is not told there each time; other
      // failures still go through to the attempt.
      try {
        book = CashData::bookTotals().balance();
      } catch (const Money::Overflow&) {
        tooLarge = true;
      }
    });
  AX->setText(book ? book->format() : QString());
  if (tooLarge && !bookTooLargeTold_) MsgBox(Money::totalRefusal());
  // Once raised, the flag stays up until Form_Load() lowers it, so later saves and deletes do not
  // repeat the message.
  bookTooLargeTold_ = bookTooLargeTold_ || tooLarge;
}

// Gives the date typed, or today when the field holds no valid one, so callers always get a usable
// day.
QDate CAIXA::dateField() const {
  const QDate d = Dates::parse(A1->Text());
  return d.isValid() ? d : Clock::today();
}

void CAIXA::porData() {
  DateBox::todayIfNoDate(A1);
  const QDate d = dateField();
  std::vector<CashData::Stored> rows;
  A5->setValue(QStringLiteral("0,00"));
  // Read before anything in the grid changes: a failure keeps the previous listing and its
  // figures.
  if (!Failures::attempt([&] { rows = CashData::day(d); })) return;
  listWithTotals(rows, [d] { return CashData::dayTotals(d); });
}

void CAIXA::verTodos() {
  std::vector<CashData::Stored> rows;
  A5->setValue(QStringLiteral("0,00"));
  if (!Failures::attempt([&] { rows = CashData::all(kMaxRows); })) return;
  // The rows stop at kMaxRows, but these totals are of the whole book, so on a long book they
  // cover more than the grid shows.
  listWithTotals(rows, [] { return CashData::bookTotals(); });
}

void CAIXA::pick() {
  const int row = Grid1->Row();
  // The heading row is no entry.
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  // A copy, since the element is erased from shown_ below.
  const CashData::Stored s = shown_[row - 1];
  FieldTable::setTextOf(A1, Dates::toText(s.date));
  FieldTable::setTextOf(A2, s.operation);
  A3->setText(s.document);
  A4->setText(s.type);
  A5->setValue(s.value.roundedToCents().format());
  A6->setText(s.history);
  // This key is what exclui() deletes by. grava() does not read it: it adds a new entry and puts
  // that one's key here.
  NN->setText(s.key);
  Combo1->setText(s.plan);
  MsgBox(QStringLiteral("Conta selecionada."));
  // The entry stays in the book; the fields are a template for a new one.
  shown_.erase(shown_.begin() + (row - 1));
  Grid1->removeRow(row);
}

// Fills in the date and value defaults, checks the fields, adds the entry and reads the day again.
// Anything that fails before the clearing leaves the typed fields in place for another try.
void CAIXA::grava() {
  DateBox::todayIfNoDate(A1);
  // The same default as the field's LostFocus handler, for a save that starts while the field
  // still has the focus.
  if (A5->Text().isEmpty()) A5->setValue(QStringLiteral("0,00"));
  if (!fields_.validate(this)) return;
  const Row r = fields_.values();
  CashData::Entry e;
  e.date = Dates::parse(r["A1"]);
  e.operation = r["A2"];
  e.document = r["A3"];
  e.type = r["A4"];
  e.value = *CashData::amount(r["A5"]);
  e.history = r["A6"];
  e.plan = r["PLANO"];
  e.name = NOME->text();
  QString key;
  if (!Failures::attempt([&] { key = CashData::add(e); })) return;
  // A delete right after a save therefore acts on the entry just saved.
  NN->setText(key);
  fields_.clear();
  A2->setFocus(Qt::OtherFocusReason);
  // carrega() puts the normal pointer back, also when its read fails.
  SetPointer(Pointer::Hourglass);
  carrega();
}

void CAIXA::exclui() {
  if (MsgBox(QStringLiteral("Deseja realmente apagar este lançamento?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  bool found = false;
  // The success message needs both a delete without failure and an entry actually found. Whatever
  // the outcome, the fields go back to their defaults and the day is read again.
  if (Failures::attempt([&] { found = CashData::remove(NN->text()); }) && found)
    MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
  SetPointer(Pointer::Normal);
  A5->setValue(QStringLiteral("0,00"));
  A1->setValue(Dates::todayText());
  A2->setListIndex(0);
  readCompany();
  carrega();
}

void CAIXA::imprime() {
  DateBox::todayIfNoDate(A1);
  const QDate d = dateField();
  // The report reads this feed as its data file, so it must be filled first; if that fails, no
  // preview opens.
  if (!Failures::attempt([&] { CashData::fillDayPrint(d, A9->text(), NOME->text()); },
                         Failures::printing()))
    return;
  Report::Job job;
  job.dataFile = CashData::kDayPrintFeed;
  job.templateName = QStringLiteral("cximpe.rpt");
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Caixa");
  job.values.insert(QStringLiteral("DATA"), Dates::toText(d));
  Failures::printed(Report::run(job));
}

void CAIXA::abreCaixa() { Forms::showModal(QString::fromLatin1(ABRECX::kName)); }

void CAIXA::fechaCaixa() {
  // The closing takes out what today's entries leave in the cash, whatever
  // the listing on the window shows.
  Money balance;
  // Working out the balance can overflow, so it stands inside the attempt with the read; on
  // failure the closing window does not open.
  if (!Failures::attempt([&] { balance = CashData::dayTotals(Clock::today()).balance(); })) return;
  // Offered before the window is shown: showModal() comes last, so the amount is already there
  // when the window opens.
  Forms::get<FECHACX>()->offer(balance);
  Forms::showModal(QString::fromLatin1(FECHACX::kName));
}

void CAIXA::busca() { Forms::showModal(QString::fromLatin1(BUSCAIXA::kName)); }

void CAIXA::plano() { Forms::showModal(QString::fromLatin1(PLANO::kName)); }

void CAIXA::askForItem() {
  // Activated first, because a focus set in an inactive window receives no keys until that window
  // becomes active.
  activateWindow();
  focusField(Combo1);
}
