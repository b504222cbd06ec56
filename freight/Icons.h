#pragma once
// The pictures of the freight-bill form's buttons, drawn rather than shipped.
#include <QIcon>
#include <QPixmap>

namespace FreightIcons {
enum Kind { Save, New, Print, Delete, Back, First, Previous, Next, Last, ListEdit, Sort };
QPixmap pixmap(Kind kind, int size);
QIcon icon(Kind kind, int size = 28);
}  // namespace FreightIcons
