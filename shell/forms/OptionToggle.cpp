/*
 * Turns one typed answer into either an addition to or a removal from an option list, then
 * refreshes the combo from the file. The stages run in order, and a refused question or a failed
 * look-up or write leaves before the refresh, so the combo keeps its text and list.
 */
#include "OptionToggle.h"

#include "Form.h"
#include "shell/seam/Seam.h"

namespace OptionToggle {

void run(Form* form, ComboBox* combo, const OptionLists::List& list, const QString& prompt, const Options& options) {
  const std::optional<QString> answer = InputBox(prompt, options.title, combo->Text());
  if (!answer || answer->isEmpty()) return;
  // Taken as typed: every character, an apostrophe too, is of the option.
  const QString option = *answer;
  bool listed = false;
  if (!Failures::attempt([&] { listed = OptionLists::has(list, option); }, options.failures)) return;
  // The same prompt serves both ways, so only the removal of a listed option asks first; an
  // unlisted one is added without a question.
  if (listed) {
    if (MsgBox(QStringLiteral("Confirma exclusão: ") + option + QStringLiteral("?"), MsgButtons::YesNo,
               MsgIcon::Question, options.title) != Answer::Yes)
      return;
    if (!Failures::attempt([&] { OptionLists::remove(list, option); }, options.failures)) return;
    MsgBox(QStringLiteral("Operação realizada com sucesso."), MsgButtons::Ok, MsgIcon::Information);
  } else if (!Failures::attempt([&] { OptionLists::add(list, option); }, options.failures)) {
    return;
  }
  QStringList items;
  const bool read = Failures::attempt([&] { items = OptionLists::options(list); }, options.failures);
  if (read || options.clearsBox) combo->setList(items);
  if (!options.clearsBox) return;
  combo->setText(QString());
  form->focusField(combo);
}

}  // namespace OptionToggle
