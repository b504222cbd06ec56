#pragma once
// The system's print queues (CUPS), asked directly. Qt's print engine hands
// a job to the spooler at the end of painting but keeps the spooler's answer
// to itself: a queue that rejects jobs, or one removed since it was chosen,
// would print nothing and the print would still look done.
#include <QString>

#include <functional>

namespace Spooler {

// Hands a job to the queue of a printer ("queue" or "queue/instance", as Qt
// names it): `hand` paints it on that printer (false when it could not), the
// print engine passing it to the spooler as it ends. True when the spooler
// took it; otherwise nothing was printed and `error` receives why: the queue
// does not exist (any more), the spooler cannot be reached, the queue
// rejects jobs, or the spooler refused this one. A queue that already
// refuses jobs is not painted on.
bool submit(const QString& printerName, const std::function<bool()>& hand, QString* error);

}  // namespace Spooler
