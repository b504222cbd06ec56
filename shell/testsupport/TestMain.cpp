// Test entry point: a QApplication on the offscreen platform, the program's
// set-up and forms, and a scripted seam in place of the desktop.
#include "ScriptedSeam.h"
#include "TestSeam.h"
#include "shell/App.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
ScriptedSeam* theSeam = nullptr;
}

ScriptedSeam& testSeam() { return *theSeam; }

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  App::setUp(app);
  App::registerAllForms();
  ScriptedSeam seam;
  theSeam = &seam;
  setSeam(&seam);
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  setSeam(nullptr);
  return rc;
}
