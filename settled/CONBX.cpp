/*
 * Lists the settled accounts of one ledger for a period and, on a second page, deletes those of a
 * period. Leaving the final date or choosing an order ends in list, which reads the totals and the
 * first rows and lets the grid fetch more as it is scrolled. A double click passes the code in the
 * row, with the ledger, to the BX window. The ledger is fixed at construction and decides the
 * captions, the purge choices and each query.
 */
#include "CONBX.h"

#include "BX.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QHeaderView>

#include <memory>

using SettledData::Ledger;
using Toolbar::Picture;

namespace {
// A drop-down list without typing, placed in twips.
ComboBox* fixed(QWidget* parent, int left, int top, int width, int height) {
  auto* c = new ComboBox(parent, false);
  Layout::place(c, left, top, width, height);
  return c;
}

bool payables(Ledger l) { return l == Ledger::Payables; }

// The headings, the widths and the cells in addRows go by the same index. A column added or moved
// must change in all three, and also in the count of nine, the right-aligned columns 2 and 3, and
// column 7, from which open takes the code.
const char* const kHeadings[] = {"Venc.", "NºDoc.", "Valor", "Vlr.Operação", "DT.Oper.",
                                 "Tipo",  "Cliente", "Controle", "Histórico"};
// Together 14600 twips in a grid of 11175, so the last columns are reached by scrolling sideways.
const int kWidths[] = {1050, 800, 1100, 1100, 1050, 1500, 2800, 900, 4300};

}  // namespace

CONBX::CONBX(Ledger ledger)
    : RegisterForm(payables(ledger) ? QString::fromLatin1(CONBX::kName) : QString::fromLatin1(CONBX1::kName),
                   payables(ledger) ? QStringLiteral("Busca Contas Pagas") : QStringLiteral("Busca Contas Recebidas"),
                   payables(ledger) ? 11910 : 11925, 8625),
      ledger_(ledger) {
  build();
}

void CONBX::build() {
  const int lh = 210, fh = 315;
  SSTab1 = make<TabControl>(120, 120, 11670, 8385);
  QWidget* p = SSTab1->addPage(payables(ledger_) ? QStringLiteral("&Busca contas pagas ")
                                                 : QStringLiteral("&Busca contas recebidas"));
  QWidget* q = SSTab1->addPage(QStringLiteral("Apaga contas por período"));

  label(QStringLiteral("TIPO DE BUSCA:"), 360, 840 - lh, 2295, lh, p);
  A26 = fixed(p, 360, 840, 2295, fh);
  // Form_Load puts a single entry in it, the name of the ledger, so there is nothing to choose.
  A26->setEnabled(false);
  label(QStringLiteral("DATA INICIAL:"), 2760, 840 - lh, 1095, lh, p);
  A2 = make<MaskEdBox>(p, 2760, 840, 1095, fh);
  label(QStringLiteral("DATA FINAL:"), 3960, 840 - lh, 1095, lh, p);
  A3 = make<MaskEdBox>(p, 3960, 840, 1095, fh);
  for (MaskEdBox* b : {A2, A3}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
  }
  Grid1 = make<FlexGrid>(p, 360, 1560, 11175, 5775);
  Grid1->setCols(9);
  Grid1->setFixedCols(0);
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int i = 0; i < 9; ++i) {
    Grid1->setTextMatrix(0, i, QString::fromUtf8(kHeadings[i]));
    Grid1->setColWidthTw(i, kWidths[i]);
  }
  for (int c : {2, 3}) Grid1->setColAlignmentRight(c);
  if (!payables(ledger_)) Grid1->verticalHeader()->setMinimumSectionSize(Layout::px(500));
  SSCommand5 = pictureButton(p, 10800, 480, 735, 975, Picture::Back, QStringLiteral("&Volta"), 30, [this] { volta(); });
  label(QStringLiteral("TOTAL:"), 7800, 7560, 700, fh, p);
  // D11 shows the total of the account values and D12 that of the amounts paid, each roughly below
  // the right part of the grid and filled only by code.
  D11 = make<AmountBox>(p, 8520, 7560, 1095, fh, 2);
  label(QStringLiteral("TOTAL:"), 9720, 7560, 700, fh, p);
  D12 = make<AmountBox>(p, 10440, 7560, 1095, fh, 2);
  for (AmountBox* t : {D11, D12}) t->setReadOnly(true);

  // Purge page.
  auto* frame = make<QGroupBox>(q, 360, 600, 10800, 4200);
  (void)frame;
  label(QStringLiteral("1º SELECIONE O TIPO E DIGITE O PERÍODO QUE DESEJA APAGAR."), 600, 840, 9000, lh, q);
  label(QStringLiteral("2º CLIQUE NO BOTÃO APAGA E AGUARDE."), 600, 1080, 9000, lh, q);
  label(QStringLiteral("3º RECOMENDA-SE FAZER O BACKUP ANTES DESTA OPERAÇÃO."), 600, 1320, 9000, lh, q);
  label(QStringLiteral("SELECIONE O TIPO:"), 600, 1800, 2700, lh, q);
  Combo1 = fixed(q, 600, 1800 + lh, 2700, fh);
  label(QStringLiteral("DATA INICIAL:"), 3420, 1800, 1095, lh, q);
  D1 = make<MaskEdBox>(q, 3420, 1800 + lh, 1095, fh);
  label(QStringLiteral("DATA FINAL:"), 4620, 1800, 1095, lh, q);
  D2 = make<MaskEdBox>(q, 4620, 1800 + lh, 1095, fh);
  for (MaskEdBox* b : {D1, D2}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
  }
  SSCommand3 = pictureButton(q, 6000, 1500, 1095, 975, Picture::Delete, QStringLiteral("Apaga"), 30, [this] { apaga(); });
  SSCommand3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  SSCommand3->setText(QStringLiteral("Apaga"));

  label(QStringLiteral("ORDENAR:"), 8640, 840 - lh, 1935, lh, p);
  Combo2 = fixed(p, 8640, 840, 1935, fh);
  Combo2->setList(SettledData::orderNames());
  // No order is marked at the start, since the first listing comes from leaving A3 and not from
  // this box.
  Combo2->setListIndex(-1);

  for (MaskEdBox* b : {A2, A3, D1, D2}) KeyFilters::enter(this, b);
  for (ComboBox* c : {Combo2, Combo1}) KeyFilters::enter(this, c);
  A2->on.LostFocus = [this] { DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900")); };
  A3->on.LostFocus = [this] { buscaPorVencimento(); };
  // An emptied purge date becomes today, whereas an emptied A2 on the search page goes back to
  // 01/01/1900.
  for (MaskEdBox* b : {D1, D2}) b->on.LostFocus = [b] { DateBox::todayIfNoDate(b); };
  // activated is sent only when the user picks an entry, so setting the index in code starts no
  // search. Picking the same order again does, and so reads the list anew.
  connect(Combo2, QOverload<int>::of(&QComboBox::activated), this, [this](int) { BUS(); });
  Grid1->on.DblClick = [this] { open(); };

  setTabOrder(A2, A3);
  setTabOrder(A3, Grid1);
  setTabOrder(Grid1, SSCommand5);
  setTabOrder(SSCommand5, Combo2);
}

void CONBX::Form_Load() {
  Centraliza(this);
  D1->setValue(Dates::todayText());
  D2->setValue(Dates::todayText());
  QStringList choices;
  // The entries keep the order of purgeChoices, because apaga uses the position in the box as the
  // index into that list.
  for (const auto& c : SettledData::purgeChoices(ledger_)) choices << c.text;
  Combo1->setList(choices);
  Combo1->setListIndex(0);
  D11->setValue(QStringLiteral("0,00"));
  D12->setValue(QStringLiteral("0,00"));
  A26->setList({payables(ledger_) ? QStringLiteral("CONTAS PAGAS") : QStringLiteral("CONTAS RECEBIDAS")});
  A26->setListIndex(0);
  SetPointer(Pointer::Normal);
  FocusMoves::focusLater(this, A2);
}

void CONBX::buscaPorVencimento() {
  DateBox::todayIfNoDate(A3);
  SetPointer(Pointer::Hourglass);
  // Leaving the final date lists by due date, whatever order Combo2 shows.
  list(SettledData::Order::Due);
  // Reached after a failed read too, because list catches the failure and simply returns.
  SetPointer(Pointer::Normal);
}

void CONBX::BUS() {
  const auto order = SettledData::orderOf(Combo2->Text());
  // A text that names no order, such as an empty box, starts no search.
  if (!order) return;
  DateBox::fallbackIfNoDate(A2, QStringLiteral("01/01/1900"));
  // An empty end date is handled differently here from buscaPorVencimento: the period is left open
  // up to 30/12/2999 instead of ending today.
  DateBox::fallbackIfNoDate(A3, QStringLiteral("30/12/2999"));
  list(*order);
}

void CONBX::list(SettledData::Order order) {
  // The totals and the grid are cleared before anything is read, so a failed search shows an empty
  // list with zero totals and not the figures of the one before.
  D11->setValue(QStringLiteral("0"));
  D12->setValue(QStringLiteral("0"));
  Grid1->setRows(1);
  // A start box without a date is the earliest day (the start is checked
  // on leaving it, but a listing may come before).
  const QDate from = DateBox::dateIn(A2).isValid() ? DateBox::dateIn(A2) : QDate(1900, 1, 1);
  // The totals come from the engine; the rows a screenful at a time, the
  // rest as the grid is scrolled down.
  SettledData::Totals totals;
  // Shared with the scroll callback below, which goes on fetching after this method has returned;
  // the callback's copy keeps the reader and its position alive.
  auto pages = std::make_shared<SettledData::Pages>(ledger_, from, DateBox::dateIn(A3), order);
  std::vector<SettledData::Listed> first;
  // Both reads stand in one attempt: rows are added only if the totals could be read as well.
  if (!Failures::attempt([&] {
        totals = SettledData::settledTotals(ledger_, from, DateBox::dateIn(A3));
        first = pages->fetch(kFirstRows);
      }))
    return;
  addRows(first);
  // When the first fetch already has everything, no callback is set. Otherwise its result tells
  // the grid whether more may follow, and false ends the fetching.
  if (!pages->atEnd())
    Grid1->feedAsScrolled([this, pages] {
      std::vector<SettledData::Listed> more;
      // A read that fails ends the list where it is.
      if (!Failures::attempt([&] { more = pages->fetch(kMoreRows); })) return false;
      addRows(more);
      return !pages->atEnd();
    });
  D11->setValue(totals.values.format());
  D12->setValue(totals.paid.format());
}

// Appends below what is there. With only the heading, Rows() is 1 and the first account goes to
// row 1; after 20 accounts the next one goes to row 21. Repainting is off while the cells are
// filled and must be turned on again at the end.
void CONBX::addRows(const std::vector<SettledData::Listed>& rows) {
  Grid1->setUpdatesEnabled(false);
  int row = Grid1->Rows();
  Grid1->setRows(row + static_cast<int>(rows.size()));
  for (const SettledData::Listed& r : rows) {
    // Same order as kHeadings; the code has to stay at index 7.
    const QString cells[] = {r.due, r.document, r.value, r.paid, r.payDate, r.type, r.name, r.code, r.history};
    for (int c = 0; c < 9; ++c) Grid1->setTextMatrix(row, c, cells[c]);
    ++row;
  }
  Grid1->setUpdatesEnabled(true);
}

void CONBX::open() {
  const int row = Grid1->Row();
  // The heading row is no account.
  if (row < 1 || row >= Grid1->Rows()) return;
  SetPointer(Pointer::Hourglass);
  Grid1->setCol(7);
  bool ok = false;
  // Brings a numeric code to at least six digits: 42 becomes 000042, while 1234567 stays as it is.
  // A code that is not a number is passed on unchanged.
  const qlonglong n = Grid1->TextMatrix(row, 7).toLongLong(&ok);
  if (ok) Grid1->setTextMatrix(row, 7, QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
  const QString code = Grid1->TextMatrix(row, 7);
  // The ledger goes along because the row's code does not say which one it belongs to. The list is
  // not read again afterwards, so a reversed account stays in it until the next search.
  Forms::get<BX>()->mostra(ledger_, code);
  SetPointer(Pointer::Normal);
}

void CONBX::apaga() {
  const auto choices = SettledData::purgeChoices(ledger_);
  const int i = Combo1->ListIndex();
  // Without a selection the index is -1; the upper bound guards the access to choices below.
  if (i < 0 || i >= static_cast<int>(choices.size())) return;
  const QDate from = DateBox::dateIn(D1), to = DateBox::dateIn(D2);
  if (!from.isValid() || !to.isValid()) return;  // leaving the boxes gives them a date
  // Equal dates are let through and purge a single day.
  if (from > to) {
    MsgBox(QStringLiteral("A data inicial não pode ser maior que a data final."), MsgButtons::Ok,
           MsgIcon::Exclamation);
    focusField(D1);
    return;
  }
  // Any answer but Yes closes the window with nothing deleted, while a wrong period above keeps it
  // open for correction.
  if (MsgBox(choices[i].question, MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) {
    Unload();
    return;
  }
  int gone = 0;
  // A failed purge deletes nothing and keeps the window, so it can be tried again.
  if (!Failures::attempt([&] { gone = SettledData::purge(ledger_, choices[i], from, to); })) return;
  // Only exactly one takes the singular; a purge that found nothing says "0 contas apagadas."
  MsgBox(gone == 1 ? QStringLiteral("1 conta apagada.") : QStringLiteral("%1 contas apagadas.").arg(gone));
  Unload();
}
