/*
 * Builds a small backup window and runs the backup from it. Loading fills in the date and time;
 * the first button then hands the current day to Maintenance::backup, whose callback updates the
 * file count while the copy runs. The result decides what follows: a refusal or a failed copy ends
 * in a message, and only a success shows the folder and offers to open it.
 */
#include "AUTO.h"

#include "Maintenance.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QCoreApplication>

AUTO::AUTO() : Form(QString::fromLatin1(kName), QStringLiteral("Backup"), 6060, 3840) {
  setWindowColor(this, Colors::Panel);
  label(QStringLiteral("Data:"), 240, 120, 1500, 255);
  Text1 = make<TextBox>(240, 375, 1500, 315);
  label(QStringLiteral("Hora:"), 4320, 120, 1500, 255);
  Text2 = make<TextBox>(4320, 375, 1500, 315);
  label(QStringLiteral("Local do Backup:"), 240, 900, 5580, 255);
  Label4 = label(QString(), 240, 1155, 5580, 495);
  Label4->setWordWrap(true);
  Label4->setFrameShape(QFrame::Panel);
  Label4->setFrameShadow(QFrame::Sunken);
  Label4->setAutoFillBackground(true);
  setBackColor(Label4, Colors::Rest);
  label(QStringLiteral("Arquivos:"), 240, 1800, 1500, 255);
  QTDE = make<TextBox>(240, 2055, 1500, 315);
  // These boxes are filled by code only, so they take neither typing nor focus.
  for (TextBox* t : {Text1, Text2, QTDE}) {
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
  }
  Command1 = make<CommandButton>(240, 2880, 2700, 615, QStringLiteral("Realiza BACKUP "));
  Command1->setToolTip(QStringLiteral("Clique aqui para iniciar o backup."));
  Command1->on.Click = [this] { realiza(); };
  Command2 = make<CommandButton>(3120, 2880, 2700, 615, QStringLiteral("Volta"));
  Command2->on.Click = [this] { Unload(); };
}

// Date and time are set once here and do not tick. The backup reads the clock again: a window
// loaded at 23:59 on the 4th and run at 00:01 on the 5th still shows the 4th but backs up under
// the 5th.
void AUTO::Form_Load() {
  Centraliza(this);
  Text1->setText(Dates::todayText());
  Text2->setText(Clock::now().time().toString(QStringLiteral("HH:mm:ss")));
}

void AUTO::realiza() {
  // The date of the folder is the day the backup starts.
  const QDate day = Clock::today();
  // An empty box converts to 0. A later run in the same window counts on from the number shown:
  // with 120 there, a callback of 5 displays 125.
  const int before = QTDE->text().toInt();
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  SetPointer(Pointer::Hourglass);
  const Maintenance::BackupResult r = Maintenance::backup(day, [this, before](int copied) {
    QTDE->setText(QString::number(before + copied));
    QTDE->repaint();
    // The window repaints while the copy runs; it takes no input until done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  SetPointer(Pointer::Normal);
  Command1->setEnabled(true);
  Command2->setEnabled(true);
  // Checked after the buttons and pointer are restored, so the early returns leave the window
  // usable.
  if (!r.refused.isEmpty()) {
    MsgBox(QStringLiteral("Operação não realizada: ") + r.refused, MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  if (!r.ok()) {
    MsgBox(QStringLiteral("Operação não realizada. O backup de hoje não foi feito, e o anterior "
                          "ficou como estava.\r\nNão foi possível copiar:\r\n") +
               r.failed.join(QStringLiteral("\r\n")),
           MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  // Set only on success, so after a refused or failed run the label keeps the folder of the last
  // good one.
  Label4->setText(r.folder);
  MsgBox(QStringLiteral("Operação realizada com sucesso.\r\n"
                        "Backup realizado no computador, porém é importante que se faça uma cópia da pasta "
                        "toda do backup em um,\r\n"
                        "PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com "
                        "o computador."));
  // The new backup is complete even in this case, so this warning follows the success message
  // instead of replacing it.
  if (!r.setAside.isEmpty())
    MsgBox(QStringLiteral("O backup anterior de hoje ficou na pasta oculta \"%1\", que este usuário não pôde "
                          "apagar; apague-a, ou peça a quem fez aquele backup que a apague. Até lá, os próximos "
                          "backups de hoje não poderão substituir este.")
               .arg(r.setAside),
           MsgButtons::Ok, MsgIcon::Exclamation);
  if (MsgBox(QStringLiteral("Deseja abrir a pasta de backup de hoje?"), MsgButtons::YesNo, MsgIcon::Question) ==
      Answer::Yes)
    seam().openPath(r.folder);
}
