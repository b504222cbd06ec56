/*
 * Checks the typed password for one module and opens that module's form when it matches. The
 * column must be set before the button is used: the click handler finds the module by it, reads
 * the password row and compares that column's value. A wrong password empties the box for another
 * try; a match opens the form and then unloads the prompt.
 */
#include "senhax.h"

#include "AbreModulo.h"
#include "ModuleTable.h"
#include "Passwords.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

senhax::senhax() : Form(QString::fromLatin1(kName), QStringLiteral("Senha"), 4110, 1860) {
  setStyleSheet(QStringLiteral("senhax { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                               "stop:0 rgb(100,145,184), stop:0.45 rgb(224,236,246), stop:1 white); }"));
  SENHA = make<TextBox>(1080, 600, 1935, 375);
  SENHA->setObjectName(QStringLiteral("SENHA"));
  SENHA->setEchoMode(QLineEdit::Password);
  Command4 = make<CommandButton>(2640, 1320, 1215, 315, QStringLiteral("ENTRAR >>"));
  Command4->setObjectName(QStringLiteral("Command4"));
  Label1 = label(QStringLiteral("SENHA"), 1080, 360, 1935, 255);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);

  KeyFilters::enter(this, SENHA);
  Command4->on.Click = [this] { Command4_Click(); };
  Centraliza(this);
  SENHA->setFocus();
}

void senhax::Command4_Click() {
  const ModuleEntry* entry = entryForColumn(column_);
  if (!entry) return;
  const auto found = readPasswordRow();
  if (!found) return;
  const Passwords::Row& row = *found;
  if (!row.present) return;
  const Passwords::Value stored = row.value(column_);
  // A Null password, like an unknown column or an absent row, ends the click with nothing opened
  // and the prompt still there.
  if (!stored) return;
  if (!Passwords::matches(*stored, SENHA->text())) {
    MsgBox(QStringLiteral("Acesso não autorizado."));
    SENHA->clear();
    SENHA->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The driver register ends the hourglass when its first field takes the focus.
  const bool driver = column_ == QLatin1String("A2");
  if (driver) SetPointer(Pointer::Hourglass);
  // Modal, so the call returns once the module's form has closed; the reset below then ends the
  // hourglass even if the form did not.
  openForm(QString::fromUtf8(entry->form), true);
  if (driver) SetPointer(Pointer::Normal);
  Unload();
}
