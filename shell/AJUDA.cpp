/*
 * Builds the support window, shows the folder the program is installed in and opens the operating
 * tips on request. The constructor stores in tips_ the path of ajuda.txt in that folder;
 * SSCommand2_Click later tests that path and passes it to the desktop.
 */
#include "AJUDA.h"

#include "Pictures.h"
#include "shell/data/AppFolder.h"
#include "shell/seam/Seam.h"

#include <QDir>
#include <QFileInfo>

AJUDA::AJUDA() : Form(QString::fromLatin1(kName), QStringLiteral("Ajuda"), 7710, 1980) {
  setWindowColor(this, Colors::Panel);

  label(QStringLiteral("Escolha a opção desejada e clique em avançar:"), 240, 240, 5655, 255)
      ->setFont(Layout::font(8.25, true));
  Option1 = make<OptionButton>(240, 840, 5895, 255, QStringLiteral("Desejo abrir o arquivo de dicas de operação."));
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setChecked(true);
  label(QStringLiteral("O software está instalado no seguinte local:"), 240, 1200, 5655, 255);
  PASTA = label(QString(), 240, 1440, 5655, 315);
  PASTA->setObjectName(QStringLiteral("PASTA"));
  PASTA->setStyleSheet(QStringLiteral("color: red; background: white;"));

  SSCommand2 = make<CommandButton>(6120, 1320, 1455, 495, QStringLiteral("&AVANÇAR >>"));
  SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
  SSCommand2->setFont(Layout::font(8.25, true));
  SSCommand2->on.Click = [this] { SSCommand2_Click(); };
  Command5 = make<ToolButton>(6960, 120, 615, 615, QStringLiteral("Volta"));
  Command5->setObjectName(QStringLiteral("Command5"));
  Command5->setIcon(QIcon(QPixmap::fromImage(Pictures::builtIn(QStringLiteral("volta")))));
  // Six pixels less than the button's side, to keep the icon inside its border.
  Command5->setIconSize(QSize(Layout::px(615) - 6, Layout::px(615) - 6));
  Command5->on.Click = [this] { Unload(); };

  // Native separators are for reading only; tips_ keeps the path as AppFolder gives it.
  PASTA->setText(QDir::toNativeSeparators(AppFolder::path()));
  tips_ = AppFolder::file(QStringLiteral("ajuda.txt"));

  // Not centred: it opens where it was laid out.
  setGeometry(Layout::px(2100), Layout::px(1995), width(), height());
  Option1->setFocus();
}

void AJUDA::SSCommand2_Click() {
  if (!Option1->isChecked()) return;
  // Looked up at each click, so a file put there after the window opened is found. A folder or a
  // hidden file of that name counts as missing.
  const QFileInfo tips(tips_);
  if (tips.isFile() && !tips.isHidden()) seam().openPath(tips.absoluteFilePath());
  else MsgBox(QStringLiteral("Este Arquivo não Existe"));
}
