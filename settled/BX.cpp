/*
 * Shows one settled account and lets the operator reverse its settlement. The ledger in ledger_
 * and the number in NN together name the account: abre sets both and calls load, which fills the
 * fields, and mostra then shows the window modal. Leaving the rate or the amount paid recalculates
 * the interest boxes on screen. The reversal passes on only the ledger and the number, so figures
 * changed in the boxes play no part in it.
 */
#include "BX.h"

#include "accounts/Interest.h"
#include "customers/CustomerData.h"
#include "settlement/OpenSearches.h"
#include "shell/data/Dates.h"
#include "shell/data/OptionLists.h"
#include "shell/forms/Fill.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

using Toolbar::Picture;

namespace {
}  // namespace

BX::BX() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Contas"), 6510, 5535) { build(); }

void BX::build() {
  const int lh = 210, fh = 315;
  Label* heading = label(QStringLiteral("Baixa"), 120, 60, 1800, 420);
  QFont big = heading->font();
  big.setPointSize(16);
  big.setBold(true);
  heading->setFont(big);
  NN = make<TextBox>(120, 480, 1200, fh);
  // Tab passes over the number. A click still gives it the focus, and that loads the account
  // again.
  NN->setFocusPolicy(Qt::ClickFocus);
  setBackColor(NN, QColor(0xC0, 0xC0, 0xC0));
  // setStyleSheet replaces the whole sheet, so the new colour is added to what the field already
  // has.
  NN->setStyleSheet(NN->styleSheet() + QStringLiteral("color: #0000FF;"));
  NN->on.colourOnFocus = false;

  // Holds the label made by the latest place call, so that a caption can be adjusted afterwards.
  // It has to be used before the next field is placed.
  Label* lastCaption = nullptr;
  // Puts a caption at the given top and the field right under it: with top 1000 the caption is at
  // 1000, the field runs from 1210 to 1525 and the next row can begin at 1600. It returns the
  // widget with its own type, so the result can go straight into the member.
  auto place = [&](const QString& caption, int left, int top, int width, auto* w) {
    lastCaption = label(caption, left, top, width, lh);
    Layout::place(w, left, top + lh, width, fh);
    return w;
  };
  auto date = [&](const QString& caption, int left, int top) {
    auto* b = place(caption, left, top, 1150, new MaskEdBox(this));
    b->setMask(QStringLiteral("##/##/####"));
    b->on.selectOnEntry = false;
    return b;
  };
  // r is the top of the current row and grows down the form: 1000, 1600, 2200, 2800, 3400 and
  // 4120, with TT at 4840. A row put in between moves all that follow, but not the buttons, which
  // have fixed positions.
  int r = 1000;
  D1 = place(QStringLiteral("OPERAÇÃO:"), 240, r, 1150, new ComboBox(this));
  D2 = date(QStringLiteral("DATA EMISSÃO:"), 1470, r);
  // Its caption is wider than the field at the form's type: a smaller type,
  // reaching up to the next field.
  lastCaption->setFont(Layout::font(7.5));
  lastCaption->resize(Layout::px(1200), lastCaption->height());
  lastCaption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  D4 = place(QStringLiteral("Nº DOC.:"), 2700, r, 1150, new TextBox(this));
  D3 = date(QStringLiteral("DATA VENC.:"), 3930, r);
  PG = date(QStringLiteral("DT.BAIXA:"), 5160, r);
  r += 600;
  D7 = place(QStringLiteral("TIPO:"), 240, r, 3600, new ComboBox(this));
  D5 = place(QStringLiteral("VALOR:"), 3930, r, 2380, new AmountBox(2, this));
  r += 600;
  D6 = place(QStringLiteral("HISTÓRICO:"), 240, r, 3600, new ComboBox(this));
  VP = place(QStringLiteral("VLR. OPERAÇÃO:"), 3930, r, 2380, new AmountBox(2, this));
  r += 600;
  D8 = place(QStringLiteral("PLANO DE CONTA:"), 240, r, 3600, new ComboBox(this));
  DVP = place(QStringLiteral("Nº DOC:"), 3930, r, 2380, new TextBox(this));
  r += 600;
  D9 = place(QStringLiteral("CLIENTE:"), 240, r, 6070, new ComboBox(this));
  SSCommand1 = pictureButton(this, 4560, 60, 900, 860, Picture::Save, QStringLiteral("&Estornar"), 30,
                             [this] { estorna(); });
  r += 720;
  G1 = place(QStringLiteral("DIAS ATRASO"), 240, r, 1500, new TextBox(this));
  G2 = place(QStringLiteral("JUROS P/ DIA"), 1860, r, 1500, new AmountBox(2, this));
  G2->keepTypedDecimals();  // a rate per day
  label(QStringLiteral("%"), 3400, r + lh, 200, fh);
  G3 = place(QStringLiteral("VALOR JUROS"), 3930, r, 2380, new AmountBox(2, this));
  SSCommand2 = pictureButton(this, 5520, 60, 900, 860, Picture::Back, QStringLiteral("&Volta"), 30,
                             [this] { volta(); });
  TT = make<TextBox>(120, r + 720, 6270, fh);
  TT->setReadOnly(true);
  TT->setFocusPolicy(Qt::NoFocus);
  setBackColor(TT, QColor(0xC0, 0xC0, 0xC0));
  TT->setStyleSheet(TT->styleSheet() + QStringLiteral("color: #0000FF; font-weight: bold;"));
  TT->on.colourOnFocus = false;
  G1->on.colourOnFocus = false;

  // The fields by the member of the account each shows.
  fields_.add("kind", D1);
  fields_.add("emission", D2).date().todayWhenLeftEmpty();
  fields_.add("document", D4);
  fields_.add("due", D3).date().todayWhenLeftEmpty();
  fields_.add("payDate", PG).date().todayWhenLeftEmpty();
  fields_.add("type", D7);
  fields_.add("value", D5).amount(QStringLiteral("VALOR"));
  fields_.add("history", D6);
  fields_.add("paid", VP).amount(QStringLiteral("VLR. OPERAÇÃO"));
  fields_.add("plan", D8);
  fields_.add("payDocument", DVP);
  fields_.add("counterpart", D9);

  // Enter moves on; from the pay date it goes to the amount paid.
  for (QWidget* w : std::initializer_list<QWidget*>{D1, D4, D7, D6, D8, DVP, D9, G1}) {
    if (auto* t = qobject_cast<TextBox*>(w)) KeyFilters::enter(this, t);
    if (auto* c = qobject_cast<ComboBox*>(w)) KeyFilters::enter(this, c);
  }
  for (MaskEdBox* d : {D2, D3}) KeyFilters::enter(this, d);
  KeyFilters::enterTo(this, PG, VP);
  for (AmountBox* a : {D5, VP, G2, G3}) KeyFilters::value(this, a);
  // G2 is left out because it has a handler of its own, which fills in the zero itself. The
  // pointer is captured by value, as the loop variable is gone by the time a field is left.
  for (AmountBox* a : {D5, VP, G3})
    a->on.LostFocus = [this, a] {
      if (a->Text().trimmed().isEmpty()) a->setValue(QStringLiteral("0,00"));
      // Runs after the zero has been filled in, so leavePaid finds an amount even when the box was
      // left empty.
      if (a == VP) leavePaid();
    };
  G2->on.LostFocus = [this] { interest(); };
  // Loading again puts the stored values back over whatever was typed into the account's fields.
  NN->on.GotFocus = [this] { load(); };
}

void BX::Form_Load() {
  Centraliza(this);
  PG->setValue(Dates::todayText());
  // Lists the operator may pick from; a list that cannot be read stays empty.
  Failures::attempt([&] { D9->setSource(EntryData::customerSource()); }, Failures::silent());
  // Each list has its own attempt, so one that cannot be read does not keep the others from being
  // filled.
  Failures::attempt([&] { D8->setList(OptionLists::options(EntryData::kPlanOptions)); }, Failures::silent());
  Failures::attempt([&] { D6->setList(OptionLists::options(EntryData::kHistories)); }, Failures::silent());
  Failures::attempt([&] { D7->setList(OptionLists::options(EntryData::kTypes)); }, Failures::silent());
  for (AmountBox* a : {G3, G2, VP, D5}) a->setValue(QStringLiteral("0,00"));
  SetPointer(Pointer::Normal);
}

// Both parts of the account's identity must be in place before load, which reads them from the
// members and not from arguments. Setting the text does not give NN the focus, hence the direct
// call.
void BX::abre(SettledData::Ledger ledger, const QString& code) {
  ledger_ = ledger;
  NN->setText(code);
  load();
}

// The window is shown whatever load found, since load reports nothing back.
void BX::mostra(SettledData::Ledger ledger, const QString& code) {
  abre(ledger, code);
  Forms::showModal(QString::fromLatin1(kName));
}

void BX::load() {
  std::optional<LedgerData::Record> a;
  // A failed read leaves the fields as they were, because nothing is written before the account
  // has arrived.
  if (!Failures::attempt([&] { a = SettledData::account(ledger_, NN->text()); })) return;
  // No account of that number: the view keeps what it shows.
  if (!a) return;
  Fill::fields({{D1, a->kind},
                {D2, Dates::toText(a->emission)},
                {D4, LedgerData::documentText(a->document)},
                {D3, Dates::toText(a->due)},
                {PG, Dates::toText(a->payDate)},
                {D7, a->type},
                {D5, LedgerData::amountText(a->value)},
                {D6, a->history},
                {VP, LedgerData::amountText(a->paid)},
                {D8, a->plan},
                {DVP, a->payDocument},
                {D9, a->counterpart}});
  // An account may have an amount that comes out as empty text; it is shown as zero, just as when
  // the field is left empty.
  for (AmountBox* b : {D5, VP})
    if (b->Text().isEmpty()) b->setValue(QStringLiteral("0,00"));
  // From here on NN holds the key as stored, and that is what estorna passes on.
  NN->setText(a->key);
  if (a->state == LedgerData::kSettled) {
    // The wording follows the kind stored in the account, not ledger_.
    if (a->kind == QStringLiteral("Pagar")) TT->setText(QStringLiteral("CONTA PAGA."));
    else if (a->kind == QStringLiteral("Receber")) TT->setText(QStringLiteral("CONTA RECEBIDA."));
  }
  FocusMoves::focusLater(this, PG);
}

// The counterpart of interest(): it starts from the amount paid and puts into G3 the interest that
// carriedBy finds in it. If either amount cannot be parsed, or carriedBy gives nothing, G3 keeps
// its figure.
void BX::leavePaid() {
  const auto paid = Money::parse(VP->value()), value = Money::parse(D5->value());
  if (!paid || !value) return;
  if (const auto carried = AccountInterest::carriedBy(*paid, *value)) G3->setValue(carried->format());
}

void BX::interest() {
  if (G2->Text().trimmed().isEmpty()) G2->setValue(QStringLiteral("0,00"));
  // Interest on the account's value, so leaving the rate again gives the
  // same figures instead of adding interest on interest; the figure is the
  // settlement's own.
  bool daysOk = false;
  // An empty or non-numeric number of days leaves daysOk false, and the calculation is skipped
  // with G3 and VP unchanged.
  const qint64 days = G1->text().trimmed().toLongLong(&daysOk);
  const auto rate = Money::parse(G2->Text());
  const auto value = Money::parse(D5->value());
  if (!daysOk || !rate || !value) return;
  const auto amount = AccountInterest::interest(*value, days, *rate);
  if (!amount) return;
  const auto paid = value->plus(*amount);
  if (!paid) return;
  // Written only after both the interest and the sum exist, so the two boxes change together or
  // not at all. With a value of 1.000,00 and interest of 10,00, VP becomes 1.010,00; D5 stays
  // 1.000,00, so a second pass gives the same again.
  G3->setValue(amount->format());
  VP->setValue(paid->format());
}

// dynamic_cast gives null for a null pointer as well as for a window without a ControlBox, so such
// a search is passed over. Only this way out clears the looked-up codes; the closing in estorna
// does not.
void BX::volta() {
  for (const char* search : {OpenSearches::kPayables, OpenSearches::kReceivables})
    if (auto* s = dynamic_cast<OpenSearches::ControlBox*>(Forms::instance(QString::fromLatin1(search))))
      s->esqueceControle();
  Unload();
}

void BX::estorna() {
  SettledData::Reversal done = SettledData::Reversal::NotFound;
  // On failure the window stays open with its account, so the reversal can be tried again.
  if (!Failures::attempt([&] { done = SettledData::reverse(ledger_, NN->text()); })) return;
  // Done and NotFound both close the window, the latter without a message, as there is no account
  // left to show. NotSettled keeps it open.
  switch (done) {
    case SettledData::Reversal::Done:
      MsgBox(QStringLiteral("Conta estornada com sucesso."));
      Unload();
      break;
    case SettledData::Reversal::NotFound:
      Unload();
      break;
    case SettledData::Reversal::NotSettled:
      MsgBox(QStringLiteral("Esta conta não está baixada: não há o que estornar."), MsgButtons::Ok,
             MsgIcon::Exclamation);
      break;
  }
}
