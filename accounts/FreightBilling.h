#pragma once
// How a saved freight bill reaches the billing dialog of the books: the bill
// form opens the form registered under kForm and hands the bill over through
// Receiver, which that dialog implements, so neither window's library links
// the other's.
#include "shell/data/Money.h"

#include <QDate>
#include <QString>

namespace FreightBilling {

inline constexpr const char* kForm = "CDNF";

class Receiver {
 public:
  virtual ~Receiver() = default;
  // The bill to post: its number, date, freight total and sender.
  virtual void lancaConhecimento(const QString& number, const QDate& date, Money total,
                                 const QString& customer) = 0;
};

}  // namespace FreightBilling
