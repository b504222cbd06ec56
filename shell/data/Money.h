#pragma once
// Exact fixed-point money: a count of ten-thousandths, as the books keep it.
// Every amount fits the text the system writes and reads back: at most
// fourteen integer digits and four decimals. Arithmetic past that is an
// error, never a wrapped figure: the checked functions give nothing, the
// operators throw Money::Overflow.
#include <QString>
#include <QMetaType>
#include <cstdint>
#include <optional>
#include <stdexcept>

class Money {
 public:
  // A figure wide enough for any product or quotient of two amounts.
  using Wide = __int128;

  static constexpr int64_t kScale = 10000;
  // The largest amount, 99.999.999.999.999,9999, in ten-thousandths.
  static constexpr int64_t kMaxRaw = 999999999999999999;
  // The most integer digits the text of an amount holds.
  static constexpr int kMaxDigits = 14;
  // The largest amount an operator may type and a window stores,
  // 999.999.999,99: the books add a hundred thousand of them up and still
  // hold the total. A larger one is refused with entryRefusal().
  static constexpr int64_t kLargestEntryRaw = 9999999999900;
  static constexpr Money largestEntry() { return fromRaw(kLargestEntryRaw); }
  // Whether the amount is one an operator may type: no larger, either way,
  // than largestEntry().
  bool isEntry() const { return raw_ <= kLargestEntryRaw && raw_ >= -kLargestEntryRaw; }
  // "O valor não pode passar de 999.999.999,99.", naming the limit.
  static QString entryRefusal();

  // Thrown by an operator whose result is past what an amount holds, and
  // by a sum of the books that adds up past it. A window tells the operator
  // totalRefusal() (Failures::attempt does) and goes on.
  struct Overflow : std::overflow_error {
    Overflow() : std::overflow_error("amount out of range") {}
  };
  // "O total passa de 99.999.999.999.999,99 e não pode ser calculado."
  static QString totalRefusal();

  constexpr Money() = default;
  static constexpr Money fromRaw(int64_t raw) { Money m; m.raw_ = raw; return m; }
  static constexpr Money fromCents(int64_t cents) { return fromRaw(cents * 100); }
  static constexpr Money fromUnits(int64_t units) { return fromRaw(units * kScale); }
  // The amount of `raw` ten-thousandths; nothing past the largest amount.
  static std::optional<Money> fromWide(Wide raw);

  // num / den rounded to a whole number, half away from zero (0,5 gives 1,
  // -0,5 gives -1). The one rounding of the system; den must not be zero.
  static Wide roundedQuotient(Wide num, Wide den);

  // Reads pt-BR text: "1.500,00", "2,5", "-3", "R$ 10,00". A full stop is a
  // thousands separator unless it is the only separator and is not followed
  // by groups of exactly three digits ("2.5" reads as two and a half). Only
  // the digits 0 to 9 are digits; more than fourteen integer digits is no
  // amount. The figure is rounded once, half away from zero, to `decimals`
  // (0 to 4) from the text itself: "10,00499" read to cents is 10,00, never
  // 10,0050 rounded again to 10,01. Blanks (those of kBlanks) around the
  // text, "R$" and spaces inside it are no part of the figure.
  static std::optional<Money> parse(const QString& text, int decimals = 4);
  // An amount as an operator types it and the books store it: the text read
  // whole and rounded to cents once.
  static std::optional<Money> typed(const QString& text) { return parse(text, 2); }
  // An amount's text as a value box types it: digits and one decimal comma,
  // every decimal as it stands ("R$ 1.500,00" gives "1500,00", "2.5" gives
  // "2,5", ",5" stays ",5", "-3" gives "-3"); nothing when the text is no
  // amount.
  static std::optional<QString> asTyped(const QString& text);
  // A typed text with more decimals than `decimals` as the amount rounded to
  // them once, in the typed form ("10,005" to cents is "10,01"); any other
  // text as it stands.
  static QString roundedText(const QString& text, int decimals);
  // The characters trimmed off both ends of a text before it is read: the
  // blanks, tab and line breaks, the no-break and the other wide spaces.
  static const QString& blanks();
  // Like parse, with an empty or unreadable text as zero.
  static Money parseOrZero(const QString& text);
  // True when the text is empty or reads as an amount.
  static bool isAmount(const QString& text);

  constexpr int64_t raw() const { return raw_; }
  bool isZero() const { return raw_ == 0; }

  // Rounded to cents, half away from zero.
  Money roundedToCents() const;
  int64_t cents() const { return roundedToCents().raw_ / 100; }

  // "1.500,00" (decimals 2, thousands on), "1500,00" (thousands off).
  QString format(int decimals = 2, bool thousands = true) const;
  // The shortest plain text: "1500", "1500,5", "0,25", "-3,1234".
  QString plain() const;

  // Checked arithmetic: nothing when the result is past what an amount
  // holds. Products and quotients keep four decimals, rounded half away
  // from zero; a zero divisor gives nothing.
  std::optional<Money> plus(Money o) const { return fromWide(Wide(raw_) + o.raw_); }
  std::optional<Money> minus(Money o) const { return fromWide(Wide(raw_) - o.raw_); }
  std::optional<Money> times(Money o) const;
  std::optional<Money> times(int64_t n) const { return fromWide(Wide(raw_) * n); }
  std::optional<Money> dividedBy(Money o) const;
  std::optional<Money> dividedBy(int64_t n) const;

  // The same, throwing Overflow where the checked form gives nothing. A
  // zero divisor gives zero.
  Money operator+(Money o) const { return orThrow(plus(o)); }
  Money operator-(Money o) const { return orThrow(minus(o)); }
  Money operator-() const { return orThrow(fromWide(-Wide(raw_))); }
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  Money operator*(Money o) const { return orThrow(times(o)); }
  Money operator*(int64_t n) const { return orThrow(times(n)); }
  Money operator/(Money o) const { return o.raw_ == 0 ? Money() : orThrow(dividedBy(o)); }
  Money operator/(int64_t n) const { return n == 0 ? Money() : orThrow(dividedBy(n)); }

  bool operator==(Money o) const { return raw_ == o.raw_; }
  bool operator!=(Money o) const { return raw_ != o.raw_; }
  bool operator<(Money o) const { return raw_ < o.raw_; }
  bool operator<=(Money o) const { return raw_ <= o.raw_; }
  bool operator>(Money o) const { return raw_ > o.raw_; }
  bool operator>=(Money o) const { return raw_ >= o.raw_; }

 private:
  static Money orThrow(std::optional<Money> m) {
    if (!m) throw Overflow();
    return *m;
  }
  int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Money)
