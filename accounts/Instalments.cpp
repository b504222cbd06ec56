#include "Instalments.h"

namespace Instalments {

namespace {
// a / b rounded half away from zero, for b > 0.
int64_t divRound(int64_t a, int64_t b) {
  const int64_t q = a / b;
  const int64_t r = a % b;
  if (2 * (r < 0 ? -r : r) >= b) return a < 0 ? q - 1 : q + 1;
  return q;
}
}  // namespace

Money share(Money total, int count) {
  if (count < 1) return total.roundedToCents();
  return Money::fromCents(divRound(total.roundedToCents().raw() / 100, count));
}

std::vector<Money> split(Money total, int count) {
  const int n = count < 1 ? 1 : count;
  const Money each = share(total, n);
  std::vector<Money> out(n, each);
  out.back() = total.roundedToCents() - each * (n - 1);
  return out;
}

std::optional<Money> next(Money total, int count, const std::vector<Money>& added) {
  const int n = count < 1 ? 1 : count;
  const int k = static_cast<int>(added.size());
  if (k >= n) return std::nullopt;
  if (k < n - 1) return share(total, n);
  Money left = total.roundedToCents();
  for (Money m : added) left -= m;
  return left < Money() ? Money() : left;
}

int count(const QString& text) {
  const Money m = Money::parseOrZero(text);
  return static_cast<int>(divRound(m.raw(), Money::kScale));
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
