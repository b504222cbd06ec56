/*
 * Runs the window in which a road manifest is typed, looked up, stored, removed and printed.
 * build() creates the controls and wire() then attaches the handlers, which need the boxes to
 * exist. The item lines live only in Grid1, from row 1 down, until a save; row 0 holds the
 * headings. onScreen() turns header and grid into the Manifest handed to the print dialog, and its
 * items also go into a save. The key set by keyShown() tells a stored manifest from a new one, so
 * it must follow each load, save or clearing.
 */
#include "ROMA.h"

#include "ROMAIMPE.h"
#include "drivers/Lookup.h"
#include "freight/FreightData.h"
#include "shell/data/Company.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Fill.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <QHeaderView>
#include <QMenuBar>

using Layout::tw;
using Toolbar::Picture;

namespace {

const int kWidth = 1010;  // pixels
const int kHeight = 600;
const int kLabel = 15, kField = 21;

// Lays out a grid's heading row: the texts padded with blanks set the
// widths of the columns.
void headings(FlexGrid* g, const QStringList& texts, int dataRows) {
  g->setCols(int(texts.size()));
  g->setFixedCols(0);
  g->setFixedRows(1);
  // Row 0 is the heading, so dataRows counts blank rows below it: 0 for Grid1, whose row count
  // tells whether there are items, and 1 for Grid6 and Grid7, which show an empty line before the
  // first search.
  g->setRows(1 + dataRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setTextElideMode(Qt::ElideNone);
  const QFontMetrics fm(g->font());
  for (int c = 0; c < texts.size(); ++c) {
    g->setTextMatrix(0, c, texts[c]);
    // Measured with the font the grid has at this moment, plus 8 pixels so that the text does not
    // touch the column's edge.
    g->setColumnWidth(c, fm.horizontalAdvance(texts[c]) + 8);
  }
}

QStringList padded(std::initializer_list<std::pair<const char*, int>> cols) {
  QStringList out;
  // The width counts characters, not bytes: "NÚMERO" with 10 becomes six letters and four blanks.
  // A text longer than its width is left whole.
  for (const auto& [text, width] : cols) out << QString::fromUtf8(text).leftJustified(width);
  return out;
}

// A freight value as the item grid shows it; a text that is no amount as it stands.
QString valueCell(const QString& text) {
  // Rows typed in and rows loaded both pass through here, so the same amount looks the same
  // whichever way it came in.
  const std::optional<Money> m = Money::parse(text);
  return m ? m->format(2) : text;
}

// Turns an unwanted key into 0, which stands for no key. 8 is Backspace and has to pass, or a
// digit could not be corrected; '7' passes, while a letter or a comma is dropped.
void digitsOnly(int& k) {
  if (k != 0 && k != 8 && (k < '0' || k > '9')) k = 0;
}

}  // namespace

ROMA::ROMA() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Romaneio"), tw(kWidth), tw(kHeight)) {
  build();
  wire();
}

// Coordinates are pixels that tw() converts. A labelled box is a caption of 15 with a field of 21
// below it, 36 in all, so the header's steps of 50 leave 14 between rows.
void ROMA::build() {
  BarLayout bar;
  bar.leftTw = tw(6);
  bar.topTw = tw(4);
  bar.widthTw = tw(40);
  bar.heightTw = tw(40);
  bar.stepTw = tw(44);
  bar.iconPx = 28;
  // Each entry names the member that receives its button; the tab order at the end of build() uses
  // those pointers, so the bar has to be made first.
  QWidget* c = commandBar(
      {
          {QStringLiteral("&Grava "), Picture::Save, QStringLiteral("Grava"), [this] { grava(); }, &SSCommand1},
          {QStringLiteral("&Novo      "), Picture::New, QStringLiteral("Novo"), [this] { limpa(); }, &SSCommand2},
          {QStringLiteral("&Imprime"), Picture::Print, QStringLiteral("Imprime"), [this] { imprime(); }, &Command1},
          {QStringLiteral("&Exclui"), Picture::Delete, QStringLiteral("Exclui"), [this] { exclui(); }, &SSCommand5},
          {QStringLiteral("&Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); }, &SSCommand8},
      },
      bar, &menu);

  // Outside the visible area: the company header.
  auto hidden = [&](int i) {
    auto* t = make<TextBox>(c, tw(-900), tw(10 + i * 24), tw(300), tw(kField));
    // Without this, Tab could lead into a box nobody can see: at -900 with a width of 300 it ends
    // at -600.
    t->setFocusPolicy(Qt::NoFocus);
    return t;
  };
  X1 = hidden(0);
  X2 = hidden(1);
  X3 = hidden(2);
  X4 = hidden(3);

  SSTab1 = make<TabControl>(c, tw(6), tw(50), tw(kWidth - 12), tw(kHeight - 56));
  QWidget* p1 = SSTab1->addPage(QStringLiteral("Parte 1"));
  QWidget* p2 = SSTab1->addPage(QStringLiteral("Parte 2"));
  QWidget* p3 = SSTab1->addPage(QStringLiteral("Pesquisa"));

  auto text = [&](QWidget* page, const QString& caption, int x, int y, int w) {
    label(caption, tw(x), tw(y), tw(w), tw(kLabel), page);
    return make<TextBox>(page, tw(x), tw(y + kLabel), tw(w), tw(kField));
  };
  auto combo = [&](QWidget* page, const QString& caption, int x, int y, int w) {
    label(caption, tw(x), tw(y), tw(w), tw(kLabel), page);
    return make<ComboBox>(page, tw(x), tw(y + kLabel), tw(w), tw(kField));
  };
  auto masked = [&](QWidget* page, const QString& caption, int x, int y, int w) {
    label(caption, tw(x), tw(y), tw(w), tw(kLabel), page);
    auto* m = make<MaskEdBox>(page, tw(x), tw(y + kLabel), tw(w), tw(kField));
    m->setMask(QStringLiteral("##/##/####"));
    return m;
  };
  auto amount = [&](QWidget* page, const QString& caption, int x, int y, int w) {
    label(caption, tw(x), tw(y), tw(w), tw(kLabel), page);
    return make<AmountBox>(page, tw(x), tw(y + kLabel), tw(w), tw(kField), 2);
  };

  // ---- Parte 1: the header.
  A1 = text(p1, QStringLiteral("NÚMERO:"), 10, 10, 80);
  // The button is 25 high and starts 2 above the field, so it spans 23 to 48 around the field's 25
  // to 46 and looks centred on it.
  Command4 = pictureButton(p1, tw(94), tw(10 + kLabel - 2), tw(26), tw(25), Picture::Search,
                           QStringLiteral("Carrega o romaneio deste número"), 16, [this] { carrega(A1->text()); });
  int y = 60;
  A20 = text(p1, QStringLiteral("SEGURADORA:"), 10, y, 380);
  A21 = text(p1, QStringLiteral("Nº APÓLICE:"), 400, y, 180);
  A22 = text(p1, QStringLiteral("Nº MANIFESTO:"), 590, y, 180);
  A2 = masked(p1, QStringLiteral("DATA:"), 780, y, 100);
  y += 50;
  A3 = combo(p1, QStringLiteral("ORIGEM:"), 10, y, 470);
  A4 = combo(p1, QStringLiteral("DESTINO:"), 490, y, 470);
  y += 50;
  A6 = combo(p1, QStringLiteral("MOTORISTA:"), 10, y, 470);
  A23 = text(p1, QStringLiteral("CART.HAB.:"), 490, y, 200);
  y += 50;
  A7 = text(p1, QStringLiteral("VEÍCULO:"), 10, y, 220);
  A24 = text(p1, QStringLiteral("PLACA:"), 240, y, 100);
  A25 = combo(p1, QStringLiteral("PROPRIETÁRIO:"), 350, y, 300);
  A26 = text(p1, QStringLiteral("ENDEREÇO:"), 660, y, 300);
  y += 50;
  A27 = text(p1, QStringLiteral("CIDADE:"), 10, y, 220);
  A28 = text(p1, QStringLiteral("UF:"), 240, y, 50);
  A29 = text(p1, QStringLiteral("CNPJ:"), 300, y, 180);
  A30 = text(p1, QStringLiteral("INSC.I.N.S.S.:"), 490, y, 180);
  A31 = text(p1, QStringLiteral("R.G./D.N.E.R.:"), 680, y, 180);
  y += 50;
  A32 = text(p1, QStringLiteral("H.SAÍDA:"), 10, y, 90);
  A33 = text(p1, QStringLiteral("DT.SAÍDA:"), 110, y, 110);
  A34 = text(p1, QStringLiteral("H.CHEGADA:"), 230, y, 90);
  A35 = text(p1, QStringLiteral("DT.CHEGADA:"), 330, y, 110);
  A5 = text(p1, QStringLiteral("LACRE:"), 450, y, 180);
  y += 50;
  A36 = text(p1, QStringLiteral("OBSERVAÇÕES:"), 10, y, 470);

  // ---- Parte 2: the item entry, the items and the bill list.
  y = 10;
  A8 = combo(p2, QStringLiteral("NR. CTRC:"), 10, y, 90);
  A9 = text(p2, QStringLiteral("N.FISCAL:"), 106, y, 110);
  A10 = text(p2, QStringLiteral("REMETENTE:"), 222, y, 170);
  A11 = text(p2, QStringLiteral("DESTINATÁRIO:"), 398, y, 170);
  A12 = text(p2, QStringLiteral("UF.:"), 574, y, 40);
  A13 = text(p2, QStringLiteral("CIDADE DEST.:"), 620, y, 130);
  A14 = amount(p2, QStringLiteral("KGCUB:"), 756, y, 70);
  A14->keepTypedDecimals();  // a weight
  A15 = text(p2, QStringLiteral("QTDA:"), 832, y, 50);
  A16 = amount(p2, QStringLiteral("VLR.FRETE:"), 888, y, 90);

  Grid1 = make<FlexGrid>(p2, tw(10), tw(60), tw(968), tw(250));
  headings(Grid1,
           {QStringLiteral("NR. CTRC      "), QStringLiteral("  N.FISCAL    "),
            QStringLiteral("   REMETENTE                       "),
            QStringLiteral(" DESTINATÁRIO                             "), QStringLiteral(" UF.  "),
            QStringLiteral(" CIDADE DEST.   "), QStringLiteral(" KGCUB  "), QStringLiteral(" QTDA  "),
            QStringLiteral(" VLR.FRETE    ")},
           0);
  // Columns count from 0, so 8 is the freight value, the same column that valueCell() formats.
  Grid1->setColAlignmentRight(8);
  Command5 = make<CommandButton>(p2, tw(10), tw(318), tw(180), tw(24), QStringLiteral("Busca Conhecimentos"));
  Grid6 = make<FlexGrid>(p2, tw(10), tw(348), tw(968), tw(160));
  // The order of these columns is relied on elsewhere: buscaConhecimentos() fills them by position
  // and pickBill() reads the bill's number from column 1.
  headings(Grid6,
           padded({{"DATA", 19}, {"NÚMERO", 10}, {"REMETENTE", 56}, {"ENTREGA", 12}, {"POSIÇÃO", 17},
                   {"NR NOTA", 27}, {"VALOR", 18}}),
           1);
  Grid6->setColAlignmentRight(3);
  Grid6->setColAlignmentRight(6);

  // ---- Pesquisa: the searches and the period list.
  KK1 = masked(p3, QStringLiteral("DATA INICIAL:"), 10, 10, 100);
  KK2 = masked(p3, QStringLiteral("DATA FINAL:"), 120, 10, 100);
  Command9 = pictureButton(p3, tw(226), tw(10 + kLabel - 2), tw(26), tw(25), Picture::Search,
                           QStringLiteral("Busca pelo período"), 16, [this] { buscaPeriodo(); });
  Text1 = text(p3, QStringLiteral("NR DA N.FISCAL:"), 300, 10, 160);
  Command2 = pictureButton(p3, tw(466), tw(10 + kLabel - 2), tw(26), tw(25), Picture::Search,
                           QStringLiteral("Busca pela nota fiscal"), 16, [this] { buscaNota(); });
  Grid7 = make<FlexGrid>(p3, tw(10), tw(60), tw(968), tw(400));
  // showListed() writes these five columns by position, listaPeriodo() reads them back the same
  // way, and pickResult() takes the number from column 1. A change of order has to be made in all
  // of them.
  headings(Grid7,
           padded({{"DATA", 19}, {"NÚMERO", 10}, {"DESTINO", 57}, {"ORIGEM", 50}, {"MOTORISTA", 41}}), 1);
  Command12 = pictureButton(p3, tw(10), tw(468), tw(40), tw(36), Picture::Print,
                            QStringLiteral("Relação dos romaneios listados"), 24, [this] { listaPeriodo(); });

  // The header as the register stores it.
  for (auto [col, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"A20", A20}, {"A21", A21}, {"A22", A22}, {"A3", A3},   {"A4", A4},   {"A6", A6},   {"A23", A23},
           {"A7", A7},   {"A24", A24}, {"A25", A25}, {"A26", A26}, {"A27", A27}, {"A28", A28}, {"A29", A29},
           {"A30", A30}, {"A31", A31}, {"A32", A32}, {"A33", A33}, {"A34", A34}, {"A35", A35}, {"A5", A5},
           {"A36", A36}})
    fields_.add(QString::fromLatin1(col), w);
  // The function is handed over, not its result, so the date need not be the one on which the
  // window was built.
  fields_.add(QStringLiteral("A2"), A2).date().emptyIs(Dates::todayText);
  // Clearing leaves the number alone; limpa() replaces it through proposeNumber(), and if that
  // fails the old number stays in the box.
  fields_.add(QStringLiteral("A1"), A1).required(QStringLiteral("NÚMERO")).keptOnClear();

  // Tab order: the header, the toolbar from right to left, the item entry,
  // then date and number; the searches last.
  const QVector<QWidget*> order = {A20, A21, A22, A3, A4, A6, A23, A7, A24, A25, A26, A27, A28, A29, A30, A31,
                                   A32, A33, A34, A35, A5, A36, SSCommand8, SSCommand5, Command1, SSCommand2,
                                   SSCommand1, Grid1, A15, A13, A12, A11, A10, A9, A8, A16, A14, A2, A1, Command4,
                                   Command5, Grid6, KK1, KK2, Command9, Text1, Command2, Grid7, Command12};
  // Each call links one pair, A20 to A21, then A21 to A22 and so on. Every widget in the list must
  // already exist, hence its place at the end.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void ROMA::wire() {
  for (TextBox* t : {A20, A21, A22, A23, A7, A24, A26, A27, A28, A29, A30, A31, A32, A33, A34, A35, A5, A36, A9,
                     A10, A11, A12, A13})
    KeyFilters::enter(this, t);
  for (ComboBox* cb : {A3, A4, A6, A8})
    KeyFilters::typeAhead(this, cb);
  KeyFilters::enter(this, A25);
  KeyFilters::enter(this, A2);
  KeyFilters::enter(this, A16);
  for (TextBox* t : {A1, A15})
    t->on.KeyPress = [this](int& k) {
      // TeclaEnter has to see the key first: digitsOnly() would turn Enter, code 13, into 0 and
      // the key would be lost.
      TeclaEnter(this, k);
      digitsOnly(k);
    };
  A14->on.KeyPress = [this](int& k) {
    TeclaEnter(this, k);
    digitsOnly(k);
  };
  for (MaskEdBox* m : {KK1, KK2}) {
    KeyFilters::enter(this, m);
    DateBox::todayWhenLeftEmpty(m);
  }
  // The invoice number of the search keeps the plain behaviour of a box.
  Text1->on.colourOnFocus = false;
  Text1->on.selectOnEntry = false;

  keyField(A1, [this](const QString&) { leaveNumber(); });
  A6->on.LostFocus = [this] { leaveDriver(); };
  A8->on.LostFocus = [this] { leaveBill(); };
  // Leaving the freight value, the last box of the entry line, is what adds the line to Grid1;
  // there is no button for it.
  A16->on.LostFocus = [this] { addItem(); };
  Grid1->on.DblClick = [this] { removeItem(); };
  Grid6->on.DblClick = [this] { pickBill(); };
  Grid7->on.DblClick = [this] { pickResult(); };
  Command5->on.Click = [this] { buscaConhecimentos(); };
}

void ROMA::Form_Load() {
  Centraliza(this);
  KK1->setValue(Dates::todayText());
  KK2->setValue(Dates::todayText());
  std::optional<Company::Record> company;
  QStringList drivers;
  // The reads run in this order, so a failure part way keeps what was read before it: the company
  // header can be filled although the driver list is empty.
  Failures::attempt([&] {
    company = Company::details();
    drivers = Drivers::driverNames();
    A3->setSource(FreightData::customerSource());
    A4->setSource(FreightData::customerSource());
  });
  // The company header: a column never filled counts as empty text.
  const Company::Record co = company.value_or(Company::Record());
  X1->setText(co.name);
  X2->setText(co.phone + QStringLiteral("  ") + co.fax);
  X3->setText(co.street + QStringLiteral("  ") + co.district);
  X4->setText(co.city + QStringLiteral("  ") + co.state);
  // Joining empty parts still leaves the two blanks between them, so without a company the boxes
  // are cleared to be truly empty.
  if (!company) {
    for (TextBox* x : {X1, X2, X3, X4}) x->clear();
  }
  A6->setList(drivers);
  // Emptied after the lists are set, so that the window opens with no customer, driver or owner
  // chosen.
  for (ComboBox* cb : {A3, A4, A6, A25}) cb->setText(QString());
  Grid1->setRows(1);
  A2->setValue(Dates::todayText());
  proposeNumber();
  fillOffered();
  A8->setText(QString());
  // An empty key means that no stored manifest is shown, and grava() will add a new one.
  keyShown(QString());
}

void ROMA::fillOffered() {
  QStringList bills;
  // Read into a local list first, so a failed read leaves the bills already offered in A8
  // untouched.
  if (!Failures::attempt([&] { bills = ManifestData::billsToOffer(); })) return;
  A8->setList(bills);
}

// The number is a proposal, not a reservation: another manifest may take it before this one is
// saved. proposed_ keeps it even when A1 is typed over, and grava() hands it to the save and
// quotes it if the number had to change. On a failed read both keep their old values.
void ROMA::proposeNumber() {
  QString n;
  if (!Failures::attempt([&] { n = ManifestData::nextNumber(); })) return;
  A1->setText(n);
  proposed_ = n;
}

void ROMA::limpa() {
  fillOffered();
  fields_.clear();
  // The boxes of the item entry are not bound to fields_, so fields_.clear() does not reach them
  // and they are emptied one by one.
  for (TextBox* t : {A9, A10, A11, A12, A13, A15}) t->clear();
  A8->setText(QString());
  A14->setValue(QString());
  A16->setValue(QString());
  Grid1->setRows(1);
  A2->setValue(Dates::todayText());
  proposeNumber();
  // Must not be left out: with the old key still in place, a manifest typed under the old number
  // would replace the stored one.
  keyShown(QString());
  focusField(A3);
}

// Pads the number with zeros to five places: "42" becomes "00042". An empty number stays empty and
// a longer one is not cut. grava() calls this too, because a save from the menu does not leave the
// box.
void ROMA::leaveNumber() {
  const QString t = A1->text();
  if (!t.isEmpty() && t.size() < 5) A1->setText(t.rightJustified(5, QLatin1Char('0')));
}

void ROMA::carrega(const QString& number) {
  std::optional<ManifestData::Manifest> m;
  // Nothing on screen is touched before the read has succeeded, so a failure leaves the window as
  // it was.
  if (!Failures::attempt([&] { m = ManifestData::load(number); })) return;
  Grid1->setRows(1);
  if (!m) {
    // Nothing stored under the number: the header stays as typed, and it
    // is no stored manifest.
    keyShown(QString());
    return;
  }
  // The number and the company header are not read back.
  Row header = m->header;
  // Loading the fields would otherwise overwrite the number box. The value comes from A1 and not
  // from the argument, so a caller has to put the number there first, as pickResult() does.
  header.set(QStringLiteral("A1"), A1->text());
  fields_.load(header);
  Grid1->setRows(1 + int(m->items.size()));
  for (int r = 0; r < int(m->items.size()); ++r) {
    const QStringList& cells = m->items[r];
    // value() gives an empty text for a cell the stored line lacks, so a short line is filled up
    // with blanks. Item r goes to row r + 1, below the headings.
    for (int c = 0; c < 9; ++c) Grid1->setTextMatrix(r + 1, c, c == 8 ? valueCell(cells.value(c)) : cells.value(c));
  }
  keyShown(A1->text());
}

ManifestData::Manifest ROMA::onScreen() const {
  ManifestData::Manifest m;
  m.header = fields_.values();
  // Replaces the date with its digits alone, without the mask's slashes: 05/03/2024 goes out as
  // 05032024. grava() does not take its header from here and so keeps the date as fields_ gives
  // it.
  m.header.set(QStringLiteral("A2"), A2->ClipText());
  for (int r = 1; r < Grid1->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < 9; ++c) cells << Grid1->TextMatrix(r, c);
    m.items.push_back(cells);
  }
  return m;
}

void ROMA::updateDerived() {
  // The focus can still leave A16 after this and call addItem() again. That does no harm to the
  // grid, because the first call empties A8 and without a number no line is added.
  if (focusWidget() == A16) addItem();
}

void ROMA::grava() {
  // The heading counts as a row, so fewer than two rows means no items.
  if (Grid1->Rows() < 2) {
    MsgBox(QStringLiteral("Não há item lançado."));
    return;
  }
  if (!fields_.validate(this)) return;
  // Needed before the key is compared below: "42" typed in the box would not match the shown key
  // "00042".
  leaveNumber();
  // An empty quantity or freight value is stored, and shown, as "0".
  for (int r = 1; r < Grid1->Rows(); ++r)
    for (int c : {7, 8})
      if (Grid1->TextMatrix(r, c).isEmpty()) Grid1->setTextMatrix(r, c, QStringLiteral("0"));
  ManifestData::Manifest m;
  m.header = fields_.values();
  // The company header is not bound to fields_, so it is added by hand; each save writes the
  // company data read when the window opened.
  m.header.set(QStringLiteral("X1"), X1->text());
  m.header.set(QStringLiteral("X2"), X2->text());
  m.header.set(QStringLiteral("X3"), X3->text());
  m.header.set(QStringLiteral("X4"), X4->text());
  // Taken after the loop above has put "0" into the empty cells, so that the stored lines and the
  // grid agree.
  m.items = onScreen().items;
  // Replaces only while the number is still the one that was loaded or saved. With 00042 loaded
  // and 00050 typed over it, the save adds a new manifest instead of replacing 00042.
  const bool loaded = !shownKey().isEmpty() && shownKey() == A1->text();
  const auto mode = loaded ? ManifestData::SaveMode::Replace : ManifestData::SaveMode::AddNew;
  ManifestData::Saved saved;
  // A refusal of the manifest's rules comes before anything is written.
  if (!Failures::attemptRefusable<ManifestData::Refusal>(
          [&] { saved = ManifestData::save(m, mode, proposed_); },
          [](const ManifestData::Refusal& r) { MsgBox(r.text(), MsgButtons::Ok, MsgIcon::Exclamation); }))
    return;
  // The box must show the number really used before the key is set, or the next save would not
  // recognise the manifest as the one on screen.
  if (saved.renumbered) {
    A1->setText(saved.number);
    MsgBox(QStringLiteral("O número %1 já foi usado por outro romaneio: este romaneio foi gravado com o número %2.")
               .arg(proposed_, saved.number),
           MsgButtons::Ok, MsgIcon::Information);
  }
  // From here the manifest counts as stored, so pressing Grava again replaces it rather than
  // adding a second one.
  keyShown(saved.number);
  MsgBox(QStringLiteral("Operação confirmada com sucesso."));
}

void ROMA::exclui() {
  if (MsgBox(QStringLiteral("Confirma exclusão?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  const QString number = A1->text();
  // If the removal fails the window keeps its contents; only after a success is it cleared for a
  // new manifest.
  if (!Failures::attempt([&] { ManifestData::remove(number); })) return;
  limpa();
}

void ROMA::imprime() {
  // The dialog gets its manifest before it is shown, since showModal() is given only the name of
  // the form.
  Forms::get<ROMAIMPE>()->mostra(onScreen());
  Forms::showModal(QString::fromLatin1(ROMAIMPE::kName));
}

// ---- Items.

bool ROMA::onGrid(const QString& bill) const {
  // Starts below the headings and compares the text exactly, so "123" and "00123" count as
  // different bills.
  for (int r = 1; r < Grid1->Rows(); ++r)
    if (Grid1->TextMatrix(r, 0) == bill) return true;
  return false;
}

QString ROMA::refusalFor(const QString& bill) {
  // The grid is asked first: a line added but not yet saved is known only there, and the answer
  // needs no database read.
  if (onGrid(bill)) return QStringLiteral("O conhecimento %1 já está lançado neste romaneio.").arg(bill);
  QString r;
  // A register that cannot be read refuses nothing here: the save checks
  // every line again and reports the failure.
  Failures::attempt([&] { r = ManifestData::refusal(bill, A1->text()); }, Failures::lockedOnly());
  return r;
}

void ROMA::leaveDriver() {
  // A driver register that cannot be read leaves the fields to be typed.
  Fill::lookup(
      [this] {
        // A name that is not registered fills nothing, so what was typed in these five fields
        // stays.
        if (const auto d = Drivers::driverNamed(A6->Text()))
          Fill::fields({{A23, d->licence},
                        {A7, d->tractorModel},
                        {A24, d->tractorPlate},
                        {A25, d->ownerName},
                        {A26, d->ownerAddress}});
      },
      Failures::lockedOnly());
}

void ROMA::leaveBill() {
  const QString number = A8->Text();
  if (number.isEmpty()) return;
  const QString refused = refusalFor(number);
  if (!refused.isEmpty()) {
    MsgBox(refused, MsgButtons::Ok, MsgIcon::Exclamation);
    // Emptied before the focus comes back, so that leaving the box again without a new number does
    // not repeat the message.
    A8->setText(QString());
    // This runs while the focus is moving to another box, so the return to A8 is put off until
    // that move is over.
    FocusMoves::focusLater(this, A8);
    return;
  }
  std::optional<ManifestData::BillLine> b;
  Failures::attempt([&] { b = ManifestData::bill(number); }, Failures::lockedOnly());
  // A bill not found, or one that could not be read, leaves the entry boxes as they are to be
  // filled by hand.
  if (!b) return;
  A9->setText(b->invoice);
  A10->setText(b->sender);
  A11->setText(b->recipient);
  A12->setText(b->recipientState);
  A13->setText(b->recipientCity);
  A14->setValue(b->weight);
  A15->setText(b->quantity);
  A16->setValue(b->freightValue);
}

void ROMA::addItem() {
  // The defaults are set before the number is looked at, so leaving A16 empty shows "0,00" even
  // when no line is added.
  if (A16->Text().isEmpty()) A16->setValue(QStringLiteral("0,00"));
  if (A14->Text().isEmpty()) A14->setValue(QStringLiteral("0"));
  const QString number = A8->Text();
  if (number.isEmpty()) return;
  // Only the grid is checked here. The number may have been added since leaveBill() ran, while the
  // register's own rules are checked again by the save.
  if (onGrid(number)) {
    MsgBox(QStringLiteral("O conhecimento %1 já está lançado neste romaneio.").arg(number), MsgButtons::Ok,
           MsgIcon::Exclamation);
    A8->setText(QString());
    FocusMoves::focusLater(this, A8);
    return;
  }
  // The old row count is the index of the new row: with the headings and two items Rows() is 3,
  // and the new line becomes row 3.
  const int r = Grid1->Rows();
  Grid1->setRows(r + 1);
  Grid1->setTextMatrix(r, 0, number);
  Grid1->setTextMatrix(r, 1, A9->text());
  Grid1->setTextMatrix(r, 2, A10->text());
  Grid1->setTextMatrix(r, 3, A11->text());
  Grid1->setTextMatrix(r, 4, A12->text());
  Grid1->setTextMatrix(r, 5, A13->text());
  Grid1->setTextMatrix(r, 6, A14->Text());
  Grid1->setTextMatrix(r, 7, A15->text());
  Grid1->setTextMatrix(r, 8, valueCell(A16->value()));
  // Emptying the number is what keeps a second call from adding the same line or reporting it as a
  // duplicate.
  A8->setText(QString());
  for (TextBox* t : {A9, A10, A11, A12, A13, A15}) t->clear();
  A14->setValue(QString());
  A16->setValue(QStringLiteral("0,00"));
  FocusMoves::focusLater(this, A8);
}

void ROMA::removeItem() {
  const int r = Grid1->Row();
  // Row 0 is the heading and must stay; a negative row, when none is current, is caught as well.
  // The removal is on screen only until grava() stores it.
  if (r < 1 || r >= Grid1->Rows()) return;
  Grid1->removeRow(r);
}

void ROMA::buscaConhecimentos() {
  // Emptied before the read, so that a failure leaves no outdated bills to pick from.
  Grid6->setRows(1);
  std::vector<ManifestData::ListedBill> bills;
  SetPointer(Pointer::Hourglass);
  if (!Failures::attempt([&] { bills = ManifestData::billList(); })) return;
  // Painting is held back while the cells are filled, so the grid is drawn once and not after each
  // cell.
  Grid6->setUpdatesEnabled(false);
  Grid6->setRows(1 + int(bills.size()));
  for (int i = 0; i < int(bills.size()); ++i) {
    const ManifestData::ListedBill& b = bills[i];
    // An amount that is absent shows as a blank cell, to be told apart from a real 0,00.
    const QStringList cells = {b.date,   b.number,  b.sender, b.delivery ? b.delivery->format(2) : QString(),
                               b.status, b.invoice, b.invoiceValue ? b.invoiceValue->format(2) : QString()};
    for (int c = 0; c < cells.size(); ++c) Grid6->setTextMatrix(i + 1, c, cells[c]);
  }
  Grid6->setUpdatesEnabled(true);
  ZebraGrid(Grid6, Colors::Stripe);
  SetPointer(Pointer::Normal);
}

void ROMA::pickBill() {
  const int r = Grid6->Row();
  if (r < 1 || r >= Grid6->Rows()) return;
  const QString number = Grid6->TextMatrix(r, 1);
  // The blank row that build() gives the grid can be double-clicked before any search has run.
  if (number.isEmpty()) return;
  const QString refused = refusalFor(number);
  if (!refused.isEmpty()) {
    MsgBox(refused, MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  A8->setText(number);
  // The number was copied above, because after this row r is the next bill. A refused bill never
  // gets here and stays in the list.
  Grid6->removeRow(r);
  focusField(A8);
  // As a Tab pressed there: leaving the number looks the bill up.
  FocusMoves::nextLater(this);
}

// ---- Searches and the period list.

void ROMA::showListed(const std::vector<ManifestData::Listed>& lines) {
  Grid7->setRows(1 + int(lines.size()));
  for (int i = 0; i < int(lines.size()); ++i) {
    const ManifestData::Listed& l = lines[i];
    // The same order as the headings of Grid7; an empty result leaves only the heading row.
    const QStringList cells = {l.date, l.number, l.destination, l.origin, l.driver};
    for (int c = 0; c < cells.size(); ++c) Grid7->setTextMatrix(i + 1, c, cells[c]);
  }
  ZebraGrid(Grid7, Colors::Stripe);
}

void ROMA::buscaNota() {
  Grid7->setRows(1);
  std::vector<ManifestData::Listed> lines;
  if (!Failures::attempt([&] { lines = ManifestData::byInvoice(Text1->text()); })) return;
  showListed(lines);
}

void ROMA::buscaPeriodo() {
  Grid7->setRows(1);
  // Both boxes get a date before they are parsed below, so that an empty one searches up to or
  // from today.
  DateBox::todayIfNoDate(KK1);
  DateBox::todayIfNoDate(KK2);
  std::vector<ManifestData::Listed> lines;
  const QDate from = Dates::parse(KK1->Text()), to = Dates::parse(KK2->Text());
  if (!Failures::attempt([&] { lines = ManifestData::ofPeriod(from, to); })) return;
  showListed(lines);
}

void ROMA::listaPeriodo() {
  std::vector<ManifestData::Listed> lines;
  // The lines come from the grid and not from a new search, so the report lists what is on screen,
  // in the same order.
  for (int r = 1; r < Grid7->Rows(); ++r)
    lines.push_back({Grid7->TextMatrix(r, 0), Grid7->TextMatrix(r, 1), Grid7->TextMatrix(r, 2),
                     Grid7->TextMatrix(r, 3), Grid7->TextMatrix(r, 4)});
  const QString from = Dates::formatDigits(KK1->ClipText(), QStringLiteral("00/00/0000"));
  const QString to = Dates::formatDigits(KK2->ClipText(), QStringLiteral("00/00/0000"));
  // The feed has to be written before the report runs; if that fails nothing is printed, rather
  // than a report on old rows.
  if (!Failures::attempt([&] { ManifestData::fillListFeed(lines, from, to); })) return;
  Report::Job job;
  job.dataFile = QStringLiteral("TMP.MDB");
  job.templateName = QStringLiteral("rroma.rpt");
  job.title = QStringLiteral("Relação de Romaneios");
  job.values.insert(QStringLiteral("PERIODO"), from + QStringLiteral(" a ") + to);
  Failures::printed(Report::run(job));
}

void ROMA::pickResult() {
  const int r = Grid7->Row();
  if (r < 1 || r >= Grid7->Rows()) return;
  const QString number = Grid7->TextMatrix(r, 1);
  if (number.isEmpty()) return;
  // Set before carrega(), which keeps the number it finds in A1 and makes it the shown key.
  A1->setText(number);
  carrega(number);
  SSTab1->setCurrentIndex(0);
}
