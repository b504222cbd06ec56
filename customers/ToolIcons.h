#pragma once
// The small pictures of the customer windows' buttons, drawn once.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ToolIcons {
// "save", "new", "search", "delete", "print", "back", "select" (printer set-up),
// "first", "previous", "next", "last", "list".
QIcon icon(const QString& kind);
QPixmap pixmap(const QString& kind, int size);
}  // namespace ToolIcons
