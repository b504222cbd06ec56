/*
 * Hands the form registry one factory per form, so registering builds no window and each factory
 * call makes a new one. CONBX and CONBX1 go in under separate names, as do PLA and PLA1.
 */
#include "settled/Register.h"

#include "BUSPLA.h"
#include "BX.h"
#include "CONBX.h"
#include "PLA.h"

#include "shell/forms/Form.h"

void registerSettledForms() {
  Forms::add(QString::fromLatin1(BX::kName), [] { return new BX; });
  Forms::add(QString::fromLatin1(CONBX::kName), [] { return new CONBX; });
  Forms::add(QString::fromLatin1(CONBX1::kName), [] { return new CONBX1; });
  Forms::add(QString::fromLatin1(BUSPLA::kName), [] { return new BUSPLA; });
  Forms::add(QString::fromLatin1(BUSPLA1::kName), [] { return new BUSPLA1; });
  Forms::add(QString::fromLatin1(PLA::kName), [] { return new PLA; });
  Forms::add(QString::fromLatin1(PLA1::kName), [] { return new PLA1; });
}
