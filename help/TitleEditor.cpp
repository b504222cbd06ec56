/*
 * Lists the titles of one table in a grid, loads an entry from it into the fields and writes the
 * fields back through HelpData. The shared state is editing_: load sets it to the stored title,
 * clearEntry empties it, and Command13_Click reads it to choose between adding and changing. A
 * load, save or removal whose Failures::attempt returns false ends there, with the fields
 * untouched. After a save or removal the grid is read again from the file.
 */
#include "TitleEditor.h"

#include "shell/data/Collation.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QResizeEvent>

namespace {
constexpr int kWidth = 10530, kHeight = 6705;
}

TitleEditor::TitleEditor(const QString& name, const QString& caption, HelpData::Titles titles, const QString& taken)
    : RegisterForm(name, caption, kWidth, kHeight), titles_(titles), taken_(taken) {
  QMenuBar* menu = nullptr;
  client_ = commandBar({{QStringLiteral("Faq"), Toolbar::Picture::List, QString(), [this] { openQuestions(); },
                         nullptr, &mnuFaq},
                        {QStringLiteral("&Exclui"), Toolbar::Picture::Delete, QString(), [this] { exclui(); },
                         nullptr, &mnuExclui}},
                       BarLayout{}, &menu);

  Label20 = make<Label>(client_, 120, 90, 3000, 255, QStringLiteral("Tópicos"));
  Label20->setObjectName(QStringLiteral("Label20"));
  Label20->setFont(Layout::font(8.25, true));

  A1 = make<TextBox>(client_, 120, 360, 4335, 315);
  A1->setObjectName(QStringLiteral("A1"));
  A2 = make<MemoBox>(client_, 4575, 360, 5175, 6195);
  A2->setObjectName(QStringLiteral("A2"));
  A2->setTabChangesFocus(true);
  A2->on.selectOnEntry = true;
  Command13 = pictureButton(client_, 9840, 360, 495, 495, Toolbar::Picture::Save,
                            QStringLiteral("Busca registro pelo campo ao lado."), 24, [this] { Command13_Click(); });
  Command13->setObjectName(QStringLiteral("Command13"));
  Command13->setFocusPolicy(Qt::StrongFocus);  // in the keyboard order after the text
  Grid1 = make<FlexGrid>(client_, 120, 750, 4335, 5805);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // No fixed rows or columns, so grid row 0 is the first title and fillGrid can use list positions
  // as row numbers.
  Grid1->setFixedRows(0);
  Grid1->setFixedCols(0);
  Grid1->setCols(1);
  Grid1->setRows(0);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);

  setTabOrder(A1, A2);
  setTabOrder(A2, Command13);
  setTabOrder(Command13, Grid1);

  fields_.add(QStringLiteral("A1"), A1);
  fields_.add(QStringLiteral("A2"), A2);

  KeyFilters::enter(this, A1);
  Grid1->on.DblClick = [this] { Grid1_DblClick(); };
  Grid1->on.KeyDown = [this](int& k, Qt::KeyboardModifiers) {
    if (k == Qt::Key_Delete) {
      k = 0;
      exclui();
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      k = 0;
      // Grid1_DblClick reads Row(), so the current row is copied there before it runs.
      Grid1->setRow(Grid1->currentRow());
      Grid1_DblClick();
    }
  };

  // Sizeable: the text and the list take what the window grows by.
  setMinimumSize(size());
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  Centraliza(this);
}

void TitleEditor::resizeEvent(QResizeEvent* e) {
  RegisterForm::resizeEvent(e);
  if (!client_) return;
  // Growth is counted from the minimum size, which the constructor set to the opening size. At 200
  // px wider and 50 taller, A2 gains both, Command13 moves 200 right and Grid1 gains only the 50.
  const int grow = width() - minimumWidth(), rise = height() - minimumHeight();
  client_->resize(width(), height() - client_->y());
  A2->resize(Layout::px(5175) + grow, Layout::px(6195) + rise);
  Command13->move(Layout::px(9840) + grow, Command13->y());
  Grid1->resize(Grid1->width(), Layout::px(5805) + rise);
}

void TitleEditor::Form_Load() { fillGrid(); }

void TitleEditor::fillGrid() {
  QStringList all;
  // The titles are read before the grid is touched, so a failed read leaves the old list standing.
  if (!Failures::attempt([&] { all = HelpData::titles(titles_); })) return;
  Grid1->setRows(0);
  Grid1->setRows(all.size());
  for (int i = 0; i < all.size(); ++i) Grid1->setTextMatrix(i, 0, all[i]);
}

void TitleEditor::Grid1_DblClick() {
  const int r = Grid1->Row();
  if (r < 0 || r >= Grid1->Rows()) return;
  load(Grid1->TextMatrix(r, 0));
}

void TitleEditor::load(const QString& title) {
  std::optional<Row> e;
  if (!Failures::attempt([&] { e = HelpData::entry(titles_, title); })) return;
  if (!e) {
    // Taken out meanwhile (the other editor shares the texts): show what is left.
    fillGrid();
    return;
  }
  fields_.load(*e);
  editing_ = (*e)[QStringLiteral("A1")];
  focusField(A1);
}

// Both go together: an editing_ left behind would turn the next new entry into a change of the old
// title.
void TitleEditor::clearEntry() {
  fields_.clear();
  editing_.clear();
}

void TitleEditor::sayTaken() const {
  MsgBox(taken_ + QStringLiteral(" Para alterar o seu texto, dê um duplo clique nele na lista."), MsgButtons::Ok,
         MsgIcon::Exclamation);
}

// False without a question when no text is kept, when it equals the typed one or when nothing was
// typed. HelpData still writes the text if the wording has none; otherwise the kept one stays, so
// a title added with an empty A2 takes over the text already there.
bool TitleEditor::replacesText(const QString& wording, const QString& typed) const {
  std::optional<QString> kept;
  // A text that cannot be read is not replaced: the save then fails anyway.
  Failures::attempt([&] { kept = HelpData::text(wording); }, Failures::silent());
  if (!kept || *kept == typed || typed.isEmpty()) return false;
  return MsgBox(QStringLiteral("Já existe um texto para \"%1\". Deseja substituí-lo pelo texto digitado?").arg(wording),
                MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
}

void TitleEditor::Command13_Click() {
  Row entry = fields_.values();
  const QString title = entry[QStringLiteral("A1")].trimmed();
  if (title.isEmpty()) return;
  entry.set(QStringLiteral("A1"), title);
  const QString typed = entry[QStringLiteral("A2")];

  HelpData::Saved saved = HelpData::Saved::Done;
  bool ok = false;
  const bool sameWording = !editing_.isEmpty() && Collation::compare(editing_, title) == 0;
  // An unchanged title would be found by has() and refused as its own duplicate, so this path
  // skips that check and replaces the text without asking.
  if (sameWording) {
    ok = Failures::attempt([&] { saved = HelpData::change(titles_, editing_, entry, true); });
  } else {
    // Checked ahead of replacesText, so the operator is not asked about the text of a title that
    // will be refused.
    bool takenAlready = false;
    if (!Failures::attempt([&] { takenAlready = HelpData::has(titles_, title); })) return;
    if (takenAlready) {
      sayTaken();
      focusField(A1);
      return;
    }
    const bool replace = replacesText(title, typed);
    ok = Failures::attempt([&] {
      saved = editing_.isEmpty() ? HelpData::add(titles_, entry, replace)
                                 : HelpData::change(titles_, editing_, entry, replace);
    });
  }
  if (!ok) return;
  // has() and the write open the file separately, so the title can be taken in between; add and
  // change check again inside their transaction.
  if (saved == HelpData::Saved::TitleTaken) {
    sayTaken();
    focusField(A1);
    return;
  }
  fillGrid();
  clearEntry();
  focusField(A1);
}

void TitleEditor::exclui() {
  const int r = Grid1->currentRow();
  if (r < 0 || r >= Grid1->Rows()) return;
  const QString title = Grid1->TextMatrix(r, 0);
  if (MsgBox(QStringLiteral("Deseja realmente apagar este registro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  if (!Failures::attempt([&] { HelpData::remove(titles_, title); })) return;
  // Without this, saving the fields would bring the title back, as change adds an entry whose
  // title is gone. Fields that hold another entry are kept.
  if (!editing_.isEmpty() && Collation::compare(editing_, title) == 0) clearEntry();
  fillGrid();
  focusField(A1);
}

cada::cada()
    : TitleEditor(QString::fromLatin1(kName), QStringLiteral("Cadastro - Ajuda"), HelpData::Titles::Topics,
                  QStringLiteral("Este tópico já está cadastrado.")) {}

void cada::openQuestions() { Forms::show(QString::fromLatin1(faq::kName)); }

// openQuestions is not overridden, so the Faq menu item does nothing here.
faq::faq()
    : TitleEditor(QString::fromLatin1(kName), QStringLiteral("Cadastro FAQ"), HelpData::Titles::Questions,
                  QStringLiteral("Esta pergunta já está cadastrada.")) {}
