/*
 * Puts one factory per dialog in the form registry, under the class's own kName, and each call of
 * a factory makes a new object; the main window opens its sub-menus and AJUDA by such text, so
 * names must match.
 */
#include "shell/AJUDA.h"
#include "shell/CADEMPE.h"
#include "shell/CADSENHA.h"
#include "shell/Register.h"
#include "shell/SubMenus.h"
#include "shell/senhax.h"

void registerShellForms() {
  Forms::add(QString::fromLatin1(senhax::kName), [] { return new senhax; });
  Forms::add(QString::fromLatin1(OPERA::kName), [] { return new OPERA; });
  Forms::add(QString::fromLatin1(opera1::kName), [] { return new opera1; });
  Forms::add(QString::fromLatin1(opera3::kName), [] { return new opera3; });
  Forms::add(QString::fromLatin1(OPERA5::kName), [] { return new OPERA5; });
  Forms::add(QString::fromLatin1(CADEMPE::kName), [] { return new CADEMPE; });
  Forms::add(QString::fromLatin1(CADSENHA::kName), [] { return new CADSENHA; });
  Forms::add(QString::fromLatin1(AJUDA::kName), [] { return new AJUDA; });
}
