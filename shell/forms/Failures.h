#pragma once
// The one way a window reports that the data engine refused a read or a
// write: the normal pointer, the message ("Operação não realizada." unless
// the window has its own text) and the window keeps what was typed.
//
//   if (!Failures::attempt([&] { CustomerData::save(r); })) return;
//   Failures::attempt([&] { ... }, Failures::lockedOnly());   // a lookup the operator can do without
//   Failures::attempt([&] { ... }, Failures::report().titled(windowTitle()));
#include "shell/data/Database.h"
#include "shell/seam/Seam.h"

#include <QString>

namespace Failures {

inline QString failedText() { return QStringLiteral("Operação não realizada."); }

struct Policy {
  QString text = failedText();
  MsgIcon icon = MsgIcon::None;
  bool reportLocked = true;  // a file or record another user holds
  bool reportOthers = true;  // any other refusal of the engine
  QString title;             // the box's title; empty: the program's
  QString othersText;        // told for a refusal other than a lock; empty: `text`

  // The same policy, its message under the window's own title.
  Policy titled(const QString& t) const {
    Policy p = *this;
    p.title = t;
    return p;
  }
  // The same policy, a refusal other than a lock told with its own text (a
  // file that cannot be read at all says which file).
  Policy otherwise(const QString& t) const {
    Policy p = *this;
    p.othersText = t;
    return p;
  }
};

// Every failure reported, with the window's own text or icon.
inline Policy report(MsgIcon icon = MsgIcon::None, const QString& text = failedText()) {
  return Policy{text, icon, true, true, QString(), QString()};
}
// Only a lock is reported: a lookup or a list that cannot be read leaves
// the operator to type the values instead.
inline Policy lockedOnly() { return Policy{failedText(), MsgIcon::None, true, false, QString(), QString()}; }
// Nothing reported: navigation and lookups whose windows say nothing when a
// register cannot be read. A caller says beside the call why silence is right.
inline Policy silent() { return Policy{failedText(), MsgIcon::None, false, false, QString(), QString()}; }

// Runs a read or write; true when it ran to the end. A DbError is reported
// as the policy says and ends the run; `locked`, when given, tells whether
// the failure was a lock (steps that stop at a lock and go on past others).
template <class Fn>
bool attempt(Fn&& fn, const Policy& policy = Policy(), bool* locked = nullptr) {
  try {
    fn();
    return true;
  } catch (const DbError& e) {
    if (locked) *locked = e.isLocked();
    SetPointer(Pointer::Normal);
    if (e.isLocked() ? policy.reportLocked : policy.reportOthers)
      MsgBox(e.isLocked() || policy.othersText.isEmpty() ? policy.text : policy.othersText, MsgButtons::Ok,
             policy.icon, policy.title);
    return false;
  }
}

}  // namespace Failures
