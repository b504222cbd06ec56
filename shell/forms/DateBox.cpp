/*
 * Puts today or a given fallback into masked boxes that hold no date, at once or through the box's
 * Leaving hook.
 */
#include "DateBox.h"

#include "Controls.h"
#include "shell/data/Dates.h"

#include <QPointer>

namespace DateBox {

QDate dateIn(const MaskEdBox* box) { return box ? Dates::typed(box->ClipText()) : QDate(); }

void fallbackIfNoDate(MaskEdBox* box, const QString& fallback) {
  if (box && !dateIn(box).isValid()) box->setValue(fallback);
}

void todayIfNoDate(MaskEdBox* box) { fallbackIfNoDate(box, Dates::todayText()); }

void todayWhenLeftEmpty(MaskEdBox* box) {
  if (!box) return;
  // The hook keeps a guarded pointer, null once the box is destroyed.
  QPointer<MaskEdBox> b(box);
  box->on.Leaving = [b] { todayIfNoDate(b.data()); };
}

}  // namespace DateBox
