// Test entry point of the data tests: a core application with the program's
// name and locale, no windows.
#include "OtherOperator.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Caminova"));
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  if (const auto rc = Operator::runIfAsked(argc, argv)) return *rc;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
