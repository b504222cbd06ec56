/*
 * Offers two reports on drivers, one over the whole register and one for a single driver, and
 * previews the one chosen. The opener hands the driver's name over through forDriver before
 * printing; imprime reads it only when the second option is checked. Either way a static method
 * builds the Report::Job, and imprime then sets its destination and runs it.
 */
#include "Motoimpe.h"

#include "DriverData.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Toolbar.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QStyle>

Motoimpe::Motoimpe() : Form(QString::fromLatin1(kName), QStringLiteral("Relatórios"), 5640, 2640) {
  // The picture on the left: a printer on a panel.
  auto* picture = make<Label>(120, 120, 1200, 2040, QString());
  picture->setFrameShape(QFrame::Panel);
  picture->setFrameShadow(QFrame::Sunken);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(Toolbar::pixmap(Toolbar::Picture::Print, 48));

  // Created before the option buttons because Qt stacks later siblings on top; made after them, it
  // would cover them.
  auto* frame = make<QFrame>(1440, 120, 4080, 1020);
  frame->setFrameShape(QFrame::StyledPanel);
  Option1 = make<OptionButton>(1560, 240, 3840, 315, QStringLiteral("RELATÓRIO RESUMIDO"));
  Option2 = make<OptionButton>(1560, 660, 3840, 315, QStringLiteral("RELATÓRIO POR MOTORISTA"));

  // Ends at 4080 + 1440 = 5520, in line with the right edge of the frame above (1440 + 4080).
  SSCommand4 = make<CommandButton>(4080, 1500, 1440, 480, QStringLiteral("Volta"));
  Command1 = make<CommandButton>(2520, 1500, 1440, 480, QStringLiteral("Imprimir"));
  SSCommand4->setIcon(Toolbar::icon(Toolbar::Picture::Back));
  Command1->setIcon(Toolbar::icon(Toolbar::Picture::Print));
  Label1 = label(QStringLiteral("Tela 19"), 1440, 2280, 1200, 210);
  QFont small = Label1->font();
  small.setPointSizeF(6.75);
  Label1->setFont(small);

  // "Volta" first, so the dialog opens on it; then "Imprimir" and the options.
  setTabOrder(SSCommand4, Command1);
  setTabOrder(Command1, Option1);
  setTabOrder(Option1, Option2);

  Command1->on.Click = [this] { imprime(); };
  SSCommand4->on.Click = [this] { Unload(); };
}

void Motoimpe::Form_Load() {
  Centraliza(this);
  // Loading selects the summary, even when a driver's name has been handed over.
  Option1->setChecked(true);
  FocusMoves::focusLater(this, SSCommand4);
}

Report::Job Motoimpe::summaryJob() {
  Report::Job job;
  job.dataFile = QStringLiteral("moto.mdb");
  job.templateName = QStringLiteral("moto.rpt");
  job.title = QStringLiteral("Relatório de Motoristas");
  return job;
}

Report::Job Motoimpe::driverJob(const QString& name) {
  Report::Job job;
  job.dataFile = QStringLiteral("moto.mdb");
  job.templateName = QStringLiteral("moto1.rpt");
  // The name as typed, bound: an apostrophe is one of its characters.
  const DriverData::Selection s = DriverData::namedDriver(name);
  // Condition and parameters come from the same Selection and must stay together, since the
  // parameters fill the condition's placeholders.
  job.selection = s.condition;
  job.params = s.params;
  job.title = QStringLiteral("Relatório por Motorista");
  return job;
}

void Motoimpe::imprime() {
  Report::Job job;
  if (Option2->isChecked()) {
    const QString name = driverName_;
    // Without a name there is no driver to select, so the dialog tells the operator and closes
    // instead of running a report.
    if (name.isEmpty()) {
      MsgBox(QStringLiteral("Selecione o motorista na tela de cadastro antes da impressão."));
      Unload();
      return;
    }
    job = driverJob(name);
  } else {
    job = summaryJob();
  }
  job.destination = Report::Destination::Preview;
  SetPointer(Pointer::Hourglass);
  const bool ok = Report::run(job);
  // The pointer goes back to normal before the outcome is handed on, whether or not the report
  // succeeded.
  SetPointer(Pointer::Normal);
  Failures::printed(ok);
}
