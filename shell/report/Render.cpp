#include "Render.h"

#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/procs/Text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Report {

int Table::index(const QString& name) const {
  if (built_ != names.size()) {
    built_ = names.size();
    lookup_.clear();
    // The first of two same-named columns wins, as in a record set.
    for (int i = names.size() - 1; i >= 0; --i) lookup_.insert(names[i].toCaseFolded(), i);
  }
  return lookup_.value(name.toCaseFolded(), -1);
}

namespace {

QSizeF paperMm(const Template& t) {
  QSizeF s = t.pageSize.size(QPageSize::Millimeter);
  if (t.orientation == QPageLayout::Landscape) s.transpose();
  return s;
}

// Group keys compare the way the data files sort text: case-blind.
bool sameKey(const Cell& a, const Cell& b) {
  return a.null == b.null && a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

class Fonts;
QStringList wrapLines(const QString& text, const QFont& font, QPaintDevice* dev, double width);
double grownHeight(const Document& doc, Fonts& fonts, const Section* s, const Band& band);

class Layouter {
 public:
  Layouter(Document& doc, Fonts& fonts) : doc_(doc), t_(*doc.tpl), fonts_(fonts) {
    paper_ = paperMm(t_);
    pageHeader_ = t_.find(Section::PageHeader);
    pageFooter_ = t_.find(Section::PageFooter);
    bottom_ = paper_.height() - t_.bottom - (pageFooter_ ? pageFooter_->height : 0);
    for (const QString& g : t_.groups) {
      levels_.push_back(Level{g, doc.data.index(g), t_.find(Section::GroupHeader, g),
                              t_.find(Section::GroupFooter, g), 0, -1});
    }
  }

  void run() {
    const int n = int(doc_.data.rows.size());
    const int all = n - 1;
    startPage(true);
    if (const Section* rh = t_.find(Section::ReportHeader)) place(rh, 0 < n ? 0 : -1, 0, all);
    if (pageHeader_) place(pageHeader_, n ? 0 : -1, 0, all, true);
    const Section* detail = t_.find(Section::Detail);
    const int k = int(levels_.size());
    for (int i = 0; i < n; ++i) {
      int start = k;
      for (int l = 0; l < k; ++l)
        if (i == 0 || !same(l, i, i - 1)) {
          start = l;
          break;
        }
      for (int l = start; l < k; ++l) {
        Level& lv = levels_[size_t(l)];
        lv.first = i;
        lv.last = groupEnd(l, i);
        active_ = l;  // deeper groups have not begun
        if (lv.header) {
          // Keep the header on the page of its first record.
          const double need = lv.header->height + (detail ? detail->height : 0);
          place(lv.header, i, lv.first, lv.last, false, need);
        }
        active_ = l + 1;
      }
      if (detail) place(detail, i, 0, i);
      int end = k;
      for (int l = 0; l < k; ++l)
        if (i == n - 1 || !same(l, i, i + 1)) {
          end = l;
          break;
        }
      for (int l = k - 1; l >= end; --l) {
        Level& lv = levels_[size_t(l)];
        if (lv.footer) place(lv.footer, i, lv.first, lv.last);
        active_ = l;
      }
    }
    // The totals stay with the last records, even after a section that
    // breaks the page.
    pendingBreak_ = false;
    if (const Section* rf = t_.find(Section::ReportFooter)) place(rf, n ? all : -1, 0, all);
    finishPage();
  }

 private:
  struct Level {
    QString column;
    int index;
    const Section* header;
    const Section* footer;
    int first, last;
  };

  bool same(int level, int a, int b) const {
    for (int l = 0; l <= level; ++l) {
      const int c = levels_[size_t(l)].index;
      if (c < 0) continue;
      if (!sameKey(doc_.data.rows[size_t(a)][size_t(c)], doc_.data.rows[size_t(b)][size_t(c)])) return false;
    }
    return true;
  }
  int groupEnd(int level, int i) const {
    const int n = int(doc_.data.rows.size());
    int j = i;
    while (j + 1 < n && same(level, i, j + 1)) ++j;
    return j;
  }

  void startPage(bool first) {
    doc_.pages.emplace_back();
    y_ = t_.top;
    body_ = false;
    pendingBreak_ = false;
    if (first) return;
    const int n = int(doc_.data.rows.size());
    if (pageHeader_) place(pageHeader_, std::min(nextRow_, n - 1), 0, n - 1, true);
    for (int l = 0; l < active_; ++l) {
      const Level& lv = levels_[size_t(l)];
      if (lv.header && lv.header->repeat) place(lv.header, lv.first, lv.first, lv.last, true);
    }
  }

  void finishPage() {
    if (pageFooter_) {
      Band b{pageFooter_, lastRow_, 0, int(doc_.data.rows.size()) - 1, t_.left,
             paper_.height() - t_.bottom - pageFooter_->height, pageFooter_->height};
      doc_.pages.back().push_back(b);
    }
  }

  // `frame` bands (page headers, repeated group headers) do not count as
  // content: a page holding only them takes the next band however tall.
  void place(const Section* s, int row, int first, int last, bool frame = false, double need = 0) {
    if (!frame) {
      const bool full = y_ + std::max(need, s->height) > bottom_ + 1e-6;
      if ((pendingBreak_ || full) && body_) {
        finishPage();
        startPage(false);
      }
      pendingBreak_ = false;
    }
    if (s->kind == Section::Detail) {
      nextRow_ = row + 1;
      lastRow_ = row;
    }
    Band band{s, row, first, last, t_.left, y_, s->height};
    band.height = grownHeight(doc_, fonts_, s, band);
    if (!frame && band.height > s->height && y_ + band.height > bottom_ + 1e-6 && body_) {
      finishPage();
      startPage(false);
      band.y = y_;
    }
    doc_.pages.back().push_back(band);
    y_ += band.height;
    if (!frame) body_ = true;
    if (s->pageBreak) pendingBreak_ = true;
  }

  Document& doc_;
  const Template& t_;
  Fonts& fonts_;
  QSizeF paper_;
  const Section* pageHeader_;
  const Section* pageFooter_;
  double bottom_;
  std::vector<Level> levels_;
  int active_ = 0;
  double y_ = 0;
  bool body_ = false;
  bool pendingBreak_ = false;
  int nextRow_ = 0;
  int lastRow_ = -1;
};

void layoutLabels(Document& doc) {
  const Template& t = *doc.tpl;
  const Section* detail = t.find(Section::Detail);
  const int per = t.across * t.down;
  const int n = int(doc.data.rows.size());
  doc.pages.emplace_back();
  for (int i = 0; i < n; ++i) {
    const int cell = i % per;
    if (i && cell == 0) doc.pages.emplace_back();
    const int col = cell % t.across;
    const int line = cell / t.across;
    doc.pages.back().push_back(
        Band{detail, i, 0, i, t.left + col * (t.cellW + t.gapX), t.top + line * (t.cellH + t.gapY), t.cellH});
  }
}

struct Value {
  QString text;
  bool zero = false;
};

// What a sum too large for an amount prints instead of its figure.
const QString kNoFigure = QStringLiteral("##########");

QString formatMoney(Money m, Format f) {
  switch (f) {
    case Format::Money3: return m.format(3);
    case Format::Number: return m.format(0);
    case Format::Text:
    case Format::Upper: return m.plain();
    case Format::Words: return Extenso(m.roundedToCents().format(2, false));
    default: return m.format(2);
  }
}

Value cellValue(const Cell& c, Format f) {
  if (c.null) return {};
  switch (f) {
    case Format::Text: return {c.text, false};
    case Format::Upper: return {c.text.toUpper(), false};
    case Format::Date: {
      QDate d = Dates::parse(c.text);
      if (!d.isValid()) d = Dates::fromIso(c.text);
      return {d.isValid() ? Dates::toText(d) : c.text, false};
    }
    // Printed to cents, the figure read once to cents from what is stored.
    case Format::Money:
    case Format::Words: return {formatMoney(c.cents, f), c.cents.isZero()};
    default: return {formatMoney(c.money, f), c.money.isZero()};
  }
}

Value evaluate(const Document& doc, const Term& term, const Band& band, int page, int pages) {
  const Table& data = doc.data;
  switch (term.kind) {
    case Term::Column: {
      const int c = data.index(term.name);
      if (c < 0 || band.row < 0 || band.row >= int(data.rows.size())) return {};
      return cellValue(data.rows[size_t(band.row)][size_t(c)], term.format);
    }
    case Term::Company: {
      const int c = doc.company.index(term.name);
      if (c < 0 || doc.company.rows.empty()) return {};
      return cellValue(doc.company.rows[0][size_t(c)], term.format);
    }
    case Term::Page: return {QString::number(page), false};
    case Term::Pages: return {QString::number(pages), false};
    case Term::Today: return {Dates::todayText(), false};
    case Term::Now: return {Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm")), false};
    case Term::Title: return {doc.title, false};
    case Term::Value: return {doc.values.value(term.name.toUpper()), false};
    case Term::Count: {
      const int count = std::max(0, band.last - band.first + 1);
      return {term.format == Format::Text ? QString::number(count)
                                          : formatMoney(Money::fromUnits(count), term.format),
              count == 0};
    }
    case Term::Sum: {
      const int n = int(data.rows.size());
      const int first = std::max(0, band.first), last = std::min(band.last, n - 1);
      Money::Wide sum = 0;
      if (first <= last) {
        // A sum printed to cents adds up the cents its rows print.
        const bool cents = term.format == Format::Money;
        auto& prefix = doc.prefix[term.name.toLower() + (cents ? QStringLiteral(":cents") : QString())];
        // Running sums in the detail would be quadratic without the prefix.
        if (prefix.empty()) {
          std::vector<std::pair<int, int>> cols;  // sign, column
          for (const auto& p : term.parts) cols.emplace_back(p.first, data.index(p.second));
          prefix.resize(size_t(n) + 1);
          for (int r = 0; r < n; ++r) {
            Money::Wide row = 0;
            for (const auto& [sign, c] : cols) {
              if (c < 0) continue;
              const Cell& cell = data.rows[size_t(r)][size_t(c)];
              const Money m = cents ? cell.cents : cell.money;
              row += sign < 0 ? -Money::Wide(m.raw()) : Money::Wide(m.raw());
            }
            prefix[size_t(r) + 1] = prefix[size_t(r)] + row;
          }
        }
        sum = prefix[size_t(last) + 1] - prefix[size_t(first)];
      }
      // A total past what an amount holds prints as no figure at all.
      const std::optional<Money> total = Money::fromWide(sum);
      if (!total) return {kNoFigure, false};
      return {formatMoney(*total, term.format), total->isZero()};
    }
  }
  return {};
}

QFont fontOf(const Template& t, const Item& it, double size) {
  QFont f(it.family.isEmpty() ? t.family : it.family);
  f.setPointSizeF(size);
  f.setBold(it.bold);
  f.setItalic(it.italic);
  f.setKerning(true);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// The fonts of one run and their metrics: building them for every cell is
// one of the dearest steps of a long list, and it asks for the same few.
class Fonts {
 public:
  struct Entry {
    QFont font;
    QFontMetricsF metrics;
    QFont plain;  // the same font drawn letter by letter, without shaping
    QFontMetricsF plainMetrics;
    mutable QHash<char16_t, double> advances;  // by letter, filled on first use
    // By pair of letters of the first 256: 0 not yet known, 1 set as the
    // letters' own advances, 2 kerned.
    mutable std::vector<unsigned char> pairs;

    double advance(QChar c) const {
      auto found = advances.find(c.unicode());
      if (found == advances.end()) found = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
      return *found;
    }

    // How `text` comes out of shaping: shaping is most of the cost of
    // drawing a list, and for the letters of these languages it does
    // nothing but kern. `Plain`: the same drawn with `plain`. `Kerned`:
    // `plain`'s glyphs with some pairs moved closer, by `kerns`. `Shaped`:
    // anything else (letters past the first 256, a ligature), laid out in
    // full. Each pair of letters is told once.
    enum class Letters { Shaped, Plain, Kerned };
    Letters letters(const QString& text, QPaintDevice* dev) const {
      const int n = int(text.size());
      for (int i = 0; i < n; ++i)
        if (text[i].unicode() < 0x20 || text[i].unicode() > 0xff || (text[i].unicode() >= 0x7f && text[i].unicode() < 0xa0))
          return Letters::Shaped;
      Letters how = Letters::Plain;
      for (int i = 1; i < n; ++i) {
        const size_t at = size_t(text[i - 1].unicode()) * 256 + text[i].unicode();
        if (!pairs[at]) tellPair(at, text.mid(i - 1, 2), dev);
        if (pairs[at] == kShapedPair) return Letters::Shaped;
        if (pairs[at] == kKernedPair) how = Letters::Kerned;
      }
      return how;
    }
    static constexpr unsigned char kPlainPair = 1, kKernedPair = 2, kShapedPair = 3;
    // A pair is kerned when shaping keeps its two glyphs and only moves the
    // second one.
    void tellPair(size_t at, const QString& pair, QPaintDevice* dev) const {
      const double shaped = metrics.horizontalAdvance(pair);
      const double unshaped = plainMetrics.horizontalAdvance(pair);
      pairs[at] = kShapedPair;
      if (shaped == unshaped) {
        pairs[at] = kPlainPair;
        return;
      }
      quint32 first, second;
      double advance, unused;
      if (!glyphOf(pair[0].unicode(), dev, first, advance) || !glyphOf(pair[1].unicode(), dev, second, unused)) return;
      QTextLayout layout(pair, font, dev);
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      const QList<QGlyphRun> runs = layout.glyphRuns();
      if (runs.size() != 1) return;
      const QList<quint32> ids = runs[0].glyphIndexes();
      const QList<QPointF> places = runs[0].positions();
      if (ids.size() != 2 || ids[0] != first || ids[1] != second || places.size() != 2) return;
      const double kern = shaped - unshaped;
      if (places[1].x() - places[0].x() != advance + kern) return;
      kerns[at] = kern;
      pairs[at] = kKernedPair;
    }
    mutable std::vector<double> kerns;  // by pair, as `pairs`

    // The shaped width of `text` and its lines wrapped at a width, kept
    // for the texts a list repeats (dates, the same names and histories):
    // shaping is the dearest step of a long list, and a name is measured
    // for the row's height and again when it is drawn.
    double width(const QString& text) const {
      auto found = widths.find(text);
      if (found == widths.end()) {
        if (widths.size() > kKept) widths.clear();
        found = widths.insert(text, metrics.horizontalAdvance(text));
      }
      return *found;
    }
    const QStringList& lines(const QString& text, QPaintDevice* dev, double width) const {
      QHash<QString, QStringList>& kept = wrapped[width];
      auto found = kept.find(text);
      if (found == kept.end()) {
        if (kept.size() > kKept) kept.clear();
        found = kept.insert(text, wrapLines(text, font, dev, width));
      }
      return *found;
    }
    static constexpr int kKept = 20000;  // texts kept per font, so memory stays bounded
    mutable QHash<QString, double> widths;
    mutable std::map<double, QHash<QString, QStringList>> wrapped;

    // The glyph of a letter of the first 256 and its advance; false when
    // the font lacks it (drawText then takes it from another font).
    bool glyphOf(char16_t c, QPaintDevice* dev, quint32& glyph, double& advance) const {
      if (glyphs.empty()) {
        raw = QRawFont::fromFont(QFont(plain, dev));
        glyphs.assign(256, kUnknown);
        glyphAdvances.assign(256, 0);
      }
      if (!raw.isValid()) return false;
      if (glyphs[c] == kUnknown) {
        const QList<quint32> one = raw.glyphIndexesForString(QString(QChar(c)));
        glyphs[c] = one.size() == 1 ? one[0] : 0;
        if (glyphs[c]) glyphAdvances[c] = raw.advancesForGlyphIndexes(one).value(0).x();
      }
      glyph = glyphs[c];
      advance = glyphAdvances[c];
      return glyph != 0;
    }

    // A text `letters` told plain or kerned as the glyphs of `plain` side by
    // side, put as drawText would put them: laying a text out only to find
    // the same glyphs each time is most of the cost of drawing it.
    bool glyphRun(const QString& text, QPaintDevice* dev, QGlyphRun& run) const {
      QList<quint32> indexes(text.size());
      QList<QPointF> positions(text.size());
      double x = 0;
      for (qsizetype i = 0; i < text.size(); ++i) {
        double advance;
        if (!glyphOf(text[i].unicode(), dev, indexes[i], advance)) return false;
        positions[i] = QPointF(x, 0);
        x += advance;
        if (i + 1 < text.size()) {
          const size_t at = size_t(text[i].unicode()) * 256 + text[i + 1].unicode();
          if (pairs[at] == kKernedPair) x += kerns[at];
        }
      }
      run.setRawFont(raw);
      run.setGlyphIndexes(indexes);
      run.setPositions(positions);
      return true;
    }
    static constexpr quint32 kUnknown = 0xffffffffu;
    mutable QRawFont raw;
    mutable std::vector<quint32> glyphs;  // by letter of the first 256
    mutable std::vector<double> glyphAdvances;

    // The width of a text `setPlain` accepted: its letters' advances.
    double plainWidth(const QString& text) const {
      double sum = 0;
      for (const QChar c : text) sum += advance(c);
      return sum;
    }

    // Whether `text` is surely no wider than `width`, told without shaping
    // it: the letters' own advances with room to spare for kerning. False
    // says only that it has to be measured.
    bool surelyWithin(const QString& text, double width) const {
      if (text.size() * metrics.maxWidth() <= width) return true;
      double sum = 0;
      for (const QChar c : text) {
        if (c.isSurrogate() || c.isMark() || c.unicode() >= 0x2000) return false;
        sum += advance(c);
      }
      return sum * 1.05 <= width;
    }
  };
  Fonts(const Template& t, QPaintDevice* dev) : t_(t), dev_(dev) {}
  // Sets the painter's font, unless it has it already: the fonts live as
  // long as this cache.
  void use(QPainter& p, const QFont& f) {
    if (shown_ == &f) return;
    p.setFont(f);
    shown_ = &f;
  }
  QPaintDevice* device() const { return dev_; }
  double base() const { return t_.size; }
  const Entry& get(const Item& it, double size) {
    const QString& family = it.family.isEmpty() ? t_.family : it.family;
    const Key key{family, size, it.bold, it.italic};
    auto found = cache_.find(key);
    if (found == cache_.end()) {
      const QFont f = fontOf(t_, it, size);
      QFont plain = f;
      plain.setStyleStrategy(QFont::PreferNoShaping);
      found = cache_.emplace(key, Entry{f, QFontMetricsF(f, dev_), plain, QFontMetricsF(plain, dev_), {},
                                              std::vector<unsigned char>(256 * 256, 0), std::vector<double>(256 * 256, 0), {}, {}, {}, {}, {}}).first;
    }
    return found->second;
  }

 private:
  using Key = std::tuple<QString, double, bool, bool>;
  const Template& t_;
  QPaintDevice* dev_;
  std::map<Key, Entry> cache_;
  const QFont* shown_ = nullptr;
};

// Lines of `text` wrapped at `width` device units.
QStringList wrapLines(const QString& text, const QFont& font, QPaintDevice* dev, double width) {
  QStringList out;
  for (const QString& para : text.split(QLatin1Char('\n'))) {
    if (para.trimmed().isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout tl(para, font, dev);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opt);
    tl.beginLayout();
    for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
      line.setLineWidth(width);
      out << para.mid(line.textStart(), line.textLength()).trimmed();
    }
    tl.endLayout();
  }
  return out;
}

// Whether `text` is one line at `width`: most texts of a list row are, and
// measuring them is far cheaper than laying them out line by line.
bool oneLine(const QString& text, const Fonts::Entry& e, double width) {
  if (text.contains(QLatin1Char('\n'))) return false;
  return e.surelyWithin(text, width) || e.width(text) <= width;
}

// A line known to fit its box, put where drawText(rect, flags) puts it,
// without laying it out as a paragraph first; a text the font need not
// shape is drawn unshaped.
void drawFitting(QPainter& p, Fonts& fonts, const Fonts::Entry& e, const QRectF& r, Qt::Alignment align,
                 Qt::Alignment valign, const QString& text) {
  const Fonts::Entry::Letters letters = e.letters(text, fonts.device());
  const bool plain = letters == Fonts::Entry::Letters::Plain;
  double x = r.left();
  if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
    const double width = plain ? e.plainWidth(text) : e.width(text);
    x = align & Qt::AlignRight ? r.right() - width : r.left() + (r.width() - width) / 2;
  }
  const QFontMetricsF& fm = e.metrics;
  double y = r.top();
  if (valign & Qt::AlignBottom) y += r.height() - fm.height();
  else if (valign & Qt::AlignVCenter) y += (r.height() - fm.height()) / 2;
  if (letters != Fonts::Entry::Letters::Shaped) {
    QGlyphRun run;
    if (e.glyphRun(text, fonts.device(), run)) {
      p.drawGlyphRun(QPointF(x, y + fm.ascent()), run);
      return;
    }
  }
  fonts.use(p, plain ? e.plain : e.font);
  p.drawText(QPointF(x, y + fm.ascent()), text);
}

bool justified(const Item& it) { return it.align & Qt::AlignJustify; }

void drawText(QPainter& p, Fonts& fonts, const Item& it, Qt::Alignment valign, const QRectF& box, QString text,
              double mm) {
  QPaintDevice* dev = fonts.device();
  const double base = it.size > 0 ? it.size : fonts.base();
  double size = base;
  const Fonts::Entry* e = &fonts.get(it, size);
  QRectF r = it.frame ? box.adjusted(0.8 * mm, 0, -0.8 * mm, 0) : box;
  auto resize = [&](double s) {
    size = s;
    e = &fonts.get(it, size);
  };
  // A line never taller than its box: the bottom of the letters is not cut.
  while (e->metrics.height() > r.height() && size > 3) resize(size * 0.92);

  p.setPen(it.color);
  if (!it.wrap) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Most texts are far shorter than their box: measuring them (shaping
    // them once more before drawing) is the dearest step of a long list.
    const bool surelyFits = e->surelyWithin(text, r.width());
    const double width = surelyFits ? 0 : e->width(text);
    if (width > r.width()) {
      // A little smaller first; a number is never cut, it shrinks to fit.
      const double floor = it.numeric ? 1.0 : base * 0.8;
      resize(std::max(floor, size * r.width() / width * 0.99));
      if (it.numeric) {
        while (e->metrics.horizontalAdvance(text) > r.width() && size > 1) resize(size * 0.95);
      } else {
        text = e->metrics.elidedText(text, Qt::ElideRight, r.width());
      }
    }
    if (width <= r.width() && e->metrics.height() <= r.height() && !justified(it)) {
      drawFitting(p, fonts, *e, r, it.align, valign, text);
    } else {
      fonts.use(p, e->font);
      p.drawText(r, int(it.align | valign) | Qt::TextSingleLine, text);
    }
    return;
  }

  QStringList lines = oneLine(text, *e, r.width()) ? QStringList{text} : e->lines(text, dev, r.width());
  // A little smaller first; `fit` goes on until every line is in the box,
  // so the text is printed in full.
  const double floor = it.fit ? 3 : base * 0.8;
  while (lines.size() * e->metrics.lineSpacing() - (it.fit ? e->metrics.leading() : 0) > r.height() &&
         size * 0.93 >= floor) {
    resize(size * 0.93);
    lines = e->lines(text, dev, r.width());
  }
  const QFontMetricsF& fm = e->metrics;
  const int fit = std::max(1, int(std::floor((r.height() + fm.leading()) / fm.lineSpacing())));
  if (lines.size() > fit) {
    const QString last = lines.mid(fit - 1).join(QLatin1Char(' '));
    lines = lines.mid(0, fit);
    lines.back() = fm.elidedText(last, Qt::ElideRight, r.width());
  }
  const double total = lines.size() * fm.lineSpacing() - fm.leading();
  double y = r.top();
  if (valign & Qt::AlignVCenter) y += (r.height() - total) / 2;
  else if (valign & Qt::AlignBottom) y += r.height() - total;
  for (const QString& line : lines) {
    const QRectF lr(r.left(), y, r.width(), fm.height());
    if (!justified(it)) {
      drawFitting(p, fonts, *e, lr, it.align, Qt::AlignTop, line);
    } else {
      fonts.use(p, e->font);
      p.drawText(lr, int(it.align) | Qt::AlignTop | Qt::TextSingleLine, line);
    }
    y += fm.lineSpacing();
  }
}

// Lines are measured as the printer lays them out (fonts are unhinted, so
// sizes scale with the resolution).
QPaintDevice* measuringDevice() {
  static QImage device = [] {
    QImage img(1, 1, QImage::Format_Mono);
    img.setDotsPerMeterX(qRound(1200 / 0.0254));
    img.setDotsPerMeterY(qRound(1200 / 0.0254));
    return img;
  }();
  return &device;
}

double grownHeight(const Document& doc, Fonts& fonts, const Section* s, const Band& band) {
  double height = s->height;
  for (const Item& it : s->items) {
    if (it.kind != Item::Text || !it.grow) continue;
    const QString text = itemText(doc, it, band, 0, 0);
    if (text.isEmpty()) continue;
    const double mm = 1200 / 25.4;
    const Fonts::Entry& e = fonts.get(it, it.size > 0 ? it.size : doc.tpl->size);
    const QFontMetricsF& fm = e.metrics;
    // A little narrower than the box, so the printer never needs a line more.
    const double width = (it.w - (it.frame ? 1.6 : 0)) * mm * 0.97;
    const int lines = oneLine(text, e, width) ? 1 : int(e.lines(text, fonts.device(), width).size());
    const double need = (lines * fm.lineSpacing() - fm.leading()) / mm + 0.6;
    if (need > it.h) height = std::max(height, s->height + need - it.h);
  }
  return height;
}

}  // namespace

void layout(Document& doc) {
  doc.pages.clear();
  if (doc.tpl->labels()) layoutLabels(doc);
  else {
    Fonts fonts(*doc.tpl, measuringDevice());
    Layouter(doc, fonts).run();
  }
}

void setUpPrinter(const Template& t, QPrinter& printer) {
  printer.setFullPage(true);
  printer.setPageSize(t.pageSize);
  printer.setPageOrientation(t.orientation);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString itemText(const Document& doc, const Item& item, const Band& band, int page, int pages) {
  std::vector<Value> values(item.content.size());
  bool allZero = true;
  bool anyTerm = false;
  for (size_t i = 0; i < item.content.size(); ++i) {
    const Piece& piece = item.content[i];
    if (!piece.term) continue;
    values[i] = evaluate(doc, *piece.term, band, page, pages);
    anyTerm = true;
    allZero = allZero && (values[i].zero || values[i].text.trimmed().isEmpty());
  }
  if (item.blankZero && anyTerm && allZero) return QString();
  QString out;
  bool printed = false;  // a term before this point printed something
  const size_t count = item.content.size();
  auto empty = [&](size_t i) { return item.content[i].term && values[i].text.trimmed().isEmpty(); };
  for (size_t i = 0; i < count; ++i) {
    const Piece& piece = item.content[i];
    if (piece.term) {
      const QString t = item.squeeze ? values[i].text.trimmed() : values[i].text;
      out += t;
      printed = printed || !t.isEmpty();
      continue;
    }
    if (!item.squeeze) {
      out += piece.literal;
      continue;
    }
    // A fixed text goes with the term after it (the last one with the term
    // before it): "Fone {FONE}" prints nothing without a phone.
    if (i + 1 < count ? empty(i + 1) : (i > 0 && empty(i - 1))) continue;
    QString lit = piece.literal;
    if (!printed && i > 0) {
      // Nothing before it: a separator goes, a label loses its separator.
      static const QRegularExpression lead(QStringLiteral("^[\\s\\p{P}]+"));
      lit.remove(lead);
    }
    out += lit;
  }
  // Blanks at the ends would only shift the text off its position.
  return out.trimmed();
}

bool paint(const Document& doc, QPrinter* printer, QString* error) {
  QPainter p;
  if (!p.begin(printer)) {
    if (error) *error = QStringLiteral("a impressora não aceitou o trabalho");
    return false;
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const double mm = printer->resolution() / 25.4;
  const Template& t = *doc.tpl;
  const int pages = int(doc.pages.size());
  Fonts fonts(t, printer);
  for (int i = 0; i < pages; ++i) {
    if (i && !printer->newPage()) {
      if (error) *error = QStringLiteral("a impressora não aceitou uma nova página");
      p.end();
      return false;
    }
    for (const Band& b : doc.pages[size_t(i)]) {
      if (b.section->stripe.isValid() && b.row % 2 == 1 && !t.labels()) {
        const double width = paperMm(t).width() - t.left - t.right;
        p.fillRect(QRectF(b.x * mm, b.y * mm, width * mm, b.height * mm), b.section->stripe);
      }
      for (const Item& it : b.section->items) {
        const double x = (b.x + it.x) * mm;
        const double y = (b.y + it.y) * mm;
        switch (it.kind) {
          case Item::Line:
            p.setPen(QPen(it.color, std::max(0.05, it.pen) * mm, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x, y), QPointF((b.x + it.w) * mm, (b.y + it.h) * mm));
            break;
          case Item::Box:
            p.setPen(it.pen > 0 ? QPen(it.color, it.pen * mm) : QPen(Qt::NoPen));
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            p.drawRect(QRectF(x, y, it.w * mm, it.h * mm));
            p.setBrush(Qt::NoBrush);
            break;
          case Item::Text: {
            const double grown = it.grow ? std::max(0.0, b.height - b.section->height) : 0;
            const QRectF box(x, y, it.w * mm, (it.h + grown) * mm);
            if (it.frame) {
              p.setPen(QPen(it.color, 0.2 * mm));
              p.drawRect(box);
            }
            const QString text = itemText(doc, it, b, i + 1, pages);
            if (text.isEmpty()) break;
            if (grown > 0 && it.valign == Qt::AlignVCenter) {
              // A grown text starts on the line the rest of the row is
              // printed on: its first line sits where a one-line text would.
              const double line = fonts.get(it, it.size > 0 ? it.size : t.size).metrics.height();
              drawText(p, fonts, it, Qt::AlignTop, box.adjusted(0, std::max(0.0, (it.h * mm - line) / 2), 0, 0), text,
                       mm);
            } else {
              drawText(p, fonts, it, it.valign, box, text, mm);
            }
            break;
          }
        }
      }
    }
  }
  if (!p.end() || printer->printerState() == QPrinter::Error) {
    if (error) *error = QStringLiteral("falha ao imprimir");
    return false;
  }
  return true;
}

}  // namespace Report
