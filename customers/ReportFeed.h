#pragma once
// The feed of the customer reports (Rela.Mdb, table Rela; this run's own,
// Feeds): emptied before every print and refilled with the customers the
// chosen report lists.
#include <QString>

namespace ReportFeed {

// The report options, in the order the print dialog offers them.
enum class Option {
  General = 1,         // every customer
  BySalesperson,       // A18
  ByTypeOrRegion,      // A22
  ByClassification,    // A26
  RecordCard,          // runs over the register itself: no feed rows
  SingleAddress,       // the customer shown (CODIGO)
  Labels,              // A26, for address labels
};

// What the customer form shows when the print starts.
struct FormValues {
  QString code;  // NN
  QString a18, a22, a26;
};

// Removes every row of the feed.
void clear();
// Replaces the rows of the feed by the customers the option lists, in code
// order, emptying and filling it in one transaction that reads the register
// in one statement; a customer passes when its column equals the form's
// value exactly (case and blanks count; a Null never passes). Returns the
// rows written.
int fill(Option option, const FormValues& form);

}  // namespace ReportFeed
