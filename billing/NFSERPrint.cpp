#include "NFSERPrint.h"

#include "shell/data/Money.h"
#include "shell/procs/DotMatrix.h"
#include "shell/procs/Text.h"

namespace NFSERPrint {

QByteArray dotMatrix(const Row& invoice) {
  auto plain = [&](int n) { return invoice[QStringLiteral("n%1").arg(n)]; };
  auto stripped = [&](int n) { return TiraAcentos(plain(n)); };
  // An amount in the "###,##0.00" form; a text that reads as none prints
  // as it stands.
  auto amount = [&](int n) {
    const QString t = plain(n);
    const std::optional<Money> m = Money::typed(t);
    return t.trimmed().isEmpty() || !m ? t : m->format();
  };
  DotMatrix::Sheet s;
  auto line = [&](const std::initializer_list<std::pair<int, QString>>& items) {
    s.put(QStringLiteral("\x1b\x0f  "));
    for (const auto& [stop, text] : items) s.at(stop, text);
    s.end();
  };
  auto empty = [&](int count) {
    for (int i = 0; i < count; ++i) line({});
  };
  empty(10);                               // 1-10
  line({{90, stripped(1)}});               // 11 nature of the operation
  line({{90, stripped(2)}});               // 12 service rendered
  line({{90, stripped(3)}});               // 13 date
  empty(2);                                // 14-15
  line({{8, stripped(4)}});                // 16 customer
  line({{13, stripped(5)}});               // 17 address
  line({{13, stripped(6)}, {113, stripped(7)}});   // 18 city, state
  line({{18, stripped(10)}, {80, stripped(11)}});  // 19 CNPJ, state registration
  line({{18, stripped(4)}});               // 20 customer again
  empty(4);                                // 21-24
  for (int i = 0; i < 4; ++i) {            // 25-31 the service lines, each followed by an empty one
    line({{22, plain(13 + i)}, {110, plain(17 + i)}, {125, plain(21 + i)}});
    if (i < 3) empty(1);
  }
  empty(12);                               // 32-43
  line({{130, amount(25)}});               // 44 value of the services
  // 45: the first stop lies before the opening characters' end, so its
  // values go onto a line of their own.
  line({{3, stripped(26)}, {30, stripped(27)}, {58, stripped(28)}, {79, stripped(29)}, {130, amount(30)}});
  empty(10);                               // 46-55
  return s.bytes();
}

}  // namespace NFSERPrint
