#pragma once
// The main window's drawings: the built-in ones and the eight menu-icon
// pictures that are delivered as files (cada1.jpg ... opera2.jpg).
#include <QImage>
#include <QString>

namespace Pictures {
// Built-in: "bandTop", "bandBottom", "tabMessenger", "tabChat", "help",
// "capF1".."capF4", the picture buttons "volta" and "confirma"; icons:
// "cada", "servi", "fina", "opera" with hover.
QImage builtIn(const QString& name);
QImage icon(const QString& kind, bool hover);
// The file names of the delivered icon pictures.
QStringList iconFiles();
}  // namespace Pictures
