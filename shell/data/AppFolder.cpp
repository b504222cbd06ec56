#include "AppFolder.h"
#include "Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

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
  made.setAutoRemove(false);
  return made.path();
}

}  // namespace AppFolder

namespace Settings {

static QString iniPath() { return AppFolder::file(QStringLiteral("caminova.ini")); }

QVariant value(const QString& key, const QVariant& fallback) {
  QSettings s(iniPath(), QSettings::IniFormat);
  return s.value(key, fallback);
}

void setValue(const QString& key, const QVariant& v) {
  QSettings s(iniPath(), QSettings::IniFormat);
  s.setValue(key, v);
  ++settingsGeneration();
}

int generation() { return settingsGeneration(); }

}  // namespace Settings

namespace Clock {
QDate today() { return now().date(); }
QDateTime now() { return fixedClock().isValid() ? fixedClock() : QDateTime::currentDateTime(); }
void setFixed(const QDateTime& at) { fixedClock() = at; }
}  // namespace Clock
