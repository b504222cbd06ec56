#pragma once
// What the freight-bill lists read of the register (conhe.mdb) and the feed
// of the list report (TMP.MDB). Each call opens the file it needs and closes
// it again; a file that cannot be read or written throws DbError.
#include "shell/data/Database.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace BillLists {

enum class Order { Date, Number, Sender, Invoice };

// One bill of a period list. Amounts are absent when the bill holds none.
struct Bill {
  QString date;  // dd/mm/yyyy
  QString number, sender, status, invoice, recipient, terms;
  std::optional<Money> delivery, invoiceValue, total;
};

// The bills dated from `from` to `to`, both included (none when `from` is
// after `to`; bills without a date never). Date order is chronological with
// the number breaking ties; number order is that of the number as text, as
// the register is paged; sender and invoice order alphabetical, then by date.
std::vector<Bill> ofPeriod(const QDate& from, const QDate& to, Order order);

// Empties the feed and fills it with one row per line, A1.. from the cells
// of the line in order; all or nothing.
void fillFeed(const std::vector<QStringList>& lines);

// A list's total with one more bill's amount (none counts as zero): it runs
// on the figure shown, rounded to cents at each line.
Money withAmount(Money total, const std::optional<Money>& amount);

// The text an amount cell shows: "1.020,50", "0,00"; empty when absent.
QString amountCell(const std::optional<Money>& m);

}  // namespace BillLists
