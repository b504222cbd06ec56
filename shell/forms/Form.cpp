#include "Form.h"

#include "ScreenFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include <map>
#include <vector>

namespace {
struct Registry {
  std::map<QString, Forms::Factory> factories;  // by upper-case name
  QHash<QString, QPointer<Form>> live;
  std::vector<QPointer<Form>> shown;             // in the order they were shown
  QPointer<QWidget> main;
};
Registry& reg() {
  static Registry r;
  return r;
}
QString key(const QString& n) { return n.toUpper(); }

// A field can take the focus by Tab: enabled, focusable, and not hidden
// except by a tab page that is not the current one.
bool tabbable(QWidget* w, QWidget* form) {
  if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) return false;
  if (qobject_cast<QTabBar*>(w)) return false;  // pages are switched by the fields themselves
  for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
    if (p->isHidden()) {
      auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
      if (!stack || !qobject_cast<QTabWidget*>(stack->parentWidget())) return false;
    }
  }
  return true;
}

void showPageOf(QWidget* w, QWidget* form) {
  for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
    if (stack) {
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
        if (tabs->currentWidget() != p) tabs->setCurrentWidget(p);
      }
    }
  }
}
}  // namespace

Form::Form(const QString& name, const QString& caption, int widthTw, int heightTw, QWidget* parent)
    : QDialog(parent ? parent : Forms::mainWindow()), name_(name) {
  setObjectName(name);
  setWindowTitle(caption);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setFixedSize(Layout::px(widthTw), Layout::px(heightTw));
  setFont(Layout::font());
}

Form::~Form() { Forms::closed(this); }

Label* Form::label(const QString& caption, int left, int top, int width, int height, QWidget* parent) {
  auto* l = make<Label>(parent, left, top, width, height, caption);
  return l;
}

void Form::moveFocus(bool next) { focusNextPrevChild(next); }

void Form::focusField(QWidget* w, Qt::FocusReason reason) {
  if (!w) return;
  showPageFor(w, reason);
  w->setFocus(reason);
}

void Form::later(std::function<void()> fn) { QTimer::singleShot(0, this, std::move(fn)); }

void Form::selectLater(QLineEdit* box, std::function<int()> length) {
  later([box, length] {
    if (!box->hasFocus()) return;
    if (length) box->setSelection(0, length());
    else box->selectAll();
  });
}

void Form::showPageFor(QWidget* w, Qt::FocusReason reason) {
  // Hiding the page that holds the focus makes Qt move the focus on by
  // itself; that move goes straight to `w`, so no field in between is
  // entered and left.
  const QPointer<QWidget> outer = pageTarget_;
  const Qt::FocusReason outerReason = pageReason_;
  pageTarget_ = w;
  pageReason_ = reason;
  showPageOf(w, this);
  pageTarget_ = outer;
  pageReason_ = outerReason;
}

namespace {
// The field lies on a tab page that is being hidden: the operator chose
// another page (a click on its tab), and the tab control hands the focus to
// the page it now shows.
bool onPageBeingLeft(QWidget* w, QWidget* form) {
  for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
    if (p->isHidden() && stack && qobject_cast<QTabWidget*>(stack->parentWidget())) return true;
  }
  return false;
}
}  // namespace

bool Form::focusNextPrevChild(bool next) {
  if (pageTarget_) {
    pageTarget_->setFocus(pageReason_);
    return true;
  }
  QWidget* current = QApplication::focusWidget();
  if (!current || !isAncestorOf(current)) current = this;
  while (current->focusProxy()) current = current->focusProxy();
  // Qt's own move off a field that was just hidden never switches the page
  // back: a click on a tab always shows that tab's page.
  const bool hidden = current != this && !current->isVisible();
  if (hidden && onPageBeingLeft(current, this)) return true;
  QWidget* w = current;
  for (int guard = 0; guard < 2000; ++guard) {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == current) return false;
    if (w != this && isAncestorOf(w) && tabbable(w, this) && (!hidden || w->isVisible())) {
      const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
      showPageFor(w, reason);
      w->setFocus(reason);
      return true;
    }
  }
  return false;
}

void Form::setVisible(bool visible) {
  if (visible && !fitted_) {
    fitted_ = true;
    fitToScreen();
  }
  QDialog::setVisible(visible);
}

void Form::fitToScreen() {
  const QRect area = ScreenFit::areaOf(this);
  if (area.isEmpty()) return;
  const QSize design = scroller_ ? design_ : size();
  const ScreenFit::Fitted f =
      ScreenFit::clientSize(design, ScreenFit::frameOf(this), area.size(), ScreenFit::barOf(this));
  if (f.fits) return;
  if (!scroller_) scrollControls(design);
  // The operator may make it larger again, up to its own size and the
  // scroll bars it may still need.
  const int bar = ScreenFit::barOf(this);
  setMinimumSize(f.client.boundedTo(QSize(320, 240)));
  setMaximumSize(design + QSize(bar, bar));
  resize(f.client);
}

void Form::scrollControls(const QSize& design) {
  design_ = design;
  // The menu bar stays where it is; every other control scrolls below it.
  QList<QWidget*> controls;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->isWindow()) continue;
    if (qobject_cast<QMenuBar*>(w) && !w->isHidden()) barHeight_ = std::max(barHeight_, w->geometry().bottom() + 1);
    else controls << w;
  }
  scroller_ = ScreenFit::scroller(this);
  body_ = new QWidget;
  body_->setFixedSize(design.width(), design.height() - barHeight_);
  // Inside this window before the controls move in, so the tab order and
  // what each control is set to stay as they are.
  scroller_->setWidget(body_);
  for (QWidget* w : controls) {
    const QPoint at = w->pos();
    const bool hidden = w->isHidden();
    w->setParent(body_);
    w->move(at - QPoint(0, barHeight_));
    if (!hidden) w->show();
  }
  scroller_->show();
}

void Form::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (!scroller_) return;
  scroller_->setGeometry(0, barHeight_, width(), height() - barHeight_);
  for (QMenuBar* bar : findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) bar->resize(width(), bar->height());
}

void Form::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Framed now: a frame the window system gives only once the window shows
  // may still take it past the area.
  const QSize area = ScreenFit::areaOf(this).size(), frame = frameGeometry().size();
  if (!e->spontaneous() && (frame.width() > area.width() || frame.height() > area.height())) fitToScreen();
  // Placed as its form places it, a window as large as the screen's area
  // lies inside that area; one restored from the panel stays where it was.
  if (scroller_ && !e->spontaneous()) {
    const QRect placed = ScreenFit::inside(frameGeometry(), ScreenFit::areaOf(this));
    if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
  }
  if (!shownOnce_) {
    shownOnce_ = true;
    Forms::opened(this);
    // Once the showing is over, as the window's first activation.
    later([this] { Form_Activate(); });
  }
}

void Form::Unload() { close(); }

void Form::closeEvent(QCloseEvent* e) {
  bool cancel = false;
  if (!unloading_) Form_Unload(cancel);
  if (cancel) { e->ignore(); return; }
  unloading_ = true;
  QDialog::closeEvent(e);
  Forms::closed(this);
}

// Escape does not close a form; an unload (code or the close box) does, and
// QDialog's close goes through reject().
void Form::reject() {
  if (unloading_) QDialog::reject();
}

void Form::keyPressEvent(QKeyEvent* e) {
  if (KeyDown) {
    int k = e->key();
    KeyDown(k, e->modifiers());
    if (k == 0) { e->accept(); return; }
  }
  if (e->key() == Qt::Key_Escape) { e->accept(); return; }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { e->accept(); return; }
  QDialog::keyPressEvent(e);
}

// ------------------------------------------------------------------ Forms

void Forms::add(const QString& name, Factory factory) { reg().factories[key(name)] = std::move(factory); }

bool Forms::has(const QString& name) { return reg().factories.count(key(name)) > 0; }

QStringList Forms::names() {
  QStringList out;
  for (const auto& f : reg().factories) out << f.first;
  return out;
}

Form* Forms::instance(const QString& name) {
  auto it = reg().live.find(key(name));
  if (it == reg().live.end() || it->isNull()) return nullptr;
  if ((*it)->unloading_) return nullptr;
  return it->data();
}

Form* Forms::load(const QString& name) {
  if (Form* f = instance(name)) return f;
  auto it = reg().factories.find(key(name));
  if (it == reg().factories.end()) return nullptr;
  Form* f = it->second();
  reg().live[key(name)] = f;
  try {
    f->Form_Load();
  } catch (...) {
    // A load that failed leaves no half-filled instance behind.
    reg().live.remove(key(name));
    f->unloading_ = true;
    delete f;
    throw;
  }
  return f;
}

Form* Forms::show(const QString& name) {
  Form* f = load(name);
  if (!f) return nullptr;
  if (f->isVisible()) {
    f->raise();
    f->activateWindow();
    return f;
  }
  f->setModal(false);
  f->show();
  // A modeless form opened from a menu takes the keyboard at once.
  f->raise();
  f->activateWindow();
  return f;
}

void Forms::showModal(const QString& name) {
  Form* f = load(name);
  if (!f) return;
  if (f->isVisible()) {
    f->raise();
    f->activateWindow();
    return;
  }
  f->setWindowModality(Qt::ApplicationModal);
  f->exec();
}

void Forms::setMainWindow(QWidget* w) { reg().main = w; }
QWidget* Forms::mainWindow() { return reg().main; }

void Forms::unloadAll() {
  const auto live = reg().live;
  for (const auto& f : live) {
    if (f) {
      f->unloading_ = true;
      f->close();
      delete f.data();
    }
  }
  reg().live.clear();
  reg().shown.clear();
}

void Forms::opened(Form* f) { reg().shown.emplace_back(f); }

void Forms::closed(Form* f) {
  auto& shown = reg().shown;
  bool wasShown = false;
  for (auto it = shown.begin(); it != shown.end();) {
    if (it->isNull() || it->data() == f) {
      wasShown = wasShown || it->data() == f;
      it = shown.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = reg().live.begin(); it != reg().live.end();) {
    if (it->isNull() || it->data() == f) it = reg().live.erase(it);
    else ++it;
  }
  if (wasShown && !shown.empty()) {
    // Once the closing is over: the form under it is active again.
    if (Form* top = shown.back())
      top->later([top] {
        if (top->isVisible()) top->Form_Activate();
      });
  }
}
