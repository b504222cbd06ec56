#include "FormSupport.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace DriverForms {

namespace {
bool moving = false;
}  // namespace

QWidget* withMenuBar(Form* form, int widthTw, int heightTw, const std::vector<MenuEntry>& entries,
                     QMenuBar** barOut) {
  auto* bar = new QMenuBar(form);
  bar->setNativeMenuBar(false);
  for (const MenuEntry& e : entries) {
    QAction* a = bar->addAction(e.caption);
    auto run = e.run;
    QObject::connect(a, &QAction::triggered, form, [run] { run(); });
  }
  auto* client = new QWidget(form);
  client->setFixedSize(Layout::px(widthTw), Layout::px(heightTw));
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(bar);
  layout->addWidget(client);
  form->setFixedSize(client->width(), client->height() + bar->sizeHint().height());
  if (barOut) *barOut = bar;
  return client;
}

namespace {

// The navigation glyphs: black triangles, 13 pixels high, with a bar for
// the first and last steps.
QIcon glyph(bool left, bool bar) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const int top = 1, bottom = 14, mid = 7;
  QPolygon tri;
  if (left) tri << QPoint(bar ? 5 : 3, mid) << QPoint(12, top) << QPoint(12, bottom);
  else tri << QPoint(bar ? 10 : 12, mid) << QPoint(3, top) << QPoint(3, bottom);
  p.drawPolygon(tri);
  if (bar) p.drawRect(left ? QRect(2, top, 2, bottom - top + 1) : QRect(12, top, 2, bottom - top + 1));
  return QIcon(pm);
}

// A printer, drawn, since the style has none.
QIcon printer() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(9, 3, 14, 9);             // paper in
  p.setBrush(QColor(150, 150, 150));
  p.drawRoundedRect(3, 11, 26, 12, 2, 2);  // body
  p.setBrush(Qt::white);
  p.drawRect(9, 19, 14, 10);           // paper out
  p.drawLine(12, 23, 20, 23);
  p.drawLine(12, 26, 18, 26);
  p.setBrush(QColor(0, 160, 0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(24, 14, 3, 3);
  return QIcon(pm);
}

// A magnifying glass for the search button beside a field.
QIcon magnifier() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.6));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(2, 2, 8, 8);
  p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(10, 10, 14, 14);
  return QIcon(pm);
}

}  // namespace

QIcon picture(Picture which) {
  QStyle* s = QApplication::style();
  switch (which) {
    case Picture::Save: return s->standardIcon(QStyle::SP_DialogSaveButton);
    case Picture::New: return s->standardIcon(QStyle::SP_FileIcon);
    case Picture::Delete: return s->standardIcon(QStyle::SP_TrashIcon);
    case Picture::Print: return printer();
    case Picture::Back: return s->standardIcon(QStyle::SP_ArrowBack);
    case Picture::First: return glyph(true, true);
    case Picture::Previous: return glyph(true, false);
    case Picture::Next: return glyph(false, false);
    case Picture::Last: return glyph(false, true);
    case Picture::Search: return magnifier();
  }
  return {};
}

ToolButton* toolButton(Form* form, QWidget* parent, int leftTw, int topTw, Picture p, const QString& caption,
                       std::function<void()> command) {
  auto* b = form->make<ToolButton>(parent, leftTw, topTw, 720, 660, caption);
  b->setIcon(picture(p));
  b->setIconSize(QSize(22, 22));
  b->setText(caption);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(false);
  b->on.Click = std::move(command);
  return b;
}


std::function<void()> onLeave(std::function<void()> handler) {
  return [handler] {
    if (!moving) handler();
  };
}

QWidget* commandBar(Form* form, int widthTw, int heightTw, const Commands& commands, ToolButton** const (&buttons)[5],
                    QMenuBar** menu) {
  const QString captions[5] = {QStringLiteral("Grava"), QStringLiteral("Novo"), QStringLiteral("Exclui"),
                               QStringLiteral("Relatório"), QStringLiteral("Volta")};
  const Picture pictures[5] = {Picture::Save, Picture::New, Picture::Delete, Picture::Print, Picture::Back};
  const std::function<void()> runs[5] = {commands.save, commands.fresh, commands.remove, commands.print,
                                         commands.back};
  std::vector<MenuEntry> entries;
  for (int i = 0; i < 5; ++i) entries.push_back({captions[i], runs[i]});
  QWidget* client = withMenuBar(form, widthTw, heightTw, entries, menu);
  for (int i = 0; i < 5; ++i)
    *buttons[i] = toolButton(form, client, 120 + 750 * i, 60, pictures[i], captions[i], runs[i]);
  return client;
}

void moveFocusLater(Form* form, QWidget* target) {
  QPointer<Form> f(form);
  QPointer<QWidget> t(target);
  QPointer<QWidget> landed(QApplication::focusWidget());
  QTimer::singleShot(0, form, [f, t, landed] {
    if (!f || !t) return;
    if (QApplication::focusWidget() != landed.data()) return;
    moving = true;
    f->focusField(t);
    moving = false;
  });
}

}  // namespace DriverForms
