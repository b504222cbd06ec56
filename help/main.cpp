// The help program: set up as the main program is (Portuguese texts, fonts,
// style), its window over its own database in the program folder. It reads
// no command line.
#include "help/Ajuda.h"
#include "help/Register.h"
#include "shell/AppSetUp.h"

#include <QApplication>

int main(int argc, char** argv) {
  App::Application app(argc, argv);
  App::setUp(app);
  QApplication::setApplicationName(QStringLiteral("Ajuda"));
  registerHelpForms();
  Form* window = Forms::load(QString::fromLatin1(Ajuda::kName));
  // The editors open beside it and end with it.
  Forms::setMainWindow(window);
  window->showNormal();
  window->raise();
  window->activateWindow();
  return app.exec();
}
