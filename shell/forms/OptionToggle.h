#pragma once
// A combo's option list kept in place from its window: an input box
// proposes the combo's text; an answer the list holds is removed after
// "Confirma exclusão: ...?", any other answer is added; the combo's list is
// then read again from the list file.
//
//   OptionToggle::run(this, C34, FreightData::packings(),
//                     QStringLiteral("Digite a nova espécie e clique no botão OK "), {});
//   OptionToggle::run(this, A3, AgendaData::kGroups, QStringLiteral("Digite o novo grupo e clique no botão OK "),
//                     {QStringLiteral("Cadastro de Grupos"), Failures::report(), true});
#include "Failures.h"
#include "shell/data/OptionLists.h"

#include <QString>

class ComboBox;
class Form;

namespace OptionToggle {

struct Options {
  QString title = QStringLiteral("Cadastro");  // of the input box and of the question
  Failures::Policy failures = Failures::report();
  // Afterwards the combo shows no text and takes the focus; its list is
  // emptied even when the file cannot be read again. Without it the combo
  // keeps its text, and a list that cannot be read again its old list.
  bool clearsBox = false;
};

void run(Form* form, ComboBox* combo, const OptionLists::List& list, const QString& prompt, const Options& options);

}  // namespace OptionToggle
