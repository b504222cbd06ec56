// Test entry point of the form tests: a QApplication on the offscreen
// platform, the program's set-up, the forms this test opens, and a scripted
// seam in place of the desktop.
#include "OtherOperator.h"
#include "ScriptedSeam.h"
#include "TestSeam.h"
#include "shell/AppSetUp.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
ScriptedSeam* theSeam = nullptr;
}

ScriptedSeam& testSeam() { return *theSeam; }

// Registers the forms the test binary opens; each form test defines it.
void registerTestForms();

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  App::setUp(app);
  registerTestForms();
  ScriptedSeam seam;
  theSeam = &seam;
  setSeam(&seam);
  if (const auto other = Operator::runIfAsked(argc, argv)) {
    setSeam(nullptr);
    return *other;
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  setSeam(nullptr);
  return rc;
}
