/*
 * Builds the main window in code and turns clicks, menu items and F1-F4 into opened forms. The
 * constructor makes the pictures, then the menus, then the click handlers; startUp() is a separate
 * step that fits the window to the screen and fills the title and company name. Menu items go
 * through openEntry(), while F1-F4 and the menu icons open a sub-menu dialog by name. Closing the
 * window leads to end(), which runs the registered end actions and quits only when none of them
 * refuses. The window pointer and the action list are file-wide, so static methods can reach them.
 */
#include "SENHA.h"

#include "AbreModulo.h"
#include "Pictures.h"
#include "SiteLine.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Company.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Form.h"
#include "shell/forms/Layout.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/ScreenFit.h"
#include "shell/seam/Seam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QTextStream>

#include <vector>

namespace {
// Set by the constructor and cleared by the destructor, so instance() and companyName() can be
// called before and after the window's life.
SENHA* theWindow = nullptr;
// The QPointer turns null when its owner is destroyed, so end() skips the action of a form that is
// already gone instead of calling into it.
struct EndAction {
  QPointer<QObject> owner;
  std::function<bool()> fn;
};
// A static inside the function is built at first use, so an action can be registered however early
// the call comes.
std::vector<EndAction>& endActions() {
  static std::vector<EndAction> a;
  return a;
}
}  // namespace

SENHA::SENHA() : client_(new QWidget(this)) {
  theWindow = this;
  setObjectName(QString::fromLatin1(kName));
  setCentralWidget(client_);
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  client_->setPalette(pal);
  client_->setAutoFillBackground(true);
  // Without tracking, Qt reports mouse movement only while a button is held, and the hover
  // pictures would not change. The labels need it as well, each for itself.
  client_->setMouseTracking(true);
  // From here on client_ events reach eventFilter() while the picture pointers are still null;
  // that is why its resize branch tests Image2.
  client_->installEventFilter(this);
  resize(Layout::px(15645), Layout::px(10125));

  // Positions and sizes are in the design's units, which Layout turns into pixels. The filter on
  // each label is what lets eventFilter() tell which picture the pointer is over.
  auto pic = [this](const char* name, int l, int t, int w, int h, const QImage& img, bool hand) {
    auto* lb = new Label(QString(), client_);
    lb->setObjectName(QString::fromLatin1(name));
    Layout::place(lb, l, t, w, h);
    lb->setPixmap(QPixmap::fromImage(img));
    if (hand) lb->setCursor(Qt::PointingHandCursor);
    lb->setMouseTracking(true);
    lb->installEventFilter(this);
    return lb;
  };
  // Created back to front: later controls are drawn over earlier ones.
  Image6 = pic("Image6", 0, 0, 22635, 2265, Pictures::builtIn(QStringLiteral("bandTop")), false);
  // The band picture is stretched to the label, so layoutBands() has only to change the label's
  // size.
  Image6->setScaledContents(true);
  Image2 = pic("Image2", 0, 9720, 22635, 585, Pictures::builtIn(QStringLiteral("bandBottom")), false);
  Image2->setScaledContents(true);
  Image9 = pic("Image9", 10200, 8520, 2535, 510, Pictures::builtIn(QStringLiteral("capF4")), false);
  Image4 = pic("Image4", 3120, 8640, 2280, 480, Pictures::builtIn(QStringLiteral("capF3")), false);
  img_menu_6 = pic("img_menu_6", 10440, 6600, 1950, 1950, Pictures::builtIn(QStringLiteral("opera")), true);
  img_menu_4 = pic("img_menu_4", 3360, 6600, 1950, 1950, Pictures::builtIn(QStringLiteral("fina")), true);
  Image7 = pic("Image7", 10080, 4680, 3060, 480, Pictures::builtIn(QStringLiteral("capF2")), false);
  Image1 = pic("Image1", 3120, 4680, 2400, 495, Pictures::builtIn(QStringLiteral("capF1")), false);
  img_menu_3 = pic("img_menu_3", 10440, 2640, 1950, 1950, Pictures::builtIn(QStringLiteral("servi")), true);
  img_menu_1 = pic("img_menu_1", 3360, 2640, 1950, 1950, Pictures::builtIn(QStringLiteral("cada")), true);
  Image11 = pic("Image11", 120, 3120, 375, 360, Pictures::builtIn(QStringLiteral("help")), false);
  Image11->setToolTip(QStringLiteral("Ajuda"));
  img_menu2 = pic("img_menu2", 0, 5760, 540, 1995, Pictures::builtIn(QStringLiteral("tabChat")), true);
  img_menu1 = pic("img_menu1", 0, 3600, 540, 2025, Pictures::builtIn(QStringLiteral("tabMessenger")), true);

  NOME = new QLabel(client_);
  NOME->setObjectName(QStringLiteral("NOME"));
  NOME->move(Layout::px(480), Layout::px(600));
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(14.25);
  f.setBold(true);
  NOME->setFont(f);
  NOME->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  NOME->setMouseTracking(true);
  NOME->installEventFilter(this);

  // Off the visible area; it holds the focus while the window is active.
  Text1 = new QLineEdit(QStringLiteral("Text1"), client_);
  Text1->setObjectName(QStringLiteral("Text1"));
  Layout::place(Text1, -600, 4920, 495, 375);

  // Comes before the resize below, because the menu bar's height hint depends on the items in it.
  buildMenus();
  // The design size is the client area's, below the menu bar.
  resize(Layout::px(15645), Layout::px(10125) + menuBar()->sizeHint().height());
  wirePictures();
  Forms::setMainWindow(this);
}

// Both pointers are cleared only if they still name this window, so destroying it does not
// unregister another one that took its place.
SENHA::~SENHA() {
  if (theWindow == this) theWindow = nullptr;
  if (Forms::mainWindow() == this) Forms::setMainWindow(nullptr);
}

SENHA* SENHA::instance() { return theWindow; }

QString SENHA::companyName() { return theWindow && theWindow->NOME ? theWindow->NOME->text() : QString(); }

// NOME is empty until this has run, and so is companyName(). The fitting comes before the
// centring, which needs the final size.
void SENHA::startUp() {
  fitToScreen();
  Centraliza(this);

  // Title line: the first line of site.txt; an empty file leaves its path.
  QString line;
  // No value means the file could not be opened: the message appears and the title is "Caminova -
  // " with nothing after it. A file that opens but is empty gives its path and no message.
  if (const std::optional<QString> site = SiteLine::read(AppFolder::file(QStringLiteral("site.txt"))))
    line = *site;
  else
    MsgBox(QStringLiteral("O arquivo site.txt não foi encontrado na pasta do programa."));
  setWindowTitle(QStringLiteral("Caminova - ") + line);

  // The "not registered" message needs both a true result from attempt() and no record. In the
  // other case of no record, when attempt() answers false, NOME is simply left empty.
  std::optional<Company::Record> company;
  if (Failures::attempt([&] { company = Company::details(); },
                        Failures::report().otherwise(Company::unreadableText())) &&
      !company)
    MsgBox(QStringLiteral("Os dados da empresa não foram cadastrados."));
  NOME->setText(company ? company->name : QString());
  NOME->adjustSize();
  Text1->setFocus();
}

// May run twice, from startUp() and again from showEvent() once the real frame is known. Each run
// works from the design size, not the present one, so the result does not shrink from call to
// call.
void SENHA::fitToScreen() {
  const QRect area = ScreenFit::areaOf(this);
  if (area.isEmpty()) return;
  const QSize design(Layout::px(15645), Layout::px(10125) + menuBar()->sizeHint().height());
  const ScreenFit::Fitted f =
      ScreenFit::clientSize(design, ScreenFit::frameOf(this), area.size(), ScreenFit::barOf(this));
  if (f.fits) return;
  // True only the first time; afterwards the central widget is the scroll area, and a second run
  // just resizes the window.
  if (centralWidget() == client_) {
    // The client area keeps its design size at least and scrolls under the
    // menu bar; made larger, the window gives it the room.
    client_->setMinimumSize(Layout::px(15645), Layout::px(10125));
    // Releases client_ without deleting it. Setting a new central widget while the old one is
    // still in place would make Qt delete the old one, with all the pictures on it.
    takeCentralWidget();
    QScrollArea* scrolled = ScreenFit::scroller(this);
    scrolled->setWidgetResizable(true);
    scrolled->setWidget(client_);
    setCentralWidget(scrolled);
  }
  resize(f.client);
}

void SENHA::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // A window restored from the panel stays where the operator left it.
  if (e->spontaneous()) return;
  // Framed now: a frame known only once the window shows may take it past
  // the screen's area.
  const QRect area = ScreenFit::areaOf(this);
  const QSize frame = frameGeometry().size();
  if (frame.width() > area.width() || frame.height() > area.height()) fitToScreen();
  // Only the position is corrected here. The move is skipped when the corner is already right.
  const QRect placed = ScreenFit::inside(frameGeometry(), area);
  if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
}

// A picture file that is missing or unreadable leaves the label as it is, so the built-in picture
// from the constructor stays in view.
void SENHA::setPicture(Label* icon, const QString& file) {
  QImage img;
  if (img.load(AppFolder::file(file))) icon->setPixmap(QPixmap::fromImage(img));
}

// Resets all four icons because nothing records which one is lit. It runs when the pointer moves
// over the bare client area, so an icon keeps its hover picture until then.
void SENHA::restAll() {
  setPicture(img_menu_1, QStringLiteral("cada1.jpg"));
  setPicture(img_menu_3, QStringLiteral("servi1.jpg"));
  setPicture(img_menu_4, QStringLiteral("fina1.jpg"));
  setPicture(img_menu_6, QStringLiteral("opera1.jpg"));
}

// Serves two purposes: it keeps the bands in place when client_ changes size by itself, and it
// swaps the hover pictures. Movements over labels are consumed here, while other events go on to
// the base class.
bool SENHA::eventFilter(QObject* o, QEvent* e) {
  // Scrolled, the client area follows the window apart from it.
  if (o == client_ && e->type() == QEvent::Resize && Image2) layoutBands();
  if (e->type() == QEvent::MouseMove) {
    if (o == client_) restAll();
    else if (o == img_menu_1) setPicture(img_menu_1, QStringLiteral("cada2.jpg"));
    else if (o == img_menu_3) setPicture(img_menu_3, QStringLiteral("servi2.jpg"));
    else if (o == img_menu_4) setPicture(img_menu_4, QStringLiteral("fina2.jpg"));
    else if (o == img_menu_6) setPicture(img_menu_6, QStringLiteral("opera2.jpg"));
    // A movement over a control is not a movement over the bare surface.
    if (o != client_) return true;
  }
  return QMainWindow::eventFilter(o, e);
}

// The width comes from the window's frame and the bottom band's position from client_, whose
// height can differ from the window's once it scrolls. The bottom band's top is the client height
// less 585 design units, its own height.
void SENHA::layoutBands() {
  const int w = frameGeometry().width();
  Image6->resize(w, Image6->height());
  // The bottom band sits at the foot of the client area.
  Image2->setGeometry(0, client_->height() - Layout::px(585), w, Layout::px(585));
}

void SENHA::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  layoutBands();
}

// Actions run in the order they were added. The function must not be empty, since end() calls it
// without a test.
void SENHA::atProgramEnd(QObject* owner, std::function<bool()> fn) {
  endActions().push_back({owner, std::move(fn)});
}

// Every action with a living owner runs, even after one has refused. With three actions of which
// the second answers false, the third still runs and all three are kept, so an action must bear
// being run again at the next attempt.
bool SENHA::end() {
  // The list is taken out before the loop, so an action that registers another one while running
  // does not disturb the iteration; the new one waits in the emptied list.
  auto actions = std::move(endActions());
  endActions().clear();
  bool done = true;
  for (auto& a : actions)
    if (a.owner && !a.fn()) done = false;
  if (!done) {
    // Tried again at the next end.
    for (auto& a : actions)
      if (a.owner) endActions().push_back(std::move(a));
    return false;
  }
  QApplication::quit();
  return true;
}

// An ignored close event leaves the window open, which is how a refusing action keeps the program
// running.
void SENHA::closeEvent(QCloseEvent* e) {
  if (end()) e->accept();
  else e->ignore();
}

void SENHA::keyPressEvent(QKeyEvent* e) {
  // F1-F4 whatever Shift, Ctrl or Alt; the key goes on to the window as well.
  switch (e->key()) {
    case Qt::Key_F1: openSubMenu(MenuGroup::Cadastros); break;
    case Qt::Key_F2: openSubMenu(MenuGroup::Documentacao); break;
    case Qt::Key_F3: openSubMenu(MenuGroup::Financeiro); break;
    case Qt::Key_F4: openSubMenu(MenuGroup::Operacional); break;
    default: break;
  }
  // KeyDown receives the key by reference and may set it to 0 to stop it from going further. The
  // sub-menu of F1-F4 has been requested by then, so zeroing the key does not prevent that.
  if (KeyDown) {
    int k = e->key();
    KeyDown(k);
    if (k == 0) { e->accept(); return; }
  }
  QMainWindow::keyPressEvent(e);
}

// ------------------------------------------------------------- commands

void SENHA::buildMenus() {
  QMenuBar* bar = menuBar();
  for (const MenuGroupInfo& g : menuGroups()) {
    QMenu* m = bar->addMenu(QString::fromUtf8(g.title));
    m->setObjectName(QString::fromLatin1(g.control));
    m->menuAction()->setObjectName(QString::fromLatin1(g.control));
    for (const ModuleEntry& e : moduleTable()) {
      if (e.group != g.group) continue;
      QAction* a = m->addAction(QString::fromUtf8(e.menuItem));
      a->setObjectName(QString::fromLatin1(e.menuControl));
      // The click handler keeps this address for the window's whole life, so moduleTable() must
      // return entries that stay where they are.
      const ModuleEntry* entry = &e;
      connect(a, &QAction::triggered, this, [entry] { openEntry(*entry); });
    }
    connect(m, &QMenu::aboutToShow, this, [this] { refreshMenus(); });
  }
  QAction* exit = bar->addAction(QStringLiteral("Saída        |"));
  exit->setObjectName(QStringLiteral("tryrtr"));
  // Goes through close() and not straight to quit, so closeEvent() gives the end actions their
  // say.
  connect(exit, &QAction::triggered, this, [this] { close(); });
  refreshMenus();
}

QMenu* SENHA::menu(const QString& control) const {
  return menuBar()->findChild<QMenu*>(control, Qt::FindDirectChildrenOnly);
}

// Looks at the top level and one level below. A title that carries a menu is not returned under
// its own name, although it has one; menu() finds those. The result is null for an unknown name.
QAction* SENHA::action(const QString& control) const {
  for (QAction* top : menuBar()->actions()) {
    if (top->objectName() == control && !top->menu()) return top;
    if (QMenu* m = top->menu())
      for (QAction* a : m->actions())
        if (a->objectName() == control) return a;
  }
  return nullptr;
}

void SENHA::refreshMenus() {
  for (const ModuleEntry& e : moduleTable())
    if (QAction* a = action(QString::fromLatin1(e.menuControl))) a->setEnabled(isAvailable(e));
}

void SENHA::wirePictures() {
  img_menu_1->on.Click = [] { openSubMenu(MenuGroup::Cadastros); };
  img_menu_3->on.Click = [] { openSubMenu(MenuGroup::Documentacao); };
  img_menu_4->on.Click = [] { openSubMenu(MenuGroup::Financeiro); };
  img_menu_6->on.Click = [] { openSubMenu(MenuGroup::Operacional); };
  Image9->on.Click = [] { openSubMenu(MenuGroup::Operacional); };
  Image4->on.Click = [] { openForm(QStringLiteral("AJUDA"), false); };
  // The "F2" caption opens the fleet trips, as "06-Frota" does.
  Image7->on.Click = [] {
    // The entry is looked up by its column, and the click does nothing when the table has no such
    // entry.
    if (const ModuleEntry* e = entryForColumn(QStringLiteral("A9"))) openEntry(*e);
  };
  Image11->on.Click = [] { startHelp(); };
  img_menu1->on.Click = [] { openSupport(QStringLiteral("Suporte/SuporteMensageiro")); };
  img_menu2->on.Click = [] { openSupport(QStringLiteral("Suporte/SuporteChat")); };
}

// Availability is tested again because pictures call this directly, without a disabled menu item
// in between. The result of the gate is not used here, unlike in the sub-menus.
void SENHA::openEntry(const ModuleEntry& e) {
  if (!isAvailable(e)) return;
  const QString form = QString::fromUtf8(e.form);
  switch (e.mode) {
    case OpenMode::Gate: AbreModulo(QString::fromLatin1(e.column), form); break;
    case OpenMode::Modal: openForm(form, true); break;
    case OpenMode::Modeless: openForm(form, false); break;
  }
}

void SENHA::openSubMenu(MenuGroup g) { openForm(QString::fromLatin1(groupInfo(g).dialog), false); }

void SENHA::startHelp() {
  // A missing help program is no error: the click does nothing.
  const QString program = AppFolder::file(QStringLiteral("ajuda"));
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) return;
  seam().startDetached(info.absoluteFilePath(), {});
}

// A setting that is absent, empty or only blanks makes the click do nothing.
void SENHA::openSupport(const QString& setting) {
  const QString address = Settings::value(setting).toString().trimmed();
  if (!address.isEmpty()) seam().openUrl(address);
}
