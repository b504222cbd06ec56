#include "App.h"

#include "Modules.h"
#include "exchange/Maintenance.h"
#include "shell/SENHA.h"
#include "shell/forms/Form.h"

#include <QApplication>
#include <QEventLoop>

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

namespace {

Form* shownForm() {
  for (const QString& name : Forms::names())
    if (Form* f = Forms::instance(name); f && f->isVisible()) return f;
  return nullptr;
}

}  // namespace

int runForm(const QString& name) {
  Forms::showModal(name);
  // A form opened by name may bring up the window it serves beneath it (the
  // payables window under its customer search): the run goes on while such
  // a window is open, so what was handed to it is seen and can be used.
  while (Form* open = shownForm()) {
    QEventLoop loop;
    QObject::connect(open, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(open, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return 0;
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
    return runForm(formName);
  }
  main.show();
  const int rc = app.exec();
  return rc;
}

}  // namespace App
