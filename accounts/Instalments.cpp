#include "Instalments.h"

namespace Instalments {

namespace {
using Wide = Money::Wide;
constexpr Wide kCent = Money::kScale / 100;

// What is left of the total after the instalments entered, exact however
// many and however large they are.
Wide leftOf(Money total, const std::vector<Money>& added) {
  Wide left = total.roundedToCents().raw();
  for (Money m : added) left -= m.raw();
  return left;
}
}  // namespace

Money share(Money total, int count) {
  const Money whole = total.roundedToCents();
  if (count < 2) return whole;
  const Wide cents = whole.raw() / kCent;
  Wide each = Money::roundedQuotient(cents, count);
  // Rounded up, the shares before the last could pass the total and leave
  // the last below zero: then each share is the total cut down to the cent.
  const Wide before = each * (count - 1);
  if (cents >= 0 ? before > cents : before < cents) each = cents / count;
  return Money::fromRaw(static_cast<int64_t>(each * kCent));
}

std::vector<Money> split(Money total, int count) {
  const int n = count < 1 ? 1 : count;
  const Money each = share(total, n);
  std::vector<Money> out(n, each);
  out.back() = Money::fromRaw(static_cast<int64_t>(total.roundedToCents().raw() - Wide(each.raw()) * (n - 1)));
  return out;
}

std::optional<Money> next(Money total, int count, const std::vector<Money>& added) {
  const int n = count < 1 ? 1 : count;
  const int k = static_cast<int>(added.size());
  if (k >= n) return std::nullopt;
  // Worked on the size of the total, so a negative total mirrors a positive.
  const Money whole = total.roundedToCents();
  const int sign = whole < Money() ? -1 : 1;
  const Wide left = sign * leftOf(whole, added);
  if (left <= 0) return Money();
  Wide value = left;
  if (k < n - 1) {
    const Wide each = sign * Wide(share(whole, n).raw());
    if (each < value) value = each;
  }
  return Money::fromWide(sign * value).value_or(Money());
}

int count(const QString& text) {
  const Money m = Money::parseOrZero(text);
  return static_cast<int>(Money::roundedQuotient(m.raw(), Money::kScale));
}

std::vector<Row> remove(std::vector<Row> rows, int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return rows;
  rows[index] = Row{};
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows[i].destination.isEmpty()) {
      rows[i] = rows[i + 1];
      rows[i + 1] = Row{};
    }
  }
  while (!rows.empty() && rows.back().destination.isEmpty()) rows.pop_back();
  return rows;
}

}  // namespace Instalments
