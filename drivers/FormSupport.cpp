/*
 * Builds a bar of five command buttons with a matching menu, and lets a leave handler send the
 * focus elsewhere without setting off the handlers of fields on the way. moveFocusLater queues the
 * move and raises the shared flag moving around it; handlers wrapped by onLeave read that flag
 * when they fire, not when they are wired.
 */
#include "FormSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace DriverForms {

namespace {
bool moving = false;
}  // namespace

ToolButton* toolButton(Form* form, QWidget* parent, int leftTw, int topTw, Picture p, const QString& caption,
                       std::function<void()> command) {
  auto* b = form->make<ToolButton>(parent, leftTw, topTw, 720, 660, caption);
  b->setIcon(Toolbar::icon(p));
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

// Captions, pictures, commands and buttons are matched by index, so a change of order must be made
// in all four. Buttons 720 wide stand 750 apart, so the fifth starts at 120 + 750 * 4 = 3120.
QWidget* commandBar(Form* form, const Commands& commands, ToolButton** const (&buttons)[5],
                    QMenuBar** menu) {
  const QString captions[5] = {QStringLiteral("Grava"), QStringLiteral("Novo"), QStringLiteral("Exclui"),
                               QStringLiteral("Relatório"), QStringLiteral("Volta")};
  const Picture pictures[5] = {Picture::Save, Picture::New, Picture::Delete, Picture::Print, Picture::Back};
  const std::function<void()> runs[5] = {commands.save, commands.fresh, commands.remove, commands.print,
                                         commands.back};
  std::vector<Toolbar::MenuEntry> entries;
  for (int i = 0; i < 5; ++i) entries.push_back({captions[i], runs[i]});
  QWidget* client = Toolbar::withMenuBar(form, entries, menu);
  for (int i = 0; i < 5; ++i)
    *buttons[i] = toolButton(form, client, 120 + 750 * i, 60, pictures[i], captions[i], runs[i]);
  return client;
}

void moveFocusLater(Form* form, QWidget* target) {
  QPointer<Form> f(form);
  QPointer<QWidget> t(target);
  // Remembers who holds the focus now; a different holder when the timer fires cancels the move.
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
