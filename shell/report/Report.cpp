#include "Report.h"

#include <QPrinter>

namespace Report {

bool run(const Job& job, QString* error) {
  if (error) *error = QStringLiteral("relatórios ainda não disponíveis: ") + job.templateName;
  return false;
}

QPrinter& printer() {
  static QPrinter p(QPrinter::HighResolution);
  return p;
}

bool selectPrinter() { return false; }

}  // namespace Report
