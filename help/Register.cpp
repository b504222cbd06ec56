/*
 * Ties each window's kName to a factory, so it can be opened by name.
 */
#include "help/Register.h"

#include "Ajuda.h"
#include "TitleEditor.h"

void registerHelpForms() {
  Forms::add(QString::fromLatin1(Ajuda::kName), [] { return new Ajuda; });
  Forms::add(QString::fromLatin1(cada::kName), [] { return new cada; });
  Forms::add(QString::fromLatin1(faq::kName), [] { return new faq; });
}
