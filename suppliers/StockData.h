#pragma once
// Stock movements (movi.MDB, table movi: one row per item line) and the
// products whose stock they move (PRODU.MDB, table CLIENTE), apart from any
// window. A stored movement's effect on the stock is always the sum of its
// stored lines: saving applies it once, saving again takes the stored
// effect back before applying the new lines, deleting takes it back; each
// in one transaction over both files.
#include "shell/data/Database.h"
#include "shell/data/Money.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace StockData {

inline const QString kMovements = QStringLiteral("movi.MDB");
inline const QString kProducts = QStringLiteral("PRODU.MDB");

inline const QString kIn = QStringLiteral("ENTRADA");
inline const QString kOut = QStringLiteral("SAÍDA");

// Goods out: "SAÍDA" in any case, with or without its accent.
bool isOut(const QString& operation);
// The operation a typed text stands for: goods out as above, anything else
// goods in.
QString operationOf(const QString& typed);

// The value of an item line: the quantity typed times the unit cost, an
// empty or unreadable text taken as zero; zero past what an amount holds.
Money lineValue(const QString& quantity, const QString& cost);

// One item line, as the grid shows it.
struct Line {
  QString description, code, quantity, cost, subtotal, label;
};

// A movement: its header and its lines.
struct Movement {
  QString number;  // cd, six digits
  QString operation, date, document, supplier, total;
  std::vector<Line> lines;
};

// One movement as the list shows it.
struct Listed {
  QString operation, date, document, supplier, total, number;
};
// Every stored movement, the latest date first (by the calendar, then the
// highest number first).
std::vector<Listed> list();

// The next free control number: the highest stored number's value plus
// one, six digits ("000001" when none); it grows past six digits.
QString nextNumber();
// The stored movement of this number; none when no row has it.
std::optional<Movement> load(const QString& number);

// Stores the movement under its number, replacing its stored rows and
// taking their stock effect back first. With `isNew` the movement is one
// the form began: when its number was taken meanwhile it goes under the
// next free one, never over the stored movement. Returns the number stored
// under. A line's stock effect: its product (by code) gains the quantity
// for goods in and loses it for goods out; a code that no product has
// changes no stock.
QString save(const Movement& m, bool isNew);
// Deletes the movement's rows and takes their stock effect back; false
// when no row had that number.
bool remove(const QString& number);

// Product descriptions in description order.
QStringList products();
struct Product {
  QString code;
  Money cost, stock;
};
// The first product whose description equals the text.
std::optional<Product> product(const QString& description);
// The stock of a product by code (none when no product has it).
std::optional<Money> stockOf(const QString& code);

}  // namespace StockData
