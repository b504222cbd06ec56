/*
 * Runs the customer search as a chain of focus events. Entering the kind combo A26 resets the
 * form, leaving it fills the value combo A18, and leaving A18 runs the query and fills the grid. A
 * double click copies the row's code into the box ws and moves the focus there, and that entry
 * loads the customer into an open Cadastro form and closes the search. Long results arrive in
 * blocks: the open listing is kept alive by the grid's scroll callback, which adds rows until the
 * listing ends.
 */
#include "BUSCADA.h"

#include "Cadastro.h"
#include "CustomerData.h"
#include "shell/data/OptionLists.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/seam/Seam.h"

namespace {

// One way to search: the caption the operator picks, the file its values come from, and the
// customer column compared with the chosen value. A null listFile means there is no value to
// choose, and a null column means no column to filter on.
struct Kind {
  const char* text;
  const char* listFile;  // none for "TODOS"
  const char* column;
};
const Kind kKinds[] = {
    {"POR TIPO/REGIÃO", "C2.Mdb", "A22"},
    {"POR VENDEDOR/ATENDENTE", "C1.Mdb", "A18"},
    {"POR CLASSIFICAÇÃO", "C3.Mdb", "A26"},
    {"TODOS", nullptr, nullptr},
};

// Compares the whole caption exactly, so half-typed text gives null. The pointer leads into the
// constant table and stays valid, which is why the callers can keep it and capture it.
const Kind* kindOf(const QString& text) {
  for (const Kind& k : kKinds)
    if (text == QString::fromUtf8(k.text)) return &k;
  return nullptr;
}

}  // namespace

BUSCADA::BUSCADA() : Form(QString::fromLatin1(kName), QStringLiteral("Busca - Cadastro"), 9255, 6120) {
  label(QStringLiteral("SELECIONE O TIPO:"), 120, 120, 3255, 240);
  A26 = new ComboBox(this, false);
  Layout::place(A26, 120, 360, 3255, 315);
  label(QStringLiteral("SELECIONE A OPÇÃO E TECLE [ENTER]:"), 3480, 120, 3495, 240);
  A18 = new ComboBox(this, false);
  Layout::place(A18, 3480, 360, 3495, 315);
  label(QStringLiteral("TOTAL:"), 7080, 120, 855, 240);
  NN = make<TextBox>(7080, 360, 855, 315);
  NN->setEnabled(false);
  {
    // The box is disabled so that nobody types in it; black text for the disabled state keeps the
    // total readable instead of greyed.
    QPalette p = NN->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    NN->setPalette(p);
  }
  NN->setAlignment(Qt::AlignRight);
  SSCommand8 = make<ToolButton>(8040, 120, 1095, 555, QStringLiteral("Volta"));
  SSCommand8->setText(QStringLiteral("&Volta"));
  SSCommand8->setIcon(Toolbar::icon(Toolbar::Picture::Back));
  SSCommand8->setIconSize(QSize(20, 20));
  SSCommand8->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SSCommand8->setAutoRaise(false);
  SSCommand8->setFocusPolicy(Qt::StrongFocus);
  SSCommand8->setShortcut(QKeySequence(QStringLiteral("Alt+V")));
  // This box lies left of the visible area and serves as a trigger: entering it runs carrega.
  // Click focus keeps it out of the tab order, so tabbing through the form cannot start a load.
  ws = make<TextBox>(-3000, 7000, 1200, 315);
  ws->setFocusPolicy(Qt::ClickFocus);
  ws->on.colourOnFocus = false;
  label(QStringLiteral("Para consultar mais informações, de um duplo clique sobre o nome desejado."), 120, 840, 9015,
        240);
  Grid1 = make<FlexGrid>(120, 1080, 9015, 4920);

  for (ComboBox* c : {A26, A18}) {
    c->on.colourOnFocus = false;
    c->on.selectOnEntry = false;
    KeyFilters::enter(this, c);
  }
  A26->on.GotFocus = [this] { reinicia(); };
  A26->on.LostFocus = [this] { listaValores(); };
  A18->on.LostFocus = [this] { busca(); };
  Grid1->on.DblClick = [this] { escolhe(); };
  ws->on.GotFocus = [this] { carrega(); };
  SSCommand8->on.Click = [this] { Unload(); };
  SSCommand8->on.KeyPress = [this](int& k) {
    if (k == 13) { k = 0; Unload(); }
  };
}

void BUSCADA::Form_Load() {
  Centraliza(this);
  NN->setText(QStringLiteral("0000"));
  QStringList kinds;
  for (const Kind& k : kKinds) kinds << QString::fromUtf8(k.text);
  A26->setList(kinds);
  A26->setListIndex(-1);
  Grid1->setFixedCols(0);
  Grid1->setCols(5);
  // One row means the heading alone, so a grid with Rows() at 1 lists nobody.
  Grid1->setRows(1);
  const char* heads[] = {"Nome/Razão Social", "Apelido/Nome Fantasia", "Telefone", "Cidade", "Código"};
  // The phone column is wide enough for "(11) 5555-0000".
  const int widths[] = {3500, 2000, 1500, 2500, 800};
  for (int c = 0; c < 5; ++c) {
    Grid1->setTextMatrix(0, c, QString::fromUtf8(heads[c]));
    Grid1->setColWidthTw(c, widths[c]);
  }
  Grid1->setRow(0);
  A26->setFocus(Qt::OtherFocusReason);
  SetPointer(Pointer::Normal);
}

// Entering A26 drops what belonged to the earlier kind: its values, the total and the rows. The
// kind chosen in A26 itself stays.
void BUSCADA::reinicia() {
  SetPointer(Pointer::Hourglass);
  A18->Clear();
  NN->setText(QStringLiteral("0000"));
  Grid1->setRows(1);
  Grid1->setRow(0);
  SetPointer(Pointer::Normal);
}

void BUSCADA::listaValores() {
  SetPointer(Pointer::Hourglass);
  const Kind* k = kindOf(A26->Text());
  // A list that cannot be read stays empty: only a lock is said.
  if (k && k->listFile)
    Failures::attempt(
        [this, k] {
          A18->setList(OptionLists::options(QString::fromLatin1(k->listFile)));
          A18->setListIndex(-1);
        },
        Failures::lockedOnly());
  SetPointer(Pointer::Normal);
}

void BUSCADA::busca() {
  // The kind must be chosen from the list; with no list index, the text in A26 is not even looked
  // up.
  const Kind* k = A26->ListIndex() >= 0 ? kindOf(A26->Text()) : nullptr;
  if (!k) {
    MsgBox(QStringLiteral("Selecione o tipo de busca."));
    focusField(A26);
    return;
  }
  SetPointer(Pointer::Hourglass);
  Grid1->setRows(1);
  Grid1->setRow(0);
  NN->setText(QStringLiteral("0000"));
  // Text typed in A18 without choosing an option counts as no choice, and an empty value goes to
  // the search.
  const QString value = A18->ListIndex() >= 0 ? A18->Text() : QString();
  // A register that cannot be read lists nobody: only a lock is said. A long
  // list shows its first rows at once and the rest as the grid scrolls.
  Failures::attempt([&] {
    // The listing is shared because the scroll callback needs it after busca has returned; the
    // callback's copy keeps it alive.
    auto listing = std::make_shared<CustomerData::Listing>(
        CustomerData::Listing::search(k->column ? QString::fromLatin1(k->column) : QString(), value, kFirstRows));
    // The total covers the whole result, not just the rows shown, padded to four digits: 37 shows
    // as "0037", while 12345 shows in full.
    NN->setText(QStringLiteral("%1").arg(listing->total(), 4, 10, QLatin1Char('0')));
    if (addRows(*listing, kFirstRows)) Grid1->feedAsScrolled([this, listing] { return addRows(*listing, kMoreRows); });
  }, Failures::lockedOnly());
  // Repeated here because an exception inside addRows, after it has stopped the updates, would
  // skip its own line that resumes them.
  Grid1->setUpdatesEnabled(true);
  SetPointer(Pointer::Normal);
}

bool BUSCADA::addRows(CustomerData::Listing& listing, int n) {
  std::vector<CustomerData::Listed> found;
  // A read that fails ends the list where it is.
  if (!Failures::attempt([&] { found = listing.fetch(n); }, Failures::lockedOnly())) {
    listing.close();
    return false;
  }
  Grid1->setUpdatesEnabled(false);
  // New rows go after the last one. With the heading and 200 customers, Rows() is 201 and row
  // starts at 200; 500 more make 701 rows, the first new one at 201.
  int row = Grid1->Rows() - 1;
  Grid1->setRows(row + 1 + static_cast<int>(found.size()));
  for (const auto& c : found) {
    ++row;
    Grid1->setTextMatrix(row, 0, c.name);
    Grid1->setTextMatrix(row, 1, c.nickname);
    Grid1->setTextMatrix(row, 2, c.phone);
    Grid1->setTextMatrix(row, 3, c.city);
    Grid1->setTextMatrix(row, 4, c.code);
  }
  Grid1->setUpdatesEnabled(true);
  Grid1->setRow(row);
  return !listing.atEnd();
}

// Column 4 holds the code. The text must be in ws before the focus moves, because entering ws runs
// carrega, which reads it.
void BUSCADA::escolhe() {
  Grid1->setCol(4);
  ws->setText(Grid1->TextMatrix(Grid1->Row(), 4));
  ws->setFocus(Qt::OtherFocusReason);
}

void BUSCADA::carrega() {
  // The whole row is read before any field is written: all or nothing. A
  // lock is said and the search stays open; a register that cannot be read
  // otherwise picks nobody and the search closes.
  bool locked = false;
  const bool read = Failures::attempt(
      [this] {
        if (auto c = CustomerData::loadByCode(ws->text())) {
          if (Cadastro* f = Forms::find<Cadastro>()) f->MostraCliente(*c);
        }
      },
      Failures::lockedOnly(), &locked);
  // A code that no customer has still counts as read, so it closes the search like a successful
  // pick; only a lock keeps it open.
  if (!read && locked) return;
  Unload();
  SetPointer(Pointer::Normal);
}
