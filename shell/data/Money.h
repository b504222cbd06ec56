#pragma once
// Exact fixed-point money: a count of ten-thousandths, as the books keep it.
#include <QString>
#include <QMetaType>
#include <cstdint>
#include <optional>

class Money {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money fromRaw(int64_t raw) { Money m; m.raw_ = raw; return m; }
  static constexpr Money fromCents(int64_t cents) { return fromRaw(cents * 100); }
  static constexpr Money fromUnits(int64_t units) { return fromRaw(units * kScale); }

  // Reads pt-BR text: "1.500,00", "2,5", "-3", "R$ 10,00". A full stop is a
  // thousands separator unless it is the only separator and is not followed
  // by groups of exactly three digits ("2.5" reads as two and a half).
  static std::optional<Money> parse(const QString& text);
  // Like parse, with an empty or unreadable text as zero.
  static Money parseOrZero(const QString& text);

  constexpr int64_t raw() const { return raw_; }
  bool isZero() const { return raw_ == 0; }

  // Rounded to cents, half away from zero.
  Money roundedToCents() const;
  int64_t cents() const { return roundedToCents().raw_ / 100; }

  // "1.500,00" (decimals 2, thousands on), "1500,00" (thousands off).
  QString format(int decimals = 2, bool thousands = true) const;
  // The shortest plain text: "1500", "1500,5", "0,25", "-3,1234".
  QString plain() const;

  Money operator+(Money o) const { return fromRaw(raw_ + o.raw_); }
  Money operator-(Money o) const { return fromRaw(raw_ - o.raw_); }
  Money operator-() const { return fromRaw(-raw_); }
  Money& operator+=(Money o) { raw_ += o.raw_; return *this; }
  Money& operator-=(Money o) { raw_ -= o.raw_; return *this; }
  // Product and quotient keep four decimals, rounded half away from zero.
  Money operator*(Money o) const;
  Money operator/(Money o) const;  // a zero divisor gives zero
  Money operator*(int64_t n) const { return fromRaw(raw_ * n); }
  Money operator/(int64_t n) const;

  bool operator==(Money o) const { return raw_ == o.raw_; }
  bool operator!=(Money o) const { return raw_ != o.raw_; }
  bool operator<(Money o) const { return raw_ < o.raw_; }
  bool operator<=(Money o) const { return raw_ <= o.raw_; }
  bool operator>(Money o) const { return raw_ > o.raw_; }
  bool operator>=(Money o) const { return raw_ >= o.raw_; }

 private:
  int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Money)
