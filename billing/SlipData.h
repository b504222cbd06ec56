#pragma once
// The bank slip's data: the five default instruction lines (BLO.Mdb), the
// one-row report feed of the slip printed last (bloqueto.mdb), the payer's
// data from the customer register and the read-only orders and instalments
// (PEDIDO.Mdb, histo.mDB); and the slip's own text rules (the postal code
// and city lines of the feed). Failures come out as DbError.
#include "customers/CustomerData.h"
#include "shell/data/Row.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace SlipData {

// The first row of the defaults as five lines (a Null line as ""), or
// nothing when the file holds no row.
std::optional<QStringList> defaults();
// Stores the five lines over the first row, or as a new row when there is
// none; never a second row.
void saveDefaults(const QStringList& lines);

// Replaces the feed's rows by this one (columns b1, B2 .. B18; a column the
// row lacks, or holds Null, is left unset), all or nothing.
void writeFeed(const Row& slip);
// The feed's rows as stored (tests, the template).
std::vector<Row> feed();

// Every customer name in name order (a row without a name gives "").
QStringList customerNames();
// The same names read a page at a time, for the combos.
std::shared_ptr<const ListSource> customerSource();
// The customer of that name, as every lookup by name finds it: case- and
// accent-blind, the lowest code when names repeat, none for an empty name.
std::optional<CustomerData::Customer> customer(const QString& name);

// The order of that number (Codigo, A1, A6, A9, A12, A14), if any.
std::optional<Row> order(const QString& number);
// Its instalments (PARC, DTPARCIAL, VLPARCIAL), in the order stored.
std::vector<Row> instalments(const QString& number);

// The digits of a text, every other character dropped.
QString digitsOf(const QString& text);
// The postal code as the feed prints it: the first two characters, ".",
// the characters from the third on (at most ten); empty when the code has
// fewer than five characters.
QString feedPostalCode(const QString& code);
// City, five blanks, state.
QString feedCityState(const QString& city, const QString& state);

}  // namespace SlipData
