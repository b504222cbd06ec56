/*
 * Runs the window that totals a period's accounts for the items of one main group. Leaving the
 * group field starts calcula, which reads the dates, type and group, gets the totals from
 * SettledData and fills the grid. It also keeps the result with the texts it came from, and
 * imprime writes that kept copy to the report feed before opening the preview. Printing therefore
 * depends on a listing having been made first.
 */
#include "PLA.h"

#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"


using SettledData::Ledger;
using Toolbar::Picture;

namespace {
// A drop-down list without typing, placed in twips.
ComboBox* fixed(QWidget* parent, int left, int top, int width, int height) {
  auto* c = new ComboBox(parent, false);
  Layout::place(c, left, top, width, height);
  return c;
}
}  // namespace

// The ledger decides the form name as well as the data read, so PLA1 only has to pass Receivables.
PLA::PLA(Ledger ledger)
    : RegisterForm(ledger == Ledger::Payables ? QString::fromLatin1(PLA::kName) : QString::fromLatin1(PLA1::kName),
                   QStringLiteral("Busca por Plano de Contas"), 12075, 8325),
      ledger_(ledger) {
  build();
}

void PLA::build() {
  // Each label's top is its field's top less lh, so it sits right above it: 600 - 210 = 390.
  const int lh = 210, fh = 315;
  auto* shape = make<QFrame>(120, 240, 11775, 1335);
  shape->setFrameShape(QFrame::Box);
  label(QStringLiteral("DATA INICIAL:"), 240, 600 - lh, 1095, lh);
  A2 = make<MaskEdBox>(240, 600, 1095, fh);
  label(QStringLiteral("DATA FINAL:"), 1440, 600 - lh, 1095, lh);
  A3 = make<MaskEdBox>(1440, 600, 1095, fh);
  for (MaskEdBox* b : {A2, A3}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
  }
  label(QStringLiteral("TIPO DE CONTAS:"), 2640, 600 - lh, 3135, lh);
  D6 = fixed(this, 2640, 600, 3135, fh);
  label(QStringLiteral("GRUPO PRINCIPAL:"), 240, 1200 - lh, 5535, lh);
  A1 = make<ComboBox>(240, 1200, 5535, fh);
  D6->on.colourOnFocus = false;
  A1->on.colourOnFocus = false;
  Grid1 = make<FlexGrid>(120, 1680, 11775, 5775);
  Grid1->setCols(2);
  Grid1->setFixedCols(0);
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setTextMatrix(0, 0, QStringLiteral("Planos"));
  Grid1->setTextMatrix(0, 1, QStringLiteral("Total"));
  // The multiplication comes first because 26 / 168 alone is 0 in whole numbers; 11415 twips split
  // into 9648 and 1766.
  const int usable = 11775 - 360;
  Grid1->setColWidthTw(0, usable * 142 / 168);
  Grid1->setColWidthTw(1, usable * 26 / 168);
  Grid1->setColAlignmentRight(1);
  label(QStringLiteral("TOTAL DO GRUPO:"), 9000, 7560, 2895, 240)->setAlignment(Qt::AlignRight);
  TL = label(QStringLiteral("0,00"), 10560, 7800, 1335, 375);
  TL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont f = TL->font();
  f.setBold(true);
  TL->setFont(f);
  Command1 = pictureButton(this, 10200, 360, 735, 1095, Picture::Print, QStringLiteral("&Imprime"), 30,
                           [this] { imprime(); });
  SSCommand2 = pictureButton(this, 11040, 360, 735, 1095, Picture::Back, QStringLiteral("&Volta"), 30,
                             [this] { volta(); });

  KeyFilters::enter(this, A2);
  KeyFilters::enter(this, A3);
  KeyFilters::enter(this, D6);
  KeyFilters::enter(this, A1);
  A2->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900")); };
  A3->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099")); };
  A1->on.LostFocus = [this] { calcula(); };
  setTabOrder(A2, A3);
  setTabOrder(A3, D6);
  setTabOrder(D6, A1);
  setTabOrder(A1, Grid1);
}

void PLA::Form_Load() {
  Centraliza(this);
  TL->setText(QStringLiteral("0,00"));
  QStringList names;
  // Without the list of main groups the name can still be typed.
  Failures::attempt([&] { names = SettledData::mainGroups(); }, Failures::silent());
  A1->setList(names);
  A1->setText(QString());
  Grid1->setRows(1);
  // groupTotals finds the type by its position in this same list, the first being open and the
  // second settled, so the texts must come from accountTypes.
  D6->setList(SettledData::accountTypes(ledger_));
  D6->setListIndex(-1);
  FocusMoves::focusLater(this, A2);
}

void PLA::calcula() {
  // An empty main group recomputes the items listed.
  const QString group = A1->Text().isEmpty() ? group_ : A1->Text();
  if (!A1->Text().isEmpty() && D6->Text().isEmpty()) {
    MsgBox(QStringLiteral("Selecione o tipo de conta."));
    focusField(D6);
    return;
  }
  if (group.isEmpty()) return;
  DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2099"));
  DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900"));
  SettledData::GroupTotals t;
  // A failed read returns before anything is assigned, so the grid, the total and the kept copy
  // still agree with the last good listing.
  if (!Failures::attempt([&] {
        t = SettledData::groupTotals(ledger_, group, D6->Text(), DateBox::dateIn(A2), DateBox::dateIn(A3));
      }))
    return;
  // Kept together so that a date or type edited after the listing does not reach the printout
  // until calcula runs again.
  shown_ = t;
  group_ = group;
  type_ = D6->Text();
  fromText_ = A2->Text();
  toText_ = A3->Text();
  // Row 0 holds the headings, so item i goes to row i + 1: three items make four rows, and none
  // leaves the headings alone.
  Grid1->setRows(1 + static_cast<int>(t.items.size()));
  for (int i = 0; i < static_cast<int>(t.items.size()); ++i) {
    Grid1->setTextMatrix(i + 1, 0, t.items[i].item);
    Grid1->setTextMatrix(i + 1, 1, t.items[i].total.format());
  }
  TL->setText(t.total.format());
}

void PLA::imprime() {
  // The feed has to be filled first because the job reads its rows from that file; if filling
  // fails, no preview opens.
  if (!Failures::attempt([&] { SettledData::fillGroupFeed(fromText_, toText_, group_, type_, shown_); })) return;
  Report::Job job;
  job.dataFile = SettledData::kGroupFeed;
  job.templateName = QStringLiteral("PC.rpt");
  job.destination = Report::Destination::Preview;
  job.title = QStringLiteral("Busca por Plano de Contas");
  Failures::printed(Report::run(job));
}
