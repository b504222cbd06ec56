#pragma once
// Report templates: the ".rpt" files of the program folder.
//
// A template is a UTF-8 text file, one statement a line. Blank lines and
// lines starting with '#' are ignored. ALL POSITIONS AND SIZES ARE IN
// MILLIMETRES (decimal point: 12.5), measured from the top-left corner of the
// section (of the label cell in label mode); font sizes are in points.
//
// [report]                              settings, "key = value" lines
//   title   = Lista de clientes         PDF title when the job gives none
//   data    = Rela.Mdb                  data file when the job names none
//   query   = SELECT NOME, FONE FROM Rela     columns the sections print
//             (joins allowed); no ORDER BY here (use `sort`); conditions
//             go in `where` (a query with a WHERE of its own is wrapped, and
//             then the selection can name only the query's result columns)
//   where   = NOME <> ''                optional fixed condition; the job's
//             selection ("CODIGO = ?" + bound values) is ANDed to it
//   sort    = NOME, CIDADE              ORDER BY; the group columns always
//             come first, outermost group first
//   page    = A4 portrait               A4 | A5 | Letter | Legal, portrait | landscape
//   margins = 10 10 10 10               left top right bottom
//   font    = Arial 9                   default family and size of items
//             (Arial/Tahoma/Helvetica -> Liberation Sans, Courier -> Liberation
//              Mono, Times -> Liberation Serif)
//   labels  = 3 x 10                    label mode: N across x M down a sheet,
//   label   = 66 x 25.4                 cell width x height,
//   gap     = 2.5 0                     horizontal and vertical gap between cells;
//             each record fills one cell with the [detail] section, filled
//             across then down; other sections are ignored in label mode.
//
// Sections, each followed by its items; "height" is the band height:
//   [reportheader height=20]            once, at the top of the first page
//   [pageheader height=25]              top of every page (after the report
//                                       header on the first page)
//   [groupheader COLUMN height=8 repeat]  when COLUMN changes; `repeat` prints
//                                       it again on a page the group runs onto
//   [detail height=5 stripe=#F0F0F0]    once per record; `stripe` shades
//                                       every other record across the page
//   [groupfooter COLUMN height=8]       after the last record of a group
//   [reportfooter height=10]            once, after the last record
//   [pagefooter height=8]               bottom of every page
// Several groups nest in the order their headers (or footers) appear first.
// Any section may add `pagebreak`: a new page starts after it whenever
// anything follows (one freight bill per page: [detail height=277 pagebreak]).
// A group header is kept on the page of its first record.
//
// Items:
//   text  X Y W H "Fixed {TERM} text" [options]   "" inside quotes is one "
//   field X Y W H TERM [options]
//   line  X1 Y1 X2 Y2 [pen=0.3] [color=#RRGGBB]
//   box   X Y W H [pen=0.3] [fill=#RRGGBB] [color=#RRGGBB]
// TERM:
//   COLUMN              a column of the query (the current record; a group
//                       header shows its first record, a footer its last, a
//                       page header the first record of the page)
//   @company(NOME)      a column of the company record (C15.Mdb: NOME, END,
//                       COMP, BAIRRO, CIDADE, UF, CEP, FONE, FAX, EMAIL, CNPJ)
//   @page  @pages       page number, number of pages
//   @today @now         print date dd/mm/yyyy, date and time
//   @title              the job's title (else the template's)
//   @value(NAME)        a text the program hands the job (Job::values)
//   @count              records: of the group in a group header/footer, of
//                       the report in report/page headers and footers, the
//                       running number in the detail
//   @sum(COLUMN)        sum over the same records as @count, exact: MONEY
//                       columns as stored, text columns read as "1.500,00";
//                       @sum(CR-DE) sums a difference (a running balance in
//                       the detail), @sum(A+B) a sum of columns
// Inside quotes a term is written {TERM} or {TERM:format}:
//   "Página {@page} de {@pages}"   "{CIDADE} - {UF}"   "Total: {@sum(VALOR):money}"
// Options of text and field:
//   format=text|upper|date|money|money3|number|words   (field only; money
//          is "1.500,00", money3 "1.500,000", number "1.500", date
//          dd/mm/yyyy, words the amount in words: "Hum mil,quinhentos reais.")
//   size=9  bold  italic  family=Courier  color=#RRGGBB
//   align=left|center|right   (money and number default to right)
//   valign=top|middle|bottom  (default middle)
//   wrap       word-wraps over the lines that fit in H (shrunk a little,
//              then the last line elided with "…")
//   fit        wraps, and the text gets smaller until every line is in the
//              box: a name, address or note on a document printed in full
//   grow       wraps, and the band grows by what the text needs beyond H
//              (a list row with a long name takes two lines instead of a
//              tiny font); the band's other items keep their places
//   frame      draws a box around the item      blankzero  prints nothing for 0
//   squeeze    tidies a line of several terms: a fixed text goes with the
//              term after it (a text after the last term with that term) and
//              is left out when its term prints nothing; with nothing printed
//              before it, its leading blanks and punctuation go. So
//              "{END}, {BAIRRO} - {CIDADE}" has no dangling commas and
//              "Fone {FONE}   Fax {FAX}" drops "Fone" without a phone.
// Printed texts are trimmed at both ends.
// Text that does not fit is shrunk a little, then elided with "…" (not with
// `fit` or `grow`); amounts, numbers and dates are shrunk until they fit,
// never cut.
//
// Example:
//   [report]
//   query = SELECT NOME, CIDADE, VALOR FROM Rela
//   sort  = NOME
//   [pageheader height=18]
//   field 0 0 120 6 @company(NOME) size=12 bold
//   text  140 0 50 5 "Página {@page}" align=right
//   text  0 12 90 5 "Nome" bold
//   text  150 12 40 5 "Valor" bold align=right
//   line  0 17.5 190 17.5
//   [detail height=5]
//   field 0 0 90 5 NOME
//   field 150 0 40 5 VALOR format=money
//   [reportfooter height=8]
//   text  100 2 90 5 "Total: {@sum(VALOR):money}" bold align=right
#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Report {

enum class Format { Text, Upper, Date, Money, Money3, Number, Words };

// One value an item prints.
struct Term {
  enum Kind { Column, Company, Page, Pages, Today, Now, Title, Count, Sum, Value };
  Kind kind = Column;
  QString name;  // the column of Column and Company; the name of Value
  // Sum: the columns added (+1) or taken away (-1) on each record
  std::vector<std::pair<int, QString>> parts;
  Format format = Format::Text;
};

// A fixed piece of text or a term.
struct Piece {
  QString literal;
  std::optional<Term> term;
};

struct Item {
  enum Kind { Text, Line, Box };
  Kind kind = Text;
  double x = 0, y = 0, w = 0, h = 0;  // a line: x1 y1 x2 y2
  std::vector<Piece> content;
  Qt::Alignment align = Qt::AlignLeft;
  Qt::Alignment valign = Qt::AlignVCenter;
  QString family;     // empty: the template's
  double size = 0;    // 0: the template's
  bool bold = false, italic = false, wrap = false, frame = false, blankZero = false, squeeze = false;
  bool fit = false;      // wrap, smaller until all of it is in the box
  bool grow = false;     // fit, and the band grows with the text
  bool numeric = false;  // shrink to fit, never elide
  QColor color = Qt::black;
  QColor fill;        // boxes; invalid = none
  double pen = 0.25;
  int line = 0;       // of the template, for messages
};

struct Section {
  enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };
  Kind kind = Detail;
  QString column;  // of a group
  double height = 0;
  bool pageBreak = false;
  bool repeat = false;
  QColor stripe;  // detail: every other record shaded
  std::vector<Item> items;
};

struct Template {
  QString title, data, query, where, sort;
  QPageSize pageSize = QPageSize(QPageSize::A4);
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  double left = 10, top = 10, right = 10, bottom = 10;
  QString family = QStringLiteral("Liberation Sans");
  double size = 9;
  int across = 0, down = 0;  // label mode when both are set
  double cellW = 0, cellH = 0, gapX = 0, gapY = 0;

  std::vector<Section> sections;
  QStringList groups;  // columns, outermost first

  bool labels() const { return across > 0 && down > 0; }
  const Section* find(Section::Kind kind, const QString& column = QString()) const;
  // Every column the items, groups and sums read, and whether the company
  // record is needed.
  QStringList columnsUsed() const;
  bool usesCompany() const;
};

// Reads a template; false with "linha N: ..." in `error` on a fault.
bool parseTemplate(const QString& text, Template& out, QString* error);

// The installed family for a family name of the templates.
QString mapFamily(const QString& family);

}  // namespace Report
