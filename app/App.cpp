#include "App.h"

#include "Modules.h"
#include "exchange/Maintenance.h"
#include "shell/SENHA.h"
#include "shell/forms/Form.h"

#include <QApplication>

#include <cstdio>

namespace App {

void registerAllForms() {
  static bool done = false;
  if (done) return;
  done = true;
  registerShellForms();
  registerCustomerForms();
  registerDriverForms();
  registerFreightForms();
  registerTransportForms();
  registerCashbookForms();
  registerAccountsForms();
  registerSettlementForms();
  registerSettledForms();
  registerBillingForms();
  registerFleetForms();
  registerSupplierForms();
  registerAgendaForms();
  registerExchangeForms();
}

int run(int argc, char** argv) {
  Application app(argc, argv);
  setUp(app);
  // An earlier backup that a cut-off backup left hidden shows again.
  Maintenance::restoreSetAside();
  registerAllForms();

  QString formName;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--form") && i + 1 < args.size()) formName = args[++i];
  }

  SENHA main;
  main.startUp();
  if (!formName.isEmpty()) {
    if (!Forms::has(formName)) {
      std::fprintf(stderr, "caminova: formulário desconhecido: %s\n", qPrintable(formName));
      return 2;
    }
    Forms::showModal(formName);
    return 0;
  }
  main.show();
  const int rc = app.exec();
  return rc;
}

}  // namespace App
