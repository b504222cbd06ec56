/*
 * Shows a small print dialog and runs the report for one bill. abre stores the number and opens
 * the dialog; the print button then passes that number to imprime, which builds the report job.
 */
#include "imco.h"

#include "shell/forms/Failures.h"
#include "shell/forms/PrintChooser.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

namespace {
using Layout::tw;
}  // namespace

imco::imco() : Form(QString::fromLatin1(kName), QStringLiteral("Impressão -> Conhecimento"), tw(440), tw(200)) {
  const PrintChooser c = layPrintChooser(this);
  Image1 = c.picture;
  tp = c.models;
  Command1 = c.print;
  Command2 = c.printer;
  SSCommand4 = c.close;

  // Tab goes from print to close and reaches the printer choice last.
  QWidget::setTabOrder(tp, Command1);
  QWidget::setTabOrder(Command1, SSCommand4);
  QWidget::setTabOrder(SSCommand4, Command2);

  Command1->on.Click = [this] { imprime(); };
  Command2->on.Click = [] { Report::selectPrinter(); };
  SSCommand4->on.Click = [this] { Unload(); };
}

void imco::Form_Load() {
  Centraliza(this);
  tp->setText(QStringLiteral("MODELO 01"));
}

void imco::abre(const QString& number) {
  // Stored first, because showModal returns only after the dialog has closed.
  number_ = number;
  Forms::showModal(QString::fromLatin1(kName));
}

// Works from its argument and not from number_, so it can print a bill without the dialog being
// opened.
bool imco::imprime(const QString& number) {
  // The number is bound: nothing typed into it can reach the selection.
  Report::Job job;
  job.dataFile = QStringLiteral("conhe.mdb");
  job.templateName = QStringLiteral("conhex2.rpt");
  job.selection = QStringLiteral("C3 = ?");
  job.params = {number};
  job.title = QStringLiteral("Conhecimento");
  return Failures::printed(Report::run(job));
}
