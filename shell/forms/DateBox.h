#pragma once
// The one rule of a date box left without a date: an empty, half typed or
// impossible date becomes today, or the window's own fallback (a search's
// far bound). Windows whose fields sit in a field table give it with the
// field's todayWhenLeftEmpty(); search and print windows give it to their
// bounds here.
#include <QDate>
#include <QString>

class MaskEdBox;

namespace DateBox {

// The date the box holds (Dates::typed of its typed characters); invalid
// when it holds none.
QDate dateIn(const MaskEdBox* box);

// Shows `fallback` in the box unless it holds a whole, existing date; the
// fallback is the window's own ("01/01/1900" for a search's first bound, an
// empty text).
void fallbackIfNoDate(MaskEdBox* box, const QString& fallback);

// Shows today in the box unless it holds a whole, existing date. A save or
// a search that must see the same outcome as leaving the box calls this.
void todayIfNoDate(MaskEdBox* box);

// Applies todayIfNoDate on every leaving of the box, before the form's own
// leave logic runs, so that logic already sees a date.
void todayWhenLeftEmpty(MaskEdBox* box);

}  // namespace DateBox
