#include "CARTA.h"

#include "customers/CustomerData.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "drivers/Lookup.h"
#include "freight/FreightData.h"
#include "shell/data/Dates.h"
#include "shell/forms/Fill.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"
#include "shell/forms/KeyFilters.h"

#include <QMenuBar>

using Toolbar::Picture;

namespace {

const int kWidth = 11220;
const int kHeight = 7300;
const int kFieldH = 315;
const int kStep = 375;

const QString kZero = QStringLiteral("0,00");

QString missingCode() { return QStringLiteral("Digite o código para continuar."); }

}  // namespace

CARTA::CARTA() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Carta Frete"), kWidth, kHeight) {
  build();
  declareFields();
  wire();
}

void CARTA::build() {
  RegisterForm::BarLayout bar;
  bar.leftTw = 120;
  bar.topTw = 60;
  client_ = commandBar(
      {{QStringLiteral("Grava"), Picture::Save, QStringLiteral("Grava"), [this] { grava(); }, &SSCommand1, &saveAction},
       {QStringLiteral("Novo"), Picture::New, QStringLiteral("Novo"), [this] { novo(); }, &SSCommand2, &newAction},
       {QStringLiteral("Exclui"), Picture::Delete, QStringLiteral("Exclui"), [this] { exclui(); }, &SSCommand5,
        &deleteAction},
       {QStringLiteral("Impressão"), Picture::Print, QStringLiteral("Impressão"), [this] { imprime(); }, &Command1,
        &printAction},
       {QStringLiteral("Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); }, &SSCommand8,
        &backAction}},
      bar, &menu);
  QWidget* c = client_;

  // A framed box opened by its title.
  auto box = [this, c](const QString& title, int left, int top, int width, int height) {
    auto* frame = make<QFrame>(c, left, top, width, height);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->lower();
    if (!title.isEmpty()) {
      Label* l = label(title, left + 120, top + 30, width - 240, 240, c);
      l->setFont(Layout::font(8.25, true));
    }
  };
  // A caption and its field on one line.
  auto line = [this, c](auto* field, const QString& caption, int left, int top, int capWidth, int width) {
    label(caption, left, top + 30, capWidth, kFieldH - 30, c);
    Layout::place(field, left + capWidth, top, width, kFieldH);
    return field;
  };
  auto text = [&](const QString& caption, int left, int top, int capWidth, int width) {
    return line(new TextBox(c), caption, left, top, capWidth, width);
  };
  auto combo = [&](const QString& caption, int left, int top, int capWidth, int width) {
    return line(new ComboBox(c), caption, left, top, capWidth, width);
  };
  auto masked = [&](const QString& caption, int left, int top, int capWidth, int width, const QString& mask) {
    auto* m = line(new MaskEdBox(c), caption, left, top, capWidth, width);
    if (!mask.isEmpty()) m->setMask(mask);
    return m;
  };
  auto amount = [&](const QString& caption, int left, int top, int capWidth, int width) {
    return line(new AmountBox(2, c), caption, left, top, capWidth, width);
  };

  // Left column: hirer, driver, the service with the freight settlement.
  const int lx = 120, lw = 5340, lcap = 1200, lfield = 3900;
  box(QStringLiteral("CONTRATANTE"), lx, 840, lw, 1800);
  int y = 1140;
  A1 = combo(QStringLiteral("NOME:"), lx + 120, y, lcap, lfield);
  A2 = text(QStringLiteral("ENDEREÇO:"), lx + 120, y += kStep, lcap, lfield);
  A3 = text(QStringLiteral("CNPJ:"), lx + 120, y += kStep, lcap, lfield);
  A4 = text(QStringLiteral("I.E.:"), lx + 120, y += kStep, lcap, lfield);
  box(QStringLiteral("MOTORISTA"), lx, 2760, lw, 1800);
  y = 3060;
  A9 = combo(QStringLiteral("NOME:"), lx + 120, y, lcap, lfield);
  A10 = text(QStringLiteral("ENDEREÇO:"), lx + 120, y += kStep, lcap, lfield);
  A11 = text(QStringLiteral("TELEFONE:"), lx + 120, y += kStep, lcap, lfield);
  A12 = masked(QStringLiteral("DOCUMENTO"), lx + 120, y += kStep, lcap, lfield, QString());
  box(QStringLiteral("SERVIÇO CONTRATADO"), lx, 4680, lw, 2400);
  A21 = make<MemoBox>(c, lx + 120, 4980, lw - 240, 1200);
  A21->setTabChangesFocus(true);
  A27 = text(QStringLiteral("QUITAÇÃO DE FRETE:"), lx + 120, 6270, 1800, lw - 240 - 1800);
  A28 = make<TextBox>(c, lx + 120, 6645, lw - 240, kFieldH);

  // Right column: carrier, vehicle, arrival, price.
  const int rx = 5580, rw = 5340, rcap = 1200, rfield = 3900;
  box(QStringLiteral("CONTRATADO"), rx, 840, rw, 1800);
  y = 1140;
  A5 = combo(QStringLiteral("NOME:"), rx + 120, y, rcap, rfield);
  A6 = text(QStringLiteral("ENDEREÇO:"), rx + 120, y += kStep, rcap, rfield);
  A7 = text(QStringLiteral("TELEFONE:"), rx + 120, y += kStep, rcap, rfield);
  A8 = masked(QStringLiteral("CPF:"), rx + 120, y += kStep, rcap, 1500, QStringLiteral("###.###.###-##"));
  box(QStringLiteral("VEÍCULO"), rx, 2760, rw, 1800);
  const int vcap = 1200, vfield = 1290, second = rx + 120 + vcap + vfield + 120;
  y = 3060;
  A13 = combo(QStringLiteral("PLACA:"), rx + 120, y, vcap, vfield);
  A14 = text(QStringLiteral("ANO/COR:"), second, y, vcap, vfield);
  A15 = text(QStringLiteral("MODELO:"), rx + 120, y += kStep, vcap, vfield);
  A16 = text(QStringLiteral("TIPO:"), second, y, vcap, vfield);
  A17 = text(QStringLiteral("MARCA:"), rx + 120, y += kStep, vcap, vfield);
  A18 = text(QStringLiteral("CHASSI:"), second, y, vcap, vfield);
  A19 = text(QStringLiteral("CAPACIDADE:"), rx + 120, y += kStep, vcap, vfield);
  A20 = text(QStringLiteral("RENAVAM:"), second, y, vcap, vfield);
  box(QString(), rx, 4680, rw, 780);
  A22 = masked(QStringLiteral("DATA CHEGADA:"), rx + 120, 4920, 1380, 1200, QStringLiteral("##/##/####"));
  A23 = text(QStringLiteral("HORARIO:"), rx + 2880, 4920, 900, 1440);
  box(QStringLiteral("PREÇO DO SERVIÇO"), rx, 5580, rw, 1500);
  y = 5880;
  A24 = amount(QStringLiteral("FRETE:"), rx + 120, y, 1860, 1800);
  A25 = amount(QStringLiteral("ADIANTAMENTO:"), rx + 120, y += kStep, 1860, 1800);
  A26 = amount(QStringLiteral("SALDO A RECEBER:"), rx + 120, y += kStep, 1860, 1800);

  // Top row: the code and the emission date beside the toolbar.
  label(QStringLiteral("CONTROLE:"), 3360, 90, 1000, 240, c);
  F1 = make<TextBox>(c, 3360, 330, 1000, kFieldH);
  label(QStringLiteral("DATA DA EMISSÃO:"), 4560, 90, 1560, 240, c);
  F2 = make<MaskEdBox>(c, 4560, 330, 1200, kFieldH);
  F2->setMask(QStringLiteral("##/##/####"));

  auto nav = [this, c](int left, Picture kind, const QString& tip, std::function<void()> run) {
    ToolButton* b = pictureButton(c, left, 240, 420, 375, kind, tip, 16, std::move(run));
    b->setAutoRaise(false);
    return b;
  };
  Command11 = nav(8400, Picture::First, QStringLiteral("Primeiro"), [this] { primeiro(); });
  Command13 = nav(8880, Picture::Previous, QStringLiteral("Anterior"), [this] { anterior(); });
  TL = label(QString(), 9360, 240, 735, 375, c);
  TL->setAlignment(Qt::AlignCenter);
  TL->setAutoFillBackground(true);
  TL->setFrameShape(QFrame::Panel);
  TL->setFrameShadow(QFrame::Sunken);
  {
    QPalette p = TL->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::red);
    TL->setPalette(p);
    TL->setFont(Layout::font(9.75, true));
  }
  Command14 = nav(10155, Picture::Next, QStringLiteral("Próximo"), [this] { proximo(); });
  Command12 = nav(10635, Picture::Last, QStringLiteral("Último"), [this] { ultimo(); });

  // The fields up to the balance, then the toolbar, the code, the date and
  // the navigation.
  const std::vector<QWidget*> order = {A1,  A2,  A3,  A4,  A9,  A10, A11, A12, A21, A27, A28, A5,  A6,
                                       A7,  A8,  A13, A14, A15, A16, A17, A18, A19, A20, A22, A23, A24,
                                       A25, A26, SSCommand1, SSCommand2, SSCommand5, Command1, SSCommand8,
                                       F1,  F2,  Command11, Command13, Command14, Command12};
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Every column and its field, once: loading, clearing and what a save stores.
void CARTA::declareFields() {
  fields_.add(QStringLiteral("CODIGO"), F1).keptOnClear();
  const std::vector<std::pair<const char*, QWidget*>> plain = {
      {"A1", A1},   {"A2", A2},   {"A3", A3},   {"A4", A4},   {"A5", A5},   {"A6", A6},   {"A7", A7},
      {"A9", A9},   {"A10", A10}, {"A11", A11}, {"A12", A12}, {"A13", A13}, {"A14", A14}, {"A15", A15},
      {"A16", A16}, {"A17", A17}, {"A18", A18}, {"A19", A19}, {"A20", A20}, {"A21", A21}, {"A23", A23},
      {"A27", A27}, {"A28", A28}};
  for (const auto& [column, widget] : plain) fields_.add(QString::fromLatin1(column), widget);
  // The CPF as its eleven digits.
  fields_.add(QStringLiteral("A8"), A8).typedOnly();
  // An arrival date left empty stays empty; the emission date is today's.
  fields_.add(QStringLiteral("A22"), A22).date();
  fields_.add(QStringLiteral("F2"), F2).date().emptyIs(Dates::todayText);
  fields_.add(QStringLiteral("A24"), A24).amount(QStringLiteral("FRETE")).emptyIs(kZero);
  fields_.add(QStringLiteral("A25"), A25).amount(QStringLiteral("ADIANTAMENTO")).emptyIs(kZero);
  fields_.add(QStringLiteral("A26"), A26).amount(QStringLiteral("SALDO A RECEBER")).emptyIs(kZero);
}

void CARTA::wire() {
  // Only the hirer's name and the three values select their text on entry.
  for (TextBox* t : {A2, A3, A4, A6, A7, A10, A11, A14, A15, A16, A17, A18, A19, A20, A23, A27, A28, F1}) {
    KeyFilters::enter(this, t);
    t->on.selectOnEntry = false;
  }
  for (MaskEdBox* m : {A8, A12, A22}) {
    KeyFilters::enter(this, m);
    m->on.selectOnEntry = false;
  }
  F2->on.selectOnEntry = false;
  A5->on.selectOnEntry = false;
  A9->on.selectOnEntry = false;
  A13->on.selectOnEntry = false;
  KeyFilters::enter(this, A13);
  // The names complete from their lists as they are typed.
  for (ComboBox* cb : {A1, A5, A9})
    KeyFilters::typeAhead(this, cb);
  // Enter in the emission date goes back to the hirer.
  KeyFilters::enterTo(this, F2, A1);
  // The service description takes Enter as a new line.

  // Value fields: Enter moves on, every other key goes through the value filter.
  for (AmountBox* a : {A24, A25, A26}) KeyFilters::value(this, a);
  // The balance follows the freight and the advance as soon as either is
  // left changed, and is worked out again on entering it.
  for (AmountBox* a : {A24, A25})
    a->on.LostFocus = [this, a] {
      if (a->Text().isEmpty()) a->setValue(kZero);
      if (balanceOf_ != std::make_pair(A24->Text(), A25->Text())) computeBalance();
    };
  A26->on.GotFocus = [this] {
    computeBalance();
    selectLater(A26);
  };

  A22->on.LostFocus = [this] { checkDate(A22, true); };
  F2->on.LostFocus = [this] { checkDate(F2, false); };

  A1->on.LostFocus = [this] { lookupHirer(); };
  A5->on.LostFocus = [this] { lookupCarrier(); };
  A9->on.LostFocus = [this] { lookupDriver(); };
  A13->on.LostFocus = [this] { lookupVehicle(); };

  // Through the vehicle's particulars the focus goes on field by field,
  // wherever the operator was going.
  using FocusMoves::moveFocusLater;
  using FocusMoves::onLeave;
  const std::vector<std::pair<TextBox*, TextBox*>> chain = {
      {A14, A15}, {A15, A16}, {A16, A17}, {A17, A18}, {A19, A20}};
  for (const auto& [from, to] : chain) {
    TextBox* target = to;
    from->on.LostFocus = onLeave([this, target] { moveFocusLater(this, target); });
  }

  // Leaving the code loads the letter of a code typed into it; passing
  // through it keeps the letter on the screen with its edits.
  keyField(F1, [this](const QString& typed) { carregaCodigo(typed); });
}

// ------------------------------------------------------------ open, new

void CARTA::Form_Load() {
  Centraliza(this);
  fields_.clear();
  fillLists();
  showNextCode();
  A1->setFocus(Qt::OtherFocusReason);
}

void CARTA::fillLists() {
  // A list that cannot be read stays empty and the operator types the name
  // or plate instead; only a lock is said.
  Failures::attempt([this] { A13->setList(Drivers::vehiclePlates()); }, Failures::lockedOnly());
  Failures::attempt([this] { header_ = LetterData::companyHeader(); }, Failures::lockedOnly());
  while (header_.size() < 4) header_ << QString();
  Failures::attempt([this] { A9->setList(Drivers::driverNames()); }, Failures::lockedOnly());
  Failures::attempt(
      [this] {
        A1->setSource(FreightData::customerSource());
        A5->setSource(FreightData::customerSource());
      },
      Failures::lockedOnly());
}

void CARTA::showNextCode() {
  const bool ok = Failures::attempt([this] {
    proposed_ = LetterData::nextCode();
    TL->setText(QString::number(LetterData::count()));
  });
  if (!ok) proposed_.clear();
  F1->setText(proposed_);
  storedCode_.clear();
  keyShown(F1->text());
  balanceOf_ = {A24->Text(), A25->Text()};
}

void CARTA::novo() {
  fields_.clear();
  showNextCode();
  focusField(A1);
}

// ------------------------------------------------------------ loading

void CARTA::show(const LetterData::Row& row) {
  fields_.load(row);
  storedCode_ = row[QStringLiteral("CODIGO")];
  keyShown(F1->text());
  // A stored letter shows its stored balance until its values change.
  balanceOf_ = {A24->Text(), A25->Text()};
}

void CARTA::carregaCodigo(const QString& typed) {
  if (F2->ClipText().isEmpty()) {
    FocusMoves::focusLater(this, F2);
  }
  const QString code = LetterData::formatCode(typed);
  F1->setText(code);
  if (code.isEmpty() || code == shownKey()) return;
  std::optional<LetterData::Row> row;
  if (!Failures::attempt([&] { row = LetterData::load(code); })) {
    // The form still shows the letter it showed: the code says so, or a
    // save would write that letter under the code typed.
    F1->setText(shownKey());
    return;
  }
  if (row) {
    show(*row);
    return;
  }
  // No letter has that code: a stored letter on the screen is not carried
  // over to it; a new letter being typed simply takes the code.
  if (!storedCode_.isEmpty()) {
    fields_.clear();
    balanceOf_ = {A24->Text(), A25->Text()};
  }
  storedCode_.clear();
  keyShown(code);
}

void CARTA::showNavigated(const LetterData::Row& row) {
  show(row);
  TL->setText(row[QStringLiteral("CODIGO")]);
}

void CARTA::primeiro() {
  navigate([] { return LetterData::first(); }, [this](const LetterData::Row& r) { showNavigated(r); });
}
void CARTA::ultimo() {
  navigate([] { return LetterData::last(); }, [this](const LetterData::Row& r) { showNavigated(r); });
}
void CARTA::anterior() {
  if (F1->text().isEmpty()) return;
  navigate([this] { return LetterData::previous(F1->text()); }, [this](const LetterData::Row& r) { showNavigated(r); });
}
void CARTA::proximo() {
  if (F1->text().isEmpty()) return;
  navigate([this] { return LetterData::next(F1->text()); }, [this](const LetterData::Row& r) { showNavigated(r); });
}

// ------------------------------------------------------------ entry rules

void CARTA::computeBalance() {
  balanceOf_ = {A24->Text(), A25->Text()};
  // Values that cannot be read leave the balance as it is.
  // The balance of the figures the boxes show and store.
  if (const auto b = LetterData::balance(A24->value(), A25->value())) A26->setValue(*b);
}

void CARTA::checkDate(MaskEdBox* box, bool emptyStays) {
  const QString digits = box->ClipText();
  if (emptyStays && digits.trimmed().isEmpty()) {
    box->setValue(QString());
    return;
  }
  DateBox::todayIfNoDate(box);
}

void CARTA::updateDerived() {
  // A value still being typed (a save from the menu leaves no field).
  for (AmountBox* a : {A24, A25})
    if (a->Text().isEmpty()) a->setValue(kZero);
  if (balanceOf_ != std::make_pair(A24->Text(), A25->Text())) computeBalance();
  checkDate(A22, true);
  checkDate(F2, false);
}

// ---------------------------------------------------------------- lookups

void CARTA::lookupHirer() {
  Fill::lookup([this] {
    if (const auto c = CustomerData::byName(A1->Text()))
      Fill::fields({{A2, c->streetWithNumber()}, {A3, c->cnpj}, {A4, c->stateRegistration}});
  });
}

void CARTA::lookupCarrier() {
  Fill::lookup([this] {
    if (const auto c = CustomerData::byName(A5->Text()))
      Fill::fields({{A6, c->streetWithNumber()}, {A7, c->phone}, {A8, c->cpf}});
  });
}

void CARTA::lookupDriver() {
  if (A9->Text().isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  Fill::lookup([this] {
    if (const auto d = Drivers::driverNamed(A9->Text()))
      Fill::fields({{A10, d->address}, {A11, d->phone}, {A12, d->identityCard}});
  });
  SetPointer(Pointer::Normal);
}

void CARTA::lookupVehicle() {
  Fill::lookup([this] {
    if (const auto v = Drivers::vehicleWithPlate(A13->Text()))
      Fill::fields({{A14, v->year + QStringLiteral(" /  ") + v->colour},
                    {A18, v->chassis},
                    {A20, v->renavam},
                    {A16, v->model}});
  });
}

// ------------------------------------------------------ save, delete, print

void CARTA::grava() {
  if (F1->text().isEmpty()) {
    MsgBox(missingCode());
    focusField(F1);
    return;
  }
  updateDerived();
  if (!fields_.validate(this)) return;
  F1->setText(LetterData::formatCode(F1->text()));

  SetPointer(Pointer::Hourglass);
  for (;;) {
    const auto mode = (!storedCode_.isEmpty() && F1->text() == storedCode_) ? LetterData::SaveMode::Replace
                                                                            : LetterData::SaveMode::AddNew;
    Row letter = fields_.values();
    for (int i = 0; i < 4; ++i) letter.set(QStringLiteral("X%1").arg(i + 1), header_.value(i));
    bool taken = false;  // the code is stored already: handled below
    if (Failures::attempt([&] { LetterData::save(letter, mode); }, Failures::report().keyTaken(&taken))) break;
    if (!taken) return;
    SetPointer(Pointer::Normal);
    const QString code = F1->text();
    if (code != proposed_) {
      // A code typed over a stored letter that was never loaded: never
      // written over that letter.
      MsgBox(QStringLiteral("Já existe uma carta frete com o código %1.").arg(code), MsgButtons::Ok,
             MsgIcon::Exclamation);
      focusField(F1);
      return;
    }
    // The code offered was taken meanwhile: the letter takes the next one.
    if (!Failures::attempt([this] { proposed_ = LetterData::nextCode(); })) return;
    F1->setText(proposed_);
    MsgBox(QStringLiteral("O código %1 já foi usado. A carta frete será gravada com o código %2.")
               .arg(code, proposed_),
           MsgButtons::Ok, MsgIcon::Information);
    SetPointer(Pointer::Hourglass);
  }
  storedCode_ = F1->text();
  keyShown(storedCode_);
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Operação realizada com sucesso."));
}

void CARTA::exclui() {
  if (F1->text().isEmpty()) {
    MsgBox(missingCode());
    focusField(F1);
    return;
  }
  // A code no letter has deletes nothing and still clears the form.
  if (!removeShown(QStringLiteral("Deseja realmente apagar este registro?"), [this] {
        LetterData::remove(F1->text());
        return true;
      }))
    return;
  novo();
}

void CARTA::imprime() {
  if (F1->text().isEmpty()) {
    MsgBox(missingCode());
    focusField(F1);
    return;
  }
  // The letter as stored under the code; the code is bound.
  Report::Job job;
  job.dataFile = QStringLiteral("CARTA.Mdb");
  job.templateName = QStringLiteral("CARTA.rpt");
  job.selection = QStringLiteral("CODIGO = ?");
  job.params = {F1->text()};
  job.title = QStringLiteral("Carta Frete");
  Failures::printed(Report::run(job));
}
