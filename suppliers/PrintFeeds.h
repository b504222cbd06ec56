#pragma once
// The report feeds of the order, service-order and stock prints, apart
// from any window: each print checks what it prints, then empties its feed
// (this run's own, Feeds) and writes the rows of this print in one
// transaction, so a feed always holds the whole of the last print that
// found its order.
//   IMPEDI.Mdb  PEDIDO   order print (PEDI, PEDI2)
//   IMPEOS.Mdb  IMPEOS   service-order receipt (OS)
//   IMPEOS2.Mdb IMPEOS2  service order (OS3 from the receipt dialog, OS2 titled)
//   RelaE.MDB   ESTO     stock reports and price lists (E1-E6, PP)
#include "shell/data/Row.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace PrintFeeds {

// The company heading as the dialogs read it when they open (C15.Mdb, its
// first row by name; every piece empty without one).
struct Company {
  QString nome, fone, fax, end, comp, bairro, cidade, uf, cnpj;
};
Company company();

// The two print texts of the service orders (C17.Mdb, row "1"); empty
// without that row.
struct Texts {
  QString a1, a2;
};
Texts printTexts();

// Item lines of an order: the six cells of each line, in line order.
using Items = std::vector<QStringList>;

// An order as its opener hands it: the code, the header fields by name
// (A1, A2, A4, A6 ... A45, "a41" as A41), the combo text, the date box and
// the item lines.
struct Order {
  QString code;
  Row header;
  QString combo;
  QString date;
  Items items;
};
// False, and the feed as it was, when TLPED.Mdb has no such order; else
// one feed row per item line.
bool fillOrder(const Order& order, const Company& c);

// A service order: the code ("codigo"), the fields by name (O1 ... O22, HH,
// Text1, Text3, T1 ... T19), the dialog's date boxes (A3 and t16), the
// title and the item lines.
struct ServiceOrder {
  QString code;
  Row fields;
  QString date, date16, title;
  Items items;
};
// False, and the feeds as they were, when OS.Mdb has no such order.
// The receipt: one row into IMPEOS.
bool fillReceipt(const ServiceOrder& so, const Company& c, const Texts& t);
// The service order of the receipt dialog: one row into IMPEOS2.
bool fillServiceOrder(const ServiceOrder& so, const Company& c, const Texts& t);
// The titled service order: one row per item line into IMPEOS2 (one row
// without item cells when there is no line).
bool fillTitledServiceOrder(const ServiceOrder& so, const Company& c, const Texts& t);

// The stock reports and price lists, in the order the dialog offers them.
enum class StockOption {
  General = 1,    // every item
  BelowMinimum,   // stock below its minimum
  ByGroup,        // E26 equal to the value
  ByBrand,        // E7 equal to the value
  ProductExits,   // exits (SAIDA.Mdb) of the product code
  Labels,         // the product-label form: no feed
  PricesByCode,   // E28 exactly "S"
  PricesByName,
  PricesByBrand,  // of the brand and E28 exactly "S"
};
// Empties the stock feed.
void clearStock();
// Empties the stock feed and copies the option's rows in code order;
// comparisons are exact (case, accents and blanks count). Returns the rows
// written.
int fillStock(StockOption option, const QString& value);

// "##/##/####" laid over the digits of a text (empty stays empty).
QString asDate(const QString& text);

}  // namespace PrintFeeds
