#include "Ajuda.h"

#include "HelpData.h"
#include "TitleEditor.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kDarkGrey(0x40, 0x40, 0x40);

// The help texts' face (mapped to an installed one at start-up).
QFont face(double points, bool bold) {
  QFont f(QStringLiteral("AvantGarde Bk BT"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// The banner across the top: a band of blue fading to the right.
QPixmap banner(int w, int h) {
  QPixmap pm(w, h);
  QPainter p(&pm);
  QLinearGradient g(0, 0, w, 0);
  g.setColorAt(0, QColor(0, 62, 126));
  g.setColorAt(1, QColor(70, 150, 210));
  p.fillRect(0, 0, w, h, g);
  p.setPen(QColor(255, 255, 255, 70));
  QFont f = face(28, true);
  p.setFont(f);
  p.drawText(QRect(0, 0, w - 16, h), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("AJUDA"));
  return pm;
}

void darkGreyText(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, kDarkGrey);
  p.setColor(QPalette::WindowText, kDarkGrey);
  p.setColor(QPalette::ButtonText, kDarkGrey);
  w->setPalette(p);
}

}  // namespace

Ajuda::Ajuda() : Form(QString::fromLatin1(kName), QStringLiteral("Software - Ajuda"), 8625, 9630) {
  setWindowColor(this, Qt::white);
  setAutoFillBackground(true);

  Image6 = make<Label>(0, 0, 8625, 1215, QString());
  Image6->setObjectName(QStringLiteral("Image6"));
  Image6->setPixmap(banner(Image6->width(), Image6->height()));
  Label7 = make<Label>(240, 780, 7800, 315, QStringLiteral("Digite o tópico desejado e clique na lupa ao lado:"));
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setFont(Layout::font(9.75, true));
  Label7->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  A1 = make<ComboBox>(240, 1440, 7455, 480);
  A1->setObjectName(QStringLiteral("A1"));
  A1->setFont(face(15.75, true));
  darkGreyText(A1);
  darkGreyText(A1->lineEdit());
  A1->setMaxVisibleItems(16);

  Command1 = make<ToolButton>(7800, 1395, 570, 570, QString());
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setIcon(Toolbar::icon(Toolbar::Picture::Search, 30));
  Command1->setIconSize(QSize(30, 30));
  Command1->setAutoRaise(true);
  Command1->setFocusPolicy(Qt::StrongFocus);  // Enter in the topic moves here

  Text1 = make<MemoBox>(240, 2160, 8145, 7230);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(face(12, true));
  darkGreyText(Text1);
  Text1->setFrameStyle(QFrame::NoFrame);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setTabChangesFocus(true);
  // The help text is read here and written in the topic editor.
  Text1->setReadOnly(true);
  Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Text1->on.colourOnFocus = false;
  Text1->on.selectOnEntry = false;

  setTabOrder(A1, Command1);
  setTabOrder(Command1, Text1);

  // Entering the topic empties the text of the one shown before.
  A1->on.GotFocus = [this] { Text1->clear(); };
  KeyFilters::typeAhead(this, A1);
  A1->on.LostFocus = [this] { lookUp(); };
  Command1->on.Click = [this] { lookUp(); };

  // The window sees every key first: F12 opens the topic editor, Esc ends
  // the program, wherever the focus is.
  auto preview = [this](int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F12) {
      key = 0;
      Forms::show(QString::fromLatin1(cada::kName));
    } else if (key == Qt::Key_Escape) {
      key = 0;
      Unload();
    }
  };
  KeyDown = preview;
  for (ControlEvents* ev : {&A1->on, &Text1->on}) ev->KeyDown = preview;
  // Enter on the magnifier clicks it, as Space does.
  Command1->on.KeyDown = [this, preview](int& k, Qt::KeyboardModifiers m) {
    preview(k, m);
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      k = 0;
      Command1->click();
    }
  };

  Centraliza(this);
}

void Ajuda::Form_Load() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  QStringList topics;
  // Without its file the window still opens, with an empty list, after
  // saying which file it could not read.
  Failures::attempt([&] { topics = HelpData::titles(HelpData::Titles::Topics); },
                    Failures::report(MsgIcon::Exclamation,
                                     QStringLiteral("Não foi possível ler o banco de dados da ajuda (ajuda.mdb).")));
  A1->setList(topics);
  A1->setText(QString());
}

void Ajuda::Form_Unload(bool&) {
  // The editors run in this program: they end with it.
  for (const char* name : {faq::kName, cada::kName})
    if (Form* f = Forms::instance(QString::fromLatin1(name))) f->Unload();
}

void Ajuda::lookUp() {
  std::optional<QString> text;
  // A topic that cannot be read shows no text, as one that has none; only a
  // file held by another user is worth a word (the load said when the file
  // itself is missing).
  Failures::attempt([&] { text = HelpData::text(A1->Text()); }, Failures::lockedOnly());
  if (text) Text1->setText(*text);
}
