/*
 * Builds a register window's command bar and guards the loading, saving and deleting of the record
 * it shows. commandBar gives a menu entry and its picture button the same callable, and puts
 * updateDerived in front of the one for Save. keyField loads on leaving the key box only when the
 * text differs from shownKey_, which keyShown sets, so a form must call keyShown whenever it shows
 * or clears a record. removeShown asks first, runs the deletion and answers true only when a row
 * went.
 */
#include "RegisterForm.h"

#include <QAction>
#include <QMenuBar>

ToolButton* RegisterForm::pictureButton(QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw,
                                        Toolbar::Picture picture, const QString& tip, int iconPx,
                                        std::function<void()> run) {
  return Toolbar::pictureButton(this, parent, leftTw, topTw, widthTw, heightTw, picture, tip, iconPx, std::move(run));
}

RegisterForm::BarLayout RegisterForm::captionedBar(int widthTw, int stepTw) {
  BarLayout b;
  b.leftTw = 120;
  b.topTw = 60;
  b.widthTw = widthTw;
  b.heightTw = 660;
  b.stepTw = stepTw;
  b.iconPx = 22;
  b.captioned = true;
  b.autoRaise = false;
  b.focus = Qt::ClickFocus;
  return b;
}

QWidget* RegisterForm::commandBar(const std::vector<Command>& commands, const BarLayout& layout, QMenuBar** menuOut) {
  auto* bar = new QMenuBar(this);
  std::vector<std::function<void()>> runs;
  for (const Command& c : commands) {
    auto run = c.run;
    // The wrapper holds its own copy of the command's callable, so it does not depend on the
    // caller's vector staying alive. updateDerived is virtual, so the form's override runs before
    // the save is called.
    if (c.picture == Toolbar::Picture::Save)
      run = [this, save = c.run] {
        updateDerived();
        save();
      };
    // Pushed before the menu test can skip the command, which keeps runs[i] matching commands[i]
    // in the button loop below.
    runs.push_back(run);
    if (c.menu.isEmpty()) continue;
    QAction* a = bar->addAction(c.menu);
    connect(a, &QAction::triggered, this, [run] { run(); });
    if (c.action) *c.action = a;
  }
  if (menuOut) *menuOut = bar;
  QWidget* client = nullptr;
  if (bar->actions().isEmpty()) {
    // A window whose commands are its pictures alone has no menu bar.
    bar->hide();
    client = new QWidget(this);
    client->setGeometry(0, 0, width(), height());
  } else {
    client = Toolbar::clientBelow(this, bar, layout.menuHeightPx);
  }

  int left = layout.leftTw;
  for (size_t i = 0; i < commands.size(); ++i) {
    const Command& c = commands[i];
    if (!c.button) continue;
    // A bar's captions keep the form's font.
    ToolButton* b = layout.captioned
                        ? Toolbar::captionedButton(this, client, left, layout.topTw, layout.widthTw, layout.heightTw,
                                                   c.picture, c.tip, layout.iconPx, false, runs[i])
                        : pictureButton(client, left, layout.topTw, layout.widthTw, layout.heightTw, c.picture, c.tip,
                                        layout.iconPx, runs[i]);
    b->setAutoRaise(layout.autoRaise);
    b->setFocusPolicy(layout.focus);
    *c.button = b;
    // Advances only past commands that have a button, so a menu-only command leaves no gap. With
    // captionedBar's defaults the lefts are 120, 870 and 1620 twips.
    left += layout.stepTw;
  }
  return client;
}

void RegisterForm::keyField(TextBox* box, std::function<void(const QString&)> load) {
  keyBox_ = box;
  box->on.LostFocus = [this, box, load] {
    if (box->text() != shownKey_) load(box->text());
  };
}

void RegisterForm::keyField(MaskEdBox* box, std::function<void(const QString&)> load) {
  box->on.LostFocus = [this, box, load] {
    if (box->Text() != shownKey_) load(box->Text());
  };
}

void RegisterForm::keyShown(const QString& key) { shownKey_ = key; }

bool RegisterForm::correctsStored() {
  return MsgBox(QStringLiteral("Deseja alterar o cadastro atual?"), MsgButtons::YesNo, MsgIcon::Question) ==
         Answer::Yes;
}

bool RegisterForm::removeShown(const QString& question, const std::function<bool()>& remove, MsgIcon icon) {
  if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return false;
  SetPointer(Pointer::Hourglass);
  // Stays false when remove runs but takes no row, which is handled apart from attempt returning
  // false.
  bool removed = false;
  if (!Failures::attempt([&] { removed = remove(); }, Failures::report(icon))) return false;
  SetPointer(Pointer::Normal);
  if (!removed) {
    MsgBox(Failures::failedText(), MsgButtons::Ok, icon);
    return false;
  }
  return true;
}
