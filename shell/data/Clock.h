#pragma once
// "Today" and "now" for the whole program; tests fix them.
#include <QDateTime>

namespace Clock {
QDate today();
QDateTime now();
// Fixes the clock (tests); an invalid value returns to the system clock.
void setFixed(const QDateTime& at);
}  // namespace Clock
