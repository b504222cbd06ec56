#pragma once
// Laying a template's sections out over the records, page by page, and
// painting the pages on a printer (the preview, the real printer and PDF
// files all are printers).
#include "Template.h"
#include "shell/data/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class QPrinter;

namespace Report {

struct Cell {
  QString text;
  Money money;  // the amount the cell holds, to four decimals
  Money cents;  // the same rounded once to cents, as "money" prints it
  bool null = true;
};

// Records read in full before layout: groups and totals look ahead.
struct Table {
  QStringList names;
  std::vector<std::vector<Cell>> rows;
  int index(const QString& name) const;  // case-blind; -1 when missing

 private:
  mutable QHash<QString, int> lookup_;  // folded name -> column, filled on first use
  mutable qsizetype built_ = -1;        // the number of names it was filled for
};

// One section placed on a page, with the record its columns show and the
// records its counts and sums cover.
struct Band {
  const Section* section = nullptr;
  int row = -1;
  int first = 0, last = -1;
  double x = 0, y = 0;  // mm from the paper's top-left corner
  double height = 0;    // mm; more than the section's when a `grow` item needs it
};

struct Document {
  const Template* tpl = nullptr;
  Table data;
  Table company;  // one row or none
  QString title;
  QHash<QString, QString> values;  // @value(NAME), names case-blind (upper-cased)
  std::vector<std::vector<Band>> pages;
  mutable QHash<QString, std::vector<Money::Wide>> prefix;  // running sums by @sum argument
};

// Places every band; always at least one page.
void layout(Document& doc);
// Paper size and orientation of the template, the whole sheet addressable.
void setUpPrinter(const Template& t, QPrinter& printer);
// Paints every page; false when the printer refused the job.
bool paint(const Document& doc, QPrinter* printer, QString* error = nullptr);

// The printed text of a section's item for a band (tests and painting).
QString itemText(const Document& doc, const Item& item, const Band& band, int page, int pages);

}  // namespace Report
