#include "TripPages.h"

#include "shell/forms/Failures.h"

namespace TripPages {

void headings(FlexGrid* g, const QStringList& heads, const QList<int>& pads, int widthTw, const QList<int>& shares) {
  QList<FlexGrid::Heading> columns;
  for (int i = 0; i < heads.size(); ++i) columns.append({heads[i], pads[i]});
  g->setHeadings(columns, FlexGrid::shareOut(widthTw, shares.isEmpty() ? pads : shares));
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool preview(Report::Job job) {
  job.destination = Report::Destination::Preview;
  return Failures::printed(Report::run(job));
}

}  // namespace TripPages
