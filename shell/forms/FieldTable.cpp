/*
 * Moves text between a window's widgets and a database row, driven by a table of fields. Each
 * field picks its kind from the widget's class when added, and the chained setters then refine it.
 * Loading, clearing, saving and validating are loops over the same fields in the order they were
 * added. Saving and validating both go through a field's read(), so a check sees exactly the text
 * that would be stored, while all writing ends in setTextOf().
 */
#include "FieldTable.h"

#include "AmountBox.h"
#include "Controls.h"
#include "DateBox.h"
#include "Form.h"
#include "shell/data/Dates.h"
#include "shell/data/Money.h"

namespace {

// Any widget not named here, a plain line edit or a label included, counts as Text and is read
// through textOf().
FieldTable::Kind kindOf(const QWidget* w) {
  if (qobject_cast<const AmountBox*>(w)) return FieldTable::Kind::Amount;
  if (qobject_cast<const MaskEdBox*>(w)) return FieldTable::Kind::Masked;
  if (qobject_cast<const ComboBox*>(w)) return FieldTable::Kind::List;
  if (qobject_cast<const MemoBox*>(w)) return FieldTable::Kind::Memo;
  return FieldTable::Kind::Text;
}

}  // namespace

FieldTable::Field::Field(QString column, QWidget* widget, Kind kind)
    : column_(std::move(column)), widget_(widget), kind_(kind) {}

// Changes only a field that is still Masked, so calling it after date() leaves the field a Date.
FieldTable::Field& FieldTable::Field::typedOnly() {
  if (kind_ == Kind::Masked) kind_ = Kind::Typed;
  return *this;
}

FieldTable::Field& FieldTable::Field::date() {
  if (kind_ == Kind::Masked || kind_ == Kind::Typed) kind_ = Kind::Date;
  return *this;
}

// Blank text passes, so a mandatory amount also needs required(). Text that parses but is not an
// acceptable entry gets Money's own refusal instead of the caption message.
FieldTable::Field& FieldTable::Field::amount(const QString& caption) {
  return check(
      [caption](const QString& v) {
        if (v.trimmed().isEmpty()) return QString();
        const std::optional<Money> m = Money::parse(v);
        if (!m) return QStringLiteral("O campo [%1], não contém um valor válido.").arg(caption);
        return m->isEntry() ? QString() : Money::entryRefusal();
      },
      MsgIcon::Exclamation);
}

FieldTable::Field& FieldTable::Field::required(const QString& caption) {
  return check([caption](const QString& v) {
    return v.isEmpty() ? QStringLiteral("O campo [%1], não pode ficar em branco.").arg(caption) : QString();
  });
}

// Checks pile up and run in the order they were chained; the first that refuses hides the later
// ones.
FieldTable::Field& FieldTable::Field::check(std::function<QString(const QString&)> fn, MsgIcon icon) {
  checks_.push_back({std::move(fn), icon});
  return *this;
}

FieldTable::Field& FieldTable::Field::emptyIs(const QString& value) {
  empty_ = [value] { return value; };
  return *this;
}

// The function runs at every clear, so a value such as today's date is worked out then and not
// when the table is built.
FieldTable::Field& FieldTable::Field::emptyIs(std::function<QString()> value) {
  empty_ = std::move(value);
  return *this;
}

FieldTable::Field& FieldTable::Field::todayWhenLeftEmpty() {
  // A widget that is not a masked box casts to null, which DateBox ignores. On a masked box this
  // takes the Leaving hook, replacing a handler set there earlier.
  DateBox::todayWhenLeftEmpty(qobject_cast<MaskEdBox*>(widget_.data()));
  return *this;
}

FieldTable::Field& FieldTable::Field::keptOnClear() {
  keptOnClear_ = true;
  return *this;
}

FieldTable::Field& FieldTable::Field::nullWhenBlank() {
  nullWhenBlank_ = true;
  return *this;
}

FieldTable::Field& FieldTable::Field::notStored() {
  stored_ = false;
  return *this;
}

// A null result and an empty one differ here: null stands for an unset column, empty for stored
// blank text. A widget already destroyed reads as null.
QString FieldTable::Field::read() const {
  if (!widget_) return QString();
  QString v;
  switch (kind_) {
    case Kind::Typed:
      v = static_cast<const MaskEdBox*>(widget_.data())->ClipText();
      break;
    case Kind::Date:
      v = Dates::formatDigits(static_cast<const MaskEdBox*>(widget_.data())->ClipText(),
                              QStringLiteral("00/00/0000"));
      break;
    default:
      v = textOf(widget_);
  }
  if (nullWhenBlank_) {
    // A masked box shows its literals even when nothing is typed, as in "   -    ", so blankness
    // is judged by the typed characters and not by the text read above.
    const auto* m = qobject_cast<const MaskEdBox*>(widget_.data());
    const bool blank = m ? m->ClipText().trimmed().isEmpty() : v.trimmed().isEmpty();
    if (blank) return QString();
  }
  // Keeps null for the cases returned earlier; a widget that merely hands back a null string is
  // stored as empty text.
  if (v.isNull()) v = QLatin1String("");
  return v;
}

void FieldTable::Field::write(const QString& value) const {
  if (widget_) setTextOf(widget_, value);
}

void FieldTable::Field::clear() const {
  if (!keptOnClear_) write(empty_ ? empty_() : QString());
}

// The icon is written only when a check refuses, so the caller's initial value stands otherwise.
QString FieldTable::Field::refusal(MsgIcon* icon) const {
  const QString v = read();
  for (const Check& c : checks_) {
    const QString m = c.fn(v);
    if (!m.isEmpty()) {
      if (icon) *icon = c.icon;
      return m;
    }
  }
  return QString();
}

// ------------------------------------------------------------------ table

FieldTable::Field& FieldTable::add(const QString& column, QWidget* widget) {
  fields_.emplace_back(column, widget, kindOf(widget));
  return fields_.back();
}

void FieldTable::load(const Row& r) const {
  // Fields marked notStored() or keptOnClear() are filled here too; those marks affect only saving
  // and clearing.
  for (const Field& f : fields_) f.write(r[f.column()]);
}

void FieldTable::clear() const {
  for (const Field& f : fields_) f.clear();
}

Row FieldTable::values() const {
  Row r;
  for (const Field& f : fields_)
    if (f.stored()) r.set(f.column(), f.read());
  return r;
}

bool FieldTable::validate(Form* form, const QString& title) const {
  for (const Field& f : fields_) {
    MsgIcon icon = MsgIcon::None;
    const QString m = f.refusal(&icon);
    if (m.isEmpty()) continue;
    MsgBox(m, MsgButtons::Ok, icon, title);
    // Focus moves once the message has been answered, and without a form the refusal is only
    // shown.
    if (form) form->focusField(f.widget());
    return false;
  }
  return true;
}

const FieldTable::Field* FieldTable::field(const QString& column) const {
  // Column names match whatever their case, and if two fields share a column the first one added
  // answers.
  for (const Field& f : fields_)
    if (f.column().compare(column, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QString FieldTable::text(const QString& column) const {
  const Field* f = field(column);
  return f ? f->read() : QString();
}

void FieldTable::setText(const QString& column, const QString& value) const {
  if (const Field* f = field(column)) f->write(value);
}

QWidget* FieldTable::widget(const QString& column) const {
  const Field* f = field(column);
  return f ? f->widget() : nullptr;
}

// The order of the casts matters: a MaskEdBox is also a QLineEdit, so the generic line edit must
// come after it or the blanks of the mask would be lost. An unsupported widget reads as null text.
QString FieldTable::textOf(const QWidget* w) {
  if (auto* a = qobject_cast<const AmountBox*>(w)) return a->value();
  if (auto* m = qobject_cast<const MaskEdBox*>(w)) return m->Text();
  if (auto* c = qobject_cast<const ComboBox*>(w)) return c->Text();
  if (auto* t = qobject_cast<const MemoBox*>(w)) return t->Text();
  if (auto* t = qobject_cast<const QLineEdit*>(w)) return t->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  return QString();
}

void FieldTable::setTextOf(QWidget* w, const QString& value) {
  if (auto* a = qobject_cast<AmountBox*>(w)) {
    a->setValue(value);
  } else if (auto* m = qobject_cast<MaskEdBox*>(w)) {
    m->setValue(value);
  } else if (auto* c = qobject_cast<ComboBox*>(w)) {
    c->setText(value);
  } else if (auto* t = qobject_cast<MemoBox*>(w)) {
    // The earlier blocking state is put back rather than simply switched off, so a caller that had
    // already blocked the signals keeps them blocked.
    const bool b = t->blockSignals(true);
    t->setText(value);
    t->blockSignals(b);
  } else if (auto* t = qobject_cast<QLineEdit*>(w)) {
    const bool b = t->blockSignals(true);
    t->setText(value);
    t->blockSignals(b);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(value);
  }
}
