#pragma once
// A temporary program folder laid out from the delivered files, made the
// program folder for the life of the object. Its settings file waits
// kTestBusyWait ms for another user's write, not the delivered 5 s.
#include "shell/data/Database.h"

#include <QTemporaryDir>

class ProgramFolder {
 public:
  static constexpr int kTestBusyWait = 100;
  ProgramFolder();
  ~ProgramFolder();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const;
  Database open(const QString& dataFile) const { return Database::OpenDatabase(dataFile); }
  // Writes a text file into the folder.
  void write(const QString& name, const QByteArray& content) const;
  void remove(const QString& name) const;
  // Shares the folder as the README says for several system users: its
  // group `gid`, writable by the group, the set-group-ID bit on, and every
  // file in it of that group and writable by it (0664).
  void shareWith(unsigned gid) const;

 private:
  QTemporaryDir dir_;
};

// The folder the build lays the delivered files out in.
QString deliveredDir();
