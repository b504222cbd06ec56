/*
 * Shows a small month calendar in a modal window and gives the chosen date back to the caller.
 * GetDate is the way in: it sets the starting date, places the window under a field and waits
 * until it closes. Cale holds the working date, while CaleMonth draws it and turns keys and mouse
 * presses into calls to SetDate or confirm. Both classes meet in that one date, and each change to
 * it passes through start, which renews the caption and repaints the grid.
 */
#include "Cale.h"

#include "shell/data/Clock.h"
#include "shell/forms/FocusMoves.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

namespace {
const int kWidth = 2250;
const int kHeight = 1980;
}  // namespace

Cale::Cale() : Form(QString::fromLatin1(kName), QStringLiteral("Calendário"), kWidth, kHeight) {
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const QFont bold = Layout::font(8.25, true);
  lblPrev = label(QStringLiteral("<<"), 0, 120, 375, 255);
  lblMonth = label(QString(), 360, 120, 1575, 255);
  lblNext = label(QStringLiteral(">>"), 1920, 120, 375, 255);
  for (Label* l : {lblPrev, lblMonth, lblNext}) {
    l->setFont(bold);
    l->setAlignment(Qt::AlignCenter);
  }
  struct Head { const char* t; int left, width; };
  const Head heads[] = {{"D", 180, 165}, {"S", 450, 135}, {"T", 730, 135}, {"Q", 1010, 150},
                        {"Q", 1290, 150}, {"S", 1560, 135}, {"S", 1840, 135}};
  for (const Head& h : heads) {
    Label* l = label(QString::fromLatin1(h.t), h.left, 360, h.width, 195);
    l->setFont(bold);
    // Sunday is recognised by its left position, so the value here must match the first entry of
    // heads.
    if (h.left == 180) l->setStyleSheet(QStringLiteral("color: #FF0000"));
  }
  picMonth = new CaleMonth(this);
  Layout::place(picMonth, 120, 600, 1935, 1215);
  // Each press counts as one month step, a double click as two.
  lblPrev->on.Click = [this] { SetDate(working_.addMonths(-1)); };
  lblPrev->on.DblClick = lblPrev->on.Click;
  lblNext->on.Click = [this] { SetDate(working_.addMonths(1)); };
  lblNext->on.DblClick = lblNext->on.Click;
}

// Used for the opening date as well as for every later step. An invalid date falls back to today,
// so the grid has a month to draw.
void Cale::start(const QDate& d) {
  working_ = d.isValid() ? d : Clock::today();
  confirmed_ = false;
  lblMonth->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(working_.month()) +
                    QLatin1Char(' ') + QString::number(working_.year()));
  picMonth->update();
}

// Unlike start, an invalid date is ignored here and the working date stays.
void Cale::SetDate(const QDate& d) {
  if (!d.isValid()) return;
  start(d);
}

void Cale::confirm() {
  confirmed_ = true;
  // The result has to be written before Unload, as the window may not outlive it. The pointer is
  // null when the window was not opened through GetDate.
  if (choice_) *choice_ = Choice{true, working_};
  Unload();
}

// Blocks until the calendar closes. The date passed in is the starting point and is overwritten
// only on a confirmed choice; on false it is unchanged.
bool Cale::GetDate(QDate& date, const QString& caption, QWidget* control) {
  auto* c = Forms::get<Cale>();
  if (!c) return false;
  c->start(date);
  if (!caption.isEmpty()) c->setWindowTitle(caption);
  if (control) {
    // Under the field, its right edge at the field's right edge.
    const QPoint corner = control->mapToGlobal(QPoint(control->width(), control->height()));
    c->move(corner.x() - c->frameGeometry().width() + Layout::px(60), corner.y());
  }
  // The window may be gone once it closes: what it chose is kept here.
  Choice choice;
  c->choice_ = &choice;
  FocusMoves::focusLater(c, c->picMonth);
  Forms::showModal(QString::fromLatin1(kName));
  // A window that still exists must not keep a pointer to the local choice, which ends with this
  // call.
  if (Cale* still = Forms::find<Cale>()) still->choice_ = nullptr;
  if (choice.confirmed) date = choice.date;
  return choice.confirmed;
}

CaleMonth::CaleMonth(Cale* owner) : QWidget(owner), owner_(owner) {
  setFocusPolicy(Qt::StrongFocus);
  setFont(Layout::font(8.25));
}

// One pixel is held back from the width and height, so the right and lower lines of the frame
// still fall inside the widget in the last column and row. Six rows are needed because a month can
// start in the last column: 6 blanks and 31 days fill 37 cells, more than five weeks.
int CaleMonth::cellWidth() const { return (width() - 1) / 7; }
int CaleMonth::cellHeight() const { return (height() - 1) / 6; }

// The number of blank cells before the 1st, with Sunday as column 0. A month starting on a
// Wednesday gives 3, one starting on a Sunday 7 % 7 = 0.
int CaleMonth::offset() const {
  const QDate first(owner_->working_.year(), owner_->working_.month(), 1);
  return first.dayOfWeek() % 7;
}

// With an offset of 3, day 15 is at position 17, which is column 3 of row 2, both counted from 0.
QPoint CaleMonth::cellOf(int day) const {
  const int pos = offset() + day - 1;
  return QPoint((pos % 7) * cellWidth(), (pos / 7) * cellHeight());
}

void CaleMonth::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  const QDate w = owner_->working_;
  if (!w.isValid()) return;
  const QDate today = Clock::today();
  const bool currentMonth = w.year() == today.year() && w.month() == today.month();
  const int cw = cellWidth(), ch = cellHeight();
  for (int d = 1; d <= w.daysInMonth(); ++d) {
    const int pos = offset() + d - 1;
    QFont f = font();
    f.setBold(currentMonth && d == today.day());
    p.setFont(f);
    p.setPen(pos % 7 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    p.drawText(QRect((pos % 7) * cw, (pos / 7) * ch, cw, ch), Qt::AlignCenter, QString::number(d));
  }
  // The sunken frame around the working date.
  const QPoint c = cellOf(w.day());
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(c.x(), c.y() + ch, c.x(), c.y());
  p.drawLine(c.x(), c.y(), c.x() + cw, c.y());
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(c.x() + cw, c.y(), c.x() + cw, c.y() + ch);
  p.drawLine(c.x() + cw, c.y() + ch, c.x(), c.y() + ch);
}

// Arrows move by a day or a week and cross into the neighbouring month by themselves, since the
// date arithmetic carries over and SetDate redraws the month.
void CaleMonth::keyPressEvent(QKeyEvent* e) {
  const QDate w = owner_->working_;
  switch (e->key()) {
    case Qt::Key_Right: owner_->SetDate(w.addDays(1)); break;
    case Qt::Key_Left: owner_->SetDate(w.addDays(-1)); break;
    case Qt::Key_Down: owner_->SetDate(w.addDays(7)); break;
    case Qt::Key_Up: owner_->SetDate(w.addDays(-7)); break;
    case Qt::Key_PageDown: owner_->SetDate(w.addMonths(1)); break;
    case Qt::Key_PageUp: owner_->SetDate(w.addMonths(-1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: owner_->confirm(); break;
    case Qt::Key_Escape: owner_->Unload(); break;
    default: return;  // any other key does nothing
  }
  e->accept();
}

void CaleMonth::mousePressEvent(QMouseEvent* e) {
  const QDate w = owner_->working_;
  const int cw = cellWidth(), ch = cellHeight();
  const QPoint at = e->position().toPoint();
  // Whole-number cell sizes can leave a strip at the right and bottom that belongs to no cell;
  // presses there are ignored.
  if (cw <= 0 || ch <= 0 || at.x() >= cw * 7 || at.y() >= ch * 6) return;
  // The reverse of cellOf: column 3, row 2 and an offset of 3 give 3 + 1 + 14 - 3 = 15. Blank
  // cells give a number below 1 or beyond the month and change nothing.
  const int d = at.x() / cw + 1 + (at.y() / ch) * 7 - offset();
  if (d >= 1 && d <= w.daysInMonth()) owner_->SetDate(QDate(w.year(), w.month(), d));
}

// Selects the day under the pointer and then confirms. On a blank cell the selection stays, and
// the working date is confirmed as it was.
void CaleMonth::mouseDoubleClickEvent(QMouseEvent* e) {
  mousePressEvent(e);
  owner_->confirm();
}
