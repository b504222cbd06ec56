#pragma once
// Program start: the application object, Portuguese texts, fonts, style,
// the forms of every subsystem, and the main window (or one form by name).
#include "shell/AppSetUp.h"

namespace App {
// Registers the forms of every subsystem.
void registerAllForms();
int run(int argc, char** argv);
// Opens one form by name (`caminova --form NAME`) and returns when it has
// closed and no window it brought up beside it is open any more.
int runForm(const QString& name);
}  // namespace App
