/*
 * Builds a three-page window for finding, editing and annotating contacts, and ties it to the
 * phone book calls. Typing in a search box refills the list, a double click loads a contact into
 * the fields, and the menu saves, clears or deletes. The id label is the state they share: loading
 * the form or starting a new contact puts a new ID there, a double click that of the contact
 * found, and saving and deleting act on the ID it holds.
 */
#include "TELEFONE.h"

#include "PhoneBook.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"

#include <QAction>
#include <QHeaderView>
#include <QMenuBar>

using Toolbar::Picture;

namespace {
// The list's columns: the sixth shows the fourth phone, under its own caption.
const char* const kListHeads[] = {"Id", "Nome", "Apelido", "Telefone 1", "Telefone 2", "Telefone 4"};
// Must stay in step with the headings above, since both are indexed by the same grid column. ID
// has to remain first: mostraTelefone reads the key from column 0.
const char* const kListCols[] = {"ID", "A1", "A2", "A5", "A6", "A8"};
}  // namespace

TELEFONE::TELEFONE()
    : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Agenda de telefones"), 9000, 6000) {
  build();
}

void TELEFONE::build() {
  // The menu only: the window has no picture buttons.
  QWidget* c = commandBar({{QStringLiteral("Grava"), Picture::Save, QString(), [this] { grava(); }},
                           {QStringLiteral("Novo"), Picture::New, QString(), [this] { novo(); }},
                           {QStringLiteral("Exclui"), Picture::Delete, QString(), [this] { exclui(); }},
                           {QStringLiteral("Imprime"), Picture::Print, QString(), [this] { imprime(); }, nullptr,
                            &imprimeAction},
                           {QStringLiteral("Volta"), Picture::Back, QString(), [this] { Unload(); }}},
                          RegisterForm::BarLayout{}, &menu);
  imprimeAction->setEnabled(false);  // switched off: no command prints the phone book

  SSTab1 = make<TabControl>(c, 120, 120, 8760, 5760);
  QWidget* pesq = SSTab1->addPage(QStringLiteral("Pesquisa"));
  QWidget* cad = SSTab1->addPage(QStringLiteral("Cadastra"));
  QWidget* obs = SSTab1->addPage(QStringLiteral("Observações"));

  const int lh = 210, fh = 315;
  // The top given is the label's; the box starts 210 lower, so a top of 120 puts the box at 330.
  auto box = [&](QWidget* page, const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, page);
    return make<TextBox>(page, left, top + lh, width, fh);
  };
  Text1 = box(pesq, QStringLiteral("Pesquisa por nome"), 120, 120, 3600);
  Text3 = box(pesq, QStringLiteral("Pesquisa por apelido"), 3840, 120, 2280);
  Text2 = box(pesq, QStringLiteral("Pesquisa por telefone 1"), 6240, 120, 2280);
  DBGrid1 = make<FlexGrid>(pesq, 120, 780, 8400, 3900);
  DBGrid1->setCols(6);
  DBGrid1->setFixedCols(0);
  // Row 0 holds the headings, so an empty list still has one row.
  DBGrid1->setRows(1);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // read-only list
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Together within the grid (and a scroll bar's room), so the last heading shows whole.
  const int widths[] = {750, 2250, 1500, 1200, 1200, 1200};
  // The widths add up to 8100 of the grid's 8400, which leaves 300 over.
  for (int i = 0; i < 6; ++i) {
    DBGrid1->setTextMatrix(0, i, QString::fromUtf8(kListHeads[i]));
    DBGrid1->setColWidthTw(i, widths[i]);
  }
  Command3 = make<CommandButton>(pesq, 7080, 4800, 1440, 360, QStringLiteral("AVANÇA >>"));

  // r is the top of the current line of fields. A label and its box take 210 + 315 = 525, so steps
  // of 600 leave a gap of 75.
  int r = 120;
  A1 = box(cad, QStringLiteral("Nome"), 120, r, 5400);
  A2 = box(cad, QStringLiteral("Apelido"), 5640, r, 1680);
  // Wider than its two boxes: it reaches a little to their left.
  label(QStringLiteral("Dia / Mês Nasc."), 7380, r, 1320, lh, cad);
  // These two share one label, so they are made without the helper and need lh added by hand to
  // line up with the other boxes.
  A3 = make<TextBox>(cad, 7560, r + lh, 480, fh);
  A4 = make<TextBox>(cad, 8040, r + lh, 480, fh);
  r += 600;
  A5 = box(cad, QStringLiteral("Telefone 1"), 120, r, 2000);
  A6 = box(cad, QStringLiteral("Telefone 2"), 2240, r, 2000);
  A7 = box(cad, QStringLiteral("Telefone 3"), 4360, r, 2000);
  A8 = box(cad, QStringLiteral("Telefone 4"), 6480, r, 2000);
  r += 600;
  A9 = box(cad, QStringLiteral("E-mail"), 120, r, 3000);
  A10 = box(cad, QStringLiteral("Messenger"), 3240, r, 2600);
  A11 = box(cad, QStringLiteral("Skype"), 5960, r, 2520);
  r += 600;
  A12 = box(cad, QStringLiteral("Endereço"), 120, r, 5400);
  A13 = box(cad, QStringLiteral("Bairro"), 5640, r, 2840);
  r += 600;
  A14 = box(cad, QStringLiteral("Cidade"), 120, r, 4000);
  A15 = box(cad, QStringLiteral("UF."), 4240, r, 600);
  label(QStringLiteral("ID:"), 4960, r, 1000, lh, cad);
  id = label(QString(), 4960, r + lh, 1000, fh, cad);
  for (TextBox* t : {A3, A4, A15}) t->setMaxLength(2);
  Command2 = make<CommandButton>(cad, 7080, 4800, 1440, 360, QStringLiteral("AVANÇA >>"));
  label(QStringLiteral("Observações"), 120, 120, 3000, lh, obs);
  A16 = make<MemoBox>(obs, 120, 330, 8400, 4800);

  TextBox* boxes[] = {A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15};
  // The position in the array ties a box to its column: index 0 is A1, index 14 is A15. Reordering
  // the array would save texts under other columns.
  for (int i = 0; i < 15; ++i) {
    fields_.add(QStringLiteral("A%1").arg(i + 1), boxes[i]);
    KeyFilters::enter(this, boxes[i]);
  }
  fields_.add("A16", A16);
  for (TextBox* t : {Text1, Text2, Text3}) {
    KeyFilters::enter(this, t);
    // Each connection captures its own box, which tells pesquisa the column to search. The signal
    // comes with every change of the text, so each keystroke runs a query.
    connect(t, &QLineEdit::textChanged, this, [this, t] { pesquisa(t); });
  }
  DBGrid1->on.DblClick = [this] { mostraTelefone(); };
  connect(Command3, &QPushButton::clicked, this, [this] {
    SSTab1->setCurrentIndex(1);
    focusField(A1);
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    SSTab1->setCurrentIndex(2);
    focusField(A16);
  });
  // Text3 comes before Text2 because the nickname box stands to the left of the phone box.
  QWidget* order[] = {Text1, Text3, Text2, SSTab1, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15,
                      Command2, A16, DBGrid1, Command3};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void TELEFONE::Form_Load() {
  std::vector<Row> rows;
  // The list is refilled only when the search went through; after a failure it keeps the rows it
  // had.
  if (Failures::attempt([&] { rows = PhoneBook::search(PhoneBook::By::Name, QString()); })) fillList(rows);
  showNextId();
}

// Only shows the ID: no contact is stored under it until grava runs.
void TELEFONE::showNextId() {
  QString next;
  if (Failures::attempt([&] { next = PhoneBook::nextId(); })) id->setText(next);
}

void TELEFONE::fillList(const std::vector<Row>& rows) {
  // One row more than the contacts, for the headings; contact i goes to grid row i + 1.
  DBGrid1->setRows(1 + static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    for (int col = 0; col < 6; ++col) DBGrid1->setTextMatrix(i + 1, col, rows[i][QString::fromLatin1(kListCols[col])]);
}

void TELEFONE::pesquisa(TextBox* box) {
  // Boxes are told apart by pointer, and one that is neither Text1 nor Text2 counts as the
  // nickname box. Text left in the other boxes does not narrow the search.
  const PhoneBook::By by = box == Text1 ? PhoneBook::By::Name : box == Text2 ? PhoneBook::By::Phone
                                                                             : PhoneBook::By::Nickname;
  std::vector<Row> rows;
  if (Failures::attempt([&] { rows = PhoneBook::search(by, box->text()); })) fillList(rows);
}

void TELEFONE::mostraTelefone() {
  const int r = DBGrid1->Row();
  // On the heading row nothing is loaded, but the second page still opens with the fields as they
  // were.
  if (r >= 1 && r < DBGrid1->Rows()) {
    const QString key = DBGrid1->TextMatrix(r, 0);
    std::optional<Row> found;
    // The contact is read again by its ID because the list holds only 6 of its 17 columns.
    if (Failures::attempt([&] { found = PhoneBook::byId(key); }) && found) {
      id->setText((*found)["ID"]);
      fields_.load(*found);
    }
  }
  SSTab1->setCurrentIndex(1);
  focusField(A1);
}

void TELEFONE::grava() {
  if (A1->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome antes."));
    return;
  }
  Row r = fields_.values();
  // The ID is not among the bound fields, so it is added from the label. The label stays as it is
  // after saving, so a second save updates the same contact.
  r.set(QStringLiteral("ID"), id->text());
  if (!Failures::attempt([&] { PhoneBook::save(r); })) return;
  MsgBox(QStringLiteral("Operação realizada com sucesso."));
}

void TELEFONE::novo() {
  std::vector<Row> rows;
  // Lists the whole book by name whatever the search boxes hold; exclui relies on this to drop the
  // deleted contact from the list.
  if (Failures::attempt([&] { rows = PhoneBook::search(PhoneBook::By::Name, QString()); })) fillList(rows);
  showNextId();
  fields_.clear();
}

void TELEFONE::exclui() {
  if (MsgBox(QStringLiteral("Confirma exclusão?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  // Only a failure stops here. An ID that was never saved deletes no row, and the form is reset
  // all the same.
  if (!Failures::attempt([&] { PhoneBook::remove(id->text()); })) return;
  novo();
}

void TELEFONE::imprime() {
  // The job names a data file and a template but no contact or filter, so what is typed or listed
  // in the window has no effect on it.
  Report::Job job;
  job.dataFile = PhoneBook::kFile;
  job.templateName = QStringLiteral("telefone.rpt");
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Agenda de telefones");
  Failures::printed(Report::run(job));
}
