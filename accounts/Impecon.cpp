/*
 * Offers the accounts reports in a list and opens the dialog that prints the chosen one. One form
 * serves both ledgers: receivables_, fixed at construction, decides which texts Form_Load lists,
 * how Enter and focus behave, and whether supplier entries count. On Enter, escolhe looks the
 * chosen text up in kEntries, loads the dialog named there, gives it the title and shows it
 * modally. That title is more than a heading, since the dialog later selects its report by it.
 */
#include "Impecon.h"

#include "IMPECON2.h"
#include "IMPECON3.h"
#include "IMPECON4.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/seam/Seam.h"


namespace {

// The texts are listed in this order and are also the keys escolhe looks up, so each must equal
// the text of a kEntries row to the letter, final full stop included; a text without a row would
// do nothing on Enter.
const char* const kPayables[] = {"CONTAS A PAGAR.", "CONTAS A PAGAR POR FORNECEDOR.", "CONTAS PAGAS."};
const char* const kReceivables[] = {"CONTAS A RECEBER.", "CONTAS RECEBIDAS.", "CONTAS A RECEBER POR CLIENTE."};

// Each entry text a chooser knows, the dialog that prints it and the title
// that dialog is given. Only the payables chooser knows the supplier entry.
struct Entry {
  const char* text;
  const char* dialog;
  // Passed on to AccountReports by the dialog to find the variant. A wording not known there makes
  // the dialog empty the feed and print nothing, so a change here needs the same change there.
  const char* title;
  bool payablesOnly;
};
// Each text occurs once, so the order of the rows does not matter. The accented titles are UTF-8
// and have to be decoded as such.
const Entry kEntries[] = {
    {"CONTAS A PAGAR.", IMPECON2::kName, "RELATÓRIO DE CONTAS A PAGAR", false},
    {"CONTAS A PAGAR POR FORNECEDOR.", IMPECON4::kName, "CONTAS A PAGAR POR FORNECEDOR.", true},
    {"CONTAS PAGAS.", IMPECON2::kName, "RELATÓRIO DE CONTAS PAGAS", false},
    {"CONTAS A RECEBER.", IMPECON2::kName, "RELATÓRIO DE CONTAS A RECEBER", false},
    {"CONTAS RECEBIDAS.", IMPECON2::kName, "RELATÓRIO DE CONTAS RECEBIDAS", false},
    {"CONTAS A RECEBER POR CLIENTE.", IMPECON4::kName, "CONTAS A RECEBER POR CLIENTE.", false},
    {"CONTAS A PAGAR POR PLANO DE CONTAS.", IMPECON3::kName, "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", false},
    {"CONTAS A RECEBER POR PLANO DE CONTAS.", IMPECON3::kName, "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS",
     false},
    {"CONTAS PAGAS POR PLANO DE CONTAS.", IMPECON3::kName, "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", false},
    {"CONTAS RECEBIDAS POR PLANO DE CONTAS.", IMPECON3::kName, "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS",
     false},
    {"CONTAS A PAGAR POR CLIENTE.", IMPECON4::kName, "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE", false},
    {"CONTAS PAGAS POR CLIENTE.", IMPECON4::kName, "RELATÓRIO DE CONTAS PAGAS POR CLIENTE", false},
    {"CONTAS RECEBIDAS POR CLIENTE.", IMPECON4::kName, "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE", false},
};

}  // namespace

ImpeconChooser::ImpeconChooser(const char* name, bool receivables)
    : Form(QString::fromLatin1(name), QStringLiteral("Impressão"), 6615, 2940), receivables_(receivables) {
  auto* frame = make<QFrame>(60, 60, 6495, 2820);
  frame->setFrameShape(QFrame::Box);
  Label* heading = label(QStringLiteral("Impressão"), 240, 150, 4000, 480);
  heading->setFont(Layout::font(18, true));
  label(QStringLiteral("Selecione a opção de impressão e tecle [ENTER]:"), 240, 780, 6135, 240);
  Combo1 = new ComboBox(this, false);
  Layout::place(Combo1, 240, 1020, 6135, 315);
  Label* notice = label(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), 240, 2460, 4200, 300);
  notice->setFont(Layout::font(8.25, true));
  {
    QPalette p = notice->palette();
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    notice->setPalette(p);
  }
  SSCommand5 = make<ToolButton>(4560, 1560, 1815, 735, QString());
  SSCommand5->setText(QStringLiteral("&Volta"));
  SSCommand5->setIcon(Toolbar::icon(Toolbar::Picture::Back));
  SSCommand5->setIconSize(QSize(28, 28));
  SSCommand5->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SSCommand5->setAutoRaise(false);
  SSCommand5->setFocusPolicy(Qt::StrongFocus);
  // Enter presses the focused button; the key is set to zero first so that it is not handled again
  // as an ordinary Enter.
  SSCommand5->on.KeyPress = [this](int& k) {
    if (k == 13) {
      k = 0;
      SSCommand5->click();
    }
  };

  // A fixed list paints its face. Entering it turns it yellow; nothing
  // turns it white again.
  Combo1->on.selectOnEntry = false;
  Combo1->on.colourOnFocus = false;
  Combo1->on.GotFocus = [this] {
    QPalette p = Combo1->palette();
    p.setColor(QPalette::Button, Colors::Entry);
    Combo1->setPalette(p);
    if (!receivables_) return;
    // The receivables list drops open on entry, once the entry is over.
    later([this] {
      if (Combo1->hasFocus()) Combo1->showPopup();
    });
  };
  // The focus moves before the dialog opens, because escolhe shows it modally and comes back only
  // after it is closed.
  Combo1->on.KeyPress = [this](int& k) {
    if (k != 13) return;
    // The receivables chooser moves on as a Tab would, whatever is chosen.
    if (receivables_) moveFocus(true);
    escolhe();
  };
  SSCommand5->on.Click = [this] { Unload(); };
}

void ImpeconChooser::Form_Load() {
  Centraliza(this);
  QStringList entries;
  for (const char* e : receivables_ ? kReceivables : kPayables) entries << QString::fromUtf8(e);
  Combo1->setList(entries);
  // Nothing is chosen at the start, so Enter pressed at once finds an empty text and escolhe
  // returns without opening a dialog.
  Combo1->setListIndex(-1);
}

// Runs at each activation, so the list has the focus again whenever the chooser becomes the active
// window.
void ImpeconChooser::Form_Activate() {
  SetPointer(Pointer::Normal);
  Combo1->setFocus(Qt::OtherFocusReason);
}

// Compares the whole text, letter case included, with each row and stops at the first match. The
// receivables chooser passes over rows marked payablesOnly; without a match nothing is opened.
void ImpeconChooser::escolhe() {
  const QString text = Combo1->Text();
  if (text.isEmpty()) return;
  for (const Entry& e : kEntries) {
    if (text != QString::fromUtf8(e.text) || (e.payablesOnly && receivables_)) continue;
    const QString dialog = QString::fromLatin1(e.dialog);
    // Loaded first (its own loading sees no title), then given its title.
    if (auto* d = qobject_cast<ImpeconDialog*>(Forms::load(dialog))) d->setTitle(QString::fromUtf8(e.title));
    Forms::showModal(dialog);
    return;
  }
}
