#pragma once
// The one way a window reports that the data engine refused a read or a
// write: the normal pointer, the message ("Operação não realizada." unless
// the window has its own text) and the window keeps what was typed.
//
//   if (!Failures::attempt([&] { CustomerData::save(r); })) return;
//   Failures::attempt([&] { ... }, Failures::lockedOnly());   // a lookup the operator can do without
//   Failures::attempt([&] { ... }, Failures::report().titled(windowTitle()));
//   Failures::attempt([&] { Receipts::add(r); }, Failures::report().keyTaken("Este recibo já foi incluido."));
//   Failures::attempt([&] { LetterData::save(r, mode); }, Failures::report().keyTaken(&taken));  // next code below
//   Failures::attempt([&] { Feed::fill(rows); }, Failures::printing());  // a report feed
//   Failures::printed(Report::run(job));                                   // the print itself
//   Failures::attemptRefusable<FleetData::Refusal>([&] { FleetData::save(t); },
//                                                   [](const FleetData::Refusal& r) { MsgBox(r.message); });
#include "shell/data/Database.h"
#include "shell/data/Keys.h"
#include "shell/seam/Seam.h"

#include <QString>

#include <utility>

namespace Failures {

inline QString failedText() { return QStringLiteral("Operação não realizada."); }
// What a print that did not run says: its feed, its template or the
// printer failed.
inline QString printFailedText() { return QStringLiteral("Operação não realizada. Verifique a impressora."); }

struct Policy {
  QString text = failedText();
  MsgIcon icon = MsgIcon::None;
  bool reportLocked = true;  // a file or record another user holds
  bool reportOthers = true;  // any other refusal of the engine
  QString title;             // the box's title; empty: the program's
  QString othersText;        // told for a refusal other than a lock; empty: `text`
  QString takenText;         // told for a key stored already; empty: as any other refusal
  bool* taken = nullptr;     // when set, a key stored already is the caller's to answer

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
  // The same policy, a new record whose key is stored already told with the
  // window's own text instead of as a failure.
  Policy keyTaken(const QString& t) const {
    Policy p = *this;
    p.takenText = t;
    return p;
  }
  // The same policy, a new record whose key is stored already left to the
  // caller: nothing is told, *flag turns true and the run ends. The window
  // answers it itself (the next free key, or a message naming the key).
  Policy keyTaken(bool* flag) const {
    Policy p = *this;
    p.taken = flag;
    return p;
  }
};

// Every failure reported, with the window's own text or icon.
inline Policy report(MsgIcon icon = MsgIcon::None, const QString& text = failedText()) {
  return Policy{text, icon, true, true, QString(), QString(), QString(), nullptr};
}
// Only a lock is reported: a lookup or a list that cannot be read leaves
// the operator to type the values instead.
inline Policy lockedOnly() {
  return Policy{failedText(), MsgIcon::None, true, false, QString(), QString(), QString(), nullptr};
}
// Nothing reported: navigation and lookups whose windows say nothing when a
// register cannot be read. A caller says beside the call why silence is right.
inline Policy silent() {
  return Policy{failedText(), MsgIcon::None, false, false, QString(), QString(), QString(), nullptr};
}

// Every failure told with the print's own text: a report feed that cannot
// be filled, a template or a printer that fails. Where the run's own copy
// of a feed cannot be made, the message says that instead.
inline Policy printing() { return report(MsgIcon::None, printFailedText()); }

// The one way a window tells that a print did not run (a report, a
// dot-matrix text): the normal pointer and the policy's message. True when
// it ran.
inline bool printed(bool ran, const Policy& policy = printing()) {
  if (ran) return true;
  SetPointer(Pointer::Normal);
  MsgBox(policy.text, MsgButtons::Ok, policy.icon, policy.title);
  return false;
}

// Runs a read or write; true when it ran to the end. A DbError is reported
// as the policy says and ends the run; `locked`, when given, tells whether
// the failure was a lock (steps that stop at a lock and go on past others).
// A total past what an amount holds (Money::Overflow: amounts an outside
// tool stored, or more than the books add up) is told in its own words
// whatever the policy, and ends the run: the window goes on working.
template <class Fn>
bool attempt(Fn&& fn, const Policy& policy = Policy(), bool* locked = nullptr) {
  try {
    fn();
    return true;
  } catch (const Money::Overflow&) {
    if (locked) *locked = false;
    SetPointer(Pointer::Normal);
    MsgBox(Money::totalRefusal(), MsgButtons::Ok, policy.icon, policy.title);
    return false;
  } catch (const DbError& e) {
    if (locked) *locked = e.isLocked();
    // A key that cannot be formed is told in its own words whatever the
    // policy: it is no passing failure of the engine, and the operator must
    // know why no number comes.
    if (dynamic_cast<const Keys::NoKeyLeft*>(&e)) {
      SetPointer(Pointer::Normal);
      MsgBox(e.message(), MsgButtons::Ok, policy.icon, policy.title);
      return false;
    }
    const bool taken = e.code() == DbError::Duplicate;
    if (taken && policy.taken) {
      *policy.taken = true;
      return false;
    }
    SetPointer(Pointer::Normal);
    if (taken && !policy.takenText.isEmpty())
      MsgBox(policy.takenText, MsgButtons::Ok, policy.icon, policy.title);
    else if (e.code() == DbError::InUse && policy.reportLocked)
      // Which file, and what the operator can do about it.
      MsgBox(policy.text + QLatin1Char('\n') + e.message(), MsgButtons::Ok, policy.icon, policy.title);
    else if (e.code() == DbError::Scratch && policy.reportOthers)
      // Neither the printer nor a register: what could not be made, and where.
      MsgBox(failedText() + QLatin1Char('\n') + e.message(), MsgButtons::Ok, policy.icon, policy.title);
    else if (e.isLocked() ? policy.reportLocked : policy.reportOthers)
      MsgBox(e.isLocked() || policy.othersText.isEmpty() ? policy.text : policy.othersText, MsgButtons::Ok,
             policy.icon, policy.title);
    return false;
  }
}

// Runs a write whose data function may also refuse it by its own rules
// before anything is written, throwing its register's `Refusal` (a document
// number that is no number, an account settled meanwhile). The refusal is
// no failure of the engine: with the normal pointer, `refused` tells it in
// the window's own words. The engine's failures go as the policy says. True
// when the run went to the end.
template <class Refusal, class Fn, class Refused>
bool attemptRefusable(Fn&& fn, Refused&& refused, const Policy& policy = Policy()) {
  try {
    return attempt(std::forward<Fn>(fn), policy);
  } catch (const Refusal& r) {
    SetPointer(Pointer::Normal);
    refused(r);
    return false;
  }
}

}  // namespace Failures
