#include "Words.h"

#include "TradeBillData.h"

#include "shell/data/Money.h"
#include "shell/procs/Text.h"

namespace Words {

QString ofAmount(const QString& typed) {
  // To the cent, rounded once from what was typed.
  const auto m = Money::typed(typed);
  // A negative amount has no wording: the forms refuse it at the save.
  if (typed.trimmed().isEmpty() || !m || m->raw() < 0) return QString();
  // Two decimals after the comma, no thousands separator: "1234,50".
  QString w = Extenso(m->format(2, false));
  if (!w.isEmpty()) w[0] = w[0].toUpper();
  return w;
}

QString forTradeBill(const QString& typed) {
  return QStringLiteral("(") + ofAmount(typed) + QStringLiteral("')");
}

QString forReceipt(const QString& typed) {
  return QStringLiteral("( ") + ofAmount(typed) + QStringLiteral("' ).");
}

QString cpfLayout(const QString& text) { return text.size() == 11 ? FormataCPF(text) : text; }

QString taxNumberLayout(const QString& text) {
  return TradeBills::digitsIn(text) >= 14 ? FormataCNPJ(text) : text;
}

}  // namespace Words
