#pragma once
// The program folder: the folder of the program file, holding every data
// file, template, picture and setting. Tests point it at a temporary copy.
#include <QString>
#include <QVariant>

namespace AppFolder {

QString path();
void setPath(const QString& dir);

// The full path of a file of the program folder, its name matched case-blind
// ("cada.mdb" finds "CADA.Mdb"); the plain joined path when there is none.
QString file(const QString& name);
bool exists(const QString& name);
// Whether `name` names a file straight in the program folder: no folder in
// it, neither "." nor "..". Names the program's own code gives are checked
// too, so that none ever leaves the program folder.
bool isPlainName(const QString& name);

// A new folder at `pattern` (a full path ending in "XXXXXX"), the six X
// replaced by letters and digits that no other run takes: made at once,
// whichever operator makes one at the same time, and shared as share()
// says. Empty when it cannot be made.
QString newFolder(const QString& pattern);

// The folder at `path`, made (with the folders above it) when missing and
// shared as share() says. Whether it is a folder now.
bool makeFolder(const QString& path);

// The operators of one program folder may be different system users of one
// group (README, "Several operators"). What the program makes in the
// folder (lock files, backups, the folders of sends and receives, copies,
// scratch files) is given what a data file of the folder has: its group and
// its permission bits, never fewer than the umask gives a new file, and
// none taken away; a folder has execute where it has read, and keeps the
// set-group-ID bit it was made with. Only a file or folder of this user in
// the program folder is changed; a failure leaves it as it was.
void share(const QString& path);

}  // namespace AppFolder

// One settings file in the program folder ("caminova.ini").
namespace Settings {
QVariant value(const QString& key, const QVariant& fallback = QVariant());
void setValue(const QString& key, const QVariant& value);
// Raised by every setValue and change of program folder, so a reader may
// keep a value until it changes.
int generation();
}  // namespace Settings
