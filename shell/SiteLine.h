#pragma once
// The title line of the main window, read from site.txt in the program
// folder.
#include <QString>

#include <optional>

namespace SiteLine {

// The most characters of the line that go into the title.
constexpr int kMaxChars = 120;

// The first line of the file, made fit for a window title: at most a few
// kilobytes are read, whatever the file is (a huge one, a device); the
// line is UTF-8, or Latin-1 where it is not valid UTF-8; control and other
// characters that print nothing are dropped and the line is cut to
// kMaxChars characters. A file with no characters at all gives its path.
// Nothing when the file cannot be opened.
std::optional<QString> read(const QString& path);

// The line's text made fit for a title, as read() makes it.
QString cleaned(const QByteArray& line);

}  // namespace SiteLine
