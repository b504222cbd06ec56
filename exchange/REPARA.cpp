/*
 * Runs the repair of data files from a window. The list of files is filled once, at load, and both
 * ways of starting a repair, the button for every file and the double click for one, go through
 * repara, which calls Maintenance::repair and records a success. The reason for a skip travels
 * back as text, empty meaning repaired, and the two callers alone turn it into a message, once the
 * pointer is normal again.
 */
#include "REPARA.h"

#include "Maintenance.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

REPARA::REPARA() : Form(QString::fromLatin1(kName), QStringLiteral("Manutenção"), 7935, 3540) {
  setWindowColor(this, Colors::Panel);
  label(QStringLiteral("BANCOS DE DADOS :"), 120, 120, 2700, 255);
  File1 = make<ListBox>(120, 375, 2700, 2445);
  label(QStringLiteral("BANCOS DE DADOS REPARADOS:"), 2940, 120, 2760, 255);
  List1 = make<ListBox>(2940, 375, 2700, 2445);
  List1->setFocusPolicy(Qt::NoFocus);
  label(QStringLiteral("PRÓXIMA MANUTENÇÃO:"), 5760, 120, 2055, 255);
  A2 = make<TextBox>(5760, 375, 2055, 315);
  A2->setEnabled(false);
  Command3 = make<CommandButton>(5760, 2100, 2055, 375, QStringLiteral("&REPARAR"));
  Command3->setToolTip(QStringLiteral("Repara e Compacta."));
  Command3->on.Click = [this] { reparaTodos(); };
  Command4 = make<CommandButton>(5760, 2520, 2055, 375, QStringLiteral("&VOLTA"));
  Command4->setToolTip(QStringLiteral("Volta"));
  Command4->on.Click = [this] { Unload(); };
  File1->on.DblClick = [this] { reparaSelecionado(); };
}

void REPARA::Form_Load() {
  Centraliza(this);
  File1->addItems(Maintenance::dataFiles());
}

QString REPARA::repara(const QString& name) {
  const QString why = Maintenance::repair(name);
  if (!why.isEmpty()) return why;
  // Ten days after the program's today, so a repair on 05/03/2024 shows 15/03/2024.
  A2->setText(Dates::toText(Clock::today().addDays(10)));
  // Added without looking for the name, so a file repaired twice by double click is listed twice.
  List1->addItem(name);
  return QString();
}

void REPARA::reparaTodos() {
  const int n = File1->count();
  if (n == 0) return;
  // The count takes in NATU.MDB when it is listed, though the loop below passes it over.
  const QString question = n > 1 ? QStringLiteral("Deseja reparar os %1 Bancos de Dados existentes?").arg(n)
                                 : QStringLiteral("Deseja reparar o Banco de Dado existente?");
  if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  // Cleared only after the Yes, so a No keeps the earlier names. The stop message below relies on
  // the list holding this run's files alone.
  List1->clear();
  SetPointer(Pointer::Hourglass);
  QStringList skipped;
  QString stop;
  for (int i = 0; i < n && stop.isEmpty(); ++i) {
    const QString name = File1->item(i)->text();
    // Compared in upper case, so any spelling of the name matches; the file counts neither as
    // repaired nor as skipped.
    if (name.toUpper() == QLatin1String("NATU.MDB")) continue;
    const QString why = repara(name);
    // Each file after it would wait for the other operator as long again,
    // or meet the same lock file.
    if (Maintenance::stopsEveryRepair(why)) stop = why;
    else if (!why.isEmpty()) skipped << name + QStringLiteral(": ") + why;
  }
  SetPointer(Pointer::Normal);
  if (!stop.isEmpty()) {
    QString text = QStringLiteral("O reparo parou: ") + stop;
    if (List1->count() > 0) text += QStringLiteral("\r\nForam reparados só os bancos de dados da lista de reparados.");
    if (!skipped.isEmpty()) text += QStringLiteral("\r\nNão foram reparados:\r\n") + skipped.join(QStringLiteral("\r\n"));
    MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation);
  } else if (skipped.isEmpty()) {
    MsgBox(QStringLiteral("Operação realizada com sucesso."), MsgButtons::Ok, MsgIcon::Information);
  } else {
    MsgBox(QStringLiteral("Os demais bancos de dados foram reparados, mas estes não:\r\n") +
               skipped.join(QStringLiteral("\r\n")),
           MsgButtons::Ok, MsgIcon::Exclamation);
  }
}

void REPARA::reparaSelecionado() {
  QListWidgetItem* item = File1->currentItem();
  // A list can keep a current item after its selection is cleared, so both are checked.
  if (!item || !item->isSelected()) {
    SetPointer(Pointer::Normal);
    MsgBox(QStringLiteral("Selecione o Banco de dados a ser reparado."), MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  SetPointer(Pointer::Hourglass);
  const QString why = repara(item->text());
  SetPointer(Pointer::Normal);
  if (why.isEmpty())
    MsgBox(QStringLiteral("Banco de Dados reparado com sucesso."), MsgButtons::Ok, MsgIcon::Information);
  else
    MsgBox(QStringLiteral("O banco de dados %1 não foi reparado: %2").arg(item->text(), why), MsgButtons::Ok,
           MsgIcon::Exclamation);
}
