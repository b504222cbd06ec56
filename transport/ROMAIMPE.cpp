/*
 * Offers two ways to print one manifest and sends it to the one chosen. The caller hands over the
 * manifest with mostra() before showing the form, and imprime() picks the model by the text in
 * `tp`.
 */
#include "ROMAIMPE.h"

#include "ManifestPrint.h"
#include "shell/forms/Failures.h"
#include "shell/forms/PrintChooser.h"
#include "shell/forms/Procedures.h"
#include "shell/procs/DotMatrix.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

namespace {
using Layout::tw;
}  // namespace

ROMAIMPE::ROMAIMPE() : Form(QString::fromLatin1(kName), QStringLiteral("Impressão"), tw(440), tw(200)) {
  const PrintChooser c = layPrintChooser(this);
  tp = c.models;
  Command1 = c.print;
  Command2 = c.printer;
  SSCommand4 = c.close;

  QWidget::setTabOrder(tp, Command1);
  QWidget::setTabOrder(Command1, Command2);
  QWidget::setTabOrder(Command2, SSCommand4);

  Command1->on.Click = [this] { imprime(); };
  Command2->on.Click = [] { Report::selectPrinter(); };
  SSCommand4->on.Click = [this] { Unload(); };
}

void ROMAIMPE::Form_Load() {
  Centraliza(this);
  tp->setList({QStringLiteral("MODELO 01"), QStringLiteral("MODELO 02")});
  // Must match one of the texts imprime() compares with, or the first click on print would do
  // nothing.
  tp->setText(QStringLiteral("MODELO 01"));
}

void ROMAIMPE::imprime() {
  // The model is compared exactly, case and blanks included.
  const QString model = tp->Text();
  if (model == QLatin1String("MODELO 01")) modelo1();
  else if (model == QLatin1String("MODELO 02")) modelo2();
}

// Only the number is taken from the manifest handed over; the report reads the stored rows, so
// changes not yet saved do not appear.
void ROMAIMPE::modelo1() {
  Report::Job job;
  job.dataFile = ManifestData::kFile;
  job.templateName = QStringLiteral("ROMA.rpt");
  job.selection = QStringLiteral("ROMA.A1 = ?");
  job.params = {manifest_.header[QStringLiteral("A1")]};
  job.title = QStringLiteral("Romaneio");
  Failures::printed(Report::run(job));
}

void ROMAIMPE::modelo2() {
  if (MsgBox(QStringLiteral("Confirma impressão modelo 2 - Somente para impressora matricial?"), MsgButtons::YesNo,
             MsgIcon::Question) != Answer::Yes)
    return;
  // Unlike the first model, this one prints the header and lines held in memory, saved or not.
  const QByteArray bytes = ManifestPrint::dotMatrix(manifest_.header, manifest_.items);
  Failures::printed(DotMatrix::print(bytes));
}
