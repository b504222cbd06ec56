/*
 * Starts a private CUPS daemon under a temporary folder and steers this process to it through
 * CUPS_SERVER and the CUPS library's own setting. start() must succeed before queues are added,
 * because the admin commands go to the socket it sets up. A PDF queue leaves its jobs as files
 * that waitForPdfs() polls for, while PrinterPort plays a network printer and takes a job's raw
 * bytes from a loopback connection. The destructors stop the daemon, put the environment back and
 * close the port.
 */
#include "TestSpooler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

namespace {

const char* const kPdfBackend = "/usr/lib/cups/backend/cups-pdf";
const char* const kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
// cups-pdf reads the configuration of a queue whose device is
// "cups-pdf:/NAME" from here, and from nowhere else.
const char* const kPdfConfigFolder = "/etc/cups";

// A program of CUPS; the daemon lives in sbin, off a plain user's path.
QString program(const QString& name) {
  const QString onPath = QStandardPaths::findExecutable(name);
  return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                          : onPath;
}

// Whether a daemon answers on the local socket.
bool answers(const QString& socketPath) {
  const QByteArray path = socketPath.toLocal8Bit();
  sockaddr_un addr{};
  // The path must fit with its closing zero, so a length equal to the array's size is refused too;
  // the zero itself comes from the cleared structure.
  if (size_t(path.size()) >= sizeof(addr.sun_path)) return false;
  addr.sun_family = AF_UNIX;
  std::copy(path.begin(), path.end(), addr.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  // A socket file alone proves nothing; a connection succeeds only when a process is listening
  // behind it.
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
  ::close(fd);
  return ok;
}

bool writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  // A short write counts as a failure, so no daemon is started on half a configuration.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

}  // namespace

TestSpooler::TestSpooler() = default;

TestSpooler::~TestSpooler() {
  if (daemon_.state() != QProcess::NotRunning) {
    // The daemon is asked to end first and killed only after 5 seconds. This comes before the
    // members are destroyed, as dir_ holds the files it works in.
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
      daemon_.kill();
      daemon_.waitForFinished(2000);
    }
  }
  // This file lies outside the temporary folder, so it does not go away with it.
  if (!pdfConfig_.isEmpty()) QFile::remove(pdfConfig_);
  // The environment was changed only if start() got to its end; otherwise there is nothing to put
  // back.
  if (started_) {
    // A variable that was set but empty is put back as empty, one that was not set is removed;
    // qgetenv alone cannot tell the two apart.
    if (hadServer_) qputenv("CUPS_SERVER", oldServer_);
    else qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);  // the system's spooler again
  }
}

bool TestSpooler::start(QString* whyNot) {
  const QString cupsd = program(QStringLiteral("cupsd"));
  // Both programs are looked for before anything is created, so a machine without CUPS gives a
  // reason to skip rather than a half-made spooler.
  if (cupsd.isEmpty() || program(QStringLiteral("lpadmin")).isEmpty()) {
    *whyNot = QStringLiteral("CUPS is not installed here (cupsd, lpadmin): tools/deps.sh installs it");
    return false;
  }
  if (!dir_.isValid()) {
    *whyNot = QStringLiteral("no temporary folder for the spooler");
    return false;
  }
  const QDir d(dir_.path());
  for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log", "pdf", "pdf-spool"}) d.mkpath(sub);
  // The daemon's filters and backends run as the user "lp" under a daemon
  // started as root: they must reach the spool.
  QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
  socket_ = d.filePath(QStringLiteral("cups.sock"));
  const QByteArray root = dir_.path().toLocal8Bit();
  QByteArray files = "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " + root +
                     "/spool/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nErrorLog " + root +
                     "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                     "/log/page_log\nPrintcap " + root + "/state/printcap\n";
  // These lines are written only for a daemon started as root, which can switch to another user
  // for its filters and backends.
  if (geteuid() == 0) files += "User lp\nGroup lp\nSystemGroup root\n";
  // The daemon listens on the local socket only, and its policy asks for no login, so lpadmin and
  // cupsreject run without a password prompt.
  const QByteArray conf = "Listen " + socket_.toLocal8Bit() +
                          "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
                          "</Policy>\n";
  if (!writeFile(d.filePath(QStringLiteral("etc/cups-files.conf")), files) ||
      !writeFile(d.filePath(QStringLiteral("etc/cupsd.conf")), conf)) {
    *whyNot = QStringLiteral("the spooler's configuration cannot be written");
    return false;
  }
  daemon_.setProcessChannelMode(QProcess::MergedChannels);
  // With -f the daemon stays in the foreground as a direct child, so the state, output and end
  // seen through daemon_ are its own.
  daemon_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("etc/cupsd.conf")),
                        QStringLiteral("-s"), d.filePath(QStringLiteral("etc/cups-files.conf"))});
  if (!daemon_.waitForStarted(5000)) {
    *whyNot = QStringLiteral("cupsd does not start: %1").arg(daemon_.errorString());
    return false;
  }
  // Up once its socket answers; a daemon that ends at once says why.
  const QDeadlineTimer deadline(10000);
  bool up = false;
  while (!up && !deadline.hasExpired() && daemon_.state() == QProcess::Running) {
    up = answers(socket_);
    // This is both the pause between two tries and the way an early end is noticed: it returns at
    // once when the daemon exits, and the loop condition then stops.
    if (!up) daemon_.waitForFinished(100);
  }
  if (!up) {
    *whyNot = QStringLiteral("cupsd did not come up: %1 %2")
                  .arg(QString::fromLocal8Bit(daemon_.readAll()), log());
    return false;
  }
  // The old value is saved before it is overwritten, and only once the daemon answers, so a failed
  // start leaves the process's environment as it was.
  hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
  oldServer_ = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", socket_.toLocal8Bit());
  // The library keeps the server it first used on this thread.
  cupsSetServer(socket_.toLocal8Bit().constData());
  started_ = true;
  return true;
}

// Runs one CUPS command against this daemon: -h names its socket. A command that takes longer than
// 10 seconds is killed and counts as failed.
bool TestSpooler::admin(const QString& name, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program(name), QStringList{QStringLiteral("-h"), socket_} + args);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TestSpooler::addQueue(const QString& name, const QString& deviceUri) {
  // The place of -E matters: after -p it enables the queue and lets it accept jobs, before it
  // lpadmin would take it as a wish for encryption.
  return admin(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                           deviceUri});
}

bool TestSpooler::addPdfQueue(const QString& name, QString* whyNot) {
  // Tells the reason apart for each missing need, and checks the cheap ones before anything is
  // written to the system's folder.
  if (geteuid() != 0) {
    *whyNot = QStringLiteral("the PDF queue's backend (cups-pdf) runs only under a cupsd started as root");
    return false;
  }
  if (!QFileInfo::exists(QString::fromLatin1(kPdfBackend)) || !QFileInfo::exists(QString::fromLatin1(kPdfDriver))) {
    *whyNot = QStringLiteral("cups-pdf is not installed here (printer-driver-cups-pdf): tools/deps.sh installs it");
    return false;
  }
  // Named for this process, as the folder it reads it from is the system's.
  const QString config = QStringLiteral("caminova-test-%1").arg(QCoreApplication::applicationPid());
  // The name is kept before the file is written, so the destructor also removes one that was
  // written only in part.
  pdfConfig_ = QStringLiteral("%1/cups-pdf-%2.conf").arg(QString::fromLatin1(kPdfConfigFolder), config);
  const QByteArray root = dir_.path().toLocal8Bit();
  if (!writeFile(pdfConfig_, "Out " + root + "/pdf\nAnonDirName " + root + "/pdf\nSpool " + root +
                                 "/pdf-spool\nLog " + root + "/log\n")) {
    *whyNot = QStringLiteral("cannot write %1").arg(pdfConfig_);
    return false;
  }
  // The device and the file name must agree: for process 123, "cups-pdf:/caminova-test-123"
  // belongs to "cups-pdf-caminova-test-123.conf".
  if (!admin(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                         QStringLiteral("cups-pdf:/") + config, QStringLiteral("-P"),
                                         QString::fromLatin1(kPdfDriver),
                                         // The queue's PostScript step through cairo keeps the text a PDF
                                         // reader can take back out; through ghostscript, the glyphs only.
                                         QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")})) {
    *whyNot = QStringLiteral("lpadmin refused the PDF queue: %1").arg(log());
    return false;
  }
  return true;
}

bool TestSpooler::reject(const QString& name) { return admin(QStringLiteral("cupsreject"), {name}); }

bool TestSpooler::remove(const QString& name) {
  return admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

QString TestSpooler::pdfFolder() const { return QDir(dir_.path()).filePath(QStringLiteral("pdf")); }

// Looks every 100 ms until enough files are there and the last by name is whole. On timeout it
// returns what it found, which may be fewer than `count` or still growing, so callers check the
// result.
QStringList TestSpooler::waitForPdfs(int count, int ms) const {
  const QDir folder(pdfFolder());
  const QDeadlineTimer deadline(ms);
  QStringList found;
  // No file has size -1, so the first look never passes: a size of 9000 must be seen in two looks
  // running.
  qint64 lastSize = -1;
  for (;;) {
    found.clear();
    for (const QString& f : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
      found << folder.filePath(f);
    // cups-pdf writes the file in place: whole once its end is there and it
    // stopped growing.
    if (found.size() >= count) {
      QFile f(found.last());
      bool ended = false;
      qint64 size = -1;
      if (f.open(QIODevice::ReadOnly)) {
        size = f.size();
        // The end mark is searched in the last 64 bytes only; a file of 40 bytes would give -24,
        // so the start is held at 0.
        f.seek(std::max<qint64>(0, size - 64));
        ended = f.readAll().contains("%%EOF");
      }
      if (ended && size == lastSize) return found;
      lastSize = size;
    }
    // The time is checked after a look, so even a wait of 0 ms looks once.
    if (deadline.hasExpired()) return found;
    QThread::msleep(100);
  }
}

QString TestSpooler::log() const {
  QFile f(QDir(dir_.path()).filePath(QStringLiteral("log/error_log")));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // Only the last 4000 bytes are kept, where the newest entries are.
  return QString::fromLocal8Bit(f.readAll().right(4000));
}

PrinterPort::PrinterPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // any free port
  socklen_t len = sizeof(addr);
  // Binding to port 0 lets the system choose a free port, and getsockname then writes the chosen
  // one back into addr. Listening starts here, so a job sent before receive() is called waits in
  // the queue of connections.
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd_, 4) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd_);
    // -1 is the mark for "not listening" that listening(), anyWithin() and the destructor go by.
    fd_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
}

PrinterPort::~PrinterPort() {
  if (fd_ >= 0) ::close(fd_);
}

QString PrinterPort::uri() const { return QStringLiteral("socket://127.0.0.1:%1").arg(port_); }

bool PrinterPort::anyWithin(int ms) {
  pollfd p{fd_, POLLIN, 0};
  // The connection is only noticed, not accepted, so a receive() afterwards still gets that job.
  return fd_ >= 0 && ::poll(&p, 1, ms) > 0;
}

// Takes one connection and gathers its bytes. An empty result means that no job came in time, that
// it could not be accepted, or that it held nothing.
QByteArray PrinterPort::receive(int ms) {
  QByteArray out;
  const QDeadlineTimer deadline(ms);
  if (!anyWithin(ms)) return out;
  const int conn = ::accept(fd_, nullptr, nullptr);
  if (conn < 0) return out;
  char buf[4096];
  for (;;) {
    pollfd p{conn, POLLIN, 0};
    // Waiting for the connection and reading share one time limit: of 3000 ms, a job that arrives
    // after 1200 leaves 1800 for its bytes. At the limit, what has come so far is returned.
    if (::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime()))) <= 0) break;
    const ssize_t n = ::read(conn, buf, sizeof(buf));
    if (n <= 0) break;  // the sender closed: the job is whole
    out.append(buf, qsizetype(n));
  }
  ::close(conn);
  return out;
}
