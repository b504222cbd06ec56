#include "Spooler.h"

#include <cups/cups.h>

#include <cstring>

namespace Spooler {

namespace {

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// Why the queue would refuse a job now; empty when it takes jobs.
QString refusal(const QString& printerName) {
  const qsizetype slash = printerName.indexOf(QLatin1Char('/'));
  const QByteArray queue = printerName.left(slash).toLocal8Bit();
  const QByteArray instance = slash < 0 ? QByteArray() : printerName.mid(slash + 1).toLocal8Bit();
  if (queue.isEmpty()) return QStringLiteral("nenhuma impressora escolhida");
  cups_dest_t* dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
  if (!dest)
    return QStringLiteral("a fila %1 não existe ou o spooler não responde: %2")
        .arg(printerName, QString::fromUtf8(cupsLastErrorString()));
  // A queue that does not tell is tried: its answer to the job decides.
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool takes = !accepting || std::strcmp(accepting, "false") != 0;
  cupsFreeDests(1, dest);
  if (!takes) return QStringLiteral("a fila %1 não aceita trabalhos").arg(printerName);
  return QString();
}

}  // namespace

bool submit(const QString& printerName, const std::function<bool()>& hand, QString* error) {
  const QString refused = refusal(printerName);
  if (!refused.isEmpty()) return fail(error, refused);
  // The look-up above ended in a success on this thread; the print engine
  // hands the job over on this same thread, through the same library, so
  // the status the library keeps from here on is the spooler's answer to the
  // job (the queue may have turned to rejecting jobs, or gone, meanwhile).
  if (!hand()) return false;
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
    return fail(error, QStringLiteral("a fila %1 recusou o trabalho: %2")
                           .arg(printerName, QString::fromUtf8(cupsLastErrorString())));
  return true;
}

}  // namespace Spooler
