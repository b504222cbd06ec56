/*
 * Checks and formats Brazilian tax numbers, strips characters and accents, and writes money
 * amounts out in Portuguese words. Both validators cut a base and two check digits out of the
 * text, compute the digits with checkDigit and answer with the text "True" or "False", not a bool.
 * Both formatters first strip separators with TiraCaracteres. Extenso splits an amount into groups
 * of three digits, has ExtensoCentena word each one, and adds the scale and currency names.
 */
#include "Text.h"

#include <QStringList>

namespace {

// Only 0 to 9 are digits of a tax number: a full-width or Arabic-Indic
// digit is another character, never read as the digit it looks like.
bool isDigit09(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
// Does no checking of its own: callers must have made sure that the character is 0 to 9.
int valueOf(QChar c) { return c.unicode() - u'0'; }

// Returns -1 for a missing or non-digit character, which can never equal a computed check digit.
int digitAt(const QString& s, int i) {
  if (i < 0 || i >= s.size() || !isDigit09(s[i])) return -1;
  return valueOf(s[i]);
}

// One check digit: weights over digits; 0 when the remainder is 0 or 1.
int checkDigit(const QString& digits, const int* weights, int n) {
  // For the base 123456789 and the weights 10 down to 2 the sum is 210, the remainder 1 and the
  // digit 0. With that 0 appended and the weights 11 down to 2 the sum is 255, the remainder 2 and
  // the digit 9, so 12345678909 passes ValidaCPF.
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += valueOf(digits[i]) * weights[i];
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

bool allDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) if (!isDigit09(c)) return false;
  return true;
}

}  // namespace

QString ValidaCPF(const QString& cpf) {
  // The base is the first nine characters, the check the last two.
  if (cpf.size() < 11) return QStringLiteral("False");
  // The first nine characters must be bare digits: the dots that FormataCPF writes would fall
  // inside them and give "False".
  const QString base = cpf.left(9);
  const QString check = cpf.right(2);
  if (!allDigits(base) || !allDigits(check)) return QStringLiteral("False");
  static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  const int d1 = checkDigit(base, w1, 9);
  // The second digit also covers the first, using the computed d1 and not the typed one.
  const int d2 = checkDigit(base + QString::number(d1), w2, 10);
  return (digitAt(check, 0) == d1 && digitAt(check, 1) == d2) ? QStringLiteral("True") : QStringLiteral("False");
}

QString ValidaCNPJ(const QString& cnpj) {
  // "########/####-##": the root, the four digits that begin seven from the
  // end, and the last two as the check.
  if (cnpj.size() < 14) return QStringLiteral("False");
  // In the 16-character form the second part starts at index 9, just after the slash. Dots in the
  // root would land in the first eight characters and give "False".
  const QString base = cnpj.left(8) + cnpj.mid(cnpj.size() - 7, 4);
  const QString check = cnpj.right(2);
  if (!allDigits(base) || !allDigits(check)) return QStringLiteral("False");
  // Read from the right, the weights run from 2 to 9 and then start again at 2.
  static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  const int d1 = checkDigit(base, w1, 12);
  const int d2 = checkDigit(base + QString::number(d1), w2, 13);
  return (digitAt(check, 0) == d1 && digitAt(check, 1) == d2) ? QStringLiteral("True") : QStringLiteral("False");
}

QString TiraCaracteres(const QString& set, const QString& text) {
  QString out = text;
  // set is a list of single characters, not a substring: each is removed wherever it occurs, so
  // their order does not matter.
  for (QChar c : set) out.remove(c, Qt::CaseSensitive);
  return out;
}

QString FormataCPF(const QString& text) {
  // Stripping first makes it harmless to format a number twice. mid() past the end gives an empty
  // string, so short input keeps the separators ("1234" becomes "123.4.-"), and digits after the
  // eleventh are dropped.
  const QString d = TiraCaracteres(QStringLiteral(".,/-"), text);
  return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
         d.mid(9, 2);
}

QString FormataCNPJ(const QString& text) {
  const QString d = TiraCaracteres(QStringLiteral(".,/-"), text);
  return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
         d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

QString TiraAcentos(const QString& text) {
  QString out = text;
  // Each accented letter is replaced by one plain letter, so the length stays the same. Only
  // precomposed Latin-1 letters are matched: "ã" is 227 and becomes "a", while a separate
  // combining accent stays.
  for (QChar& c : out) {
    const ushort u = c.unicode();
    if (u >= 192 && u <= 197) c = QLatin1Char('A');
    else if (u >= 224 && u <= 229) c = QLatin1Char('a');
    else if (u >= 200 && u <= 203) c = QLatin1Char('E');
    else if (u >= 232 && u <= 235) c = QLatin1Char('e');
    else if (u >= 204 && u <= 207) c = QLatin1Char('I');
    else if (u >= 236 && u <= 239) c = QLatin1Char('i');
    else if (u >= 210 && u <= 214) c = QLatin1Char('O');
    else if (u >= 242 && u <= 246) c = QLatin1Char('o');
    else if (u >= 217 && u <= 220) c = QLatin1Char('U');
    else if (u >= 249 && u <= 252) c = QLatin1Char('u');
    else if (u == 199) c = QLatin1Char('C');
    else if (u == 231) c = QLatin1Char('c');
    else if (u == 209) c = QLatin1Char('N');
    else if (u == 241) c = QLatin1Char('n');
  }
  return out;
}

// ------------------------------------------------------------ in words

namespace {
const char* const kUnidade[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
// Entries 1 to 9 are the tens; entries 10 to 19 are the words for ten to nineteen, reached as 10
// plus the unit.
const char* const kDezena[] = {"", "dez", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                               "oitenta", "noventa", "dez", "onze", "doze", "treze", "quatorze", "quinze",
                               "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kCentena[] = {"", "cem", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                "seiscentos", "setecentos", "oitocentos", "novecentos"};
// Two entries for each group of three digits, singular then plural; the pair for the lowest group
// is empty.
const char* const kEscala[] = {"", "", "mil ", "mil ", "milhão ", "milhões ", "bilhão ", "bilhões ",
                               "trilhão ", "trilhões ", "quadrilhão ", "quadrilhões "};

QString u8(const char* s) { return QString::fromUtf8(s); }
// Unlike digitAt, reads any other character as 0, so the result is always a valid table index.
int dig(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9' ? c.unicode() - u'0' : 0; }
}  // namespace

QString ExtensoCentena(const QString& digits) {
  // Brings the input to exactly three characters: "7" becomes "007", and of a longer text only the
  // last three count.
  const QString t = digits.rightJustified(3, QLatin1Char('0')).right(3);
  const int c = dig(t[0]), d = dig(t[1]), u = dig(t[2]);
  QString hundreds = u8(kCentena[c]);
  QString tens, units;
  if (d == 1) tens = u8(kDezena[10 + u]);
  else { tens = u8(kDezena[d]); units = u8(kUnidade[u]); }
  // "cem" is for exactly one hundred: "100" gives "cem", but "121" gives "cento e vinte e um".
  // Without hundreds the result begins with a blank, which Extenso trims.
  if (c == 1 && (d != 0 || u != 0)) hundreds = QStringLiteral("cento");
  QString out = hundreds;
  if (!tens.isEmpty() || !units.isEmpty()) {
    if (!hundreds.isEmpty()) out += QStringLiteral(" e");
  }
  if (!tens.isEmpty()) {
    out += QLatin1Char(' ') + tens;
    if (!units.isEmpty()) out += QStringLiteral(" e");
  }
  if (!units.isEmpty()) out += QLatin1Char(' ') + units;
  return out;
}

QString Extenso(const QString& amount) {
  if (amount.isEmpty()) return QString();
  // Drops the last three characters, taken as a separator and two decimals without looking at
  // which separator it is. The rest must have no thousands separators, since it is cut by
  // position.
  QString integer = amount.left(std::max<int>(0, amount.size() - 3)).trimmed();
  const QString cents = amount.right(2);
  QString words;
  if (!integer.isEmpty()) {
    int len = 3;
    while (len < integer.size() && len < 18) len += 3;
    // Zeros on the left complete the highest group: "1234" becomes "001234", two groups.
    integer = integer.rightJustified(len, QLatin1Char('0'));
    const int groups = integer.size() / 3;
    QStringList phrases;  // from the highest group down
    for (int g = groups; g >= 1; --g) {
      const QString part = integer.mid(integer.size() - g * 3, 3);
      if (part == QLatin1String("000")) continue;
      const QString w = ExtensoCentena(part).trimmed();
      // Only a group worth exactly 1 is worded "um", so the prefix picks the singular. For "001"
      // in the second group the index is 2, for "002" it is 3.
      const int idx = std::min(2 * (g - 1) + (w.startsWith(QLatin1String("um")) ? 0 : 1), 11);
      phrases << (w + QLatin1Char(' ') + u8(kEscala[idx])).trimmed();
    }
    if (!phrases.isEmpty()) {
      words = phrases.join(QLatin1Char(','));
      // Only "um" begins with u here, and it becomes "Hum". "1234,56" gives "Hum mil,duzentos e
      // trinta e quatro reais e cinquenta e seis centavos."
      if (words.startsWith(QLatin1Char('u'))) words = QStringLiteral("Hu") + words.mid(1);
      else words[0] = words[0].toUpper();
      words += words == QLatin1String("Hum") ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
  }
  if (cents == QLatin1String("00")) return words + QLatin1Char('.');
  // The added zero makes a group without hundreds. When there are no reais the cents stand alone
  // in lower case: "0,01" gives "um centavo."
  const QString cw = ExtensoCentena(QStringLiteral("0") + cents).trimmed();
  if (!words.isEmpty()) words += QStringLiteral(" e ") + cw;
  else words = cw;
  words += cw == QLatin1String("um") ? QStringLiteral(" centavo.") : QStringLiteral(" centavos.");
  return words;
}
