/*
 * Runs the trip window: one trip at a time is typed in or looked up, its expense and revenue lines
 * are held in memory beside the fields, and FleetData stores, loads or deletes the whole. The code
 * in the control box says which trip is meant, while shownKey() says which stored trip is on
 * screen, empty for a new one; saving compares the two to choose between replacing and adding.
 * Distance, average and totals are worked out here from the typed figures and brought up to date
 * before a save. The two search pages only hand a code back to this window, and the report buttons
 * take their period from the second of them.
 */
#include "FROTA.h"

#include "PeriodSearch.h"
#include "TripPages.h"
#include "TripSearch.h"

#include "cashbook/ChartData.h"
#include "customers/CustomerData.h"
#include "drivers/Lookup.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

using FleetData::Line;
using FleetData::Side;
using Toolbar::Picture;

namespace {
using TripPages::kWidth;
const int kHeight = 8640;
// Caption height and field height: the page builders put a caption at a row's top and its field lh
// below it.
const int lh = TripPages::kCaption, fh = TripPages::kField;

// Blank text counts as zero, while text that is no number gives an empty result, so callers can
// leave a figure alone instead of working it out from a bad reading.
std::optional<Money> number(const QString& text) {
  if (text.trimmed().isEmpty()) return Money();
  return Money::parse(text);
}

// Distance and average both go through this, so average() reads back from C11 the same format that
// kmTravelled() wrote there.
QString km(Money m) { return m.format(3); }
}  // namespace

FROTA::FROTA() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Frota"), kWidth, kHeight) { build(); }

// Makes every control before any data is read; Form_Load fills the lists and starts the first trip
// afterwards.
void FROTA::build() {
  QWidget* c = commandBar({{QStringLiteral("Grava"), Picture::Save, QStringLiteral("Grava"), [this] { grava(); },
                            &SSCommand1},
                           {QStringLiteral("Novo"), Picture::New, QStringLiteral("Novo"), [this] { limpa(); },
                            &SSCommand2},
                           {QStringLiteral("Exclui"), Picture::Delete, QStringLiteral("Exclui"),
                            [this] { exclui(); }, &SSCommand5},
                           {QStringLiteral("Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); },
                            &Command2}},
                          BarLayout{}, &menu);
  // The count of stored trips, refreshed by drawCode() together with the next code.
  TL = label(QStringLiteral("0"), kWidth - 1500, 120, 1380, lh + 60, c);
  TL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SSTab1 = make<TabControl>(c, 60, 720, kWidth - 120, kHeight - 1200);
  buildTrip(SSTab1->addPage(QStringLiteral("1º Parte")));
  buildLines(SSTab1->addPage(QStringLiteral("2º Parte")));
  // A pick on this page only puts the code in the box: the trip on screen stays until the lookup
  // button is pressed. The second search page goes on to load the trip at once.
  tripSearch = new TripSearch(SSTab1->addPage(QStringLiteral("Pesquisa 1")), [this](const QString& code) {
    takeCode(code);
  });
  periodSearch = new PeriodSearch(SSTab1->addPage(QStringLiteral("Pesquisa 2")), [this](const QString& code) {
    takeCode(code);
    busca();
  });
  // Last, because it sets handlers on controls of both the trip page and the lines page, whose
  // pointers must exist by then.
  wire();
}

// Lays out the trip page from the top down, r being the top of the current row and 620 the step to
// the next, then ties the controls to the trip's columns and sets the tab order.
void FROTA::buildTrip(QWidget* p) {
  auto text = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, p);
    return make<TextBox>(p, left, top + lh, width, fh);
  };
  auto date = [&](const QString& caption, int left, int top) {
    label(caption, left, top, 1340, lh, p);
    auto* m = make<MaskEdBox>(p, left, top + lh, 1300, fh);
    m->setMask(QStringLiteral("##/##/####"));
    return m;
  };
  auto combo = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, p);
    return make<ComboBox>(p, left, top + lh, width, fh);
  };
  auto button = [&](const QString& caption, int left, int top, int width) {
    return make<CommandButton>(p, left, top, width, fh + 60, caption);
  };
  // For figures the window works out itself: a sunken label instead of a box, so the operator
  // cannot type over them.
  auto shown = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, p);
    Label* l = label(QStringLiteral("0"), left, top + lh, width, fh, p);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  int r = 120;
  c1 = date(QStringLiteral("DATA:"), 120, r);
  c2 = combo(QStringLiteral("PLACA:"), 1560, r, 1500);
  Command1 = button(QStringLiteral("..."), 3090, r + lh - 30, 360);
  c3 = text(QStringLiteral("NR.VIAGEM:"), 3540, r, 1100);
  Command12 = button(QStringLiteral("< RELATÓRIO RESUMIDO POR PLACA"), 4760, r + lh - 30, 3300);
  label(QStringLiteral("CONTROLE:"), 8400, r, 1200, lh, p);
  codigo = make<TextBox>(p, 8400, r + lh, 1200, fh);
  Command5 = button(QStringLiteral("< BUSCA"), 9660, r + lh - 30, 1100);
  r += 620;
  c4 = date(QStringLiteral("DATA SAÍDA:"), 120, r);
  c5 = text(QStringLiteral("DESTINO:"), 1560, r, 3600);
  C6 = date(QStringLiteral("DATA CHEGADA:"), 5280, r);
  C28 = combo(QStringLiteral("ORIGEM:"), 6720, r, 4500);
  r += 620;
  C7 = combo(QStringLiteral("MOTORISTA:"), 120, r, 6000);
  Command13 = button(QStringLiteral("< RELATÓRIO DETALHADO POR MOTORISTA"), 6240, r + lh - 30, 3800);
  r += 620;
  C8 = combo(QStringLiteral("MOTORISTA:"), 120, r, 6000);
  r += 620;
  C9 = text(QStringLiteral("KM SAÍDA:"), 120, r, 1100);
  X1 = text(QStringLiteral("HORA SAÍDA:"), 1320, r, 1100);
  C20 = text(QStringLiteral("CIDADE ORIGEM:"), 2520, r, 2200);
  C10 = text(QStringLiteral("KM CHEGADA:"), 4820, r, 1200);
  X2 = text(QStringLiteral("HORA CHEGADA:"), 6120, r, 1500);
  C11 = shown(QStringLiteral("KM PERCORRIDO:"), 7720, r, 1600);
  C12 = text(QStringLiteral("LITRAGEM:"), 9420, r, 1100);
  C13 = shown(QStringLiteral("MEDIA:"), 10620, r, 1200);
  r += 620;
  C15 = combo(QStringLiteral("CLIENTE:"), 120, r, 6000);
  Command9 = button(QStringLiteral("..."), 6150, r + lh - 30, 360);
  Command11 = button(QStringLiteral("< RELATÓRIO DETALHADO POR CLIENTE"), 6600, r + lh - 30, 3600);
  r += 620;
  c21 = text(QStringLiteral("N.FISCAL:"), 120, r, 1500);
  c22 = text(QStringLiteral("CIDADE DESTINO:"), 1740, r, 2600);
  c23 = text(QStringLiteral("UF:"), 4440, r, 600);
  label(QStringLiteral("OBSERVAÇÕES:"), 5160, r, 3000, lh, p);
  C14 = make<MemoBox>(p, 5160, r + lh, 6200, 1500);
  r += 620;
  c24 = text(QStringLiteral("PRODUTO:"), 120, r, 4920);
  r += 620;
  c25 = text(QStringLiteral("VOLUME:"), 120, r, 1200);
  label(QStringLiteral("FRETE UNIT.:"), 1440, r, 1300, lh, p);
  c26 = make<AmountBox>(p, 1440, r + lh, 1300, fh, 3);
  label(QStringLiteral("TOTAL FRETE:"), 2860, r, 1500, lh, p);
  c27 = make<AmountBox>(p, 2860, r + lh, 1500, fh, 2);
  r += 620;
  Command16 = button(QStringLiteral("< RELATÓRIO P/ ORIGEM"), 120, r, 2600);
  Command6 = button(QStringLiteral("AVANÇA >"), 10000, r, 1300);

  // Ties each column to its control, so that clearing, loading and saving go through one table.
  // The code box is kept on clear because drawCode() replaces its text itself. C11 and C13 are
  // labels and are not in the table: trip() adds them for a save and busca() shows them after a
  // load, so a new worked-out column needs both places changed as well.
  fields_.add("CODIGO", codigo).keptOnClear();
  fields_.add("c1", c1).date().todayWhenLeftEmpty().emptyIs(Dates::todayText);
  fields_.add("c2", c2);
  fields_.add("c3", c3);
  fields_.add("c4", c4).date().todayWhenLeftEmpty().emptyIs(Dates::todayText);
  fields_.add("c5", c5);
  fields_.add("c6", C6).date().todayWhenLeftEmpty().emptyIs(Dates::todayText);
  fields_.add("c7", C7);
  fields_.add("c8", C8);
  fields_.add("c9", C9).emptyIs(QStringLiteral("0"));
  fields_.add("c10", C10).emptyIs(QStringLiteral("0"));
  fields_.add("c12", C12).emptyIs(QStringLiteral("0"));
  fields_.add("c14", C14);
  fields_.add("c15", C15);
  fields_.add("c20", C20);
  fields_.add("X1", X1);
  fields_.add("X2", X2);
  fields_.add("c21", c21);
  fields_.add("c22", c22);
  fields_.add("c23", c23);
  fields_.add("c24", c24);
  fields_.add("c25", c25).emptyIs(QStringLiteral("0"));
  fields_.add("c26", c26).emptyIs(QStringLiteral("0"));
  fields_.add("c27", c27).emptyIs(QStringLiteral("0"));
  fields_.add("c28", C28);

  // Entry runs from the plate to the button that leads to the lines page; the trip date, the code
  // box and the lookup come after it, being filled in already for a new trip.
  const QList<QWidget*> order = {c2,  c3,  c4,  c5,  C6,  C28, C7,  C8,  C9,  X1,  C20, C10, X2,
                                 C12, C15, c21, c22, c23, c24, c25, c26, c27, C14, Command6, c1, Command1,
                                 codigo, Command5};
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Builds the expense and the revenue half with one helper, so the two stay alike.
void FROTA::buildLines(QWidget* p) {
  const int w = kWidth - 360;
  // The controls come in as references to the member pointers, which the helper fills in. A half
  // takes 2660 from its top to the foot of its grid: the expenses start at 120 and end at 2780,
  // just above the revenues at 2880, which end at 5540, above the totals at 5700. A taller grid
  // means moving what lies below it.
  auto side = [&](int top, const QString& what, MaskEdBox*& date, TextBox*& text, ComboBox*& item, AmountBox*& value,
                  CommandButton*& add, FlexGrid*& grid) {
    label(QStringLiteral("DATA:"), 120, top, 1300, lh, p);
    date = make<MaskEdBox>(p, 120, top + lh, 1300, fh);
    date->setMask(QStringLiteral("##/##/####"));
    label(QStringLiteral("DESCRIÇÃO DA %1:").arg(what), 1540, top, 4400, lh, p);
    text = make<TextBox>(p, 1540, top + lh, 4400, fh);
    label(QStringLiteral("PLANO DE CONTAS:"), 6060, top, 3000, lh, p);
    item = make<ComboBox>(p, 6060, top + lh, 3000, fh);
    label(QStringLiteral("VALOR:"), 9180, top, 1300, lh, p);
    value = make<AmountBox>(p, 9180, top + lh, 1300, fh, 2);
    add = make<CommandButton>(p, 10600, top + lh - 30, 1300, fh + 60, QStringLiteral("< ADICIONA"));
    grid = make<FlexGrid>(p, 120, top + 660, w - 240, 2000);
    TripPages::headings(grid,
                        {QStringLiteral("DATA"), QStringLiteral("DESCRIÇÃO DA %1").arg(what),
                         QStringLiteral("PLANO DE CONTAS"), QStringLiteral("VALOR")},
                        {20, what == QStringLiteral("DESPESA") ? 68 : 70, 52, 15}, w - 240);
    grid->setColAlignmentRight(3);
  };
  side(120, QStringLiteral("DESPESA"), D1, D2, D3, D4, Command3, Grid1);
  side(2880, QStringLiteral("RECEITA"), R1, R2, R3, R4, Command4, Grid2);
  // Places two labels but returns only the one with the figure, the one totals() writes to later.
  auto total = [&](const QString& caption, int top) {
    TripPages::total(p, caption, 7800, top, 2200);
    return TripPages::total(p, QStringLiteral("0,00"), 10080, top, 1800);
  };
  TD = total(QStringLiteral("TOTAL DE DESPESAS:"), 5700);
  TR = total(QStringLiteral("TOTAL DE RECEITAS:"), 6000);
  sd = total(QStringLiteral("SALDO:"), 6300);
  const QList<QWidget*> order = {D1, D2, D3, D4, Command3, R1, R2, R3, R4, Command4};
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Joins the controls to the methods. Figures are worked out when a box is left or entered, not at
// each key, which is why updateDerived() has to catch up for a save made without leaving the box.
void FROTA::wire() {
  for (TextBox* t : {c5, X1, X2, C20, c21, c22, c23, c24, c25, D2, R2}) KeyFilters::enter(this, t);
  for (MaskEdBox* m : {c1, c4, C6, D1, R1}) KeyFilters::enter(this, m);
  for (ComboBox* c : {c2, C7, C8, C15, C28, D3, R3}) KeyFilters::typeAhead(this, c);
  KeyFilters::enter(this, c26);
  KeyFilters::enter(this, c27);
  KeyFilters::digits(this, c3);
  KeyFilters::digits(this, codigo);
  for (TextBox* t : {C9, C10, C12}) KeyFilters::value(this, t);
  KeyFilters::value(this, D4);
  KeyFilters::value(this, R4);
  X2->on.colourOnFocus = false;
  X2->on.selectOnEntry = false;

  // Only the line dates are set here; the trip's dates got the same rule in the field table.
  for (MaskEdBox* m : {D1, R1}) DateBox::todayWhenLeftEmpty(m);
  C9->on.LostFocus = [this] {
    if (C9->text().isEmpty()) C9->setText(QStringLiteral("0"));
  };
  // The zero goes in before the distance is worked out, so distanceFor_ remembers "0", the text
  // the box then holds. The other way round it would remember an empty text and updateDerived()
  // would take the reading for a changed one.
  C10->on.LostFocus = [this] {
    if (C10->text().isEmpty()) C10->setText(QStringLiteral("0"));
    kmTravelled();
  };
  C12->on.LostFocus = [this] {
    if (C12->text().isEmpty()) C12->setText(QStringLiteral("0"));
    average();
  };
  c25->on.LostFocus = [this] {
    if (c25->text().isEmpty()) c25->setText(QStringLiteral("0"));
  };
  c26->on.LostFocus = [this] {
    if (c26->Text().isEmpty()) c26->setValue(QStringLiteral("0,000"));
  };
  // The total is offered on entering its box. A figure typed over it then stands until the box is
  // entered again, when volume times unit price replaces it.
  c27->on.GotFocus = [this] { totalFreight(); };
  c27->on.LostFocus = [this] {
    if (c27->Text().isEmpty()) c27->setValue(QStringLiteral("0,00"));
  };
  // The pointer is captured by value: the loop variable is gone by the time the handler runs.
  for (AmountBox* a : {D4, R4})
    a->on.LostFocus = [a] {
      if (a->Text().isEmpty()) a->setValue(QStringLiteral("0,00"));
    };
  // Codes are compared and looked up in their padded form, so the box takes that form as soon as
  // it is left.
  codigo->on.LostFocus = [this] { codigo->setText(FleetData::padCode(codigo->text())); };

  connect(Command1, &QPushButton::clicked, this, [] { Forms::showModal(QStringLiteral("veiculo")); });
  connect(Command9, &QPushButton::clicked, this, [] { Forms::showModal(QStringLiteral("Cadastro")); });
  connect(Command5, &QPushButton::clicked, this, [this] { busca(); });
  connect(Command6, &QPushButton::clicked, this, [this] {
    focusField(D1);
  });
  connect(Command3, &QPushButton::clicked, this, [this] { adicionaDespesa(); });
  connect(Command4, &QPushButton::clicked, this, [this] { adicionaReceita(); });
  // A double click takes the line out at once, without asking; until the trip is saved only the
  // lines in memory change.
  Grid1->on.DblClick = [this] { retiraLinha(Side::Expense); };
  Grid2->on.DblClick = [this] { retiraLinha(Side::Revenue); };

  connect(Command11, &QPushButton::clicked, this, [this] {
    relatorioPor(C15, QStringLiteral("c15"), QStringLiteral("Selecione a cliente antes"), false);
  });
  connect(Command12, &QPushButton::clicked, this, [this] {
    relatorioPor(c2, QStringLiteral("c2"), QStringLiteral("Selecione a placa antes"), false);
  });
  connect(Command13, &QPushButton::clicked, this, [this] {
    relatorioPor(C7, QStringLiteral("c7"), QStringLiteral("Selecione o motorista antes"), false);
  });
  // Only the origin report passes true, which selects the other report file.
  connect(Command16, &QPushButton::clicked, this, [this] {
    relatorioPor(C28, QStringLiteral("c28"), QStringLiteral("Selecione a origem antes"), true);
  });
}

// The lists are filled before newTrip() clears the fields and draws a code. Focus goes to the
// plate, while a window cleared later through limpa() puts it on the trip date.
void FROTA::Form_Load() {
  Centraliza(this);
  periodSearch->reset();
  fillLists();
  newTrip();
  FocusMoves::focusLater(this, c2);
}

void FROTA::fillLists() {
  // A register that cannot be read leaves its list empty: the operator can
  // still type the value (only a lock is reported).
  const auto policy = Failures::lockedOnly();
  // Each register has an attempt of its own, so one that fails does not keep the others from
  // filling their lists.
  Failures::attempt([&] { D3->setList(ChartData::items(ChartData::Side::Expense)); }, policy);
  Failures::attempt([&] { R3->setList(ChartData::items(ChartData::Side::Revenue)); }, policy);
  Failures::attempt([&] {
    // Read once for both driver boxes and before either is touched, so a failed read leaves the
    // two alike.
    const QStringList d = Drivers::driverNames();
    C7->setList(d);
    C8->setList(d);
  }, policy);
  // The plates also serve the second search page, whose box is filled from here.
  Failures::attempt([&] {
    const QStringList v = Drivers::vehiclePlates();
    c2->setList(v);
    periodSearch->Combo1->setList(v);
  }, policy);
  Failures::attempt([&] {
    // The register's names read a page at a time, then the customers of
    // stored trips that the register no longer names.
    C15->setSource(std::make_shared<AppendedList>(CustomerData::nameSource(), FleetData::tripCustomersNotRegistered()));
    // Origins are offered from the register alone, without the extra names from stored trips that
    // the customer box gets.
    C28->setSource(CustomerData::nameSource());
  }, policy);
}

// Offers the next free code for a new trip. Both reads finish before anything is shown, so a
// failure leaves the code, drawn_ and the count as they were.
void FROTA::drawCode() {
  QString code;
  int n = 0;
  if (!Failures::attempt([&] {
        code = FleetData::nextCode();
        n = FleetData::count();
      }))
    return;
  // Remembered so that grava() can tell a code the window offered from one the operator typed.
  drawn_ = code;
  codigo->setText(code);
  TL->setText(QString::number(n));
}

void FROTA::limpa() {
  newTrip();
  c1->setFocus(Qt::OtherFocusReason);
}

// Puts the window in the state of a trip not yet stored. Used on load and, through limpa(), after
// a save, a deletion or the new button.
void FROTA::newTrip() {
  fields_.clear();
  C11->setText(QStringLiteral("0"));
  C13->setText(QStringLiteral("0"));
  D1->setValue(Dates::todayText());
  R1->setValue(Dates::todayText());
  D4->setValue(QStringLiteral("0,00"));
  R4->setValue(QStringLiteral("0,00"));
  expenses_.clear();
  revenues_.clear();
  // The flags are cleared with their lines: each list of flags must stay as long as its list of
  // lines, since the same index is used in both.
  bookedExpenses_.clear();
  bookedRevenues_.clear();
  showLines();
  periodSearch->esvazia();
  drawCode();
  // No stored trip is on screen any more, so the next save cannot replace the one shown before.
  keyShown(QString());
  // Comes after the readings and both labels have been reset, since it takes their present texts
  // as the starting point for spotting changes.
  derivedShown();
  tripSearch->renova();
}

void FROTA::showLines() {
  auto fill = [](FlexGrid* g, const std::vector<Line>& lines) {
    g->setRows(1 + static_cast<int>(lines.size()));
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const Line& l = lines[i];
      g->setTextMatrix(i + 1, 0, Dates::toText(l.date));
      g->setTextMatrix(i + 1, 1, l.text);
      g->setTextMatrix(i + 1, 2, l.item);
      g->setTextMatrix(i + 1, 3, l.value.format());
    }
  };
  fill(Grid1, expenses_);
  fill(Grid2, revenues_);
  totals();
}

void FROTA::updateDerived() {
  // A save from the menu leaves no field: what leaving the readings works
  // out is worked out here, so the trip is stored with the distance and the
  // average the window then shows.
  for (TextBox* t : {C9, C10, C12})
    if (t->text().isEmpty()) t->setText(QStringLiteral("0"));
  // A box that still has the focus has not run its leaving handler, and a text other than the
  // remembered one has not been worked out. With neither, the distance stays as it is, so a stored
  // trip saved again keeps its stored figure.
  if (focusWidget() == C10 || C10->text() != distanceFor_) kmTravelled();
  // After the distance, because the remembered pair includes it: when the distance goes from 350
  // to 400 with the litres unchanged, the pair differs and the average is worked out again.
  if (focusWidget() == C12 || averageFor_ != std::make_pair(C11->text(), C12->text())) average();
  totals();
}

// Adds up both lists and shows revenue less expense as the balance: 500,00 received and 120,00
// spent give 380,00. If a sum or the balance cannot be formed, all three labels keep their former
// figures, so they still agree with each other.
void FROTA::totals() {
  Money e, r;
  bool ok = true;
  for (const Line& l : expenses_)
    if (auto s = e.plus(l.value)) e = *s; else ok = false;
  for (const Line& l : revenues_)
    if (auto s = r.plus(l.value)) r = *s; else ok = false;
  const std::optional<Money> balance = r.minus(e);
  if (ok && balance) {
    TD->setText(e.format());
    TR->setText(r.format());
    sd->setText(balance->format());
  }
}

// Distance is arrival less departure: 12500 and 12850 give 350. The arrival reading is remembered
// even when nothing can be worked out from it.
void FROTA::kmTravelled() {
  const auto from = number(C9->text());
  const auto to = number(C10->text());
  // A reading that is no number leaves the distance as it was.
  distanceFor_ = C10->text();
  if (!from || !to) return;
  if (auto d = to->minus(*from)) C11->setText(km(*d));
}

// Distance per litre: 350 over 100 litres gives 3,5. Where no average can be formed, C13 keeps
// what it showed.
void FROTA::average() {
  // Remembered before the checks, so a pair that yields no average is not taken for a change at
  // the next save.
  averageFor_ = {C11->text(), C12->text()};
  const auto distance = Money::parse(C11->text());
  const auto litres = number(C12->text());
  if (!distance || !litres || distance->isZero()) return;
  // Below one whole litre there is no average.
  if (litres->raw() < Money::kScale) return;
  if (auto a = distance->dividedBy(*litres)) C13->setText(km(*a));
}

// Volume times unit price: 30 at 45,500 gives 1365. A blank volume or price counts as zero and
// makes the total zero; one that is no number leaves the total alone.
void FROTA::totalFreight() {
  const auto volume = number(c25->text());
  const auto unit = number(c26->value());
  if (!volume || !unit) return;
  if (auto t = volume->times(*unit)) c27->setValue(t->plain());
}

// ------------------------------------------------------------------ lines

void FROTA::adicionaDespesa() { addLine(Side::Expense); }
void FROTA::adicionaReceita() { addLine(Side::Revenue); }

// Checks the entry row, adds the line to the trip in memory and, if the operator agrees, books it
// in the cash book. A missing value or account moves the focus to its box, asked in the order
// value then account for expenses and the reverse for revenues; a missing description just ends
// the call.
void FROTA::addLine(Side s) {
  const bool expense = s == Side::Expense;
  MaskEdBox* date = expense ? D1 : R1;
  TextBox* text = expense ? D2 : R2;
  ComboBox* item = expense ? D3 : R3;
  AmountBox* value = expense ? D4 : R4;
  // To the cent, rounded once from what was typed.
  const std::optional<Money> amount = Money::typed(value->Text().isEmpty() ? QStringLiteral("0") : value->Text());
  // Tested after rounding, so 0,004 comes to nothing and is refused like an empty box. Both kinds
  // of line return on this flag before *amount is read below.
  const bool noValue = !amount || amount->isZero();
  if (expense && noValue) return focusField(value);
  if (item->Text().isEmpty()) return focusField(item);
  if (!expense && noValue) return focusField(value);
  if (text->text().isEmpty()) return;
  DateBox::todayIfNoDate(date);
  Line l{Dates::parse(date->Text()), text->text(), item->Text(), *amount};
  std::vector<Line>& lines = expense ? expenses_ : revenues_;
  std::vector<bool>& booked = expense ? bookedExpenses_ : bookedRevenues_;
  // Line and flag go in together, so booked[i] speaks of lines[i]. The flag starts false and turns
  // true only once the booking has succeeded.
  lines.push_back(l);
  booked.push_back(false);
  showLines();
  // By now the line is in the grid and in the totals: No only skips the booking, it does not take
  // the line back.
  if (MsgBox(expense ? QStringLiteral("Deseja debitar o caixa?") : QStringLiteral("Deseja creditar o caixa?"),
             MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes) {
    // The entry goes into the cash book now, whether or not the trip is
    // ever saved; the line stays on the trip even when the booking fails.
    const QString code = FleetData::padCode(codigo->text());
    // The flag set on success belongs to the line just added, the last in its list. A failed
    // booking leaves it false and tells the operator.
    if (Failures::attempt([&] { FleetData::bookInCash(s, code, l, Clock::today()); },
                          Failures::report(MsgIcon::Exclamation,
                                           QStringLiteral("Operação não realizada: a linha ficou na viagem, mas "
                                                          "não foi lançada no caixa."))))
      booked.back() = true;
  }
  date->setValue(Dates::todayText());
  text->setText(QString());
  item->setText(QString());
  value->setValue(QStringLiteral("0,00"));
  date->setFocus(Qt::OtherFocusReason);
}

// Takes the chosen line off the trip in memory. A cash book entry it made is not undone, so the
// operator is told when there is one.
void FROTA::retiraLinha(Side s) {
  FlexGrid* g = s == Side::Expense ? Grid1 : Grid2;
  std::vector<Line>& lines = s == Side::Expense ? expenses_ : revenues_;
  std::vector<bool>& booked = s == Side::Expense ? bookedExpenses_ : bookedRevenues_;
  const int row = g->Row();
  // Row 3 means lines[2]. The heading row, and a row beyond the last line, as in an empty grid,
  // are ignored.
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  const Line l = lines[row - 1];
  bool inCash = booked[row - 1];
  // A line loaded with its trip may have been booked in an earlier session;
  // the cash book cannot be read, so nothing is claimed.
  if (!inCash)
    Failures::attempt([&] { inCash = FleetData::bookedInCash(s, FleetData::padCode(codigo->text()), l); },
                      Failures::silent());
  // Both lists lose the same index; erasing from one alone would shift every later flag onto the
  // wrong line.
  lines.erase(lines.begin() + (row - 1));
  booked.erase(booked.begin() + (row - 1));
  showLines();
  if (inCash)
    MsgBox(QStringLiteral("A linha saiu da viagem, mas o lançamento que ela fez no caixa continua lá: "
                          "acerte-o no caixa se for preciso."),
           MsgButtons::Ok, MsgIcon::Information);
}

// ------------------------------------------------------------------ record

FleetData::Trip FROTA::trip() const {
  // Gathers what the window holds into the record that is saved. The distance and average go in by
  // hand from their labels, as shown, so updateDerived() must have run first.
  FleetData::Trip t;
  t.fields = fields_.values();
  t.fields.set(QStringLiteral("c11"), C11->text());
  t.fields.set(QStringLiteral("c13"), C13->text());
  t.expenses = expenses_;
  t.revenues = revenues_;
  return t;
}

// Replaces the window's contents with the trip stored under the typed code. Three outcomes are
// kept apart: a failed read changes no trip field, a code with no trip goes to missedCode(), and a
// trip found is shown.
void FROTA::busca() {
  const QString code = FleetData::padCode(codigo->text());
  codigo->setText(code);
  std::optional<FleetData::Trip> t;
  if (!Failures::attempt([&] { t = FleetData::load(code); })) {
    // The trip shown stays under its own code.
    if (!shownKey().isEmpty()) codigo->setText(shownKey());
    return;
  }
  if (!t) return missedCode(code);
  fields_.load(t->fields);
  // Shown as stored, not worked out again from the readings.
  C11->setText(t->fields[QStringLiteral("c11")]);
  C13->setText(t->fields[QStringLiteral("c13")]);
  expenses_ = t->expenses;
  revenues_ = t->revenues;
  // A loaded line is not known to be booked or not, so it starts as false; retiraLinha() asks the
  // cash book when such a line is removed.
  bookedExpenses_.assign(expenses_.size(), false);
  bookedRevenues_.assign(revenues_.size(), false);
  showLines();
  // From here a save under this code replaces the stored trip, so it waits until the fields and
  // lines are all in place.
  keyShown(code);
  derivedShown();
}

// Takes the figures on screen as already worked out from the readings beside them, so
// updateDerived() acts only on what is changed afterwards.
void FROTA::derivedShown() {
  distanceFor_ = C10->text();
  averageFor_ = {C11->text(), C12->text()};
}

// Settles a code that no trip has, for the lookup and for the save alike. With trip 12 shown and
// 15 typed, the operator either keeps correcting 12, whose code goes back in the box, or goes on
// with the same fields as a new trip 15. The caller learns which from the code box.
void FROTA::missedCode(const QString& code) {
  // Over a stored trip the code may be a slip: Sim keeps that trip under its
  // own code, so a save corrects it.
  if (!shownKey().isEmpty() && shownKey() != code && correctsStored()) {
    codigo->setText(shownKey());
    return;
  }
  // A new trip under the code: the trip fields stay as typed, the lines are
  // those stored under the code (none), so a save never posts the lines of
  // another trip a second time.
  expenses_.clear();
  revenues_.clear();
  bookedExpenses_.clear();
  bookedRevenues_.clear();
  showLines();
  // With no key shown, the next save adds a trip and does not replace the one the fields came
  // from.
  keyShown(QString());
}

// Checks the trip, settles its code, stores it and starts a new one. Each early return leaves the
// window filled in, so the operator can correct the trip and save again.
void FROTA::grava() {
  // First, so that the labels read into the record match the readings, whichever way the save was
  // started.
  updateDerived();
  if (c3->text().isEmpty()) c3->setText(QStringLiteral("0"));
  if (C12->text().isEmpty()) C12->setText(QStringLiteral("0"));
  if (C11->text().isEmpty()) C11->setText(QStringLiteral("0"));
  if (C13->text().isEmpty()) C13->setText(QStringLiteral("0"));
  if (c2->Text().isEmpty()) {
    MsgBox(QStringLiteral("A placa do veículo não foi selecionada."));
    return focusField(c2);
  }
  if (C15->Text().isEmpty()) {
    MsgBox(QStringLiteral("O campo cliente não foi cadastrado."));
    return focusField(C15);
  }
  // What leaving the date boxes does, also for a save from the menu.
  for (MaskEdBox* m : {c1, c4, C6}) DateBox::todayIfNoDate(m);
  // Padded before it is compared: the shown key is in padded form, and a code typed short would
  // pass for another trip's.
  QString code = FleetData::padCode(codigo->text());
  codigo->setText(code);
  if (!shownKey().isEmpty() && code != shownKey()) {
    // A code typed over the trip shown and saved without "< BUSCA": a code
    // no trip has is settled as the lookup settles it; a stored one is
    // refused by the save itself.
    bool stored = false;
    // If it cannot be found out whether the code is stored, the save is given up and not guessed
    // at.
    if (!Failures::attempt([&] { stored = FleetData::load(code).has_value(); })) return;
    if (!stored) {
      missedCode(code);
      // Read again, because missedCode() may have put the shown trip's code back in the box.
      code = codigo->text();
    }
  }
  // How the code came about decides the kind of save. With trip 12 shown and 12 in the box, trip
  // 12 is replaced. With none shown and 20 offered, 20 makes a new trip and 35 counts as typed.
  // Trip 12 shown with the code of another stored trip typed over it also counts as typed, never
  // as a replacement.
  const FleetData::SaveAs as = !shownKey().isEmpty() && shownKey() == code ? FleetData::SaveAs::Replace
                               : code == drawn_                            ? FleetData::SaveAs::NewTrip
                                                                           : FleetData::SaveAs::TypedCode;
  FleetData::Saved saved;
  // A refusal of the trip's rules: nothing was written, told in the window's words.
  if (!Failures::attemptRefusable<FleetData::Refusal>(
          [&] { saved = FleetData::save(trip(), as, Clock::today()); },
          [](const FleetData::Refusal& r) { MsgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation); }))
    return;
  // The save can hand back a code other than the one asked for, and the operator has to learn
  // where the trip went before the window is cleared.
  if (saved.code != code)
    MsgBox(QStringLiteral("O controle %1 foi tomado por outra viagem: esta foi gravada sob o controle %2.")
               .arg(code, saved.code),
           MsgButtons::Ok, MsgIcon::Information);
  MsgBox(QStringLiteral("Registro efetuado com sucesso."));
  if (!saved.settled.isEmpty())
    MsgBox(QStringLiteral("Linhas retiradas da viagem cujo lançamento já foi baixado: ") +
               FleetData::settledNotice(saved.settled),
           MsgButtons::Ok, MsgIcon::Information);
  // Reached only after a successful save; it also draws the next code and refreshes the first
  // search page.
  limpa();
}

// Asks first, then deletes the trip whose code is in the box. If the deletion fails, the window
// keeps its contents; it is cleared only once the trip is gone.
void FROTA::exclui() {
  if (MsgBox(QStringLiteral("Deseja realmente apagar este registro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  FleetData::Removed removed;
  if (!Failures::attempt([&] { removed = FleetData::remove(codigo->text()); })) return;
  if (!removed.settled.isEmpty())
    MsgBox(QStringLiteral("A viagem foi apagada. ") + FleetData::settledNotice(removed.settled), MsgButtons::Ok,
           MsgIcon::Information);
  limpa();
}

// ------------------------------------------------------------------ reports

void FROTA::takeCode(const QString& code) {
  // Only the box changes: the trip on screen and its key stay until busca() runs, so a code placed
  // here is treated like a typed one.
  codigo->setText(code);
  focusField(codigo);
}

// Previews the trips of a period that share one value, such as a plate or a driver: field supplies
// the value, column says where to look for it, and missing is the message when nothing is chosen.
void FROTA::relatorioPor(ComboBox* field, const QString& column, const QString& missing, bool origin) {
  if (field->Text().isEmpty()) {
    MsgBox(missing);
    return focusField(field);
  }
  // The period is the one set on the second search page, although the buttons are on the trip
  // page.
  const PeriodSearch::Period p = periodSearch->period();
  const QString period = p.fromText + QStringLiteral(" a ") + p.toText;
  // Every run starts from its own settings: nothing is kept from the last.
  Report::Job job = TripPages::trips(origin ? QStringLiteral("frotax.rpt") : QStringLiteral("frota.rpt"), p.from,
                                     p.to, period, column, field->Text());
  // The origin report gets the period text as this value as well, besides the argument both
  // reports are given.
  if (origin) job.values.insert(QStringLiteral("FD"), period);
  TripPages::preview(job);
}
