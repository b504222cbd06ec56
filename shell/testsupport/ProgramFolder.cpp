#include "ProgramFolder.h"

#include "shell/data/AppFolder.h"
#include "shell/data/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString deliveredDir() {
  const QByteArray env = qgetenv("CN_DELIVERED_DIR");
  return env.isEmpty() ? QStringLiteral(CN_DELIVERED_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

ProgramFolder::ProgramFolder() {
  const QDir from(deliveredDir());
  for (const QFileInfo& fi : from.entryInfoList(QDir::Files)) {
    QFile::copy(fi.filePath(), dir_.filePath(fi.fileName()));
    QFile::setPermissions(dir_.filePath(fi.fileName()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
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
