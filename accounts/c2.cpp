/*
 * Sets up the shared option-list editor for the three lists the accounts windows offer.
 */
#include "c2.h"

#include "EntryData.h"

namespace {

OptionListEditor::Setup setup() {
  OptionListEditor::Setup s;
  s.name = QString::fromLatin1(c2::kName);
  // Each entry ties a title to its stored options and the LedgerForm field they feed.
  s.lists = {
      {QStringLiteral("CADASTRO DE TIPO"), EntryData::kTypes, QStringLiteral("D7")},
      {QStringLiteral("CADASTRO DE HISTÓRICOS"), EntryData::kHistories, QStringLiteral("D6")},
      {QStringLiteral("CADASTRO DE PLANO DE CONTAS"), EntryData::kPlanOptions, QStringLiteral("D8")},
  };
  s.buttonsFirst = true;
  return s;
}

}  // namespace

c2::c2() : OptionListEditor(setup()) {}
