/*
 * Turns the text of a report template into a Template. parseTemplate walks the lines once:
 * [report] lines go to setting(), any other bracketed line starts a section, and the lines under
 * it become that section's items through tokenize() and item(). Text content is cut by pieces()
 * and term() into literals and terms to be filled in at print time. The helpers throw a Fault on
 * bad input, and parseTemplate turns it into a false return with a message. The finished template
 * then answers which columns the query must bring and whether the company record is needed.
 */
#include "Template.h"

#include <QHash>
#include <QRegularExpression>

namespace Report {

namespace {

// `quoted` survives tokenizing because item() needs it: text demands a quoted content and field
// refuses one.
struct Token {
  QString text;
  bool quoted = false;
};

// Thrown by the parsing helpers, which don't know the line they work on. parseTemplate catches it
// and adds the line number, so a helper that throws it must be called inside that try.
struct Fault {
  QString text;
};

// Splits a line at blanks; a double-quoted token keeps its blanks and reads
// "" as one quote.
std::vector<Token> tokenize(const QString& line) {
  // For example, text 10 5 60 6 "Total ""A""" gives six tokens, the last one holding Total "A"
  // with `quoted` set.
  std::vector<Token> out;
  int i = 0;
  const int n = line.size();
  while (i < n) {
    while (i < n && line[i].isSpace()) ++i;
    if (i >= n) break;
    Token t;
    // A quote opens a quoted token only as its first character; further in, it is an ordinary
    // character. An option whose value has blanks is therefore quoted whole: "family=Times New
    // Roman".
    if (line[i] == QLatin1Char('"')) {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        if (line[i] == QLatin1Char('"')) {
          // The doubled quote has to be tested before the closing one, or "" inside a text would
          // end the token early.
          if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
            t.text += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        t.text += line[i++];
      }
      if (!closed) throw Fault{QStringLiteral("aspas sem fechamento")};
    } else {
      while (i < n && !line[i].isSpace()) t.text += line[i++];
    }
    out.push_back(t);
  }
  return out;
}

// The whole string must be a number with a decimal point: "25.4" passes, while "25,4", "10mm" and
// an empty string throw. `what` names the value in the message.
double number(const QString& s, const char* what) {
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok) throw Fault{QStringLiteral("%1 inválido: \"%2\"").arg(QString::fromLatin1(what), s)};
  return v;
}

QColor color(const QString& s) {
  QColor c = QColor::fromString(s);
  if (!c.isValid()) throw Fault{QStringLiteral("cor inválida: \"%1\"").arg(s)};
  return c;
}

// Case-blind. Serves both the suffix of a term ("VALOR:money") and the format= option of a field.
Format format(const QString& s) {
  static const QHash<QString, Format> names{
      {QStringLiteral("text"), Format::Text},     {QStringLiteral("upper"), Format::Upper},
      {QStringLiteral("date"), Format::Date},     {QStringLiteral("money"), Format::Money},
      {QStringLiteral("money3"), Format::Money3}, {QStringLiteral("number"), Format::Number},
      {QStringLiteral("words"), Format::Words}};
  const auto it = names.find(s.toLower());
  if (it == names.end()) throw Fault{QStringLiteral("formato desconhecido: \"%1\"").arg(s)};
  return *it;
}

// Letters include accented ones, and a dot is allowed. Blanks, signs and an empty string are
// refused.
bool isName(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[\\w.]+$"), QRegularExpression::UseUnicodePropertiesOption);
  return re.match(s).hasMatch();
}

// "@sum(VALOR)" inside parentheses
QString argument(const QString& t, const QString& fn) {
  // The length drops fn and both parentheses: "@value(PERIODO)" has 15 characters, so 15 - 6 - 2 =
  // 7 are taken from position 7. The closing parenthesis is checked just after, before the result
  // is used.
  const QString inner = t.mid(fn.size() + 1, t.size() - fn.size() - 2).trimmed();
  if (!t.endsWith(QLatin1Char(')')) || !isName(inner))
    throw Fault{QStringLiteral("campo inválido: \"%1\"").arg(t)};
  return inner;
}

// Parses one term, such as "VALOR:money", "@page" or "@sum(A-B)". The format suffix is cut off
// first, then a leading @ decides between the special terms and a plain column. Whether a column
// exists is not checked here; run() does that once the query has been read.
Term term(QString t) {
  t = t.trimmed();
  Term out;
  // The format follows the last colon outside the parentheses.
  const int close = t.lastIndexOf(QLatin1Char(')'));
  // With neither character present both positions are -1 and the test fails, so the format stays
  // unset. In "@sum(VALOR):number" the parenthesis is at 10 and the colon at 11, so "number" is
  // the format.
  const int colon = t.lastIndexOf(QLatin1Char(':'));
  bool explicitFormat = false;
  if (colon > close) {
    out.format = format(t.mid(colon + 1).trimmed());
    t = t.left(colon).trimmed();
    explicitFormat = true;
  }
  // Keywords are compared in lower case, but names are cut from `t`, so they keep the case written
  // in the template.
  const QString low = t.toLower();
  if (low.startsWith(QLatin1Char('@'))) {
    if (low == QLatin1String("@page")) out.kind = Term::Page;
    else if (low == QLatin1String("@pages")) out.kind = Term::Pages;
    else if (low == QLatin1String("@today")) out.kind = Term::Today;
    else if (low == QLatin1String("@now")) out.kind = Term::Now;
    else if (low == QLatin1String("@title")) out.kind = Term::Title;
    else if (low == QLatin1String("@count")) out.kind = Term::Count;
    else if (low.startsWith(QLatin1String("@sum("))) {
      out.kind = Term::Sum;
      // Skips the five characters of "@sum(" and drops the last one: "@sum(A-B)" has 9 characters,
      // so 3 are taken, "A-B".
      out.name = t.mid(5, t.size() - 6).trimmed();
      if (!t.endsWith(QLatin1Char(')'))) throw Fault{QStringLiteral("campo inválido: \"%1\"").arg(t)};
      // COLUMN, or columns joined by + and -
      static const QRegularExpression part(QStringLiteral("\\s*([+-]?)\\s*([\\w.]+)\\s*"),
                                           QRegularExpression::UseUnicodePropertiesOption);
      // Each pass takes one optional sign and one name. "A+B-C" yields (1, A), (1, B), (-1, C); a
      // sign before the first name is accepted too.
      int at = 0;
      while (at < out.name.size()) {
        // The match is anchored at `at`, so a stray character fails instead of being skipped over:
        // in "A*B" the second pass finds "*" and throws.
        const auto m = part.match(out.name, at, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
        // From the second name on a sign is required, so "A B" is refused rather than read as a
        // sum.
        if (!m.hasMatch() || m.capturedLength() == 0 || (at > 0 && m.captured(1).isEmpty()))
          throw Fault{QStringLiteral("campo inválido: \"%1\"").arg(t)};
        out.parts.emplace_back(m.captured(1) == QLatin1String("-") ? -1 : 1, m.captured(2));
        at += int(m.capturedLength());
      }
      if (out.parts.empty()) throw Fault{QStringLiteral("campo inválido: \"%1\"").arg(t)};
      // A sum prints as money unless the term has its own suffix; a field's format= can still
      // replace this later in item().
      if (!explicitFormat) out.format = Format::Money;
    } else if (low.startsWith(QLatin1String("@value("))) {
      out.kind = Term::Value;
      out.name = argument(t, QStringLiteral("@value"));
    } else if (low.startsWith(QLatin1String("@company("))) {
      out.kind = Term::Company;
      out.name = argument(t, QStringLiteral("@company"));
    } else {
      throw Fault{QStringLiteral("campo especial desconhecido: \"%1\"").arg(t)};
    }
    return out;
  }
  if (!isName(t)) throw Fault{QStringLiteral("campo inválido: \"%1\"").arg(t)};
  out.kind = Term::Column;
  out.name = t;
  return out;
}

// "Página {@page} de {@pages}"; "{{" and "}}" are plain braces.
std::vector<Piece> pieces(const QString& s) {
  // The example above gives four pieces: "Página ", the term @page, " de " and the term @pages. A
  // piece holds either literal text or a term.
  std::vector<Piece> out;
  QString lit;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    // Doubled braces are tested before single ones, so "{{" never opens a term. "{{{@page}}}"
    // prints the page number between one pair of braces. A single "}" outside a term is kept as
    // text.
    if (c == QLatin1Char('{') && i + 1 < s.size() && s[i + 1] == QLatin1Char('{')) {
      lit += c;
      ++i;
    } else if (c == QLatin1Char('}') && i + 1 < s.size() && s[i + 1] == QLatin1Char('}')) {
      lit += c;
      ++i;
    } else if (c == QLatin1Char('{')) {
      // The term ends at the first closing brace, so it cannot hold braces itself.
      const int end = s.indexOf(QLatin1Char('}'), i + 1);
      if (end < 0) throw Fault{QStringLiteral("chave sem fechamento em \"%1\"").arg(s)};
      if (!lit.isEmpty()) out.push_back(Piece{lit, std::nullopt});
      lit.clear();
      out.push_back(Piece{QString(), term(s.mid(i + 1, end - i - 1))});
      // The loop's own ++i then steps past the closing brace.
      i = end;
    } else {
      lit += c;
    }
  }
  if (!lit.isEmpty()) out.push_back(Piece{lit, std::nullopt});
  return out;
}

// Dates count as numeric here, yet item() does not right-align them by default.
bool isNumeric(Format f) {
  return f == Format::Money || f == Format::Money3 || f == Format::Number || f == Format::Date;
}

// Builds one item from its tokens: kind, x, y, width, height, then the content for text and field,
// then options in any order. Defaults that depend on the options are settled only after all of
// them have been read.
Item item(const std::vector<Token>& tk, const QString& family) {
  Item it;
  const QString kind = tk[0].text.toLower();
  if (kind == QLatin1String("text")) it.kind = Item::Text;
  else if (kind == QLatin1String("field")) it.kind = Item::Text;
  else if (kind == QLatin1String("line")) it.kind = Item::Line;
  else if (kind == QLatin1String("box")) it.kind = Item::Box;
  else throw Fault{QStringLiteral("item desconhecido: \"%1\"").arg(tk[0].text)};
  if (tk.size() < 5) throw Fault{QStringLiteral("faltam posição e tamanho")};
  it.x = number(tk[1].text, "número");
  it.y = number(tk[2].text, "número");
  it.w = number(tk[3].text, "número");
  it.h = number(tk[4].text, "número");
  // Options start at token 5 for line and box, and at token 6 for text and field, whose content
  // comes first.
  size_t next = 5;
  std::optional<Format> fieldFormat;
  bool isField = kind == QLatin1String("field");
  if (it.kind == Item::Text) {
    if (tk.size() < 6) throw Fault{QStringLiteral("falta o conteúdo")};
    if (isField) {
      // A field holds exactly one piece, a term. The code after the option loop relies on this
      // when it reads content[0].term.
      if (tk[5].quoted) throw Fault{QStringLiteral("field leva um campo sem aspas; texto fixo usa text")};
      it.content.push_back(Piece{QString(), term(tk[5].text)});
    } else {
      if (!tk[5].quoted) throw Fault{QStringLiteral("o texto vai entre aspas")};
      it.content = pieces(tk[5].text);
    }
    next = 6;
  }
  if (it.kind != Item::Text && (it.w < 0 || it.h < 0) && it.kind == Item::Box)
    throw Fault{QStringLiteral("tamanho negativo")};
  bool alignSet = false;
  for (size_t i = next; i < tk.size(); ++i) {
    const QString opt = tk[i].text;
    const int eq = opt.indexOf(QLatin1Char('='));
    const QString key = (eq < 0 ? opt : opt.left(eq)).toLower();
    const QString val = eq < 0 ? QString() : opt.mid(eq + 1);
    const bool text = it.kind == Item::Text;
    // Options without a value. `fit` turns on `wrap`, and `grow` turns on both. One that does not
    // apply to the item's kind is refused like an unknown one.
    if (eq < 0) {
      if (key == QLatin1String("bold") && text) it.bold = true;
      else if (key == QLatin1String("italic") && text) it.italic = true;
      else if (key == QLatin1String("wrap") && text) it.wrap = true;
      else if (key == QLatin1String("fit") && text) it.wrap = it.fit = true;
      else if (key == QLatin1String("grow") && text) it.wrap = it.fit = it.grow = true;
      else if (key == QLatin1String("frame") && text) it.frame = true;
      else if (key == QLatin1String("blankzero") && text) it.blankZero = true;
      else if (key == QLatin1String("squeeze") && text) it.squeeze = true;
      else throw Fault{QStringLiteral("opção desconhecida: \"%1\"").arg(opt)};
      continue;
    }
    // Options with a value, which keeps its case. `color` suits every kind, `fill` only a box,
    // `pen` a line or a box, and `format` only a field, since terms inside a text carry their own
    // suffix.
    if (key == QLatin1String("format") && isField) fieldFormat = format(val);
    else if (key == QLatin1String("size") && text) it.size = number(val, "tamanho");
    else if (key == QLatin1String("family") && text) it.family = mapFamily(val);
    else if (key == QLatin1String("color")) it.color = color(val);
    else if (key == QLatin1String("fill") && it.kind == Item::Box) it.fill = color(val);
    else if (key == QLatin1String("pen") && !text) it.pen = number(val, "traço");
    else if (key == QLatin1String("align") && text) {
      const QString v = val.toLower();
      alignSet = true;
      if (v == QLatin1String("left")) it.align = Qt::AlignLeft;
      else if (v == QLatin1String("center")) it.align = Qt::AlignHCenter;
      else if (v == QLatin1String("right")) it.align = Qt::AlignRight;
      else throw Fault{QStringLiteral("alinhamento inválido: \"%1\"").arg(val)};
    } else if (key == QLatin1String("valign") && text) {
      const QString v = val.toLower();
      if (v == QLatin1String("top")) it.valign = Qt::AlignTop;
      else if (v == QLatin1String("middle")) it.valign = Qt::AlignVCenter;
      else if (v == QLatin1String("bottom")) it.valign = Qt::AlignBottom;
      else throw Fault{QStringLiteral("alinhamento inválido: \"%1\"").arg(val)};
    } else {
      throw Fault{QStringLiteral("opção desconhecida: \"%1\"").arg(opt)};
    }
  }
  if (it.kind == Item::Text) {
    // format= wins over the suffix of the term, so "field ... VALOR:text format=money" is money.
    // It must be applied before `numeric` and the default alignment are worked out from the
    // format.
    if (fieldFormat) it.content[0].term->format = *fieldFormat;
    for (const Piece& p : it.content)
      if (p.term && isNumeric(p.term->format)) it.numeric = true;
    // Amounts and numbers in a field go to the right unless align= was given. `alignSet` is needed
    // so that an explicit align=left is respected.
    if (isField && !alignSet) {
      const Format f = it.content[0].term->format;
      if (f == Format::Money || f == Format::Money3 || f == Format::Number) it.align = Qt::AlignRight;
    }
    if (it.family.isEmpty()) it.family = family;
    // Text needs a real rectangle. A box may have a zero side but not a negative one, and a line
    // may have either sign.
    if (it.w <= 0 || it.h <= 0) throw Fault{QStringLiteral("largura e altura devem ser positivas")};
  }
  return it;
}

// Reads the words between the brackets, such as "groupheader CLIENTE height=8 repeat". Only group
// sections take a column; elsewhere `column` stays empty, and find() matches on that.
Section section(const std::vector<Token>& tk) {
  static const QHash<QString, Section::Kind> names{
      {QStringLiteral("reportheader"), Section::ReportHeader},
      {QStringLiteral("pageheader"), Section::PageHeader},
      {QStringLiteral("groupheader"), Section::GroupHeader},
      {QStringLiteral("detail"), Section::Detail},
      {QStringLiteral("groupfooter"), Section::GroupFooter},
      {QStringLiteral("reportfooter"), Section::ReportFooter},
      {QStringLiteral("pagefooter"), Section::PageFooter}};
  Section s;
  const auto it = names.find(tk[0].text.toLower());
  if (it == names.end()) throw Fault{QStringLiteral("seção desconhecida: \"%1\"").arg(tk[0].text)};
  s.kind = *it;
  size_t i = 1;
  if (s.kind == Section::GroupHeader || s.kind == Section::GroupFooter) {
    // In "[groupheader height=8]" the second word is an option, so the column is reported as
    // missing.
    if (tk.size() < 2 || tk[1].text.contains(QLatin1Char('=')) || !isName(tk[1].text))
      throw Fault{QStringLiteral("o grupo precisa da coluna")};
    s.column = tk[1].text;
    i = 2;
  }
  bool height = false;
  for (; i < tk.size(); ++i) {
    // The lower-cased copy serves for matching. "height=" and "stripe=" are both seven characters
    // long, hence the mid(7) in each branch.
    const QString opt = tk[i].text.toLower();
    if (opt.startsWith(QLatin1String("height="))) {
      s.height = number(opt.mid(7), "altura");
      height = true;
    } else if (opt == QLatin1String("pagebreak")) {
      s.pageBreak = true;
    } else if (opt == QLatin1String("repeat") && s.kind == Section::GroupHeader) {
      s.repeat = true;
    } else if (opt.startsWith(QLatin1String("stripe=")) && s.kind == Section::Detail) {
      s.stripe = color(tk[i].text.mid(7));
    } else {
      throw Fault{QStringLiteral("opção desconhecida: \"%1\"").arg(tk[i].text)};
    }
  }
  if (!height || s.height <= 0) throw Fault{QStringLiteral("a seção precisa de height= positivo")};
  return s;
}

// "3 x 10", "66 x 25.4", "2.5 0"
std::pair<double, double> pair(const QString& v, const char* what) {
  // Turning x into a blank lets "3x10", "3 x 10" and "3 10" all give (3, 10). Anything but two
  // numbers throws.
  QString t = v;
  t.replace(QLatin1Char('x'), QLatin1Char(' ')).replace(QLatin1Char('X'), QLatin1Char(' '));
  const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 2) throw Fault{QStringLiteral("%1 inválido: \"%2\"").arg(QString::fromLatin1(what), v)};
  return {number(parts[0], what), number(parts[1], what)};
}

// Stores one key = value line of [report]. Keys are case-blind, and a repeated key overwrites the
// earlier value. The query parts are kept as written, to be joined by run() when it builds the
// SQL.
void setting(Template& t, const QString& key, const QString& value) {
  const QString k = key.toLower();
  if (k == QLatin1String("title")) t.title = value;
  else if (k == QLatin1String("data")) t.data = value;
  else if (k == QLatin1String("query")) t.query = value;
  else if (k == QLatin1String("where")) t.where = value;
  else if (k == QLatin1String("sort")) t.sort = value;
  else if (k == QLatin1String("page")) {
    // Size and orientation may come in any order, and either may be left out to keep its default.
    // If two sizes are given, the last one counts.
    for (const QString& w : value.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (w == QLatin1String("a4")) t.pageSize = QPageSize(QPageSize::A4);
      else if (w == QLatin1String("a5")) t.pageSize = QPageSize(QPageSize::A5);
      else if (w == QLatin1String("letter")) t.pageSize = QPageSize(QPageSize::Letter);
      else if (w == QLatin1String("legal")) t.pageSize = QPageSize(QPageSize::Legal);
      else if (w == QLatin1String("portrait")) t.orientation = QPageLayout::Portrait;
      else if (w == QLatin1String("landscape")) t.orientation = QPageLayout::Landscape;
      else throw Fault{QStringLiteral("página inválida: \"%1\"").arg(value)};
    }
  } else if (k == QLatin1String("margins")) {
    // The order is left, top, right, bottom.
    const QStringList p = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() != 4) throw Fault{QStringLiteral("margins leva quatro números")};
    t.left = number(p[0], "margem");
    t.top = number(p[1], "margem");
    t.right = number(p[2], "margem");
    t.bottom = number(p[3], "margem");
  } else if (k == QLatin1String("font")) {
    // A last word that is a number is the size and the rest is the family: "Times New Roman 10"
    // sets size 10 and a serif family. "9" alone changes only the size, and "Courier" alone only
    // the family.
    QStringList p = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.isEmpty()) throw Fault{QStringLiteral("fonte inválida")};
    bool ok = false;
    const double size = p.last().toDouble(&ok);
    if (ok) {
      t.size = size;
      p.removeLast();
    }
    if (!p.isEmpty()) t.family = mapFamily(p.join(QLatin1Char(' ')));
  } else if (k == QLatin1String("labels")) {
    const auto [a, d] = pair(value, "etiquetas");
    // Fractions are cut off, so 0.5 becomes 0 and is refused below.
    t.across = int(a);
    t.down = int(d);
    if (t.across < 1 || t.down < 1) throw Fault{QStringLiteral("etiquetas inválidas")};
  } else if (k == QLatin1String("label")) {
    std::tie(t.cellW, t.cellH) = pair(value, "etiqueta");
  } else if (k == QLatin1String("gap")) {
    std::tie(t.gapX, t.gapY) = pair(value, "espaço");
  } else {
    throw Fault{QStringLiteral("chave desconhecida: \"%1\"").arg(key)};
  }
}

// Adds the query columns a term reads, each once whatever its case. Names of @value and @company
// terms are left out, as they do not come from the query.
void collect(const Term& t, QStringList& cols) {
  if (t.kind == Term::Column && !cols.contains(t.name, Qt::CaseInsensitive)) cols << t.name;
  for (const auto& p : t.parts)
    if (!cols.contains(p.second, Qt::CaseInsensitive)) cols << p.second;
}

}  // namespace

// Reduces any family name to one of four, testing in order: "Arial Narrow" gives the narrow sans,
// and an unknown or empty name gives Liberation Sans. The result is never empty, so parseTemplate
// can take an empty family to mean that none was given.
QString mapFamily(const QString& family) {
  const QString f = family.trimmed().toLower();
  if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) ||
      f.contains(QLatin1String("consolas")))
    return QStringLiteral("Liberation Mono");
  // "MS Sans Serif" contains "serif" but is a sans face, hence the second test.
  if (f.contains(QLatin1String("times")) || (f.contains(QLatin1String("serif")) && !f.contains(QLatin1String("sans"))))
    return QStringLiteral("Liberation Serif");
  if (f.contains(QLatin1String("narrow")) || f.contains(QLatin1String("condensed")))
    return QStringLiteral("Liberation Sans Narrow");
  return QStringLiteral("Liberation Sans");
}

// The pointer leads into `sections` and is good only until that vector grows. Null means the
// template has no such section.
const Section* Template::find(Section::Kind kind, const QString& column) const {
  for (const Section& s : sections)
    if (s.kind == kind && s.column.compare(column, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

// Group columns come first and count even when no item prints them, since the query is ordered by
// them. run() refuses the job if the query lacks any column listed here.
QStringList Template::columnsUsed() const {
  QStringList cols;
  for (const QString& g : groups)
    if (!cols.contains(g, Qt::CaseInsensitive)) cols << g;
  for (const Section& s : sections)
    for (const Item& it : s.items)
      for (const Piece& p : it.content)
        if (p.term) collect(*p.term, cols);
  return cols;
}

// Lets run() read the company record only for templates that print from it.
bool Template::usesCompany() const {
  for (const Section& s : sections)
    for (const Item& it : s.items)
      for (const Piece& p : it.content)
        if (p.term && p.term->kind == Term::Company) return true;
  return false;
}

// `out` is reset first, and after a failure it holds whatever was read up to the bad line, so it
// is usable only when the result is true. `error` may be null.
bool parseTemplate(const QString& text, Template& out, QString* error) {
  out = Template();
  QString body = text;
  // trimmed() does not remove this mark, so a first line "[report]" would not be seen to start
  // with a bracket.
  if (body.startsWith(QChar(0xFEFF))) body.remove(0, 1);  // saved by a Windows editor
  const QStringList lines = body.split(QLatin1Char('\n'));
  bool inReport = false;
  int current = -1;  // index: pointers into `sections` move as it grows
  int lineNo = 0;
  try {
    for (QString line : lines) {
      // Counted before blank and comment lines are skipped, so the number matches what an editor
      // shows.
      ++lineNo;
      // Also drops the carriage return of Windows line ends, as the split is at the line feed
      // alone.
      line = line.trimmed();
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      if (line.startsWith(QLatin1Char('['))) {
        if (!line.endsWith(QLatin1Char(']'))) throw Fault{QStringLiteral("seção sem ]")};
        const auto tk = tokenize(line.mid(1, line.size() - 2));
        if (tk.empty()) throw Fault{QStringLiteral("seção sem nome")};
        if (tk[0].text.toLower() == QLatin1String("report")) {
          inReport = true;
          current = -1;
          continue;
        }
        inReport = false;
        Section s = section(tk);
        // Sections are unique by kind and column: a header and a footer may share a column, but a
        // second [detail] is refused.
        if (out.find(s.kind, s.column)) throw Fault{QStringLiteral("seção repetida")};
        // Groups are listed in the order their columns first appear, and the query is sorted in
        // that order. Headers for CLIENTE and then MES give ORDER BY CLIENTE, MES. A footer
        // without a header makes a group as well.
        if (!s.column.isEmpty() && !out.groups.contains(s.column, Qt::CaseInsensitive)) out.groups << s.column;
        out.sections.push_back(s);
        current = int(out.sections.size()) - 1;
        continue;
      }
      if (inReport) {
        // Only the first = splits the line, so the value may contain more: "where = TIPO = 1" sets
        // the condition "TIPO = 1".
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) throw Fault{QStringLiteral("esperado chave = valor")};
        setting(out, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        continue;
      }
      if (current < 0) throw Fault{QStringLiteral("item fora de uma seção")};
      const auto tk = tokenize(line);
      // The empty family marks items that named none. It cannot be filled in yet, because [report]
      // may come after the sections.
      Item it = item(tk, QString());
      it.line = lineNo;
      out.sections[size_t(current)].items.push_back(it);
    }
    // The checks from here on concern the whole template, and zero keeps a line number out of
    // their messages.
    lineNo = 0;
    if (out.query.trimmed().isEmpty()) throw Fault{QStringLiteral("falta query em [report]")};
    // A plain report may do without [detail]; only labels insist on it.
    if (!out.find(Section::Detail) && out.labels()) throw Fault{QStringLiteral("etiquetas precisam de [detail]")};
    if (out.labels() && (out.cellW <= 0 || out.cellH <= 0))
      throw Fault{QStringLiteral("etiquetas precisam de label = largura x altura")};
    // Items without a family of their own take the template's, known only
    // once [report] has been read.
    for (Section& s : out.sections)
      for (Item& it : s.items)
        if (it.family.isEmpty()) it.family = out.family;
  } catch (const Fault& f) {
    if (error) *error = lineNo ? QStringLiteral("linha %1: %2").arg(lineNo).arg(f.text) : f.text;
    return false;
  }
  return true;
}

}  // namespace Report
