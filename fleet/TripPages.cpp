/*
 * Gives the trip pages a common way to set up grids and to build and show reports. A page
 * describes its report with trips(), or fills a Report::Job itself, and hands it to preview().
 */
#include "TripPages.h"

#include "fleet/FleetData.h"
#include "shell/forms/Failures.h"

namespace TripPages {

void headings(FlexGrid* g, const QStringList& heads, const QList<int>& pads, int widthTw, const QList<int>& shares) {
  QList<FlexGrid::Heading> columns;
  for (int i = 0; i < heads.size(); ++i) columns.append({heads[i], pads[i]});
  // Without shares the heading pads double as the column proportions.
  g->setHeadings(columns, FlexGrid::shareOut(widthTw, shares.isEmpty() ? pads : shares));
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

Report::Job trips(const QString& templateName, const QDate& from, const QDate& to, const QString& period,
                  const QString& column, const QString& value) {
  Report::Job job;
  job.dataFile = FleetData::kTrips;
  job.templateName = templateName;
  // BETWEEN takes in both end dates.
  job.selection = QStringLiteral("c1 BETWEEN ? AND ?");
  job.params = {from, to};
  if (!column.isEmpty()) {
    // The column's condition goes in front, so its value must become the first parameter: "c2 = ?
    // AND c1 BETWEEN ? AND ?" takes value, from, to. The column is put into the text as it stands
    // and must be a column name.
    job.selection = column + QStringLiteral(" = ? AND ") + job.selection;
    job.params.insert(job.params.begin(), value);
  }
  job.title = QStringLiteral("Frota");
  job.values.insert(QStringLiteral("PERIODO"), period);
  return job;
}

bool preview(const Report::Job& job) { return Failures::printed(Report::run(job)); }

}  // namespace TripPages
