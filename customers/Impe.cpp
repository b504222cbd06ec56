/*
 * Lets the user pick one of seven customer reports from a list and sends it to the preview or the
 * printer. The position in the list drives everything: it gives the option and picks the report
 * template. The values a report is chosen by come from the open customer form, read once per
 * print. Printing clears the report feed, refuses an option whose value is blank, fills the feed
 * and then runs one of two report jobs. The individual record card skips the feed and reads the
 * customer register directly.
 */
#include "Impe.h"

#include "Cadastro.h"
#include "shell/forms/Failures.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/seam/Seam.h"


using ReportFeed::Option;
using Toolbar::Picture;

namespace {

// The order is fixed: imprime() turns a position into an Option by adding one and uses the same
// position in its template table. Moving an entry means moving its counterparts in both.
const char* kOptions[] = {
    "LISTA RESUMIDA GERAL.",
    "LISTA RESUMIDA POR VENDEDOR.",
    "LISTA RESUMIDA POR TIPO/REGIÃO.",
    "LISTA RESUMIDA POR CLASSIFICAÇÃO.",
    "FICHA CADASTRAL INDIVIDUAL.",
    "ENDEREÇO INDIVIDUAL (P/CORRESPONDÊNCIA).",
    "ENDEREÇO(S) POR CLASSIFICAÇÃO P/ MALA DIRETA.",
};

// What the customer form shows, that the reports are chosen by.
ReportFeed::FormValues formValues() {
  // Without an open customer form the reports get a default FormValues instead of a failure.
  const Cadastro* f = Forms::find<Cadastro>();
  return f ? f->reportChoice() : ReportFeed::FormValues();
}

}  // namespace

Impe::Impe() : Form(QString::fromLatin1(kName), QStringLiteral("Impressão"), 6615, 2940) {
  auto* frame = make<QFrame>(60, 60, 6495, 2820);
  frame->setFrameShape(QFrame::Box);
  Label* title = label(QStringLiteral("Impressão"), 120, 150, 6375, 360);
  title->setAlignment(Qt::AlignCenter);
  title->setFont(Layout::font(12, true));
  label(QStringLiteral("Selecione a opção de impressão e clique no botão  [Imprime]:"), 240, 660, 6135, 240);
  Combo1 = new ComboBox(this, false);
  Layout::place(Combo1, 240, 900, 6135, 315);
  Combo1->setMaxVisibleItems(7);
  Label* notice = label(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), 240, 1380, 6135, 300);
  notice->setAlignment(Qt::AlignCenter);
  notice->setFont(Layout::font(8.25, true));
  {
    QPalette p = notice->palette();
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    notice->setPalette(p);
  }
  auto button = [this](int left, const QString& caption, Picture icon) {
    auto* b = make<ToolButton>(left, 1920, 1815, 735, QString());
    b->setText(caption);
    b->setIcon(Toolbar::icon(icon));
    b->setIconSize(QSize(28, 28));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    // Enter presses the button. The key is zeroed through the reference before click() runs the
    // handler.
    b->on.KeyPress = [b](int& k) {
      if (k == 13) { k = 0; b->click(); }
    };
    return b;
  };
  SSCommand7 = button(240, QStringLiteral("&Imprime"), Picture::Print);
  SSCommand1 = button(2400, QStringLiteral("&Seleciona"), Picture::SelectPrinter);
  SSCommand5 = button(4560, QStringLiteral("&Volta"), Picture::Back);

  Combo1->on.selectOnEntry = false;
  // A list without free text paints its face, not its text area.
  auto face = [this](const QColor& c) {
    QPalette p = Combo1->palette();
    p.setColor(QPalette::Button, c);
    Combo1->setPalette(p);
  };
  Combo1->on.LostFocus = [face] { face(Colors::Rest); };
  Combo1->on.GotFocus = [this, face] {
    face(Colors::Entry);
    SetPointer(Pointer::Normal);
    // The list drops open once the entry is over.
    later([this] {
      // By the time this deferred call runs the focus may have moved on, and the list must not
      // open over another control.
      if (Combo1->hasFocus()) Combo1->showPopup();
    });
  };
  KeyFilters::enter(this, Combo1);
  SSCommand7->on.Click = [this] { imprime(); };
  SSCommand1->on.Click = [this] { seleciona(); };
  SSCommand5->on.Click = [this] { Unload(); };

  // The two jobs differ in destination only; run() never touches it, so choosing the job chooses
  // preview or paper.
  Report1.destination = Report::Destination::Preview;
  Report2.destination = Report::Destination::Printer;
}

void Impe::Form_Load() {
  Centraliza(this);
  QStringList options;
  for (const char* o : kOptions) options << QString::fromUtf8(o);
  Combo1->setList(options);
  // Starts with nothing selected, which imprime() recognises by the negative index.
  Combo1->setListIndex(-1);
}

void Impe::Form_Activate() { Combo1->setFocus(Qt::OtherFocusReason); }

void Impe::seleciona() { Report::selectPrinter(); }

// Overwrites the job's template, data, selection, parameters and title on each call, so nothing of
// an earlier report stays in the reused job.
bool Impe::run(Report::Job& job, const QString& templateName, const QString& dataFile, const QString& selection,
               const Params& params) {
  job.templateName = templateName;
  job.dataFile = dataFile;
  job.selection = selection;
  job.params = params;
  job.title = Combo1->Text();
  return Report::run(job);
}

void Impe::imprime() {
  const int chosen = Combo1->ListIndex();
  if (chosen < 0) {
    MsgBox(QStringLiteral("Selecione a opção, antes de imprimir."));
    return;
  }
  // The third entry, for instance, has position 2: it becomes option 3 and later takes
  // templates[2], "R2.rpt".
  const auto option = static_cast<Option>(chosen + 1);
  const ReportFeed::FormValues form = formValues();
  SetPointer(Pointer::Normal);
  if (!Failures::attempt([] { ReportFeed::clear(); }, Failures::printing())) return;

  if (option == Option::Labels)
    MsgBox(QStringLiteral("A impressão de etiquetas é para impressora Laser ou Jato de Tinta. Recomenda-se Etiquetas "
                          "Pimaco - Cód.6280 - 30(Etiquetas p/ folha)."));
  struct Refusal {
    Option option;
    const QString* field;
    const char* message;
  };
  // Each entry points into the local form values, which outlive the table. Options without an
  // entry here are not checked for a blank value.
  const Refusal refusals[] = {
      {Option::BySalesperson, &form.a18,
       "Para imprimir por Vendedor, selecione o nome do mesmo no cadastro, antes da impressão."},
      {Option::ByTypeOrRegion, &form.a22,
       "Para imprimir por Tipo/Região, selecione o mesmo no cadastro, antes da impressão."},
      {Option::ByClassification, &form.a26,
       "Para imprimir por Classificação, selecione a mesma no cadastro, antes da impressão."},
      {Option::SingleAddress, &form.code,
       "Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão."},
      {Option::Labels, &form.a26,
       "Para imprimir Endereço(s) por Classificação, selecione a Classificação no cadastro, antes da impressão."},
  };
  for (const Refusal& r : refusals) {
    if (r.option == option && r.field->isEmpty()) {
      MsgBox(QString::fromUtf8(r.message));
      return;
    }
  }

  // Needs no feed: the bound code selects the customer's row in the register. It goes to the
  // preview without asking.
  if (option == Option::RecordCard) {
    Failures::printed(run(Report1, QStringLiteral("INDI.rpt"), QStringLiteral("CADA.Mdb"),
                          QStringLiteral("CODIGO = ?"), {form.code}));
    SetPointer(Pointer::Normal);
    return;
  }

  if (!Failures::attempt([&] { ReportFeed::fill(option, form); }, Failures::printing())) return;
  static const char* templates[] = {"R1.rpt", "R2.rpt", "R2.rpt", "R2.rpt", "INDI.rpt", "R3.rpt", "R4.rpt"};
  SetPointer(Pointer::Normal);
  const bool preview =
      MsgBox(QStringLiteral("Deseja visualizar a impressão?"), MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
  // Selection and parameters stay empty because the option and form values already went into
  // ReportFeed::fill().
  Failures::printed(run(preview ? Report1 : Report2, QString::fromLatin1(templates[chosen]),
                        QStringLiteral("Rela.Mdb"), QString(), {}));
  SetPointer(Pointer::Normal);
}
