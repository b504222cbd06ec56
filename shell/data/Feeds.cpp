#include "Feeds.h"

#include "AppFolder.h"
#include "FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <memory>

namespace Feeds {

namespace {

// The copies of this run, of one program folder: a window opened on another
// folder (tests change folders) never prints a feed of the one before.
struct Copies {
  QMutex lock;
  std::unique_ptr<QTemporaryDir> dir;  // removed with every copy in it when the run ends
  QString folder;
  QHash<QString, QString> made;  // the feed's file name, lower case -> its copy

  // Forgets, and removes, the copies of another program folder, and their
  // folder: the next fill makes one anew where the temporary files go now.
  void follow(const QString& current) {
    if (current == folder) return;
    dir.reset();
    made.clear();
    folder = current;
  }
};

Copies& copies() {
  static Copies c;
  return c;
}

}  // namespace

Database open(const QString& fileName) {
  if (!AppFolder::isPlainName(fileName))
    throw DbError(DbError::Other, QStringLiteral("nome de arquivo inválido: %1").arg(fileName));
  const QString source = AppFolder::file(fileName);
  if (!QFileInfo(source).isFile())
    throw DbError(DbError::FileMissing, QStringLiteral("arquivo não encontrado: %1").arg(fileName));
  Copies& c = copies();
  QString copy;
  {
    QMutexLocker hold(&c.lock);
    c.follow(AppFolder::path());
    const QString key = QFileInfo(source).fileName().toLower();
    copy = c.made.value(key);
    if (copy.isEmpty()) {
      if (!c.dir) {
        c.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/caminova-feeds-XXXXXX"));
        if (!c.dir->isValid()) {
          c.dir.reset();
          throw DbError(DbError::Scratch,
                        QStringLiteral("A pasta temporária da impressão não pôde ser criada em \"%1\": veja se essa "
                                       "pasta existe, aceita arquivos novos e tem espaço no disco.")
                            .arg(QDir::tempPath()));
        }
      }
      const QString target = c.dir->filePath(QFileInfo(source).fileName());
      const QString why = FileCopy::copyDataFile(source, target);
      if (!why.isEmpty())
        throw DbError(DbError::Scratch, QStringLiteral("A cópia de %1 para a impressão não pôde ser feita em \"%2\": %3.")
                                            .arg(fileName, c.dir->path(), why));
      c.made.insert(key, target);
      copy = target;
    }
  }
  return Database::openPath(copy);
}

Database read(const QString& fileName) {
  QString copy;
  {
    Copies& c = copies();
    QMutexLocker hold(&c.lock);
    c.follow(AppFolder::path());
    copy = c.made.value(QFileInfo(AppFolder::file(fileName)).fileName().toLower());
  }
  return copy.isEmpty() ? Database::OpenDatabase(fileName) : Database::openPath(copy);
}

}  // namespace Feeds
