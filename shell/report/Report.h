#pragma once
// Printed reports and documents: a template of our own format (one file per
// template name, "R1.rpt", in the program folder) run over a data file of
// the program folder, with an optional selection, to the preview window,
// the printer, or a PDF file.
#include "shell/data/Database.h"

#include <QHash>
#include <QString>

class QPrinter;

namespace Report {

enum class Destination { Preview, Printer, Pdf };

struct Job {
  // Data file of the program folder ("Rela.Mdb"); a feed this run filled
  // is read from this run's own copy of it (Feeds).
  QString dataFile;
  QString templateName;  // template of the program folder ("R1.rpt")
  // Optional condition added to the template's own query, with "?" places
  // for `params` ("CODIGO = ?"); values are always bound, never pasted.
  QString selection;
  Params params;
  Destination destination = Destination::Preview;
  QString pdfPath;       // with Destination::Pdf
  QString title;         // the preview window's title
  // Texts of the caller the template prints as @value(NAME) (a period, a
  // total computed by the form).
  QHash<QString, QString> values;
};

// Runs the job. False when the template, the data or the printer failed,
// or the printer's spooler refused the job (a print from the preview
// included); the caller shows its own failure text ("Operação não
// realizada. Verifique a impressora."). `error` receives a description for
// the log of tests.
bool run(const Job& job, QString* error = nullptr);

// The printer every print goes to: the one chosen through "&Seleciona"
// stays chosen for the rest of the run. Each run sets its paper size and
// orientation from the template. Without an installed printer a print to it
// fails (tests make it print by giving it PdfFormat and an output file).
QPrinter& printer();
// The printer dialog ("&Seleciona"); false when cancelled.
bool selectPrinter();

}  // namespace Report
