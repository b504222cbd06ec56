#pragma once
// What the shell tests share: a record of the forms the shell would open,
// the password row, and a way to act inside a modal window.
#include "shell/ModuleTable.h"
#include "shell/Passwords.h"
#include "shell/data/Database.h"
#include "shell/testsupport/FormTesting.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>

// Records "NAME modal" / "NAME modeless" instead of opening module forms.
struct OpenedForms {
  QStringList forms;
  OpenedForms() {
    setFormOpener([this](const QString& f, bool modal) { forms << f + (modal ? " modal" : " modeless"); });
  }
  ~OpenedForms() { setFormOpener({}); }
};

// Sets a password column: nullopt for Null, "" for open, otherwise the hash
// of the text.
inline void setPassword(const QString& column, const Passwords::Value& clear) {
  Database db = Database::OpenDatabase(QStringLiteral("CDSE.Mdb"));
  Param v = !clear ? Param() : clear->isEmpty() ? Param(QStringLiteral("")) : Param(Passwords::hash(*clear));
  db.Execute(QStringLiteral("UPDATE CDSEN SET %1 = ?").arg(column), {v});
}

inline Passwords::Value storedPassword(const QString& column) { return Passwords::read().value(column); }

// Runs `fn` once the event loop of a modal window is running.
inline void whenShown(std::function<void()> fn) { QTimer::singleShot(0, qApp, std::move(fn)); }

using formtest::settle;
