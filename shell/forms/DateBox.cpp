#include "DateBox.h"

#include "Controls.h"
#include "shell/data/Dates.h"

#include <QPointer>

namespace DateBox {

void todayIfNoDate(MaskEdBox* box) {
  if (box && !Dates::typed(box->ClipText()).isValid()) box->setValue(Dates::todayText());
}

void todayWhenLeftEmpty(MaskEdBox* box) {
  if (!box) return;
  QPointer<MaskEdBox> b(box);
  box->on.Leaving = [b] { todayIfNoDate(b.data()); };
}

}  // namespace DateBox
