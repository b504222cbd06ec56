#pragma once
// What every start of the program's windows shares, the program itself or a
// test: Portuguese texts, fonts, style and locale, and the last net under
// every event.
#include <QApplication>

#include <functional>

namespace App {
// Sets up a QApplication already made: translations, fonts, style, locale.
void setUp(QApplication& app);
// Runs one event's handling; a data failure (or any other exception) that
// no form caught ends that operation with "Operação não realizada." and the
// normal pointer, instead of ending the program; a total too large for an
// amount ends it with the message that says so.
bool guarded(const std::function<bool()>& handle);

// The application object of both programs: every event runs under `guarded`.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    return guarded([&] { return QApplication::notify(receiver, event); });
  }
};
}  // namespace App
