#pragma once
// Program start: the application object, Portuguese texts, fonts, style,
// the forms of every subsystem, and the main window (or one form by name).
class QApplication;

namespace App {
// Sets up a QApplication already made: translations, fonts, style, locale.
void setUp(QApplication& app);
// Registers the forms of every subsystem.
void registerAllForms();
int run(int argc, char** argv);
}  // namespace App
