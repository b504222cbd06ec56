/*
 * Copies the delivered files into a temporary folder, shortens the lock wait in the copied
 * settings file, and then points AppFolder at the copy. write() goes to the temporary folder
 * directly, while file() and remove() ask AppFolder and so follow the path set last. The folder
 * itself goes with its QTemporaryDir member.
 */
#include "ProgramFolder.h"

#include "shell/data/AppFolder.h"
#include "shell/data/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

QString deliveredDir() {
  const QByteArray env = qgetenv("CN_DELIVERED_DIR");
  return env.isEmpty() ? QStringLiteral(CN_DELIVERED_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

ProgramFolder::ProgramFolder() {
  const QDir from(deliveredDir());
  for (const QFileInfo& fi : from.entryInfoList(QDir::Files)) {
    QFile::copy(fi.filePath(), dir_.filePath(fi.fileName()));
    // The owner gets write permission whatever the delivered file had; the settings file is
    // reopened for writing below.
    QFile::setPermissions(dir_.filePath(fi.fileName()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  }
  // A lock another user holds fails after a moment here rather than after
  // the delivered wait: the tests that hold a file on purpose see the same
  // failure without waiting seconds for it.
  QFile ini(dir_.filePath(QStringLiteral("caminova.ini")));
  if (ini.open(QIODevice::ReadOnly)) {
    QString text = QString::fromUtf8(ini.readAll());
    ini.close();
    // The key has the form "group/name", but a line of the file starts with the name alone: "a/b"
    // gives "b".
    const QString key = QString::fromLatin1(Database::kBusyWaitKey).section(QLatin1Char('/'), 1);
    // (?m) lets ^ match at each line start, and only the key with its digits is replaced; the rest
    // of the line stays.
    text.replace(QRegularExpression(QStringLiteral("(?m)^%1=\\d+").arg(key)),
                 QStringLiteral("%1=%2").arg(key).arg(kTestBusyWait));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) ini.write(text.toUtf8());
  }
  AppFolder::setPath(dir_.path());
}

ProgramFolder::~ProgramFolder() { Clock::setFixed(QDateTime()); }

QString ProgramFolder::file(const QString& name) const { return AppFolder::file(name); }

void ProgramFolder::write(const QString& name, const QByteArray& content) const {
  QFile f(dir_.filePath(name));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}

void ProgramFolder::remove(const QString& name) const { QFile::remove(AppFolder::file(name)); }

void ProgramFolder::shareWith(unsigned gid) const {
  const QByteArray dir = QFile::encodeName(path());
  // An owner of -1 leaves the owner as it is and changes the group alone.
  if (::chown(dir.constData(), uid_t(-1), gid_t(gid)) != 0 || ::chmod(dir.constData(), 02775) != 0)
    qFatal("the program folder could not be shared with group %u", gid);
  // QDir::Hidden brings in dot files too; subfolders are not entered.
  for (const QFileInfo& fi : QDir(path()).entryInfoList(QDir::Files | QDir::Hidden)) {
    const QByteArray f = QFile::encodeName(fi.filePath());
    if (::chown(f.constData(), uid_t(-1), gid_t(gid)) != 0 || ::chmod(f.constData(), 0664) != 0)
      qFatal("%s could not be shared with group %u", f.constData(), gid);
  }
}
