/*
 * Builds and drives the dialog that settles, corrects or deletes one account of a ledger. The code
 * put in NN decides the account: when NN takes the focus, the account is loaded into the boxes and
 * the focus moves on to the payment date. Leaving the rate or the paid amount recalculates the
 * interest, and rateDone_ and paidDone_ remember which texts have been worked out, so that a
 * command recalculates just what is still pending. Settling and correcting follow one path: bring
 * derived values up to date, check the fields, read them into plain structures, then call
 * SettlementData, whose refusals are turned into messages here.
 */
#include "bxx.h"

#include "accounts/Interest.h"
#include "accounts/LedgerData.h"
#include "customers/CustomerData.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/data/OptionLists.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Fill.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

using SettlementData::Ledger;
using SettlementData::Refusal;
using Toolbar::Picture;

namespace {

// Said whenever a command meets an account that is no longer open. Such an account still loads
// into the boxes, so the refusal comes from the data functions and not from disabled buttons.
const QString kSettled = QStringLiteral(
    "Esta conta já está baixada: para alterá-la, apagá-la ou baixá-la de novo, estorne antes a baixa em "
    "[Busca Baixas].");
// Reaches the operator from altera and apaga; confirma asks for silence when the account is
// missing.
const QString kNotFound = QStringLiteral("Não há conta com este número de controle.");

}  // namespace

// The three steps must keep this order: declareFields and wire use the box pointers that build
// assigns.
SettlementDialog::SettlementDialog(const char* name, Ledger ledger)
    : RegisterForm(QString::fromLatin1(name), QStringLiteral("Contas"), 9360, 6000), ledger_(ledger) {
  build();
  declareFields();
  wire();
}

// Positions and sizes are in layout units, not pixels, which is why the direct move of the buttons
// further down goes through Layout::px.
void SettlementDialog::build() {
  Label1 = label(QStringLiteral("Baixa"), 120, 60, 2400, 540);
  Label1->setFont(Layout::font(18, true));
  NN = make<TextBox>(120, 660, 1095, 315);
  NN->on.colourOnFocus = false;
  // Click focus keeps NN out of the Tab chain. A click into it, or setFocus from code, still gives
  // it the focus, and that loads the account again over whatever the boxes hold.
  NN->setFocusPolicy(Qt::ClickFocus);
  setBackColor(NN, QColor(0xC0, 0xC0, 0xC0));
  {
    QPalette p = NN->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 0xFF));
    NN->setPalette(p);
  }
  // TT lies left of the visible area and refuses the focus; it just carries the state title as
  // text that code can read.
  TT = make<TextBox>(-3000, 660, 2500, 315);
  TT->on.colourOnFocus = false;
  TT->setFocusPolicy(Qt::NoFocus);

  auto* frame = make<QFrame>(120, 1200, 9120, 3240);
  frame->setFrameShape(QFrame::Box);
  auto* strip = make<QFrame>(120, 4560, 9120, 1320);
  strip->setFrameShape(QFrame::Box);

  // The captions in a smaller type, so that each fits above its field.
  auto caption = [this](const QString& text, int left, int top, int width) {
    // The caption takes the 225 units directly above its field: for a field at 1560 it starts at
    // 1335, inside the frame that begins at 1200.
    Label* l = label(text, left, top - 225, width, 225);
    l->setFont(Layout::font(7.5));
    return l;
  };
  auto masked = [&](const QString& cap, int left, int top) {
    // 1200 is the distance between columns on the first row, so the caption of the box at 1560
    // ends where the next one starts, at 2760.
    caption(cap, left, top, 1200);
    auto* b = make<MaskEdBox>(left, top, 1095, 315);
    b->setMask(QStringLiteral("##/##/####"));
    return b;
  };
  auto combo = [&](const QString& cap, int left, int top, int width) {
    caption(cap, left, top, width);
    return make<ComboBox>(left, top, width, 315);
  };
  auto amount = [&](const QString& cap, int left, int top, int width) {
    // Amount captions may run 400 units past their box, since the boxes are narrower than some of
    // the texts.
    caption(cap, left, top, width + 400);
    return make<AmountBox>(left, top, width, 315, 2);
  };
  auto text = [&](const QString& cap, int left, int top, int width) {
    caption(cap, left, top, width);
    return make<TextBox>(left, top, width, 315);
  };

  // Created in the tab order.
  D1 = combo(QStringLiteral("OPERAÇÃO:"), 240, 1560, 1215);
  D2 = masked(QStringLiteral("DATA EMISSÃO:"), 1560, 1560);
  D4 = text(QStringLiteral("Nº DOC.:"), 2760, 1560, 1095);
  D3 = masked(QStringLiteral("DATA VENC.:"), 3960, 1560);
  PG = masked(QStringLiteral("DT.OPERAÇÃO:"), 5160, 1560);
  D7 = combo(QStringLiteral("TIPO:"), 240, 2160, 4815);
  D5 = amount(QStringLiteral("VALOR:"), 5160, 2160, 1455);
  D6 = combo(QStringLiteral("HISTÓRICO:"), 240, 2760, 4815);
  VP = amount(QStringLiteral("VLR. OPERAÇÃO:"), 5160, 2760, 1455);
  D8 = combo(QStringLiteral("PLANO DE CONTA:"), 240, 3360, 4815);
  DVP = text(QStringLiteral("Nº DOC:"), 5160, 3360, 1455);
  D9 = text(QStringLiteral("CLIENTE:"), 240, 3960, 8880);

  auto button = [this](int left, Picture p, const QString& caption, std::function<void()> run) {
    ToolButton* b = pictureButton(this, left, 120, 735, 975, p, QString(), 26, std::move(run));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(false);
    return b;
  };
  SSCommand4 = button(6000, Picture::Save, QStringLiteral("&Confirma"), [this] { confirma(); });
  G1 = text(QStringLiteral("DIAS ATRASO"), 240, 5040, 1095);
  G1->on.colourOnFocus = false;
  G2 = amount(QStringLiteral("JUROS P/ DIA"), 1560, 5040, 1095);
  G2->keepTypedDecimals();  // a rate per day
  label(QStringLiteral("%"), 2700, 5085, 240, 255);
  G3 = amount(QStringLiteral("VALOR JUROS"), 3120, 5040, 1455);
  SSCommand1 = button(6840, Picture::New, QStringLiteral("&Altera"), [this] { altera(); });
  SSCommand3 = button(7680, Picture::Delete, QStringLiteral("A&paga"), [this] { apaga(); });
  SSCommand2 = button(8520, Picture::Back, QStringLiteral("&Volta"), [this] { volta(); });
  // The buttons stand in a row at the top right.
  for (ToolButton* b : {SSCommand4, SSCommand1, SSCommand3, SSCommand2}) b->move(b->x() - Layout::px(240), b->y());
  // Puts both frames at the bottom of the stacking order, beneath the boxes that stand inside
  // them.
  frame->lower();
  strip->lower();

  const std::vector<QWidget*> order = {D1, D2, D4, D3, PG, D7, D5, D6, VP, D8, DVP, D9,
                                       SSCommand4, G1, G2, G3, SSCommand1, SSCommand3, SSCommand2};
  // Each call places one widget after its predecessor, so the pairs have to be linked from front
  // to back. A new field belongs in this list too, or Tab will reach it out of turn.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The account's fields and the payment's, each once, by the member of the
// account or payment each shows. The checks run in table order: operation,
// history, document number, then the amounts.
void SettlementDialog::declareFields() {
  // The member names are the keys by which read and accepts find the fields; a name changed here
  // must change there as well.
  account_.add(QStringLiteral("key"), NN);
  account_.add(QStringLiteral("kind"), D1).required(QStringLiteral("Operação"));
  account_.add(QStringLiteral("history"), D6).required(QStringLiteral("Histórico"));
  account_.add(QStringLiteral("document"), D4).check([](const QString& v) {
    bool ok = false;
    LedgerData::documentNumber(v, &ok);
    return ok ? QString() : QStringLiteral("O campo [Nº DOC.], deve ser um número.");
  });
  account_.add(QStringLiteral("value"), D5).amount(QStringLiteral("VALOR"));
  // The two dates are not in the lists that confirma and altera hand to accepts. Both commands
  // call updateDerived first, which puts today into a date box without a date.
  account_.add(QStringLiteral("emission"), D2).date();
  account_.add(QStringLiteral("due"), D3).date();
  account_.add(QStringLiteral("type"), D7);
  account_.add(QStringLiteral("plan"), D8);
  account_.add(QStringLiteral("counterpart"), D9);

  payment_.add(QStringLiteral("paid"), VP)
      .amount(QStringLiteral("VLR. OPERAÇÃO"))
      .check([](const QString& v) {
        // Text that does not parse and an amount of zero or less get the same refusal, so a
        // settlement needs a positive payment.
        const std::optional<Money> m = Money::parse(v);
        return m && *m > Money() ? QString() : QStringLiteral("O campo [VLR. OPERAÇÃO], deve ser maior que zero.");
      });
  payment_.add(QStringLiteral("rate"), G2).amount(QStringLiteral("JUROS P/ DIA"));
  payment_.add(QStringLiteral("interest"), G3).amount(QStringLiteral("VALOR JUROS"));
  payment_.add(QStringLiteral("date"), PG).date();
  payment_.add(QStringLiteral("document"), DVP);
  payment_.add(QStringLiteral("daysLate"), G1);
}

void SettlementDialog::wire() {
  // KeyFilters::enter is called on the concrete box type, hence the casts from the mixed list.
  for (QWidget* w : std::initializer_list<QWidget*>{D2, D3, PG, D4, D5, VP, DVP, D9}) {
    if (auto* t = qobject_cast<TextBox*>(w)) KeyFilters::enter(this, t);
    else if (auto* m = qobject_cast<MaskEdBox*>(w)) KeyFilters::enter(this, m);
  }
  for (ComboBox* c : {D1, D6, D7, D8}) {
    KeyFilters::enter(this, c);
    c->on.selectOnEntry = false;
  }
  D1->on.colourOnFocus = false;
  for (QWidget* w : std::initializer_list<QWidget*>{D2, D3, PG, D4, DVP, D9, G3}) {
    if (auto* t = qobject_cast<TextBox*>(w)) t->on.selectOnEntry = false;
    else if (auto* m = qobject_cast<MaskEdBox*>(w)) m->on.selectOnEntry = false;
  }
  for (MaskEdBox* b : {D2, D3, PG}) DateBox::todayWhenLeftEmpty(b);
  for (AmountBox* b : {G2, G3}) KeyFilters::value(this, b);
  // These two handlers do their work when the operator leaves the box. updateDerived repeats them
  // for a text changed since, so a command does not depend on the focus having moved.
  G2->on.LostFocus = [this] { juros(); };
  VP->on.LostFocus = [this] { operacao(); };
  G3->on.LostFocus = [this] {
    // An emptied interest becomes zero, as juros does for an emptied rate, so the box holds a
    // number again.
    if (G3->Text().isEmpty()) G3->setValue(QStringLiteral("0,00"));
  };
  // The code box loads its account whenever it takes the focus.
  NN->on.GotFocus = [this] { carrega(); };
}

// ------------------------------------------------------------ opening

void SettlementDialog::Form_Load() {
  Centraliza(this);
  PG->setValue(Dates::todayText());
  std::vector<std::function<void()>> steps;
  steps.push_back([this] { D8->setList(EntryData::planItems(ledger_)); });
  steps.push_back([this] { D6->setList(OptionLists::options(EntryData::kHistories)); });
  steps.push_back([this] { D7->setList(OptionLists::options(EntryData::kTypes)); });
  // A list that cannot be read stays empty and its value can be typed; a
  // lock ends the lists with its message.
  for (const auto& step : steps) {
    bool locked = false;
    if (!Failures::attempt(step, Failures::lockedOnly(), &locked) && locked) break;
  }
  // The clearing follows the loading of the lists, so the combos start blank whatever the lists
  // contain. apaga relies on this: an empty D1 tells it that no account was loaded.
  for (ComboBox* c : {D1, D6, D7, D8}) c->setEditText(QString());
  for (AmountBox* b : {G3, G2, VP, D5}) b->setValue(QStringLiteral("0,00"));
  // Taken after the boxes are zeroed. Otherwise the first updateDerived would see "0,00" against
  // an empty mark and treat the starting values as typed.
  rateDone_ = G2->Text();
  paidDone_ = VP->Text();
  SetPointer(Pointer::Normal);
}

// Focusing NN is what loads the account: its GotFocus handler runs carrega, which ends by moving
// the focus to PG.
void SettlementDialog::Form_Activate() { NN->setFocus(Qt::OtherFocusReason); }

void SettlementDialog::abre(const QString& code) {
  // The code has to be in NN before the dialog opens, because activation loads from it.
  NN->setText(code);
  Forms::showModal(formName());
}

void SettlementDialog::carrega() {
  std::optional<SettlementData::Shown> s;
  // A code no account has leaves the boxes as they are, the focus in NN.
  if (!Failures::attempt([&] { s = SettlementData::account(ledger_, NN->text()); }) || !s) return;
  const LedgerData::Record& a = s->account;
  // NN is rewritten with the key as stored, and the commands later take the key from there.
  Fill::fields({{NN, a.key},
                {D1, a.kind},
                {D6, a.history},
                {D4, LedgerData::documentText(a.document)},
                {D5, LedgerData::amountText(a.value)},
                {D2, Dates::toText(a.emission)},
                {D3, Dates::toText(a.due)},
                {D7, a.type},
                {D8, a.plan},
                {D9, a.counterpart}});
  if (s->open) {
    if (D1->Text() == QLatin1String("Pagar")) TT->setText(QStringLiteral("CONTA A PAGAR EM ABERTO."));
    else if (D1->Text() == QLatin1String("Receber")) TT->setText(QStringLiteral("CONTA A RECEBER EM ABERTO."));
  }
  // The payment is proposed as the full value. Marking it as done keeps updateDerived from taking
  // this proposal for an amount the operator typed.
  VP->setValue(D5->Text());
  paidDone_ = VP->Text();
  const QDate due = Dates::parse(D3->Text());
  // Due on 31/05/2024 and opened on 10/06/2024, the box shows 10; before the due date it is
  // negative. Without a due date it stays empty, and juros then leaves the interest alone.
  G1->setText(due.isValid() ? QString::number(SettlementData::daysLate(due, Clock::today())) : QString());
  focusField(PG);
}

// ------------------------------------------------------------ interest

void SettlementDialog::juros() {
  if (G2->Text().isEmpty()) G2->setValue(QStringLiteral("0,00"));
  // The mark is set before the checks below, so a rate that cannot be used is not tried again
  // until its text changes.
  rateDone_ = G2->Text();
  const std::optional<Money> rate = Money::parse(G2->Text());
  const std::optional<Money> value = Money::parse(D5->value());
  bool days = false;
  const qint64 late = G1->text().trimmed().toLongLong(&days);
  // A box that holds no number leaves the interest as it is.
  if (!rate || !value || !days) return;
  // A zero rate clears the interest but leaves VP, so an amount already typed there survives.
  if (rate->isZero()) {
    G3->setValue(QStringLiteral("0,00"));
    return;
  }
  // A value of 1000 at 0,5 per day, 10 days late, gives 50,00 of interest and 1.050,00 in VP. Days
  // below zero give no interest, and VP returns to the bare value. If either sum yields no amount,
  // both boxes keep what they had.
  const std::optional<Money> i = AccountInterest::interest(*value, late, *rate);
  if (!i) return;
  const std::optional<Money> paid = value->plus(*i);
  if (!paid) return;
  G3->setValue(i->format());
  VP->setValue(paid->format());
  // VP was filled from the rate, so it counts as compared; otherwise operacao would run on a
  // figure juros has just written.
  paidDone_ = VP->Text();
}

void SettlementDialog::operacao() {
  paidDone_ = VP->Text();
  const std::optional<Money> paid = Money::parse(VP->value());
  const std::optional<Money> value = Money::parse(D5->value());
  if (!paid || !value) return;
  // Works the other way round from juros: 1.050,00 paid on 1.000,00 puts 50,00 in the interest.
  // When carriedBy has no result, G3 keeps its figure.
  if (const std::optional<Money> carried = AccountInterest::carriedBy(*paid, *value)) G3->setValue(carried->format());
}

// The rate goes first because juros may rewrite VP and its mark. With both texts changed and a
// usable rate above zero, the calculated payment replaces the typed one and operacao is skipped.
void SettlementDialog::updateDerived() {
  for (MaskEdBox* b : {D2, D3, PG}) DateBox::todayIfNoDate(b);
  if (G2->Text() != rateDone_) juros();
  if (VP->Text() != paidDone_) operacao();
}

// ------------------------------------------------------------ commands

bool SettlementDialog::accepts(const QStringList& account, const QStringList& payment) {
  std::vector<const FieldTable::Field*> checked;
  for (const QString& m : account) checked.push_back(account_.field(m));
  for (const QString& m : payment) checked.push_back(payment_.field(m));
  for (const FieldTable::Field* f : checked) {
    MsgIcon icon = MsgIcon::None;
    const QString refusal = f->refusal(&icon);
    if (refusal.isEmpty()) continue;
    MsgBox(refusal, MsgButtons::Ok, icon);
    focusField(f->widget());
    return false;
  }
  return true;
}

// Expects accepts to have run: an amount that cannot be read becomes zero here, and the result
// reports just whether the document number could be read.
bool SettlementDialog::read(SettlementData::Account* a) {
  const Row r = account_.values();
  a->key = NN->text();
  a->kind = r[QStringLiteral("kind")];
  a->emission = Dates::parse(r[QStringLiteral("emission")]);
  a->due = Dates::parse(r[QStringLiteral("due")]);
  bool ok = false;
  a->document = LedgerData::documentNumber(r[QStringLiteral("document")], &ok);
  a->value = Money::typed(r[QStringLiteral("value")]).value_or(Money());
  a->history = r[QStringLiteral("history")];
  a->type = r[QStringLiteral("type")];
  a->plan = r[QStringLiteral("plan")];
  a->counterpart = r[QStringLiteral("counterpart")];
  return ok;
}

bool SettlementDialog::run(const std::function<void()>& command, bool quietWhenMissing) {
  // A refusal of the ledger's rules comes before anything is written and
  // is not an engine failure: the dialog says it in its own words.
  const bool done = Failures::attemptRefusable<Refusal>(command, [quietWhenMissing](const Refusal& r) {
    // The quiet flag silences a missing account and nothing else; an account already settled is
    // announced in either case.
    if (r.reason != Refusal::NotFound || !quietWhenMissing) MsgBox(r.reason == Refusal::Settled ? kSettled : kNotFound);
  });
  // Restores the pointer after success and failure alike, since confirma sets the hourglass before
  // calling.
  SetPointer(Pointer::Normal);
  return done;
}

void SettlementDialog::confirma() {
  updateDerived();
  if (!accepts({"kind", "history", "document", "value"}, {"paid", "rate", "interest"})) return;
  SettlementData::Account a;
  read(&a);
  SettlementData::Payment p;
  p.date = Dates::parse(PG->Text());
  p.paid = Money::typed(VP->Text()).value_or(Money());
  p.document = DVP->text();
  // Days, rate and interest travel as the texts in the boxes; the ledger stores them as typed and
  // does not calculate them again.
  p.daysLate = G1->text();
  p.rate = G2->Text();
  p.interest = G3->Text();
  SetPointer(Pointer::Hourglass);
  SettlementData::Settled done;
  // No account of that code: the dialog stays open, nothing is said.
  if (!run([&] { done = SettlementData::settle(ledger_, a, p, Clock::today()); }, true)) return;
  MsgBox(QStringLiteral("Conta baixada com sucesso."));
  if (!done.relaunchKey.isEmpty()) {
    NN->setText(done.relaunchKey);
    MsgBox(QStringLiteral("Atenção está conta teve relançamento automático, pois o valor recebido foi menor que o "
                          "valor devido."));
  }
  Unload();
}

void SettlementDialog::altera() {
  updateDerived();
  // No payment field is checked, since a correction does not write the payment.
  if (!accepts({"kind", "history", "document", "value"})) return;
  SettlementData::Account a;
  read(&a);
  if (!run([&] { SettlementData::correct(ledger_, a); })) return;
  MsgBox(QStringLiteral("Alteração realizada com sucesso."));
  Unload();
}

void SettlementDialog::apaga() {
  // Nothing was loaded, so there is nothing to confirm and the dialog closes at once.
  if (D1->Text().isEmpty()) {
    MsgBox(QStringLiteral("Não há lançamento para apagar."));
    Unload();
    return;
  }
  if (MsgBox(QStringLiteral("Deseja realmente apagar está conta?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  const QString key = NN->text();
  if (!run([&] { SettlementData::remove(ledger_, key); })) return;
  MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
  Unload();
}
