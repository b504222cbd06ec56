#pragma once
// What the pages of the fleet trip window share: its width, controls placed
// on a page in twips, the headings of its grids and its reports, which go
// to the preview.
#include "shell/forms/Controls.h"
#include "shell/forms/Layout.h"
#include "shell/report/Report.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace TripPages {

constexpr int kWidth = 12585;   // the window's width
constexpr int kCaption = 210;   // a caption's height
constexpr int kField = 315;     // a field's height

// Creates a control on a page at a position in twips.
template <class W, class... Args>
W* make(QWidget* page, int left, int top, int width, int height, Args&&... args) {
  W* w = new W(std::forward<Args>(args)..., page);
  Layout::place(w, left, top, width, height);
  return w;
}
inline Label* label(QWidget* page, const QString& caption, int left, int top, int width, int height) {
  return make<Label>(page, left, top, width, height, caption);
}
// A text of a row of totals: a caption or a figure, right-aligned.
inline Label* total(QWidget* page, const QString& text, int left, int top, int width) {
  Label* l = label(page, text, left, top, width, kCaption + 60);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Headings padded to `pads` characters; the columns share the grid's width
// as `shares` says (as the pads, where none is given). Rows are picked
// whole and never edited.
void headings(FlexGrid* g, const QStringList& heads, const QList<int>& pads, int widthTw,
              const QList<int>& shares = {});

// A report of the stored trips dated from `from` to `to`, under "Frota",
// `period` the text it prints as PERIODO; with a `column`, only the trips
// whose column holds `value`.
Report::Job trips(const QString& templateName, const QDate& from, const QDate& to, const QString& period,
                  const QString& column = QString(), const QString& value = QString());

// Runs the report in the preview; a report that cannot run is said.
bool preview(const Report::Job& job);

}  // namespace TripPages
