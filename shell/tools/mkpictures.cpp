// Draws the main window's menu-icon pictures into the delivered folder.
#include "shell/Pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "uso: mkpictures PASTA\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (const QString& f : Pictures::iconFiles()) {
    // The last five characters of a name are one state mark and the extension: "x2.jpg" gives the
    // kind "x" with hover on, "x1.jpg" the same kind with hover off.
    const QString kind = f.left(f.size() - 5);
    const bool hover = f.at(f.size() - 5) == QLatin1Char('2');
    if (!Pictures::icon(kind, hover).save(out.filePath(f), "JPG", 92)) {
      std::fprintf(stderr, "mkpictures: não foi possível gravar %s\n", qPrintable(f));
      return 1;
    }
  }
  return 0;
}
