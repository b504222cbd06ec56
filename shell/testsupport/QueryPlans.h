#pragma once
// How the engine reads for an action: every query and statement the data
// layer runs while the action runs, each with the engine's plan for it
// (EXPLAIN QUERY PLAN with the same bound values, on the same connection),
// and the plan lines among them that walk a big table.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace QueryPlans {

struct Statement {
  QString file;      // the data file's name
  QString sql;
  QStringList plan;  // the plan's lines, as the engine words them
};

// Runs the action, watching the data layer; what it ran, in order.
std::vector<Statement> capture(const std::function<void()>& action);

// The walks: "file: statement: plan line" for each line that scans a big
// table or sorts one whole. A big table is named "file/table"
// ("conhe.mdb/conhe", case-blind). A scan in an index's order is no walk
// when the statement stops at a LIMIT and nothing is sorted apart. Nor is
// a read of one of `wholeIndexes` from the index alone (COVERING) with
// nothing sorted apart: for an action that adds up every row of a long
// period, the smallest thing to read whole in the order it groups.
QStringList walks(const std::vector<Statement>& statements, const QStringList& bigTables,
                  const QStringList& wholeIndexes = {});

// Both at once: the walks of what the action runs.
inline QStringList walks(const std::function<void()>& action, const QStringList& bigTables,
                         const QStringList& wholeIndexes = {}) {
  return walks(capture(action), bigTables, wholeIndexes);
}

}  // namespace QueryPlans
