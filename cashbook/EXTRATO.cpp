/*
 * Runs the bank statement window: a key typed in E1 loads one account, and the entries of the
 * period D6 to D7 are listed in the grid with their taxes and balances. The loaded account lives
 * in account_, and shown_ mirrors the grid's rows, so both have to change together with what the
 * window shows. The account is read first, then the listing, whose tax sum goes into the balances.
 * Typed entries are recorded on leaving the value field D5, while change and delete act on an
 * entry selected earlier in the grid with Enter.
 */
#include "EXTRATO.h"

#include "CashData.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using Toolbar::Picture;

namespace {

// Headings, widths and the Col enum share one column order, so a column added or moved in one must
// follow in the others. The accents are UTF-8, which is why header() reads them with fromUtf8.
const char* const kHeadings[] = {"Venc.", "Emissão", "Operação", "Histórico", "Nr.Doc.",
                                 "Débito", "Crédito", "Impostos", "OK", "Nr."};
// The mark column is wide enough to show its "OK".
const int kWidths[] = {950, 950, 900, 2200, 700, 1000, 1000, 800, 420, 900};
// Also the size of the cell array in appendRow(), so it has to equal the number of Col values.
constexpr int kCols = 10;
enum Col { Due, Operation, Kind, History, Document, Debit, Credit, Tax, Mark, Code };

const QString kZero = QStringLiteral("0,00");

QDate dateOf(const MaskEdBox* box) { return Dates::parse(box->Text()); }

// An amount box's figure as the window shows it ("1.234,50").
QString shown(const AmountBox* box) { return Money::typed(box->Text()).value_or(Money()).format(); }

}  // namespace

EXTRATO::EXTRATO() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Extrato Bancos"), 11040, 7140) {
  build();
}

// Creates the controls, then the field list, then the event handlers, since the later parts hold
// pointers to the earlier ones.
void EXTRATO::build() {
  QAction* apagaEntry = nullptr;
  QWidget* c = commandBar({{QStringLiteral("&Atualizar"), Picture::New, QString(), [this] { atualizar(); }},
                           {QStringLiteral("A&paga"), Picture::Delete, QString(), [this] { apaga(); }, nullptr,
                            &apagaEntry},
                           // A change stores what the fields show: the dates made valid first.
                           {QStringLiteral("A&ltera"), Picture::Save, QString(), [this] { altera(); }},
                           {QStringLiteral("&Volta"), Picture::Back, QString(), [this] { volta(); }}},
                          BarLayout{}, &menu);
  auto* printing = new QMenu(QStringLiteral("&Impressão"), menu);
  connect(printing->addAction(QStringLiteral("Seleciona Impressora")), &QAction::triggered, this,
          [this] { selecionaImpressora(); });
  connect(printing->addAction(QStringLiteral("Imprime Extrato")), &QAction::triggered, this, [this] { imprime(); });
  // commandBar hands back the delete entry through apagaEntry, which lets the print menu be
  // inserted just before it.
  menu->insertMenu(apagaEntry, printing);

  auto* frame = make<QFrame>(c, 60, 0, 10920, 6720);
  frame->setFrameShape(QFrame::Box);

  const int lh = 225, fh = 315;
  // The caption sits at t and its box one caption height lower: in the first row, 120 + 225 puts
  // the box at 345 and its lower edge at 660, clear of the next row at 780.
  auto text = [&](const QString& caption, int l, int t, int w) {
    label(caption, l, t, w, lh, c);
    return make<TextBox>(c, l, t + lh, w, fh);
  };
  auto date = [&](const QString& caption, int l, int t, int w) {
    label(caption, l, t, w, lh, c);
    auto* b = make<MaskEdBox>(c, l, t + lh, w, fh);
    b->setMask(QStringLiteral("##/##/####"));
    return b;
  };
  // amount() returns the box alone, so the caption made last is remembered here for the font
  // change after D10.
  Label* lastCaption = nullptr;
  auto amount = [&](const QString& caption, int l, int t, int w) {
    lastCaption = label(caption, l, t, w, lh, c);
    return make<AmountBox>(c, l, t + lh, w, fh, 2);
  };

  int r = 120;
  E1 = text(QStringLiteral("SENHA:"), 180, r, 1560);
  E1->setEchoMode(QLineEdit::Password);
  E1->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  E2 = text(QStringLiteral("NÚMERO DA CONTA:"), 1860, r, 2000);
  E3 = text(QStringLiteral("NOME DO BANCO:"), 3980, r, 3400);
  E4 = text(QStringLiteral("NOME DO TITULAR:"), 7500, r, 3360);
  // These three show what the account record holds; showAccount() fills them and the user can't
  // type in them.
  for (TextBox* t : {E2, E3, E4}) t->setEnabled(false);

  r = 780;
  // The dates are typed: the calendar picker is not part of the program yet.
  D1 = date(QStringLiteral("DATA OPERAÇÃO:"), 180, r, 1440);
  label(QStringLiteral("OPERAÇÃO:"), 1740, r, 1200, lh, c);
  D2 = new ComboBox(c, false);
  Layout::place(D2, 1740, r + lh, 1200, fh);
  D3 = text(QStringLiteral("HISTÓRICO:"), 3060, r, 3400);
  D20 = text(QStringLiteral("NR.DOC.:"), 6580, r, 1100);
  D4 = date(QStringLiteral("DATA VENC.:"), 7800, r, 1400);
  D5 = amount(QStringLiteral("VALOR:"), 9320, r, 1540);

  Grid1 = make<FlexGrid>(c, 180, 1440, 10680, 4500);
  // With no fixed columns and the headings in row 0, grid row n stands for shown_[n - 1].
  Grid1->setFixedCols(0);
  Grid1->setCols(kCols);
  Grid1->setRows(1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int i = 0; i < kCols; ++i) Grid1->setColWidthTw(i, kWidths[i]);
  for (int col : {Debit, Credit, Tax}) Grid1->setColAlignmentRight(col);

  r = 6060;
  D6 = date(QStringLiteral("DATA INICIAL:"), 180, r, 1200);
  D7 = date(QStringLiteral("DATA FINAL:"), 1500, r, 1200);
  // Six boxes 1290 wide at steps of 1350 leave gaps of 60. They start at 2820, 4170, 5520, 6870,
  // 8220 and 9570, and the last ends at 10860, level with the grid's right edge (180 + 10680).
  const int step = 1350, w = 1290;
  int l = 2820;
  D12 = amount(QStringLiteral("IMPOSTOS:"), l, r, w);
  D8 = amount(QStringLiteral("DÉBITOS:"), l += step, r, w);
  D9 = amount(QStringLiteral("CRÉDITOS:"), l += step, r, w);
  D10 = amount(QStringLiteral("SALDO NO BCO:"), l += step, r, w);
  // As wide as its box at the form's type, it ran into the next caption.
  lastCaption->setFont(Layout::font(7.5));
  D11 = amount(QStringLiteral("SALDO REAL:"), l += step, r, w);
  SL = amount(QStringLiteral("SALDO + LIM.:"), l += step, r, w);
  // The totals are the statement's figures: written by the window, never typed.
  for (AmountBox* t : {D12, D8, D9, D10, D11, SL}) {
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
  }

  // Kept out of sight: the account's tax rate and limit, the first due date
  // the balances count, the selected entry's code and the company name.
  B21 = make<TextBox>(c, 0, 0, 600, fh);
  LIMI = make<AmountBox>(c, 0, 0, 600, fh, 2);
  DT = make<MaskEdBox>(c, 0, 0, 600, fh);
  DT->setMask(QStringLiteral("##/##/####"));
  Text11 = make<TextBox>(c, 0, 0, 600, fh);
  NN = make<TextBox>(c, 0, 0, 600, fh);
  nome = label(QString(), 0, 0, 600, fh, c);
  for (QWidget* h : std::initializer_list<QWidget*>{B21, LIMI, DT, Text11, NN, nome}) h->hide();

  // Tab goes on from the value to the grid and the period, whereas Enter in D5 returns to D2 and
  // Enter in D7 to D1, as wired further down.
  setTabOrder(E1, D1);
  setTabOrder(D1, D2);
  setTabOrder(D2, D3);
  setTabOrder(D3, D20);
  setTabOrder(D20, D4);
  setTabOrder(D4, D5);
  setTabOrder(D5, Grid1);
  setTabOrder(Grid1, D6);
  setTabOrder(D6, D7);

  // The entry being typed: what a recording or a change stores, and what
  // the next entry starts from (the operation date and kind stay).
  fields_.add("D1", D1).date().todayWhenLeftEmpty().keptOnClear();
  fields_.add("D2", D2).keptOnClear();
  fields_.add("D3", D3);
  fields_.add("D20", D20);
  fields_.add("D4", D4).date().todayWhenLeftEmpty().emptyIs([] { return Dates::todayText(); });
  fields_.add("D5", D5);

  // Merely entering the key field closes the current account; leaving it with a key loads one
  // through atualizar().
  E1->on.GotFocus = [this] { enterKey(); };
  KeyFilters::enter(this, E1);
  keyField(E1, [this](const QString&) { atualizar(); });

  D1->on.colourOnFocus = false;
  KeyFilters::enter(this, D1);
  KeyFilters::enter(this, D2);
  KeyFilters::enter(this, D3);
  KeyFilters::enter(this, D20);
  KeyFilters::enter(this, D4);
  KeyFilters::enterTo(this, D5, D2, Qt::TabFocusReason);
  // Leaving the value is what records an entry; there is no separate command for it. Code that
  // moves the focus away from D5 must therefore set nextEntry_ if no recording is wanted.
  D5->on.LostFocus = [this] { recordEntry(); };

  D6->on.GotFocus = [this] { enterPeriod(false); };
  KeyFilters::enter(this, D6);
  D6->on.LostFocus = [this] { leavePeriod(false); };
  D7->on.GotFocus = [this] { enterPeriod(true); };
  KeyFilters::enterTo(this, D7, D1, Qt::TabFocusReason);
  D7->on.LostFocus = [this] { leavePeriod(true); };

  Grid1->on.KeyDown = [this](int& k, Qt::KeyboardModifiers) {
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return;
    k = 0;
    selectEntry();
  };
  Grid1->on.DblClick = [this] { toggleMark(); };
}

// Empties the grid and shown_ in one place, because a row without its shown_ element would break
// the lookups in selectEntry() and toggleMark().
void EXTRATO::header() {
  Grid1->setRows(1);
  for (int i = 0; i < kCols; ++i) Grid1->setTextMatrix(0, i, QString::fromUtf8(kHeadings[i]));
  Grid1->setRow(0);
  shown_.clear();
}

// taxes_ is reset along with D12, the box that shows it; a leftover sum would be carried into the
// next balances. The limit itself, LIMI, is left to the caller.
void EXTRATO::zeroTotals(bool withLimit) {
  taxes_ = Money();
  for (AmountBox* t : {D12, D8, D9, D10, D11}) t->setValue(kZero);
  if (withLimit) SL->setValue(kZero);
}

void EXTRATO::Form_Load() {
  Centraliza(this);
  zeroTotals(true);
  LIMI->setValue(kZero);
  D5->setValue(kZero);
  QString company;
  // Without a readable company record the statement prints without a name.
  if (Failures::attempt([&] { company = CashData::companyName(); }, Failures::lockedOnly()) && !company.isEmpty())
    nome->setText(company);
  // The balances count from this date, so it lies far before the start of the listed period.
  DT->setValue(QStringLiteral("01/01/1900"));
  D2->setList({BankData::kDebit, BankData::kCredit});
  D2->setListIndex(0);
  // The period opens at fifteen days back and ends today: on the 20th it starts on the 5th.
  D6->setValue(Dates::toText(Clock::today().addDays(-15)));
  for (MaskEdBox* d : {D7, D1, D4}) d->setValue(Dates::todayText());
  header();
}

// Focus on E1 fires enterKey(), so the window starts from an empty account.
void EXTRATO::Form_Activate() { FocusMoves::focusLater(this, E1); }

void EXTRATO::updateDerived() {
  DateBox::todayIfNoDate(D1);
  DateBox::todayIfNoDate(D4);
}

// NN is what apaga() requires and Text11 what altera() requires; clearing both disarms the two
// commands together.
void EXTRATO::forgetSelection() {
  NN->clear();
  Text11->clear();
}

// ---------------------------------------------------------------- account

void EXTRATO::enterKey() {
  SetPointer(Pointer::Normal);
  zeroTotals(true);
  LIMI->setValue(kZero);
  D5->setValue(kZero);
  for (TextBox* t : {D20, E1, E2, E3, E4, B21}) t->clear();
  header();
  // Another account is about to be chosen: an entry selected in this one
  // can no longer be changed or deleted from the window.
  account_.reset();
  forgetSelection();
  keyShown(QString());
}

// Reached from the menu, on leaving E1, and from altera() to show the stored result. An empty key
// leaves the window as it is.
void EXTRATO::atualizar() {
  setBackColor(E1, Colors::Rest);
  if (E1->text().isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  // Taken before buscaConta() replaces account_. Reading the same account again, even with the key
  // in other letter case, keeps the selected entry; another account, or none, drops it.
  const QString before = accountKey();
  buscaConta();
  if (accountKey().compare(before, Qt::CaseInsensitive) != 0) forgetSelection();
  header();
  preencheExtrato();
  keyShown(E1->text());
  SetPointer(Pointer::Normal);
}

// The old account is dropped before the read, so a failed or fruitless search leaves no account
// rather than the previous one's name and limit beside a new key.
void EXTRATO::buscaConta() {
  account_.reset();
  for (TextBox* t : {E2, E3, E4, B21}) t->clear();
  LIMI->setValue(kZero);
  D12->setValue(kZero);
  taxes_ = Money();
  std::optional<BankData::Account> found;
  if (!Failures::attempt([&] { found = BankData::account(E1->text()); })) return;
  if (found) {
    account_ = found;
    showAccount();
    return;
  }
  MsgBox(QStringLiteral("Conta não encontrada."));
  E1->clear();
  focusField(E1);
}

// Needs account_ to be set. An account without a rate shows an empty B21; the calculations take
// the rate from account_, not from this box.
void EXTRATO::showAccount() {
  E2->setText(account_->number);
  E3->setText(account_->bank);
  E4->setText(account_->holder);
  B21->setText(account_->rate ? account_->rate->plain() : QString());
  LIMI->setValue(account_->limit.plain());
}

// ---------------------------------------------------------------- statement

void EXTRATO::appendRow(const BankData::Entry& e) {
  // The row count before growing is the new row's index: with the heading alone it is 1, and the
  // entry goes to shown_[0].
  const int row = Grid1->Rows();
  Grid1->setRows(row + 1);
  const auto amount = [](const std::optional<Money>& m) { return m ? CashData::gridAmount(*m) : QString(); };
  // The cells follow the Col order. The one value lands under debit or credit according to the
  // entry's kind, and the other cell stays empty, which selectEntry() relies on.
  const QString cells[kCols] = {Dates::toText(e.due), Dates::toText(e.operation), e.kind, e.history, e.document,
                                e.isDebit() ? amount(e.value) : QString(), e.isCredit() ? amount(e.value) : QString(),
                                amount(e.tax), e.mark, e.code};
  for (int col = 0; col < kCols; ++col) Grid1->setTextMatrix(row, col, cells[col]);
  Grid1->setRow(row);
  shown_.push_back(e);
}

// Lists the entries of the current account and period, then hands their tax sum to
// calculaSaldos().
void EXTRATO::preencheExtrato() {
  header();
  taxes_ = Money();
  D12->setValue(kZero);
  std::vector<BankData::Entry> rows;
  Money taxes;
  // Rows and taxes are both read before a row is added, so a failure leaves an empty grid with
  // zero totals instead of a partial list.
  if (!Failures::attempt([&] {
        rows = BankData::listed(accountKey(), dateOf(D6), dateOf(D7));
        taxes = BankData::taxes(rows);
      })) {
    zeroTotals(true);
    return;
  }
  Grid1->setRedraw(false);
  for (const BankData::Entry& e : rows) appendRow(e);
  Grid1->setRedraw(true);
  // taxes_ must be set before calculaSaldos(), which passes it on to the balances.
  taxes_ = taxes;
  D12->setValue(taxes_.plain());
  calculaSaldos();
}

void EXTRATO::calculaSaldos() {
  BankData::Balances b;
  const Money limit = account_ ? account_->limit : Money();
  // The balances run from DT, not from D6, up to D7: moving the start date changes the list and
  // its taxes but not the first day counted here. If the read fails, the boxes keep their figures.
  if (!Failures::attempt([&] { b = BankData::balances(accountKey(), dateOf(DT), dateOf(D7), taxes_, limit); }))
    return;
  D9->setValue(CashData::gridAmount(b.credits));
  D8->setValue(CashData::gridAmount(b.debits));
  D11->setValue(CashData::gridAmount(b.real));
  D10->setValue(CashData::gridAmount(b.bank));
  SL->setValue(b.withLimit.plain());
}

void EXTRATO::enterPeriod(bool last) {
  SetPointer(Pointer::Hourglass);
  // The rows listed belong to the period before the edit, so they go as soon as either date is
  // entered.
  header();
  // Entering the end date clears its balance with limit too; the start
  // date leaves it as it was.
  zeroTotals(last);
  SetPointer(Pointer::Normal);
}

void EXTRATO::leavePeriod(bool last) {
  DateBox::todayIfNoDate(last ? D7 : D6);
  // Leaving the start date only makes it valid. The list comes back once the end date is left,
  // when both ends of the period are known.
  if (!last) return;
  SetPointer(Pointer::Hourglass);
  preencheExtrato();
  SetPointer(Pointer::Normal);
}

// ---------------------------------------------------------------- entries

BankData::Typed EXTRATO::typedEntry() const {
  const Row r = fields_.values();
  BankData::Typed t;
  t.accountKey = E1->text();
  t.number = E2->text();
  t.bank = E3->text();
  t.holder = E4->text();
  t.operation = Dates::parse(r["D1"]);
  t.kind = r["D2"];
  t.history = r["D3"];
  t.document = r["D20"];
  t.due = Dates::parse(r["D4"]);
  // An unreadable value becomes zero here. Both callers ask BankData::valueRefusal() first, and a
  // new caller has to do the same.
  t.value = BankData::value(r["D5"]).value_or(Money());
  return t;
}

void EXTRATO::nextEntry() {
  fields_.clear();
  // The move to the next entry's first field records nothing on its way
  // out of the value: the fields are already the next entry's.
  nextEntry_ = true;
  focusField(D2);
  nextEntry_ = false;
}

// Checks run from account to confirmation to operation and history to value; nothing is stored
// until all have passed.
void EXTRATO::recordEntry() {
  if (nextEntry_) return;
  DateBox::todayIfNoDate(D1);
  if (E2->text().isEmpty() || !account_) {
    MsgBox(QStringLiteral("Conta não encontrada."));
    focusField(E1);
    return;
  }
  if (MsgBox(QStringLiteral("Confirma a inclusão do lançamento?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  SetPointer(Pointer::Hourglass);
  // Without an operation or a history nothing is recorded, and nothing said.
  if (D2->Text().isEmpty() || D3->text().isEmpty()) {
    SetPointer(Pointer::Normal);
    return;
  }
  // Has to come before typedEntry(), which takes the dates from the fields.
  updateDerived();
  // An entry without a value is no entry: it is refused, never stored empty.
  const QString why = BankData::valueRefusal(D5->Text(), account_->rate);
  if (!why.isEmpty()) {
    SetPointer(Pointer::Normal);
    MsgBox(why);
    return;
  }
  const BankData::Typed t = typedEntry();
  BankData::Entry e;
  // On failure the fields stay as typed, since nextEntry() is not reached.
  if (!Failures::attempt([&] { e = BankData::record(t, account_->rate); })) return;
  // The new entry goes to the end of the grid without a fresh listing, wherever its due date would
  // place it.
  appendRow(e);
  // The running sum is extended instead of being read again: with 1,50 shown and a tax of 0,38,
  // taxes_ becomes 1,88, and the balances are then worked out with it.
  if (e.tax) {
    taxes_ += *e.tax;
    D12->setValue(taxes_.plain());
  }
  calculaSaldos();
  nextEntry();
  SetPointer(Pointer::Normal);
}

void EXTRATO::selectEntry() {
  const int row = Grid1->Row();
  // The heading row is no entry.
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  SetPointer(Pointer::Hourglass);
  forgetSelection();
  // The heading takes row 0, so row 1 is shown_[0].
  const BankData::Entry& e = shown_[row - 1];
  NN->setText(e.code);
  Row r;
  // The texts come from the grid cells, but the value below comes from the stored entry and is
  // rounded to cents for the box.
  r.set("D4", Grid1->TextMatrix(row, Due));
  r.set("D1", Grid1->TextMatrix(row, Operation));
  r.set("D2", Grid1->TextMatrix(row, Kind));
  r.set("D3", Grid1->TextMatrix(row, History));
  r.set("D20", Grid1->TextMatrix(row, Document));
  // The value of the column it shows in; a row that shows none keeps the box.
  const bool shows = !Grid1->TextMatrix(row, Debit).isEmpty() || !Grid1->TextMatrix(row, Credit).isEmpty();
  r.set("D5", shows && e.value ? e.value->roundedToCents().format() : D5->Text());
  fields_.load(r);
  // From here on altera() changes this entry, and the code in NN lets apaga() delete it.
  Text11->setText(e.code);
  MsgBox(QStringLiteral("Lançamento selecionado."));
  SetPointer(Pointer::Normal);
}

void EXTRATO::toggleMark() {
  const int row = Grid1->Row();
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  const QString mark = Grid1->TextMatrix(row, Mark);
  QString next;
  // An empty mark becomes cleared, and a cleared one becomes empty because next starts empty. An
  // entry with a different mark is left alone.
  if (mark.isEmpty()) next = BankData::kCleared;
  else if (mark != BankData::kCleared) return;
  SetPointer(Pointer::Hourglass);
  bool found = false;
  if (!Failures::attempt([&] { found = BankData::setMark(Grid1->TextMatrix(row, Code), next); })) return;
  // The totals take the new mark at the next listing.
  if (found) {
    Grid1->setTextMatrix(row, Mark, next);
    shown_[row - 1].mark = next;
  }
  SetPointer(Pointer::Normal);
}

// Deletes the selected entry and then empties the window much as enterKey() does, so the account
// has to be chosen again.
void EXTRATO::apaga() {
  if (NN->text().isEmpty()) {
    MsgBox(QStringLiteral("Para apagar um lançamento, de um clique sobre o lançamento e tecle [ENTER], para "
                          "selecionar o mesmo, depois clique em apaga."));
    return;
  }
  SetPointer(Pointer::Hourglass);
  // Only an entry of the account shown is deleted.
  if (!Failures::attempt([&] { BankData::remove(NN->text(), accountKey()); })) return;
  for (TextBox* t : {D20, E1, E2, E3, E4, B21}) t->clear();
  zeroTotals(true);
  LIMI->setValue(kZero);
  D5->setValue(kZero);
  header();
  account_.reset();
  forgetSelection();
  keyShown(QString());
  SetPointer(Pointer::Normal);
}

void EXTRATO::altera() {
  // Without an operation, a history, a selected entry or an account the command does nothing and
  // shows no message.
  if (D2->Text().isEmpty() || D3->text().isEmpty() || Text11->text().isEmpty() || !account_) return;
  const QString why = BankData::valueRefusal(D5->Text(), account_->rate);
  if (!why.isEmpty()) {
    MsgBox(why);
    return;
  }
  const BankData::Typed t = typedEntry();
  bool changed = false;
  if (!Failures::attempt([&] { changed = BankData::change(Text11->text(), t, account_->rate); })) return;
  // The selected entry is no longer stored: nothing to change.
  if (!changed) return;
  // The fields are emptied before the statement is read again. The account is the same, so
  // atualizar() keeps the selection.
  nextEntry();
  atualizar();
}

// ---------------------------------------------------------------- print

void EXTRATO::imprime() {
  // showAccount() fills the bank name, so an empty one is taken to mean that no account has been
  // consulted.
  if (E3->text().isEmpty()) {
    MsgBox(QStringLiteral("Realize a consulta antes da impressão."));
    focusField(E1);
    return;
  }
  SetPointer(Pointer::Hourglass);
  // The dates are made valid first because they go into the print both as text and as the range of
  // entries.
  DateBox::todayIfNoDate(D6);
  DateBox::todayIfNoDate(D7);
  BankData::PrintHeader h;
  h.number = E2->text();
  h.bank = E3->text();
  h.holder = E4->text();
  h.from = D6->Text();
  h.to = D7->Text();
  // Some boxes hold plain numbers such as 100,5 and others the grid's format; shown() brings them
  // all to the same form for the paper.
  h.taxes = shown(D12);
  h.limit = shown(LIMI);
  h.withLimit = shown(SL);
  h.bankBalance = shown(D10);
  h.real = shown(D11);
  h.company = nome->text();
  // The feed is filled before the job runs, since the report takes it as its data file; a failure
  // here ends the command without printing.
  if (!Failures::attempt([&] { BankData::fillPrint(accountKey(), dateOf(D6), dateOf(D7), h); },
                         Failures::printing()))
    return;
  SetPointer(Pointer::Normal);
  const bool preview =
      MsgBox(QStringLiteral("Deseja visualizar a impressão?"), MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
  Report::Job job;
  job.dataFile = BankData::kPrintFeed;
  job.templateName = QStringLiteral("R8.rpt");
  job.destination = preview ? Report::Destination::Preview : Report::Destination::Printer;
  job.title = QStringLiteral("Extrato Bancos");
  // The report gets the heading figures under these names, taken from h so that they match what
  // fillPrint() was given.
  const std::pair<const char*, QString> values[] = {
      {"BANCO", h.bank},   {"CONTA", h.number},     {"TITULAR", h.holder}, {"DI", h.from},
      {"DF", h.to},        {"D12", h.taxes},        {"LIMI", h.limit},     {"D10", h.bankBalance},
      {"D11", h.real},     {"SL", h.withLimit}};
  for (const auto& [name, text] : values) job.values.insert(QString::fromLatin1(name), text);
  Failures::printed(Report::run(job));
}

void EXTRATO::selecionaImpressora() { Report::selectPrinter(); }
