#pragma once
// The chart of accounts: revenue and expense groups (PLANOR.mdb, PLANOD.mdb,
// table PLANO: a two-digit code and a name) and their sub-groups (rec.Mdb,
// DES.Mdb, table REC), the items money is booked to. Ledgers name an item
// by its text ">" + group code + "-" + sub-group name.
#include "shell/data/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace ChartData {

enum class Side { Revenue, Expense };

// The item text of a sub-group: ">05-COMBUSTÍVEL".
QString itemText(const QString& code, const QString& name);
// The fixed item the cash book offers last.
inline const QString kCounterSales = QStringLiteral("Vendas-Balcão.");

// Groups.
struct Group {
  QString code;  // codigo
  QString name;  // a1
};
// A typed code as the registers keep it: a number padded to two digits
// ("5" gives "05"); other text stays as typed.
QString padCode(const QString& typed);
// True for "01".."99".
bool isGroupCode(const QString& code);
// Every group in the file's own order (the registers' grid).
std::vector<Group> groups(Side s);
// The group names in name order (the group lists).
QStringList groupNames(Side s);
std::optional<QString> groupName(Side s, const QString& code);
std::optional<QString> groupCode(Side s, const QString& name);
// The highest code plus one ("01" for an empty file); past "99" nothing.
std::optional<QString> nextCode(Side s);
// Replaces the group of a code, or adds it, in one transaction. The code
// must be two digits (isGroupCode); throws DbError.
void saveGroup(Side s, const QString& code, const QString& name);
// Deletes the group of a code; false when none has it.
bool removeGroup(Side s, const QString& code);

// Sub-groups.
struct SubGroup {
  QString code;   // R1
  QString group;  // R2
  QString name;   // R3
  Money limit;    // R4, expense side only
};
// The item texts of a group's sub-groups, in the file's own order.
QStringList itemsOf(Side s, const QString& code);
void addSubGroup(Side s, const SubGroup& g);
// Deletes the sub-group an item text names: its name within its own group
// only. Returns the rows deleted.
int removeItem(Side s, const QString& item);
// Deletes every sub-group of a group.
int removeSubGroupsOf(Side s, const QString& code);

// One line of the whole chart of a side: a heading ">>" + group name, or an
// item with, on the expense side, its limit formatted.
struct ChartLine {
  QString text;
  QString limit;
  bool heading = false;
};
// Headings by group code, or (after a group's sub-groups were deleted) in
// alphabetical order of the group name; under each, the sub-groups whose
// group name is the heading's.
std::vector<ChartLine> chart(Side s, bool byName = false);

// The item texts of one side's sub-groups, in code order.
QStringList items(Side side);

// The items the cash book offers: expense items, revenue items, then the
// counter-sales item.
QStringList cashItems();

}  // namespace ChartData
