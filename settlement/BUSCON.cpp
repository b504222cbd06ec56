/*
 * Builds and runs a search window over the open accounts of one ledger; ledger_ decides the
 * captions, some positions, the source of names and which windows open from it. The constructor
 * lays out the controls and attaches their handlers, and Form_Load then gives them their starting
 * values. Clicking Command1, leaving a search field or choosing an order reads a listing through
 * SettlementData; mostra keeps its rows in listed_, and fillTo copies them into the grid bit by
 * bit. A double click on a row and a code typed in TEXT1 both end in abreConta, which passes the
 * code to the settlement dialog.
 */
#include "BUSCON.h"

#include "CONCLIE.h"
#include "bxx.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <algorithm>

using SettlementData::Ledger;
using Toolbar::Picture;

namespace {

// The order here is also that of kWidths and of the cells in fillTo, and pickFromGrid reads the
// account code from column 5. A column that moves has to move in all of them.
const char* const kHeadings[] = {"Venc.", "NºDoc.", "Valor", "Tipo", "Cliente", "Controle", "Histórico"};
const int kWidths[] = {1050, 1000, 1000, 1800, 2800, 900, 4300};

}  // namespace

// build has to run before wire, which sets handlers on the controls that build creates.
OpenSearch::OpenSearch(const char* name, Ledger ledger, int heightTw)
    : RegisterForm(QString::fromLatin1(name), QStringLiteral("Busca - Contas"), 12060, heightTw), ledger_(ledger) {
  build();
  wire();
}

void OpenSearch::build() {
  const bool payables = ledger_ == Ledger::Payables;
  const int lower = payables ? 1320 : 1200;  // the second row of the search band
  auto* s1 = make<QFrame>(120, 120, 11775, 1575);
  s1->setFrameShape(QFrame::Box);
  // The lower band holds the grid and the totals under it, on either form.
  auto* s2 = make<QFrame>(120, 1680, 11775, 6615);
  s2->setFrameShape(QFrame::Box);

  // The captions in a smaller type, so that each fits above its field.
  auto caption = [this](const QString& text, int left, int top, int width) {
    // top is that of the field below, so for a field at 600 the caption starts at 360.
    Label* l = label(text, left, top - 240, width, 240);
    l->setFont(Layout::font(7.5));
    // Grows to the width of its text when that is wider than the width asked for; it never
    // shrinks.
    l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
    return l;
  };
  caption(QStringLiteral("TIPO DE BUSCA:"), 240, 600, 2295);
  A26 = new ComboBox(this, false);
  Layout::place(A26, 240, 600, 2295, 315);
  caption(QStringLiteral("DATA INICIAL:"), 2640, 600, 1095);
  A2 = make<MaskEdBox>(2640, 600, 1095, 315);
  caption(QStringLiteral("DATA FINAL:"), 3840, 600, 1095);
  A3 = make<MaskEdBox>(3840, 600, 1095, 315);
  for (MaskEdBox* b : {A2, A3}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
  }
  Command1 = make<CommandButton>(payables ? 5040 : 5160, 600, 855, 315, QStringLiteral("Busca"));
  Command1->setAutoDefault(false);
  // These two stand side by side: a point smaller, so they do not touch.
  caption(QStringLiteral("BUSCA POR CONTROLE:"), 5160, lower, 1700)->setFont(Layout::font(7));
  TEXT1 = make<TextBox>(5160, lower, 975, 285);
  const int docLeft = payables ? 6960 : 7080;
  caption(QStringLiteral("BUSCA POR Nº DOCUMENTO:"), docLeft, 600, 2300);
  Text2 = make<TextBox>(docLeft, 600, 975, 285);
  caption(payables ? QStringLiteral("FORNECEDOR:") : QStringLiteral("CLIENTE:"), 240, lower, payables ? 1500 : 900);
  D9 = make<ComboBox>(240, lower, 4695, 315);
  D9->on.colourOnFocus = false;
  D9->on.selectOnEntry = false;
  caption(QStringLiteral("ORDENAR TABELA POR ORDEM:"), 6960, lower, 2295)->setFont(Layout::font(7));
  Combo1 = new ComboBox(this, false);
  Layout::place(Combo1, 6960, lower, 2295, 315);
  Combo1->setList(SettlementData::orderEntries());
  // No order is chosen at first. Only BUS reads this box: lista asks for its range without an
  // order, so pressing "Busca" afterwards does not keep the one picked here.
  Combo1->setCurrentIndex(-1);

  auto button = [this](int left, Picture p, const QString& text, std::function<void()> run) {
    ToolButton* b = Toolbar::captionedButton(this, nullptr, left, 240, 735, 975, p, text, 26, false, std::move(run));
    b->setFont(Layout::font(7));
    return b;
  };
  SSCommand5 = button(11040, Picture::Back, QStringLiteral("&Volta"), [this] { Unload(); });
  SSCommand2 = button(9360, Picture::Search, QStringLiteral("Busca\n&Baixas"), [this] { buscaBaixas(); });
  SSCommand3 = button(10200, Picture::List, QStringLiteral("Busca\n&Plano"), [this] { buscaPlano(); });

  Grid1 = make<FlexGrid>(240, 1800, 11535, 5895);
  Grid1->setCols(7);
  Grid1->setFixedCols(0);
  // Row 0 holds the headings, so the account at index i of listed_ belongs in grid row i + 1.
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setToolTip(
      QStringLiteral("Para apagar, alterar ou baixar uma conta, de um duplo clique sobre a mesma."));

  const int bottom = 7800;
  label(QStringLiteral("PARA BAIXAR, APAGAR OU ALTERAR UMA CONTA, DE UM DUPLO CLIQUE SOBRE A MESMA OU DIGITE O Nº "
                       "DE CONTROLE."),
        240, bottom, 8400, 420)  // two lines
      ->setWordWrap(true);
  label(QStringLiteral("TOTAL:"), payables ? 8880 : 9000, bottom, 600, 315);
  NN = label(QStringLiteral("0"), payables ? 9480 : 9600, bottom, 615, 315);
  D11 = label(QStringLiteral("0,00"), 10320, bottom, 1455, 315);
  D11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (Label* l : {NN, D11}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }
  // The frames go beneath their siblings, so that they do not cover the controls standing inside
  // them.
  s1->lower();
  s2->lower();

  // The list is the Tab order, each control being chained to the one before it. A26 is left out:
  // the ledger is fixed at construction, and that box only shows it.
  const std::vector<QWidget*> order = {A2, A3, Command1, TEXT1, Text2, D9, Combo1,
                                       SSCommand5, SSCommand2, SSCommand3, Grid1};
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  A26->setEnabled(false);
}

void OpenSearch::wire() {
  KeyFilters::enter(this, A2);
  KeyFilters::enter(this, A3);
  A2->on.LostFocus = [this] { checkBounds(false); };
  A3->on.LostFocus = [this] { checkBounds(true); };
  Command1->on.Click = [this] { lista(); };
  KeyFilters::enter(this, TEXT1);
  // The dialog opens once the focus has settled on the next field.
  TEXT1->on.LostFocus = [this] { later([this] { controle(); }); };
  // Enter (13) is swallowed and moves the focus to TEXT1. The search itself is not started here:
  // it follows from Text2 losing the focus, as it does when the user leaves with Tab or the mouse.
  Text2->on.KeyPress = [this](int& k) {
    if (k != 13) return;
    k = 0;
    TEXT1->setFocus(Qt::OtherFocusReason);
  };
  Text2->on.LostFocus = [this] { porDocumento(); };
  KeyFilters::typeAhead(this, D9);
  D9->on.LostFocus = [this] { porNome(); };
  KeyFilters::enter(this, Combo1);
  Combo1->on.Click = [this] { BUS(); };
  Grid1->on.DblClick = [this] { pickFromGrid(); };
  // The grid asks through this callback for a number of accounts to be filled, not for a range of
  // rows; fillTo works out which are still lacking.
  Grid1->fillAsShown(this, [this](int rows) { fillTo(rows); });
}

void OpenSearch::Form_Load() {
  Centraliza(this);
  // Without the name register the list stays empty and a name can still be
  // typed; a lock is said.
  D9->setList({});
  Failures::attempt(
      [&] {
        if (ledger_ == Ledger::Payables) D9->setList(EntryData::suppliers());
        else D9->setSource(EntryData::customerSource());
      },
      Failures::lockedOnly());
  // The box has to start empty, since porNome takes any text in it for a name and would list it as
  // soon as the box is left.
  D9->setEditText(QString());
  const QString today = Dates::todayText();
  // With today at both ends, "Busca" on a fresh window lists only the accounts due today.
  A2->setValue(today);
  A3->setValue(today);
  A26->setList({ledger_ == Ledger::Payables ? QStringLiteral("CONTAS A PAGAR") : QStringLiteral("CONTAS A RECEBER")});
  A26->setCurrentIndex(0);
  for (int c = 0; c < 7; ++c) {
    Grid1->setTextMatrix(0, c, QString::fromUtf8(kHeadings[c]));
    Grid1->setColWidthTw(c, kWidths[c]);
  }
  reset();
  SetPointer(Pointer::Normal);
  FocusMoves::focusLater(this, A2);
}

QString OpenSearch::dialogName() const {
  return QString::fromLatin1(ledger_ == Ledger::Payables ? bxx::kName : bxx1::kName);
}

// ------------------------------------------------------------ listings

void OpenSearch::checkBounds(bool last) {
  DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900"));
  if (last) DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2999"));
}

// listed_, filled_ and the grid's rows are cleared together, because filled_ counts the accounts
// of listed_ already in the grid. The listings call this before they read, so a failed read leaves
// an empty grid and zero totals instead of the previous result. The heading row stays.
void OpenSearch::reset() {
  listed_.clear();
  filled_ = 0;
  Grid1->setRows(1);
  NN->setText(QStringLiteral("0"));
  D11->setText(QStringLiteral("0,00"));
}

// Continues from filled_ and never writes a row twice. With 500 accounts listed and 100 filled, a
// call with 140 writes indexes 100 to 139 into grid rows 101 to 140; a later call with 120 does
// nothing. A number beyond the end of the list stops at its last account.
void OpenSearch::fillTo(int rows) {
  const int upTo = std::min(static_cast<int>(listed_.size()), rows);
  if (upTo <= filled_) return;
  Grid1->setRedraw(false);
  for (int i = filled_; i < upTo; ++i) {
    const SettlementData::Listed& r = listed_[i];
    const QString cells[] = {r.due, r.document, r.value, r.type, r.name, r.key, r.history};
    for (int c = 0; c < 7; ++c) Grid1->setTextMatrix(i + 1, c, cells[c]);
  }
  filled_ = upTo;
  Grid1->setRedraw(true);
}

// The grid gets its full number of rows at once, so that it can scroll over the whole listing,
// while only the first cells are written. filled_ must be back at 0 before fillTo, or the new rows
// would be taken for filled. Count and total come from the listing, so they do not depend on how
// much is filled.
void OpenSearch::mostra(const SettlementData::Listing& l) {
  listed_ = l.rows;
  filled_ = 0;
  Grid1->setRows(1 + static_cast<int>(listed_.size()));
  fillTo(FlexGrid::kFirstRows);
  NN->setText(QString::number(l.rows.size()));
  D11->setText(l.total.format());
}

// The listings say nothing when the ledger cannot be read, but a lock, and
// leave the grid empty.
void OpenSearch::lista() {
  SetPointer(Pointer::Hourglass);
  checkBounds(true);
  reset();
  SettlementData::Listing l;
  if (Failures::attempt([&] { l = SettlementData::range(ledger_, Dates::parse(A2->Text()), Dates::parse(A3->Text())); },
                        Failures::lockedOnly()))
    mostra(l);
  SetPointer(Pointer::Normal);
}

// Runs whenever D9 is left, even if the name has not changed. An empty box keeps the present
// listing. The name has to match in full, so a part of one lists nothing.
void OpenSearch::porNome() {
  const QString name = D9->Text();
  if (name.isEmpty()) return;
  reset();
  checkBounds(true);
  SettlementData::Listing l;
  if (Failures::attempt(
          [&] { l = SettlementData::named(ledger_, Dates::parse(A2->Text()), Dates::parse(A3->Text()), name); },
          Failures::lockedOnly()))
    mostra(l);
}

// The date range plays no part here. An empty box keeps the present listing, while text that gives
// no document number empties the grid.
void OpenSearch::porDocumento() {
  const QString typed = Text2->text();
  if (typed.isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  reset();
  SettlementData::Listing l;
  if (Failures::attempt([&] { l = SettlementData::byDocument(ledger_, typed); }, Failures::lockedOnly())) mostra(l);
  // Wherever the user was heading, a document search ends in TEXT1; the test spares a second move
  // when Enter has already put the focus there.
  if (!TEXT1->hasFocus()) TEXT1->setFocus(Qt::OtherFocusReason);
  SetPointer(Pointer::Normal);
}

// Reads the whole date range again in the chosen order, so a listing by name or by document is
// replaced, not sorted.
void OpenSearch::BUS() {
  const std::optional<SettlementData::Order> order = SettlementData::orderOf(Combo1->Text());
  if (!order) return;
  checkBounds(true);
  reset();
  SettlementData::Listing l;
  if (Failures::attempt(
          [&] { l = SettlementData::range(ledger_, Dates::parse(A2->Text()), Dates::parse(A3->Text()), *order); },
          Failures::lockedOnly()))
    mostra(l);
}

// ------------------------------------------------------------ the dialog

void OpenSearch::pickFromGrid() {
  const int row = Grid1->Row();
  // The chosen row may not have been filled yet. Grid row n shows index n - 1, so filling the
  // first n accounts is just enough to have its code; a row of 0 or less does nothing, which is
  // why this can come before the test.
  fillTo(row);
  // The heading row is no account.
  if (row < 1 || row >= Grid1->Rows()) return;
  Grid1->setCol(5);
  const QString code = EntryData::padNumber(Grid1->TextMatrix(row, 5));
  Grid1->setTextMatrix(row, 5, code);
  abreConta(code);
}

void OpenSearch::esqueceControle() { TEXT1->setText(QString()); }

// Runs each time TEXT1 is left, so a code still standing there opens the dialog again. Returning
// on an empty box is what makes esqueceControle work.
void OpenSearch::controle() {
  if (TEXT1->text().isEmpty()) return;
  TEXT1->setText(EntryData::padNumber(TEXT1->text()));
  abreConta(TEXT1->text());
}

void OpenSearch::abreConta(const QString& code) {
  SetPointer(Pointer::Hourglass);
  // The cast is not checked at run time: each form that dialogName can name must derive from
  // SettlementDialog. A null pointer stays null through it, so the test below still holds.
  auto* d = static_cast<SettlementDialog*>(Forms::load(dialogName()));
  if (!d) {
    SetPointer(Pointer::Normal);
    return;
  }
  d->abre(code);
}

void OpenSearch::buscaBaixas() {
  const QString name = ledger_ == Ledger::Payables ? QStringLiteral("CONBX") : QStringLiteral("CONBX1");
  // Tested before the pointer changes, so when no such form is registered the click has no effect
  // at all.
  if (!Forms::has(name)) return;
  SetPointer(Pointer::Hourglass);
  Forms::showModal(name);
}

void OpenSearch::buscaPlano() {
  const QString name = ledger_ == Ledger::Payables ? QStringLiteral("BUSPLA") : QStringLiteral("BUSPLA1");
  if (Forms::has(name)) Forms::showModal(name);
}

void OpenSearch::abreCliente() {
  // The receivables search has no such list.
  if (ledger_ != Ledger::Payables) return;
  // CONCLIE::Form_Load puts the pointer back to normal.
  SetPointer(Pointer::Hourglass);
  Forms::showModal(QString::fromLatin1(CONCLIE::kName));
}
