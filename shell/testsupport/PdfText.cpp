/*
 * Runs pdftotext on a PDF and reads its standard output, where a form feed ends each page, hence
 * the blank last piece to drop.
 */
#include "shell/testsupport/PdfText.h"

#include <QProcess>

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfPages(const QString& pdf) {
  QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}
