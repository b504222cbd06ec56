/*
 * Finds the program folder and gives its files, settings and clock to the rest of the program. The
 * folder is worked out once, at the first path(), and then kept until setPath() changes it. File
 * names and the settings file are resolved through file(), while newFolder() and makeFolder() pass
 * what they make to share(), which opens it to the folder's other users. Settings writes and
 * folder changes raise one common counter that readers can compare.
 */
#include "AppFolder.h"
#include "Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString& folder() {
  static QString dir;
  return dir;
}
int& settingsGeneration() {
  static int g = 0;
  return g;
}
QDateTime& fixedClock() {
  static QDateTime at;
  return at;
}
}  // namespace

namespace AppFolder {

// The environment variable comes first, then the program file's folder, then the current folder.
// The answer is kept, so a first call made before the application object exists fixes the current
// folder for later calls too.
QString path() {
  if (folder().isEmpty()) {
    const QByteArray env = qgetenv("CAMINOVA_DIR");
    if (!env.isEmpty()) folder() = QDir(QString::fromLocal8Bit(env)).absolutePath();
    else if (QCoreApplication::instance()) folder() = QCoreApplication::applicationDirPath();
    else folder() = QDir::currentPath();
  }
  return folder();
}

void setPath(const QString& dir) {
  folder() = QDir(dir).absolutePath();
  ++settingsGeneration();
}

QString file(const QString& name) {
  QDir dir(path());
  // The exact name wins, so where "CADA.mdb" and "cada.mdb" both exist each is found by its own
  // spelling; the slower listing is only for the rest.
  if (dir.exists(name)) return dir.filePath(name);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& e : entries) {
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  }
  return dir.filePath(name);
}

bool exists(const QString& name) { return QFileInfo::exists(file(name)); }

bool isPlainName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         name != QLatin1String("..") && name != QLatin1String(".");
}

QString newFolder(const QString& pattern) {
  QTemporaryDir made(pattern);
  if (!made.isValid()) return QString();
  // Otherwise the folder would be deleted when `made` goes out of scope at the return.
  made.setAutoRemove(false);
  // Made for this user alone (0700): every operator of the folder reads,
  // replaces and clears away what goes in it.
  share(made.path());
  return made.path();
}

bool makeFolder(const QString& path) {
  const QFileInfo before(path);
  // A link with a missing target does not exist but is a link: it answers false here and nothing
  // is made in its place.
  if (before.exists() || before.isSymLink()) return before.isDir();
  if (!QDir().mkpath(path)) return false;
  share(path);
  return QFileInfo(path).isDir();
}

namespace {

// The group and permission bits of a data file of the program folder other
// than `besides`; none when the folder holds none.
bool dataFileModel(const QString& besides, struct stat* out) {
  const QDir dir(path());
  for (const QString& n : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    const QString p = dir.filePath(n);
    if (p == besides) continue;
    if (::stat(QFile::encodeName(p).constData(), out) == 0 && S_ISREG(out->st_mode)) return true;
  }
  return false;
}

// The mask can be read only by setting it, so it is set to 0 and put back at once.
mode_t currentUmask() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

}  // namespace

void share(const QString& target) {
  const QString folder = QFileInfo(path()).canonicalFilePath();
  const QFileInfo fi(target);
  // The added slash keeps a neighbour such as "/data/app2" from passing as part of "/data/app".
  if (folder.isEmpty() || fi.isSymLink() || !fi.canonicalFilePath().startsWith(folder + QLatin1Char('/'))) return;
  const QByteArray name = QFile::encodeName(fi.canonicalFilePath());
  struct stat st;
  if (::lstat(name.constData(), &st) != 0 || st.st_uid != ::geteuid()) return;
  const bool isFolder = S_ISDIR(st.st_mode);
  if (!isFolder && !S_ISREG(st.st_mode)) return;
  // For a folder made 0700 under umask 077 beside a data file of mode 0660: 0700 here, 0760 with
  // the model's bits, 0770 once the group's read brings execute.
  mode_t bits = (isFolder ? 0777 : 0666) & ~currentUmask();
  struct stat model;
  if (dataFileModel(fi.canonicalFilePath(), &model)) {
    bits |= model.st_mode & 0666;
    // Not a member of that group: the group stays as the folder gave it.
    if (st.st_gid != model.st_gid && ::chown(name.constData(), uid_t(-1), model.st_gid) == 0)
      ::lstat(name.constData(), &st);
  }
  if (isFolder) {
    // Entering a folder goes with reading it.
    if (bits & S_IRUSR) bits |= S_IXUSR;
    if (bits & S_IRGRP) bits |= S_IXGRP;
    if (bits & S_IROTH) bits |= S_IXOTH;
  }
  // Nothing taken away: the set-group-ID bit a folder was made with stays.
  bits |= st.st_mode & 07777;
  if (bits != (st.st_mode & 07777)) ::chmod(name.constData(), bits);
}

}  // namespace AppFolder

namespace Settings {

static QString iniPath() { return AppFolder::file(QStringLiteral("caminova.ini")); }

QVariant value(const QString& key, const QVariant& fallback) {
  QSettings s(iniPath(), QSettings::IniFormat);
  return s.value(key, fallback);
}

void setValue(const QString& key, const QVariant& v) {
  // A QSettings object lives for one call only and writes its change when it is destroyed on
  // return.
  QSettings s(iniPath(), QSettings::IniFormat);
  s.setValue(key, v);
  ++settingsGeneration();
}

int generation() { return settingsGeneration(); }

}  // namespace Settings

namespace Clock {
QDate today() { return now().date(); }
// Passing an invalid date and time to setFixed() brings the system clock back.
QDateTime now() { return fixedClock().isValid() ? fixedClock() : QDateTime::currentDateTime(); }
void setFixed(const QDateTime& at) { fixedClock() = at; }
}  // namespace Clock
