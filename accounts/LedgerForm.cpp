/*
 * Runs the entry window for accounts, one class serving payables and receivables, with ledger_
 * choosing captions, lists and rules. The constructor creates the widgets, then ties them to
 * columns in fields_, then attaches the handlers; the later steps use the widgets made by the
 * first, so the order must hold. From then on fields_ is the path between window and row:
 * clearing, loading, checking and collecting values go through it, and the few widgets outside it
 * are handled by hand. An inclusion runs from the checks in inclui to EntryData::include, and ends
 * by clearing the window for the next account.
 */
#include "LedgerForm.h"

#include "LedgerData.h"
#include "customers/CustomerData.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/data/OptionLists.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

#include <QEvent>
#include <QPointer>

using Toolbar::Picture;
using EntryData::Ledger;

namespace {

constexpr int kWidth = 9495;

// Writes a fixed hint into the hint box while the pointer is over a button.
class HintOnHover : public QObject {
 public:
  // The button is the parent of the filter and so deletes it. Mouse tracking makes moves arrive
  // with no mouse button pressed.
  HintOnHover(QWidget* w, TextBox* box, QString text) : QObject(w), box_(box), text_(std::move(text)) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // Moves count as well as entry, so the hint comes back if another text took its place while
    // the pointer stayed on the button. The guarded pointer covers a hint box that is destroyed
    // first.
    if ((e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) && box_) box_->setText(text_);
    // Lets the event go on to the button, which still has to react to it.
    return false;
  }

 private:
  QPointer<TextBox> box_;
  QString text_;
};

const QString kLimitRefused =
    QStringLiteral("Esta lançamento não pode ser realizado, valor superior ao limite do plano.");
const QString kTaken = QStringLiteral("Este lançamento já foi incluido, [Verifique].");

}  // namespace

LedgerForm::LedgerForm(const char* name, Ledger ledger, int heightTw)
    : RegisterForm(QString::fromLatin1(name), QStringLiteral("Contas"), kWidth, heightTw), ledger_(ledger) {
  build(heightTw);
  declareFields();
  wire();
}

// Places everything by fixed coordinates, with some positions and widths depending on the ledger.
// vl1 and vl2 are created for payables only, and limpa and limite test them before use.
void LedgerForm::build(int heightTw) {
  const bool payables = ledger_ == Ledger::Payables;
  BarLayout bar;
  bar.leftTw = 4440;
  bar.topTw = 120;
  bar.widthTw = 735;
  bar.heightTw = 975;
  bar.stepTw = 840;
  bar.iconPx = 26;
  bar.captioned = true;
  bar.autoRaise = false;
  // The bar hands back the container on which the other widgets are placed, and fills the button
  // pointers through the addresses given. The tab order and the hints below rely on those
  // pointers.
  QWidget* c = commandBar({{QString(), Picture::Save, QStringLiteral("&Inclui"), [this] { inclui(); }, &SSCommand3},
                           {QString(), Picture::New, QStringLiteral("&Limpa"), [this] { limpa(); }, &SSCommand10},
                           {QString(), Picture::Next, QStringLiteral("&Relança"), [this] { relanca(); }, &SSCommand6},
                           {QString(), Picture::Search, QStringLiteral("&Busca"), [this] { busca(); }, &SSCommand4},
                           {QString(), Picture::Print, QStringLiteral("I&mprime"), [this] { imprime(); }, &SSCommand7},
                           {QString(), Picture::Back, QStringLiteral("&Volta"), [this] { volta(); }, &SSCommand5}},
                          bar);
  c->move(0, 0);
  setFixedSize(c->width(), c->height());
  setWindowColor(this, Colors::Panel);
  setWindowColor(c, Colors::Panel);

  Label1 = label(payables ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber"), 120,
                 payables ? 360 : 240, payables ? 3270 : 3795, 540, c);
  Label1->setFont(Layout::font(18, true));

  auto* shape = make<QFrame>(c, 120, 1200, 9255, 2055);
  shape->setFrameShape(QFrame::Box);

  auto caption = [&](const QString& text, int left, int top, int width) {
    // Callers pass the top of the field, and the caption goes one caption height above it: for a
    // field at 1560 it starts at 1335.
    return label(text, left, top - 225, width, 225, c);
  };
  caption(QStringLiteral("OPERAÇÃO:"), 240, 1560, 1215);
  D1 = new ComboBox(c, false);
  Layout::place(D1, 240, 1560, 1215, 315);
  // The operation follows from the ledger, so the operator cannot change it.
  D1->setEnabled(false);
  // The caption is wider than its box at the form's size: a point smaller.
  caption(QStringLiteral("DATA EMISSÃO:"), 1560, 1560, 1200)->setFont(Layout::font(7.25));
  D2 = make<MaskEdBox>(c, 1560, 1560, 1095, 315);
  D2->setMask(QStringLiteral("##/##/####"));
  caption(QStringLiteral("DATA VENC.:"), 2760, 1560, 1215);
  D3 = make<MaskEdBox>(c, 2760, 1560, 1215, 315);
  D3->setMask(QStringLiteral("##/##/####"));
  caption(QStringLiteral("Nº DOC.:"), 4200, 1560, 975);
  D4 = make<TextBox>(c, 4200, 1560, 975, 315);
  caption(QStringLiteral("VALOR:"), 5280, 1560, 1215);
  D5 = make<AmountBox>(c, 5280, 1560, 1215, 315, 2);
  caption(QStringLiteral("TIPO:"), 6600, 1560, 1935);
  D7 = make<ComboBox>(c, 6600, 1560, 1935, 315);
  caption(QStringLiteral("HISTÓRICO:"), 240, 2160, 3015);
  D6 = make<ComboBox>(c, 240, 2160, 3015, 315);
  const int planLeft = payables ? 4200 : 4080;
  caption(QStringLiteral("PLANO DE CONTAS:"), planLeft, 2160, 1800);
  D8 = make<ComboBox>(c, planLeft, 2160, payables ? 4335 : 4455, 315);
  if (payables) {
    // In the caption row of the item, right of its caption.
    vl1 = label(QStringLiteral("0"), 6360, 1920, 1300, 240, c);
    vl2 = label(QStringLiteral("0"), 7800, 1920, 1300, 240, c);
  }
  caption(payables ? QStringLiteral("FORNECEDOR:") : QStringLiteral("CLIENTE:"), 240, 2760, 2000);
  D9 = make<ComboBox>(c, 240, 2760, payables ? 4935 : 6375, 315);
  D10 = payables ? make<TextBox>(c, 5280, 2760, 1575, 315) : make<TextBox>(c, 240, 5640, 1575, 315);
  // Hidden, yet still a column of fields_: the phone of a loaded or relaunched account travels
  // through it into the next inclusion.
  D10->setVisible(false);
  CN = make<CheckBox>(c, payables ? 7080 : 6960, 2760, 2000, 255, QStringLiteral("INCLUIR E BAIXAR"));

  auto picture = [&](int left, int top, const QString& tip) {
    auto* l = make<Label>(c, left, top, 480, 480, QString());
    l->setPixmap(Toolbar::pixmap(Picture::List, 28));
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  Image1 = picture(8640, 1440, QStringLiteral("Tipos"));
  Image2 = picture(3360, 2040, QStringLiteral("Históricos"));
  // Sends the frame to the bottom of the stack, so it does not lie over the fields inside its area
  // and take their clicks.
  shape->lower();

  // Below and left of the visible area.
  NN = make<TextBox>(c, 240, 6120, 975, 315);
  NOME = label(QString(), 1440, 6120, 6015, 255, c);
  BARRA = make<TextBox>(c, 120, 6600, 9255, 195);
  Text1 = make<TextBox>(c, 120, 7920, 1455, 285);
  TT = make<TextBox>(c, -1200, 7200, 975, 285);
  for (TextBox* t : {NN, BARRA, Text1, TT}) t->on.colourOnFocus = false;
  (void)heightTw;

  const std::vector<QWidget*> order = {D2,          D3,          D4,          D5,         D7,          D6,
                                       D8,          D9,          SSCommand3,  SSCommand10, SSCommand6, SSCommand4,
                                       SSCommand7,  SSCommand5,  BARRA,       NN,          CN,          Text1,
                                       TT};
  // Links each widget to the one before it in the list, so a new field needs only its place there.
  // D1 and D10 are left out, being disabled and hidden.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Every column the window shows, once. The checks run in this order at an
// inclusion: operation, history, document number, value.
void LedgerForm::declareFields() {
  // Clearing the window puts this text back in D1, which keeps the required operation filled
  // although the box is disabled.
  const QString op = EntryData::operationOf(ledger_);
  fields_.add(QStringLiteral("CODIGO"), NN);
  fields_.add(QStringLiteral("D1"), D1).emptyIs(op).required(QStringLiteral("Operação"));
  fields_.add(QStringLiteral("D6"), D6).required(QStringLiteral("Histórico"));
  // An empty text from the check means the value is accepted. An empty number passes, since
  // documentNumber reports it as valid, so an account may go without one.
  fields_.add(QStringLiteral("D4"), D4).check([](const QString& v) {
    bool ok = false;
    LedgerData::documentNumber(v, &ok);
    return ok ? QString() : QStringLiteral("O campo [Nº DOC.], deve ser um número.");
  });
  fields_.add(QStringLiteral("D5"), D5).amount(QStringLiteral("VALOR")).emptyIs(QStringLiteral("0,00"));
  // todayText is handed over as a function, not as its result, so the date is not fixed at the
  // moment the table is built.
  fields_.add(QStringLiteral("D2"), D2).date().todayWhenLeftEmpty().emptyIs(Dates::todayText);
  fields_.add(QStringLiteral("D3"), D3).date().todayWhenLeftEmpty().emptyIs(Dates::todayText);
  // These columns carry no rule: an account can be included with any of them empty.
  for (const auto& [column, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"D7", D7}, {"D8", D8}, {"D9", D9}, {"D10", D10}})
    fields_.add(QString::fromLatin1(column), w);
}

void LedgerForm::hint(QWidget* w, const QString& text) { new HintOnHover(w, BARRA, text); }

void LedgerForm::wire() {
  // The returned handler holds its own copy of the text, because it runs long after this function
  // has ended.
  auto shows = [this](const QString& text) { return [this, text] { BARRA->setText(text); }; };

  KeyFilters::enter(this, D2);
  KeyFilters::enter(this, D3);
  KeyFilters::enter(this, D4);
  D4->on.selectOnEntry = false;
  // The date boxes select their whole text once the box has placed its cursor.
  auto selectsAll = [this, shows](MaskEdBox* box, const QString& text) {
    auto show = shows(text);
    return [this, box, show] {
      show();
      selectLater(box);
    };
  };
  D2->on.GotFocus = selectsAll(D2, QStringLiteral(" DIGITE A DATA DE EMISSÃO E TECLE [ENTER]."));
  D3->on.GotFocus = selectsAll(D3, QStringLiteral(" DIGITE A DATA DE VENCIMENTO E TECLE [ENTER]."));
  D4->on.GotFocus = shows(QStringLiteral(" DIGITE O Nº DOCUMENTO E TECLE [ENTER]."));

  KeyFilters::value(this, D5);
  // An amount left blank turns into the same 0,00 that clearing the window gives.
  D5->on.LostFocus = [this] {
    if (D5->Text().isEmpty()) D5->setValue(QStringLiteral("0,00"));
  };

  const QString listHint = QStringLiteral(" E TECLE [ENTER]. PARA CADASTRAR NOVA OPÇÃO CLIQUE NA ÍCONE DA MÃO AO LADO.");
  D7->on.GotFocus = shows(QStringLiteral(" DIGITE OU SELECIONE O TIPO") + listHint);
  D6->on.GotFocus = shows(QStringLiteral(" DIGITE OU SELECIONE O HISTÓRICO") + listHint);
  D8->on.GotFocus = shows(QStringLiteral(" DIGITE OU SELECIONE O PLANO DE CONTA") + listHint);
  D9->on.GotFocus = shows(QStringLiteral(" CLIQUE NO BOTÃO [PESQUISA], E SELECIONE O CLIENTE."));
  for (ComboBox* cb : {D7, D6, D8, D9}) {
    cb->on.selectOnEntry = false;
    KeyFilters::typeAhead(this, cb);
  }
  // Only payables have the limit labels. Leaving the plan item reads its figures again, so they
  // follow the item just chosen.
  if (ledger_ == Ledger::Payables) D8->on.LostFocus = [this] { updateDerived(); };

  KeyFilters::enter(this, NN);
  // Hands the typed number to carregaNumero, which pads it and loads the account.
  keyField(NN, [this](const QString& typed) { carregaNumero(typed); });
  // The hint box passes the focus straight on.
  BARRA->on.GotFocus = [this] { FocusMoves::nextLater(this, BARRA); };

  hint(SSCommand3, QStringLiteral(" APÓS DIGITAR OS DADOS DA CONTA, CLIQUE AQUI PARA INCLUIR."));
  hint(SSCommand10, QStringLiteral(" CLIQUE AQUI, PARA LIMPAR A TELA PARA UMA NOVA OPERAÇÃO."));
  hint(SSCommand6, QStringLiteral(" CLIQUE AQUI, PARA RELANÇAR A ÚLTIMA CONTA INCLUIDA."));
  hint(SSCommand4, QStringLiteral(" CLIQUE AQUI, PARA BUSCAR OS LANÇAMENTOS."));
  hint(SSCommand7, QStringLiteral(" CLIQUE AQUI, PARA ACESSAR AS OPÇÕES DE IMPRESSÃO."));
  hint(SSCommand5, QStringLiteral(" CLIQUE AQUI, PARA VOLTAR A TELA INICIAL."));

  Image1->on.Click = [this] { editaLista(QStringLiteral("CADASTRO DE TIPO")); };
  Image2->on.Click = [this] { editaLista(QStringLiteral("CADASTRO DE HISTÓRICOS")); };
}

// ------------------------------------------------------------ start-up

void LedgerForm::Form_Load() {
  Centraliza(this);
  // The single option is in place before limpa puts that same operation into the box.
  D1->setList({EntryData::operationOf(ledger_)});
  limpa();
  fillLists();
}

void LedgerForm::fillLists() {
  using Step = std::function<void()>;
  // Payables take a ready list of suppliers, receivables a source of customers. The step is kept
  // apart because its place in the sequence depends on the ledger.
  const Step counterparts = [this] {
    if (ledger_ == Ledger::Payables) D9->setList(EntryData::suppliers());
    else D9->setSource(EntryData::customerSource());
  };
  std::vector<Step> steps = {
      [this] { D6->setList(OptionLists::options(EntryData::kHistories)); },
      [this] { D7->setList(OptionLists::options(EntryData::kTypes)); },
      [this] { D8->setList(EntryData::planItems(ledger_)); },
  };
  // The customers come first, the suppliers last.
  if (ledger_ == Ledger::Payables) steps.push_back(counterparts);
  else steps.insert(steps.begin(), counterparts);
  // A lock ends the loading with its message; a list that cannot be read
  // otherwise stays empty, and the operator types the value.
  for (const Step& step : steps) {
    // Set afresh for every step, so only a lock met by this one ends the loop. Leaving with break
    // still reaches the line that restores the pointer.
    bool locked = false;
    if (!Failures::attempt(step, Failures::lockedOnly(), &locked) && locked) break;
  }
  SetPointer(Pointer::Normal);
}

// NN is a column of fields_ and is emptied with the rest; Text1 and the limit labels are not, so
// they are reset one by one. The tick of CN is not touched here.
void LedgerForm::limpa() {
  fields_.clear();
  Text1->setText(QString());
  if (vl1) vl1->setText(QStringLiteral("0"));
  if (vl2) vl2->setText(QStringLiteral("0"));
  keyShown(QString());
  focusField(D2);
}

// ------------------------------------------------------------ the limit

std::optional<EntryData::Limit> LedgerForm::limite(const Failures::Policy& policy) {
  // Receivables have no limit to look up: they get an empty Limit without a read. An empty result
  // is kept for a read that failed.
  if (!vl1) return EntryData::Limit{};
  // Reset before the read, so a failure or an item without figures does not leave those of the
  // previous item on view.
  vl1->setText(QStringLiteral("0"));
  vl2->setText(QStringLiteral("0"));
  EntryData::Limit l;
  if (!Failures::attempt([&] { l = EntryData::limitOf(D8->Text()); }, policy)) return std::nullopt;
  // An item without a limit keeps "0" on the label while l.limit stays unset. Decisions must
  // therefore use the returned figures, not the text of the labels.
  if (l.limit) vl1->setText(l.limit->format());
  if (l.open) vl2->setText(l.open->format());
  return l;
}

void LedgerForm::updateDerived() {
  // The labels only inform; a figure that cannot be read stays "0" and only
  // a lock is said. The inclusion reads the limit again for itself.
  limite(Failures::lockedOnly());
}

// ------------------------------------------------------------ loading

void LedgerForm::carregaNumero(const QString& typed) {
  SetPointer(Pointer::Hourglass);
  // The padded number is written back first, so the lookup and the display use the same form of
  // the key.
  NN->setText(EntryData::padNumber(typed));
  std::optional<Row> r;
  // The row is looked at only after a read that succeeded, and the fields change only when an
  // account was found.
  if (Failures::attempt([&] { r = EntryData::load(ledger_, NN->text()); }) && r) fields_.load(*r);
  // A number no account has leaves the fields as they were.
  keyShown(NN->text());
  SetPointer(Pointer::Normal);
}

// ------------------------------------------------------------ commands

void LedgerForm::inclui() {
  // The value first: an unreadable one is neither tested nor stored.
  if (const FieldTable::Field* v = fields_.field(QStringLiteral("D5"))) {
    // The rule of D5 is run alone and early because the limit test needs a readable amount. The
    // full validation further down covers the other columns.
    MsgIcon icon = MsgIcon::None;
    const QString refusal = v->refusal(&icon);
    if (!refusal.isEmpty()) {
      MsgBox(refusal, MsgButtons::Ok, icon);
      focusField(D5);
      return;
    }
  }
  // To the cent, rounded once from what was typed.
  const Money value = Money::typed(fields_.text(QStringLiteral("D5"))).value_or(Money());
  if (ledger_ == Ledger::Payables) {
    // Read afresh from the ledger: the labels may be older than the last
    // account stored on the item.
    const std::optional<EntryData::Limit> l = limite(Failures::report());
    // The limit could not be read, so the inclusion stops instead of going on without the test.
    if (!l) return;
    if (l->exceededBy(value)) {
      MsgBox(kLimitRefused);
      return;
    }
  }
  // Asked before the dates are filled in, so answering no leaves the fields as typed.
  if (MsgBox(QStringLiteral("Confirma inclusão em:") + D1->Text(), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  DateBox::todayIfNoDate(D3);
  // The emission date as leaving its field would leave it.
  DateBox::todayIfNoDate(D2);
  // Must follow the two date lines above: it checks the dates as they will be stored.
  if (!fields_.validate(this)) return;

  SetPointer(Pointer::Hourglass);
  bool taken = false;
  // An empty number means a new account and needs no lookup. A number loaded through NN belongs to
  // a stored account, so including it again is refused until the window is cleared or relanca
  // brings the next number.
  const QString shown = NN->text();
  if (!Failures::attempt([&] { taken = !shown.isEmpty() && EntryData::exists(ledger_, shown); })) return;
  if (taken) {
    SetPointer(Pointer::Normal);
    MsgBox(kTaken);
    return;
  }
  // Collected after the dates were completed, so the row holds them. The amount is not taken from
  // here: the variable value is the one that was tested against the limit.
  const Row r = fields_.values();
  EntryData::Account a;
  a.emission = Dates::parse(r[QStringLiteral("D2")]);
  a.due = Dates::parse(r[QStringLiteral("D3")]);
  // Not tested afterwards, because validate has already run the same conversion on D4 and refused
  // anything that is no number.
  bool ok = false;
  a.document = LedgerData::documentNumber(r[QStringLiteral("D4")], &ok);
  a.value = value;
  a.history = r[QStringLiteral("D6")];
  a.type = r[QStringLiteral("D7")];
  a.plan = r[QStringLiteral("D8")];
  a.counterpart = r[QStringLiteral("D9")];
  a.phone = r[QStringLiteral("D10")];
  // The name, the group and the settled tick are not columns of fields_ and come straight from
  // their widgets.
  a.name = NOME->text();
  a.group = Text1->text();
  a.settled = CN->isChecked();
  EntryData::Included done;
  // A refused write keeps the window as it is, the tick of CN included.
  if (!Failures::attempt([&] { done = EntryData::include(ledger_, a, Clock::today()); })) return;
  // The shown number was not passed to include; the key of the stored account comes back in done.
  // It stays visible while the message is open, then limpa clears it.
  NN->setText(done.key);
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Inclusão realizada com sucesso."));
  // Unticked only after a success, so the next account is not settled by accident.
  CN->setChecked(false);
  limpa();
}

// Brings the last account back as a draft under the next number. Nothing is stored here: the
// operator adjusts it and includes it through inclui.
void LedgerForm::relanca() {
  SetPointer(Pointer::Hourglass);
  EntryData::Relaunch r;
  if (!Failures::attempt([&] { r = EntryData::relaunch(ledger_); })) return;
  // With no earlier account to repeat, the fields stay as they are and only the number is set.
  if (r.last) {
    Row copy = *r.last;
    // Replaces the key of the copied account, which inclui would refuse as already taken.
    copy.set(QStringLiteral("CODIGO"), r.next);
    // The window enters accounts of its own side only.
    copy.set(QStringLiteral("D1"), EntryData::operationOf(ledger_));
    // An account stored without a due date is offered with today's, ready to be typed over.
    if (copy[QStringLiteral("D3")].isEmpty()) copy.set(QStringLiteral("D3"), Dates::todayText());
    fields_.load(copy);
    // The group has no entry in fields_, so loading the row does not bring it; inclui later reads
    // it from Text1.
    Text1->setText(copy[QStringLiteral("GRUPO")]);
  }
  NN->setText(r.next);
  keyShown(r.next);
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
  // The due date is what the message asks the operator to change, so the cursor goes there.
  focusField(D3);
}

// The search of open accounts and the report chooser are opened once they
// are part of the program; until then the buttons do nothing.
void LedgerForm::busca() {
  const QString search = ledger_ == Ledger::Payables ? QStringLiteral("BUSCON") : QStringLiteral("BUSCON1");
  // Tested before the pointer changes, so a button without its window leaves no hourglass behind.
  if (!Forms::has(search)) return;
  if (ledger_ == Ledger::Receivables) SetPointer(Pointer::Hourglass);
  Forms::showModal(search);
}

void LedgerForm::imprime() {
  const QString chooser = ledger_ == Ledger::Payables ? QStringLiteral("Impecon") : QStringLiteral("Impecon1");
  if (!Forms::has(chooser)) return;
  SetPointer(Pointer::Hourglass);
  Forms::showModal(chooser);
}

// ------------------------------------------------------------ option lists

void LedgerForm::editaLista(const QString& title) {
  SetPointer(Pointer::Hourglass);
  Forms::get<c2>()->abreLista(title, this);
}

ComboBox* LedgerForm::listField(const QString& column) const {
  // Only these columns accept option changes from outside, in either letter case. Any other column
  // gives null, which both callers below ignore, so the supplier or customer box is never altered
  // this way.
  static const QStringList lists = {QStringLiteral("D6"), QStringLiteral("D7"), QStringLiteral("D8")};
  return lists.contains(column, Qt::CaseInsensitive) ? qobject_cast<ComboBox*>(fields_.widget(column)) : nullptr;
}

// Appends the one new option and leaves the rest of the list in place.
void LedgerForm::optionAdded(const QString& column, const QString& option) {
  if (ComboBox* c = listField(column)) c->AddItem(option);
}

// Replaces the whole list, which also covers options that were removed or renamed.
void LedgerForm::optionsChanged(const QString& column, const QStringList& options) {
  if (ComboBox* c = listField(column)) c->setList(options);
}
