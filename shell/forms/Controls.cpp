#include "Controls.h"

#include "PagedModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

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

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {}

QWidget* TabControl::addPage(const QString& caption) {
  auto* page = new QWidget;
  addTab(page, caption);
  return page;
}
