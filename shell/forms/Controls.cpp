#include "Controls.h"
#include "AmountBox.h"
#include "Layout.h"

#include "shell/data/ChangeStamp.h"
#include "shell/data/Collation.h"

#include <QAbstractListModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

// Shared behaviour of every control, as an event filter.
class EventsFilter : public QObject {
 public:
  EventsFilter(QWidget* w, ControlEvents* ev) : QObject(w), w_(w), ev_(ev) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    if (obj != w_) {
      // An editable combo's context menu and drops belong to its line.
      if (e->type() == QEvent::ContextMenu && obj == lineEdit())
        return contextMenu(static_cast<QContextMenuEvent*>(e));
      if (e->type() == QEvent::Drop && obj == lineEdit())
        return dropTyped(lineEdit(), static_cast<QDropEvent*>(e));
      return false;
    }
    switch (e->type()) {
      case QEvent::FocusIn: {
        // The field keeps its logical focus while a popup, menu or message
        // box is up; coming back to it is no new entry.
        if (hasFocus_) return false;
        // A move made while the window was not active (a field focused by
        // code under a message box) reaches the new field without a focus-out
        // of the old one: the old one is left here, as any move leaves it.
        QWidget* window = w_->window();
        const QPointer<EventsFilter> holder = holders().value(window);
        if (holder && holder != this) holder->leave();  // drops its entry
        holders().insert(window, this);
        hasFocus_ = true;
        if (ev_->colourOnFocus) setBackColor(w_, Colors::Entry);
        if (ev_->selectOnEntry) selectAllLater();
        else keepUnselectedLater();
        if (ev_->GotFocus) ev_->GotFocus();
        if (auto* cb = qobject_cast<ComboBox*>(w_); cb && cb->dropsOnEntry()) dropLater(cb);
        return false;
      }
      case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason)
          return false;
        // The list of a combo box takes the focus inside its popup with no
        // reason of its own: still no move away from the field.
        if (QApplication::activePopupWidget()) return false;
        leave();
        return false;
      }
      case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ev_->KeyDown) {
          int k = ke->key();
          ev_->KeyDown(k, ke->modifiers());
          if (k == 0) return true;
        }
        if (!ev_->KeyPress || replaying_) return false;
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
        // A paste is typing too: what the box's handler would refuse of it
        // is left out.
        if (ke->matches(QKeySequence::Paste) && lineEdit()) {
          pasteTyped(QGuiApplication::clipboard()->text());
          return true;
        }
        const QString t = ke->text();
        int key = 0;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) key = 13;
        else if (ke->key() == Qt::Key_Backspace) key = 8;
        else if (ke->key() == Qt::Key_Escape) key = 27;
        else if (!isShortcut(ke)) key = t.at(0).unicode();
        if (key == 0) return false;  // arrows, Delete, function keys: no KeyPress
        const int before = key;
        ev_->KeyPress(key);
        if (key == 0) return true;
        if (key == before) return false;
        // The handler changed the character: type the new one instead.
        QKeyEvent changed(QEvent::KeyPress, key == 13 ? Qt::Key_Return : (key == 8 ? Qt::Key_Backspace : 0),
                          ke->modifiers() & ~Qt::ShiftModifier,
                          (key == 13 || key == 8) ? QString() : QString(QChar(key)));
        replaying_ = true;
        QApplication::sendEvent(w_, &changed);
        replaying_ = false;
        return true;
      }
      case QEvent::ContextMenu:
        return contextMenu(static_cast<QContextMenuEvent*>(e));
      case QEvent::Drop:
        return dropTyped(w_, static_cast<QDropEvent*>(e));
      case QEvent::MouseButtonDblClick:
        if (ev_->DblClick && !qobject_cast<QTableWidget*>(w_)) ev_->DblClick();
        return false;
      default:
        return false;
    }
  }

  // The line a box types into: its own, or an editable combo's.
  QLineEdit* lineEdit() const {
    if (auto* cb = qobject_cast<QComboBox*>(w_)) return cb->lineEdit();
    return qobject_cast<QLineEdit*>(w_);
  }

  // The context menu's "Colar" pastes through the handler as the keys do.
  bool contextMenu(QContextMenuEvent* e) {
    QLineEdit* le = lineEdit();
    if (!le || !ev_->KeyPress) return false;
    QMenu* menu = le->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu names its paste entry by the paste shortcut.
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* paste : menu->actions()) {
      if (paste->objectName() != QLatin1String("edit-paste") && !paste->text().endsWith(QLatin1Char('\t') + pasteKey))
        continue;
      paste->disconnect();
      QPointer<EventsFilter> self(this);
      connect(paste, &QAction::triggered, this, [self] {
        if (self) self->pasteTyped(QGuiApplication::clipboard()->text());
      });
    }
    menu->popup(e->globalPos());
    return true;
  }

  // A text dropped on the box is typed where it lands, through the box's
  // handler as a paste is; the focus stays where it was, as with any drop.
  bool dropTyped(QWidget* receiver, QDropEvent* e) {
    QLineEdit* le = lineEdit();
    if (!le || !ev_->KeyPress || le->isReadOnly() || !e->mimeData()->hasText()) return false;
    const QString text = e->mimeData()->text();
    const QPoint at = le->mapFrom(receiver, e->position().toPoint());
    auto typing = [&] {
      int place = le->cursorPositionAt(at);
      // A masked box takes typing from its first blank place on.
      if (auto* m = qobject_cast<MaskEdBox*>(le)) place = qMin(place, m->firstFree());
      le->deselect();
      le->setCursorPosition(place);
      pasteTyped(text);
    };
    if (auto* amount = qobject_cast<AmountBox*>(le)) amount->typeAsEntered(typing);
    else typing();
    e->acceptProposedAction();
    return true;
  }

  // Types a pasted text over the selection, character by character through
  // the box's KeyPress handler; line breaks and other control characters
  // are no typing and are left out.
  void pasteTyped(const QString& text) {
    QLineEdit* le = lineEdit();
    if (!le || le->isReadOnly()) return;
    if (le->hasSelectedText()) le->del();
    for (QChar c : text) {
      if (c.unicode() < 32 || c.unicode() == 127) continue;
      int key = c.unicode();
      ev_->KeyPress(key);
      if (key == 0 || key == 13 || key == 8) continue;
      QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
      replaying_ = true;
      QApplication::sendEvent(w_, &typed);
      replaying_ = false;
    }
  }

  // Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z and the like edit the box as in any text
  // box: they are no typed character, so the handler does not see them.
  static bool isShortcut(const QKeyEvent* ke) {
    const QString t = ke->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return true;
    const Qt::KeyboardModifiers m = ke->modifiers();
    return (m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier);  // Ctrl+Alt is AltGr
  }

 private:
  // The field held by each window's logical focus.
  static QHash<QWidget*, QPointer<EventsFilter>>& holders() {
    static QHash<QWidget*, QPointer<EventsFilter>> h;
    return h;
  }

  void leave() {
    if (!hasFocus_) return;
    hasFocus_ = false;
    auto it = holders().find(w_->window());
    if (it != holders().end() && it.value() == this) holders().erase(it);
    // A window that is closed or being destroyed is not left by the
    // operator: its fields' leave logic must not run (their form may be
    // half gone).
    if (!w_->window()->isVisible()) return;
    if (ev_->colourOnFocus) setBackColor(w_, Colors::Rest);
    if (ev_->Leaving) ev_->Leaving();
    if (ev_->LostFocus) {
      auto handler = ev_->LostFocus;  // the handler may replace itself
      handler();
    }
  }

  // A line box entered by Tab selects its whole text by itself; a field
  // that does not select on entry keeps the caret instead.
  void keepUnselectedLater() {
    QPointer<QLineEdit> le(qobject_cast<QLineEdit*>(w_));
    if (auto* cb = qobject_cast<QComboBox*>(w_)) le = cb->lineEdit();
    if (!le) return;
    QTimer::singleShot(0, le, [le] {
      if (le && le->hasFocus() && le->hasSelectedText() && le->selectedText() == le->text()) le->deselect();
    });
  }

  static void dropLater(ComboBox* cb) {
    QPointer<ComboBox> c(cb);
    QTimer::singleShot(0, cb, [c] {
      if (c && c->hasFocus() && !c->view()->isVisible()) c->showPopup();
    });
  }

  void selectAllLater() {
    QPointer<QWidget> w(w_);
    auto select = [w] {
      if (!w || !w->hasFocus()) return;
      if (auto* le = qobject_cast<QLineEdit*>(w.data())) le->selectAll();
      else if (auto* cb = qobject_cast<QComboBox*>(w.data())) {
        if (cb->lineEdit()) cb->lineEdit()->selectAll();
      } else if (auto* te = qobject_cast<QTextEdit*>(w.data())) te->selectAll();
    };
    select();
    QTimer::singleShot(0, w_, select);  // after a click has placed the caret
  }

  QWidget* w_;
  ControlEvents* ev_;
  bool replaying_ = false;
  bool hasFocus_ = false;
};

}  // namespace

void attachEvents(QWidget* w, ControlEvents* ev) {
  auto* f = new EventsFilter(w, ev);
  w->installEventFilter(f);
  if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) cb->lineEdit()->installEventFilter(f);
}

void setWindowColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void setBackColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  // A list that takes no typing paints its face as a button.
  if (auto* cb = qobject_cast<QComboBox*>(w); cb && !cb->isEditable())
    p.setColor(QPalette::Button, c == Colors::Rest ? QApplication::palette(cb).color(QPalette::Button) : c);
  w->setPalette(p);
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (cb->lineEdit()) {
      QPalette lp = cb->lineEdit()->palette();
      lp.setColor(QPalette::Base, c);
      cb->lineEdit()->setPalette(lp);
    }
  }
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  attachEvents(this, &on);
  connect(this, &QLineEdit::textChanged, this, [this] { if (on.Change) on.Change(); });
}

MemoBox::MemoBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  on.selectOnEntry = false;
  attachEvents(this, &on);
  connect(this, &QTextEdit::textChanged, this, [this] { if (on.Change) on.Change(); });
}

// -------------------------------------------------------------- MaskEdBox

MaskEdBox::MaskEdBox(QWidget* parent) : QLineEdit(parent) {
  attachEvents(this, &on);
  connect(this, &QLineEdit::textEdited, this, [this] { if (on.Change) on.Change(); });
}

void MaskEdBox::setMask(const QString& mask) {
  mask_ = mask;
  places_.clear();
  QString qt;
  for (QChar c : mask) {
    switch (c.unicode()) {
      case '#': qt += QLatin1Char('0'); places_ << true; break;
      case '9': qt += QLatin1Char('0'); places_ << true; break;
      case '?': qt += QLatin1Char('a'); places_ << true; break;
      case 'A': case 'a': qt += QLatin1Char('n'); places_ << true; break;
      case '&': case 'C': qt += QLatin1Char('x'); places_ << true; break;
      case '>': qt += QLatin1Char('>'); break;
      case '<': qt += QLatin1Char('<'); break;
      default:
        if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c)) qt += QLatin1Char('\\');
        qt += c;
        places_ << false;
    }
  }
  setInputMask(mask.isEmpty() ? QString() : qt + QStringLiteral("; "));
}

QString MaskEdBox::Text() const {
  if (mask_.isEmpty()) return text();
  return displayText();
}

QString MaskEdBox::ClipText() const {
  if (mask_.isEmpty()) return text();
  const QString shown = displayText();
  QString out;
  for (int i = 0; i < shown.size() && i < places_.size(); ++i)
    if (places_[i] && shown[i] != QLatin1Char(' ')) out += shown[i];
  return out;
}

void MaskEdBox::setValue(const QString& t) {
  const bool blocked = blockSignals(true);
  setText(t);
  blockSignals(blocked);
  if (hasFocus()) toFirstFree();
}

int MaskEdBox::firstFree() const {
  const QString shown = displayText();
  for (int i = 0; i < places_.size(); ++i)
    if (places_[i] && (i >= shown.size() || shown[i] == QLatin1Char(' '))) return i;
  return shown.size();
}

void MaskEdBox::toFirstFree() {
  if (mask_.isEmpty() || hasSelectedText()) return;
  const int free = firstFree();
  if (cursorPosition() > free) setCursorPosition(free);
}

// With a mask, a caret past the first free place takes no typing: an
// emptied or entered box puts it on that place.
void MaskEdBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  QPointer<MaskEdBox> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->hasFocus()) self->toFirstFree();
  });
}

void MaskEdBox::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  toFirstFree();
}

namespace {
// Enter on an opened list with nothing highlighted: the list closes, the
// value stays and Enter goes on as it does with the list closed.
class PopupEnter : public QObject {
 public:
  explicit PopupEnter(ComboBox* combo) : QObject(combo->view()), combo_(combo) { combo->view()->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !combo_) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) || combo_->view()->currentIndex().isValid())
      return false;
    combo_->hidePopup();
    combo_->setFocus(Qt::PopupFocusReason);
    QKeyEvent copy(QEvent::KeyPress, ke->key(), ke->modifiers(), ke->text());
    QApplication::sendEvent(combo_, &copy);
    return true;
  }

 private:
  QPointer<ComboBox> combo_;
};

// Keys on the list of a combo that drops open on entry.
class DropKeys : public QObject {
 public:
  explicit DropKeys(ComboBox* combo) : QObject(combo), combo_(combo) { combo->view()->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const int k = ke->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool typed = k == Qt::Key_Backspace ||
                       (!ke->text().isEmpty() && ke->text().at(0).isPrint() &&
                        !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (!enter && !typed && k != Qt::Key_Tab && k != Qt::Key_Backtab) return false;
    const QModelIndex highlighted = combo_->view()->currentIndex();
    // Closed at once, so a highlighted entry is not first flashed as chosen.
    if (auto* sel = combo_->view()->selectionModel()) sel->clearSelection();
    combo_->hidePopup();
    combo_->setFocus(Qt::PopupFocusReason);
    if (enter && highlighted.isValid()) combo_->setCurrentIndex(highlighted.row());
    QKeyEvent copy(QEvent::KeyPress, k, ke->modifiers(), ke->text());
    QApplication::sendEvent(combo_, &copy);
    return true;
  }

 private:
  ComboBox* combo_;
};

}  // namespace

// --------------------------------------------------------------- ComboBox

// A source's list as far as it was read: a first page, then more each time
// the open list is scrolled to its end, twice as much as it holds (so a
// scroll to the end of a long register reads it in few queries). Read again
// when the file changed since. A source that reads around an entry opens at
// the field's value deep in the list with a page before it and a page from
// it on, and reads further up as the list is scrolled to its top.
class PagedModel : public QAbstractListModel {
 public:
  PagedModel(std::shared_ptr<const ListSource> source, QComboBox* combo, QObject* parent)
      : QAbstractListModel(parent), source_(std::move(source)), combo_(combo) {}

  const ListSource* source() const { return source_.get(); }

  // Throws DbError.
  void loadFirst() {
    stamp_ = source_->stamp();
    rows_ = source_->page(0, kFirst);
    done_ = rows_.size() < kFirst;
    top_ = true;
    around_ = false;
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rows_.size()) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) return rows_.at(index.row());
    return QVariant();
  }
  bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && !done_; }
  // From the view: a failure to read ends the list where it is.
  void fetchMore(const QModelIndex& parent) override {
    if (parent.isValid() || done_) return;
    try {
      if (source_->stamp() != stamp_) {
        reread();
        return;
      }
      more();
    } catch (...) {
      done_ = true;
    }
  }

  // The list scrolled to its top: the entries above it, as many as there
  // are rows below them now or a page; how many came in. A failure ends the
  // list where it is.
  int fetchAbove() {
    if (top_) return 0;
    try {
      if (source_->stamp() != stamp_) {
        reread();
        return 0;
      }
      return above();
    } catch (...) {
      top_ = true;
      return 0;
    }
  }

  // Before the list opens: the list as the file is now, holding `text`
  // where it stands in it (read from the start when its order is not its
  // entries', whole). A failure leaves what was read.
  void openAt(const QString& text) {
    try {
      const bool changed = source_->stamp() != stamp_;
      if (!source_->ownOrder() || !source_->readsAround() || text.isEmpty()) {
        if (changed || !top_) reload();
        while (!done_ && (!source_->ownOrder() || rows_.isEmpty() || Collation::compare(rows_.last(), text) < 0))
          more();
        return;
      }
      if (changed || !holds(text)) openAround(text);
    } catch (...) {
    }
  }

 private:
  static constexpr int kFirst = 100;
  static constexpr int kPage = 200;

  int size() const { return static_cast<int>(rows_.size()); }
  // How many entries at the start (or the end) are equal to the first (last).
  static int equalAtStart(const QStringList& l) {
    int i = 0;
    while (i < l.size() && Collation::compare(l.at(i), l.first()) == 0) ++i;
    return i;
  }
  static int equalAtEnd(const QStringList& l) {
    int i = 0;
    while (i < l.size() && Collation::compare(l.at(l.size() - 1 - i), l.last()) == 0) ++i;
    return i;
  }

  // `text` is among the rows read, with every entry equal to it.
  bool holds(const QString& text) const {
    return !rows_.isEmpty() && (top_ || Collation::compare(rows_.first(), text) < 0) &&
           (done_ || Collation::compare(text, rows_.last()) < 0);
  }

  void more() {
    const int n = std::max(kPage, size());
    // Read around an entry, the next page goes on from the last one read
    // (those equal to it are all among the rows, the first of them too).
    const QStringList next = around_ && !rows_.isEmpty() ? source_->pageFrom(rows_.last(), equalAtEnd(rows_), n)
                                                         : source_->page(size(), n);
    if (!next.isEmpty()) {
      beginInsertRows(QModelIndex(), size(), size() + static_cast<int>(next.size()) - 1);
      rows_ += next;
      endInsertRows();
    }
    done_ = next.size() < n;
  }

  int above() {
    const int n = std::max(kPage, size());
    const QStringList before = source_->pageBefore(rows_.first(), equalAtStart(rows_), n);
    top_ = before.size() < n;
    if (before.isEmpty()) return 0;
    beginInsertRows(QModelIndex(), 0, static_cast<int>(before.size()) - 1);
    rows_ = before + rows_;
    endInsertRows();
    return static_cast<int>(before.size());
  }

  // Every entry equal to `text` and a page after them, and a page before.
  void openAround(const QString& text) {
    const ChangeStamp stamp = source_->stamp();
    QStringList from = source_->pageFrom(text, 0, kPage);
    bool done = from.size() < kPage;
    while (!done && Collation::compare(from.last(), text) == 0) {
      const QStringList next = source_->pageFrom(text, static_cast<int>(from.size()), kPage);
      from += next;
      done = next.size() < kPage;
    }
    int equal = 0;
    while (equal < from.size() && Collation::compare(from.at(equal), text) == 0) ++equal;
    const QStringList before = source_->pageBefore(text, equal, kPage);
    replace(stamp, before + from, before.size() < kPage, done, true);
  }

  void reload() {
    const ChangeStamp stamp = source_->stamp();
    const int n = std::max(kFirst, top_ ? size() : 0);
    QStringList fresh = source_->page(0, n);
    const bool done = fresh.size() < n;
    replace(stamp, std::move(fresh), true, done, false);
  }

  // Another user's change: read again where the field's value stands.
  void reread() {
    const QString text = combo_->currentText();
    if (around_ && !text.isEmpty()) openAround(text);
    else reload();
  }

  void replace(const ChangeStamp& stamp, QStringList rows, bool top, bool done, bool around) {
    // The field keeps its text: a reset list would take it away.
    const QString keep = combo_->currentText();
    const bool b = combo_->blockSignals(true);
    beginResetModel();
    stamp_ = stamp;
    rows_ = std::move(rows);
    top_ = top;
    done_ = done;
    around_ = around;
    endResetModel();
    if (combo_->isEditable()) {
      combo_->setCurrentIndex(-1);
      combo_->setEditText(keep);
    }
    combo_->blockSignals(b);
  }

  std::shared_ptr<const ListSource> source_;
  QComboBox* combo_;
  ChangeStamp stamp_;
  QStringList rows_;
  bool done_ = true;    // the last entry read
  bool top_ = true;     // the first entry read
  bool around_ = false; // read around an entry, not from the first by position
};

ComboBox::ComboBox(QWidget* parent, bool editable)
    // The list's model belongs to a holder of its own: QComboBox deletes a
    // model of its own when another one takes its place.
    : QComboBox(parent), model_(new QStringListModel(new QObject(this))) {
  setEditable(editable);
  setModel(model_);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(12);
  if (editable) {
    setCompleter(nullptr);
    lineEdit()->setFrame(false);
  }
  attachEvents(this, &on);
  connect(this, &QComboBox::editTextChanged, this, [this] { if (on.Change) on.Change(); });
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { if (on.Click) on.Click(); });
}

void ComboBox::setText(const QString& t) {
  if (isEditable()) {
    const bool b = blockSignals(true);
    setEditText(t);
    blockSignals(b);
  } else {
    setCurrentIndex(findText(t, Qt::MatchFixedString));
  }
}

void ComboBox::setSource(std::shared_ptr<const ListSource> source) {
  auto* m = new PagedModel(std::move(source), this, model_->parent());
  try {
    m->loadFirst();
  } catch (...) {
    delete m;
    throw;
  }
  const QString keep = isEditable() ? currentText() : QString();
  const bool b = blockSignals(true);
  setModel(m);
  if (isEditable()) { setCurrentIndex(-1); setEditText(keep); }
  blockSignals(b);
  delete paged_;
  paged_ = m;
}

const ListSource* ComboBox::source() const { return paged_ ? paged_->source() : nullptr; }

QStringList ComboBox::list() const { return paged_ ? paged_->source()->all() : model_->stringList(); }

// Back to a list of its own, with the source's entries when kept.
void ComboBox::endSource(bool keepEntries) {
  if (!paged_) return;
  const QString keep = isEditable() ? currentText() : QString();
  const bool b = blockSignals(true);
  model_->setStringList(keepEntries ? paged_->source()->all() : QStringList());
  setModel(model_);
  if (isEditable()) { setCurrentIndex(-1); setEditText(keep); }
  blockSignals(b);
  delete paged_;
  paged_ = nullptr;
}

void ComboBox::setList(const QStringList& items) {
  endSource(false);
  const QString keep = isEditable() ? currentText() : QString();
  const bool b = blockSignals(true);
  model_->setStringList(items);
  if (isEditable()) { setCurrentIndex(-1); setEditText(keep); }
  blockSignals(b);
}

void ComboBox::AddItem(const QString& item) {
  endSource(true);
  const QString keep = isEditable() ? currentText() : QString();
  const bool b = blockSignals(true);
  const int n = model_->rowCount();
  model_->insertRows(n, 1);
  model_->setData(model_->index(n), item);
  if (isEditable()) setEditText(keep);
  blockSignals(b);
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= count()) return;
  endSource(true);
  if (index >= model_->rowCount()) return;
  const QString keep = isEditable() ? currentText() : QString();
  const bool b = blockSignals(true);
  model_->removeRows(index, 1);
  if (isEditable()) setEditText(keep);
  blockSignals(b);
}

void ComboBox::Clear() {
  endSource(false);
  const bool b = blockSignals(true);
  model_->setStringList({});
  if (isEditable()) setEditText(QString());
  blockSignals(b);
}

// An opened list shows the field's value highlighted, or nothing when the
// value is not in the list, so Enter on it never puts another entry there.
// Rows read in above keep the open list where it is: the row at its top
// stays there, and the highlighted one under the pointer.
void ComboBox::readAbove() {
  QAbstractItemView* v = view();
  const QModelIndex top = v->indexAt(QPoint(1, 1));
  const int topRow = top.isValid() ? top.row() : 0;
  const QString keep = currentText();
  const bool b = blockSignals(true);
  const int added = paged_->fetchAbove();
  if (isEditable() && currentText() != keep) setEditText(keep);
  blockSignals(b);
  if (added > 0) v->scrollTo(model()->index(topRow + added, modelColumn()), QAbstractItemView::PositionAtTop);
}

void ComboBox::showPopup() {
  if (!popupEnter_) {
    popupEnter_ = new PopupEnter(this);
    // Every entry is one line of text: the open list takes its height from
    // one, instead of measuring each of a register's names.
    if (auto* lv = qobject_cast<QListView*>(view())) lv->setUniformItemSizes(true);
    QScrollBar* bar = view()->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
      if (paged_ && !opening_ && value == bar->minimum() && view()->isVisible()) readAbove();
    });
  }
  if (paged_) paged_->openAt(currentText());
  // Shown from the top until it is at the value: no reason to read up.
  opening_ = true;
  QComboBox::showPopup();
  const int i = findText(currentText(), Qt::MatchFixedString);
  QAbstractItemView* v = view();
  if (i >= 0) {
    v->setCurrentIndex(model()->index(i, modelColumn()));
  } else {
    v->selectionModel()->clear();
    v->setCurrentIndex(QModelIndex());
  }
  opening_ = false;
  // A value not in the list leaves it at its top: the entries above are
  // read in now, as they would be when scrolled there.
  if (paged_ && v->verticalScrollBar()->value() == v->verticalScrollBar()->minimum()) readAbove();
}

void ComboBox::dropOnEntry() {
  if (!dropKeys_) dropKeys_ = new DropKeys(this);
  on.selectOnEntry = false;
}

void ComboBox::keyPressEvent(QKeyEvent* e) {
  // Enter never opens or commits the list here; the form's handler moves on.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { e->accept(); return; }
  QComboBox::keyPressEvent(e);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  on.selectOnEntry = false;
  on.colourOnFocus = false;
  attachEvents(this, &on);
  connect(this, &QListWidget::itemClicked, this, [this] { if (on.Click) on.Click(); });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QListWidget::mouseDoubleClickEvent(e);
  // Taken here, so it never reaches the list itself a second time.
  e->accept();
  if (on.DblClick) on.DblClick();
}

// ---------------------------------------------------------------- buttons

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  on.selectOnEntry = false;
  on.colourOnFocus = false;
  setAutoDefault(false);
  setDefault(false);
  attachEvents(this, &on);
  connect(this, &QPushButton::clicked, this, [this] { if (on.Click) on.Click(); });
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { e->accept(); click(); return; }
  QPushButton::keyPressEvent(e);
}

ToolButton::ToolButton(const QString& tip, QWidget* parent) : QToolButton(parent) {
  on.selectOnEntry = false;
  on.colourOnFocus = false;
  setToolTip(tip);
  setFocusPolicy(Qt::ClickFocus);
  setAutoRaise(true);
  attachEvents(this, &on);
  connect(this, &QToolButton::clicked, this, [this] { if (on.Click) on.Click(); });
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  on.selectOnEntry = false;
  on.colourOnFocus = false;
  attachEvents(this, &on);
  connect(this, &QCheckBox::clicked, this, [this] { if (on.Click) on.Click(); });
}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
  on.selectOnEntry = false;
  on.colourOnFocus = false;
  attachEvents(this, &on);
  connect(this, &QRadioButton::clicked, this, [this] { if (on.Click) on.Click(); });
}

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void Label::mousePressEvent(QMouseEvent* e) {
  QLabel::mousePressEvent(e);
  if (on.Click) on.Click();
}
void Label::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (on.DblClick) on.DblClick();
}

// --------------------------------------------------------------- FlexGrid

namespace {
// Headings and values are often padded with blanks to a width in characters;
// the blanks are not drawn, so a padded text that fits shows whole instead of
// ending in "…". The cell keeps its text as set.
class UnpaddedCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    qsizetype end = option->text.size();
    while (end > 0 && option->text.at(end - 1) == QLatin1Char(' ')) --end;
    option->text.truncate(end);
  }
};
}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new UnpaddedCells(this));
  on.selectOnEntry = false;
  on.colourOnFocus = false;
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(18);
  verticalHeader()->setMinimumSectionSize(14);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  setRowCount(2);
  setColumnCount(2);
  attachEvents(this, &on);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
    if (r >= 0) row_ = r;
    if (c >= 0) col_ = c;
  });
  styleFixed();
}

void FlexGrid::setRows(int n) {
  if (!feedingRows_) more_ = nullptr;
  setRowCount(n);
  styleFixed();
}
void FlexGrid::setCols(int n) {
  setColumnCount(n);
  rightAligned_.resize(n);
  styleFixed();
}
void FlexGrid::setFixedRows(int n) { fixedRows_ = n; styleFixed(); }
void FlexGrid::setFixedCols(int n) { fixedCols_ = n; styleFixed(); }

QTableWidgetItem* FlexGrid::cell(int row, int col) {
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    if (row < fixedRows_ || col < fixedCols_) {
      it->setBackground(Colors::ButtonFace);
      it->setFlags(Qt::ItemIsEnabled);
    } else if (col < rightAligned_.size() && rightAligned_[col]) {
      it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    setItem(row, col, it);
  }
  return it;
}

void FlexGrid::styleFixed() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (r < fixedRows_ || c < fixedCols_) {
        QTableWidgetItem* it = cell(r, c);
        it->setBackground(Colors::ButtonFace);
        it->setFlags(Qt::ItemIsEnabled);
      }
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
  cell(row, col)->setText(text);
}

void FlexGrid::setCellBackColor(const QColor& c) { cell(row_, col_)->setBackground(c); }

QColor FlexGrid::CellBackColor() const {
  const QTableWidgetItem* it = item(row_, col_);
  if (!it || it->background().style() == Qt::NoBrush) return BackColor();
  return it->background().color();
}

void FlexGrid::setColWidthTw(int col, int twips) { setColumnWidth(col, Layout::px(twips)); }

void FlexGrid::setHeadings(const QList<Heading>& columns, const QList<int>& widthsTw) {
  setCols(int(columns.size()));
  setFixedCols(0);
  setRows(1);
  const QFontMetrics fm(font());
  for (int i = 0; i < int(columns.size()); ++i) {
    const QString text = columns[i].text.leftJustified(columns[i].pad);
    setTextMatrix(0, i, text);
    const int w = i < int(widthsTw.size()) ? widthsTw[i] : 0;
    if (w > 0) setColWidthTw(i, w);
    else setColumnWidth(i, fm.horizontalAdvance(text) + 12);  // the cell's margins
  }
}

QList<int> FlexGrid::shareOut(int totalTw, const QList<int>& shares) {
  const int usable = totalTw - 360;  // room for the scroll bar
  int total = 0;
  for (int s : shares) total += s;
  QList<int> widths;
  for (int s : shares) widths << (total > 0 ? usable * s / total : 0);
  return widths;
}

void FlexGrid::setColAlignmentRight(int col, bool right) {
  if (col >= rightAligned_.size()) rightAligned_.resize(col + 1);
  rightAligned_[col] = right;
  for (int r = fixedRows_; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, col))
      it->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void FlexGrid::Clear() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
}

void FlexGrid::feedAsScrolled(std::function<bool()> more) { more_ = std::move(more); }

void FlexGrid::verticalScrollbarValueChanged(int value) {
  QTableWidget::verticalScrollbarValueChanged(value);
  if (!more_ || value < verticalScrollBar()->maximum()) return;
  // The feed adds its rows through setRows, which must not end it.
  feedingRows_ = true;
  const bool left = more_();
  feedingRows_ = false;
  if (!left) more_ = nullptr;
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  QTableWidget::mousePressEvent(e);
  const QModelIndex idx = indexAt(e->position().toPoint());
  if (idx.isValid()) { row_ = idx.row(); col_ = idx.column(); }
  if (on.Click) on.Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  if (idx.isValid()) { row_ = idx.row(); col_ = idx.column(); }
  QTableWidget::mouseDoubleClickEvent(e);
  if (on.DblClick) on.DblClick();
}

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {}

QWidget* TabControl::addPage(const QString& caption) {
  auto* page = new QWidget;
  addTab(page, caption);
  return page;
}
