/*
 * Prints the stock report or price list picked from a list of nine options. One table drives both
 * ends: Form_Load fills the list from it in order, and imprime uses the list index to find the
 * same row again. A print then clears the feed, checks the typed value, fills the feed, asks about
 * the preview and runs the row's template. A failure while clearing or filling ends it before the
 * report.
 */
#include "IMPEESTO.h"

#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"


using PrintFeeds::StockOption;
using Toolbar::Picture;

namespace {

struct Option {
  const char* text;
  const char* templateName;
  const char* missing;  // the message when the option's value is empty; null when it needs none
};
// The order of the rows matters twice: a row's position is its index in the list, and that index
// plus one is cast to StockOption. The third row has index 2 and becomes option 3, so a row moved
// or inserted here needs the same change in the enum.
const Option kOptions[] = {
    {"RELATÓRIO DE ESTOQUE GERAL.", "E1.rpt", nullptr},
    {"RELATÓRIO DE ESTOQUE ABAIXO DO MÍNIMO.", "E2.rpt", nullptr},
    {"RELATÓRIO DE ESTOQUE POR GRUPO.", "E3.rpt",
     "Para imprimir por grupo, selecione o mesmo na tela do estoque antes da impressão."},
    {"RELATÓRIO DE ESTOQUE POR MARCA.", "E3.rpt",
     "Para imprimir por marca, selecione a mesma na tela do estoque antes da impressão."},
    {"RELATÓRIO DE SAÍDA POR PRODUTO.", "PP.rpt", "Selecione o produto antes da impressão."},
    {"ETIQUETA PRODUTO.", nullptr, nullptr},
    {"TABELA DE PREÇOS P/ ORDEM DE CÓDIGO.", "E4.rpt", nullptr},
    {"TABELA DE PREÇOS P/ ORDEM ALFABÉTICA.", "E5.rpt", nullptr},
    {"TABELA DE PREÇOS P/ MARCA.", "E6.rpt",
     "Para imprimir por marca, selecione a mesma na tela do estoque antes da impressão."},
};

}  // namespace

// Creates E1 here, so setChoice can fill it before Form_Load, which leaves its text alone.
IMPEESTO::IMPEESTO() : PrintDialog(QString::fromLatin1(kName), QStringLiteral("Impressão"), 6225, 3420) {
  auto* frame = make<QFrame>(120, 120, 6015, 3015);
  frame->setFrameShape(QFrame::Box);
  Label* title = label(QStringLiteral("Impressão"), 240, 360, 2550, 630);
  title->setFont(Layout::font(14, true));
  SSCommand7 = button(3600, 240, 735, 975, QStringLiteral("&Imprime"), Picture::Print);
  SSCommand1 = button(4440, 240, 735, 975, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand5 = button(5280, 240, 735, 975, QStringLiteral("&Volta"), Picture::Back);
  auto* inner = make<QFrame>(240, 1440, 5775, 1455);
  inner->setFrameShape(QFrame::Box);
  label(QStringLiteral("Selecione a opção de impressão e tecle [ENTER]:"), 360, 1560, 4200, 210);
  Combo1 = new ComboBox(this, false);
  Layout::place(Combo1, 360, 1800, 4815, 315);
  label(QStringLiteral("Produto, grupo ou marca:"), 360, 2220, 3540, 210);
  E1 = make<TextBox>(360, 2460, 2415, 315);
  notice(120, 3180, 3060);

  Combo1->on.selectOnEntry = false;
  Combo1->on.GotFocus = [this] {
    // The list drops open once the entry is over.
    later([this] {
      // The call runs later, when the focus may have moved on, so the list opens only if it still
      // has it.
      if (Combo1->hasFocus()) Combo1->showPopup();
    });
  };
  KeyFilters::enter(this, Combo1);
  KeyFilters::enter(this, E1);
  SSCommand7->on.Click = [this] { imprime(); };
  SSCommand1->on.Click = [this] { seleciona(); };
  SSCommand5->on.Click = [this] { Unload(); };
  // Enter in the list goes to Volta, Seleciona and Imprime in turn.
  setTabOrder(Combo1, SSCommand5);
  setTabOrder(SSCommand5, SSCommand1);
  setTabOrder(SSCommand1, SSCommand7);
  setTabOrder(SSCommand7, E1);
}

void IMPEESTO::Form_Load() {
  Centraliza(this);
  QStringList options;
  for (const Option& o : kOptions) options << QString::fromUtf8(o.text);
  Combo1->setList(options);
  // Nothing is preselected, so a print without a choice meets the negative index that imprime
  // tests for.
  Combo1->setListIndex(-1);
}

void IMPEESTO::Form_Activate() { Combo1->setFocus(Qt::OtherFocusReason); }

void IMPEESTO::imprime() {
  const int chosen = Combo1->ListIndex();
  if (chosen < 0) {
    MsgBox(QStringLiteral("Selecione a opção, antes de imprimir."));
    return;
  }
  const Option& o = kOptions[chosen];
  const auto option = static_cast<StockOption>(chosen + 1);
  // The label form is not part of the program: the dialog closes, the feed
  // as it was.
  if (option == StockOption::Labels) {
    Unload();
    return;
  }
  // Comes after the label exit, which must not touch the feed, and before the value check, so a
  // print stopped for an empty value has already cleared it.
  if (!Failures::attempt([] { PrintFeeds::clearStock(); })) return;
  const QString value = E1->text();
  // Only rows with a message insist on a value. For the others, text in E1 still goes to fillStock
  // but stays out of the title.
  if (o.missing && value.isEmpty()) {
    MsgBox(QString::fromUtf8(o.missing));
    focusField(E1);
    return;
  }
  if (!Failures::attempt([&] { PrintFeeds::fillStock(option, value); })) return;
  SetPointer(Pointer::Normal);
  QString title = Combo1->Text();
  if (o.missing) title += QLatin1Char(' ') + value;
  runReport(*askPreview(), QStringLiteral("RelaE.MDB"), QString::fromLatin1(o.templateName), title);
}
