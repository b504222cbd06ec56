#pragma once
// The one rule of a date box left without a date: an empty, half typed or
// impossible date becomes today. Windows whose fields sit in a field table
// give it with the field's todayWhenLeftEmpty(); search and print windows
// give it to their bounds here.
class MaskEdBox;

namespace DateBox {

// Shows today in the box unless it holds a whole, existing date. A save or
// a search that must see the same outcome as leaving the box calls this.
void todayIfNoDate(MaskEdBox* box);

// Applies todayIfNoDate on every leaving of the box, before the form's own
// leave logic runs, so that logic already sees a date.
void todayWhenLeftEmpty(MaskEdBox* box);

}  // namespace DateBox
