/*
 * Prepares the application object and catches what event handlers let through. setUp gives it its
 * language, fonts and style; guarded wraps a handler, so that an exception becomes a message and a
 * false result and does not escape into Qt's event loop.
 */
#include "AppSetUp.h"

#include "shell/forms/Form.h"
#include "shell/forms/Layout.h"
#include "shell/data/Database.h"
#include "shell/seam/Seam.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

namespace App {

namespace {
// The program's file name as it writes it to the error output.
QByteArray programName() { return QCoreApplication::applicationName().toLower().toLocal8Bit(); }
}  // namespace

bool guarded(const std::function<bool()>& handle) {
  try {
    return handle();
  } catch (const Money::Overflow&) {
    // A total that no amount holds, which no window caught: told as such.
    SetPointer(Pointer::Normal);
    MsgBox(Money::totalRefusal());
    return false;
  } catch (const DbError& e) {
    // The detail goes to the error output only; control then falls to the general message below,
    // as for other standard exceptions.
    std::fprintf(stderr, "%s: %s\n", programName().constData(), e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", programName().constData(), e.what());
  }
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Operação não realizada."));
  return false;
}

void setUp(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Caminova"));
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // Static because installTranslator keeps only a pointer, so the translator has to outlive this
  // call.
  static QTranslator qtbase;
  if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtbase);
  Layout::installFontSubstitutes();
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setFont(Layout::font());
}

}  // namespace App
