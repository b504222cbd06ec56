#pragma once
// Program start: the application object, Portuguese texts, fonts, style,
// the forms of every subsystem, and the main window (or one form by name).
#include <functional>

class QApplication;

namespace App {
// Sets up a QApplication already made: translations, fonts, style, locale.
void setUp(QApplication& app);
// Registers the forms of every subsystem.
void registerAllForms();
int run(int argc, char** argv);
// Runs one event's handling; a data failure (or any other exception) that
// no form caught ends that operation with "Operação não realizada." and the
// normal pointer, instead of ending the program.
bool guarded(const std::function<bool()>& handle);
}  // namespace App
