#pragma once
// Program start: the application object, Portuguese texts, fonts, style,
// the forms of every subsystem, and the main window (or one form by name).
#include "shell/AppSetUp.h"

namespace App {
// Registers the forms of every subsystem.
void registerAllForms();
int run(int argc, char** argv);
}  // namespace App
