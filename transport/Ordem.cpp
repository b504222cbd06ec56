#include "Ordem.h"

#include "OrderData.h"
#include "OrderSearch.h"
#include "customers/CustomerData.h"
#include "drivers/Lookup.h"
#include "shell/data/Company.h"
#include "shell/data/Dates.h"
#include "shell/data/Masked.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Fill.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

#include <QFrame>
#include <QMenuBar>

using Layout::tw;
using Toolbar::Picture;

namespace {

constexpr int kWidth = 800;  // client area, pixels
constexpr int kBody = 486;

const QString kDone = QStringLiteral(" Operação realizada com  sucesso.");

// The window's caption, which every one of its message boxes bears but a
// register's notes (those keep the program's title, as everywhere).
const QString kCaption = QStringLiteral("Ordem de Carregamento");

Answer say(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) {
  return MsgBox(text, buttons, icon, kCaption);
}
Failures::Policy reported() { return Failures::report().titled(kCaption); }
Failures::Policy lockedOnly() { return Failures::lockedOnly().titled(kCaption); }

}  // namespace

Ordem::Ordem() : RegisterForm(QString::fromLatin1(kName), kCaption, tw(kWidth), tw(kBody)) {
  build();
  wire();
}

// ------------------------------------------------------------------ layout

void Ordem::build() {
  BarLayout bar;
  bar.leftTw = tw(6);
  bar.topTw = tw(6);
  bar.widthTw = tw(42);
  bar.heightTw = tw(42);
  bar.stepTw = tw(44);
  bar.autoRaise = false;
  QWidget* c = commandBar({{QStringLiteral("Grava"), Picture::Save, QStringLiteral("Grava"), [this] { grava(); },
                            &SSCommand1, &saveAction},
                           {QStringLiteral("Novo"), Picture::New, QStringLiteral("Novo"), [this] { novo(); },
                            &SSCommand2, &newAction},
                           {QStringLiteral("Exclui"), Picture::Delete, QStringLiteral("Exclui"),
                            [this] { exclui(); }, &SSCommand5, &deleteAction},
                           {QStringLiteral("Impressão"), Picture::Print, QStringLiteral("Impressão"),
                            [this] { imprime(); }, &Command1, &printAction},
                           {QStringLiteral("Pesquisa"), Picture::Search, QStringLiteral("Pesquisa"),
                            [this] { pesquisa(); }, &SSCommand3, &searchAction},
                           {QStringLiteral("Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); },
                            &SSCommand8, &backAction}},
                          bar, &menu);

  auto cap = [&](const QString& text, int x, int y, int w) { return label(text, tw(x), tw(y), tw(w), tw(15), c); };
  auto text = [&](const QString& caption, int x, int y, int w) {
    cap(caption, x, y, w);
    return make<TextBox>(c, tw(x), tw(y + 15), tw(w), tw(22));
  };
  auto masked = [&](const QString& caption, int x, int y, int w, const QString& mask) {
    cap(caption, x, y, w);
    auto* m = make<MaskEdBox>(c, tw(x), tw(y + 15), tw(w), tw(22));
    m->setMask(mask);
    return m;
  };
  auto combo = [&](const QString& caption, int x, int y, int w) {
    cap(caption, x, y, w);
    auto* b = make<ComboBox>(c, tw(x), tw(y + 15), tw(w), tw(22));
    // Size hints over a long list of names would read every entry.
    b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    b->setMinimumContentsLength(1);
    return b;
  };
  // A section: a line above it (but the first) and its heading.
  auto section = [&](const QString& heading, int y, bool line) {
    if (line) {
      auto* f = new QFrame(c);
      f->setFrameShape(QFrame::HLine);
      f->setFrameShadow(QFrame::Sunken);
      f->setGeometry(6, y - 6, kWidth - 12, 4);
    }
    Label* l = cap(heading, 8, y, 400);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
  };

  // Header beside the toolbar.
  O1 = text(QStringLiteral("NÚMERO:"), 284, 8, 64);
  O26 = masked(QStringLiteral("DATA:"), 358, 8, 90, QStringLiteral("##/##/####"));

  // Navigation, top right.
  auto nav = [&](int x, Picture p, const QString& tip, std::function<void()> run) {
    auto* b = make<CommandButton>(c, tw(x), tw(20), tw(32), tw(28), QString());
    b->setIcon(Toolbar::icon(p, 16));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::StrongFocus);
    b->on.Click = std::move(run);
    return b;
  };
  Command11 = nav(592, Picture::First, QStringLiteral("Primeiro"), [this] { primeiro(); });
  Command13 = nav(626, Picture::Previous, QStringLiteral("Anterior"), [this] { anterior(); });
  TL = make<Label>(c, tw(660), tw(20), tw(58), tw(28), QString());
  TL->setAlignment(Qt::AlignCenter);
  TL->setFrameShape(QFrame::Panel);
  TL->setFrameShadow(QFrame::Sunken);
  Command14 = nav(720, Picture::Next, QStringLiteral("Próximo"), [this] { proximo(); });
  Command12 = nav(754, Picture::Last, QStringLiteral("Último"), [this] { ultimo(); });

  int y = 62;
  section(QStringLiteral("DADOS DO CLIENTE:"), y, true);
  y += 18;
  O5 = combo(QStringLiteral("EMPRESA:"), 8, y, 440);
  O6 = text(QStringLiteral("ENDEREÇO:"), 456, y, 256);
  O4 = text(QStringLiteral("NÚMERO:"), 720, y, 72);
  y += 40;
  O7 = text(QStringLiteral("BAIRRO:"), 8, y, 256);
  O2 = text(QStringLiteral("CIDADE:"), 272, y, 256);
  O3 = text(QStringLiteral("ESTADO:"), 536, y, 56);

  y += 46;
  section(QStringLiteral("DISCRIMINAÇÃO DO VEÍCULO:"), y, true);
  y += 18;
  O10 = masked(QStringLiteral("PLACA/CAVALO:"), 8, y, 96, QStringLiteral("??" "?-####"));  // split: no trigraph
  O17 = text(QStringLiteral("VEÍCULO:"), 112, y, 300);
  O11 = text(QStringLiteral("CIDADE:"), 420, y, 308);
  O12 = text(QStringLiteral("ESTADO:"), 736, y, 56);
  y += 40;
  K3 = text(QStringLiteral("PROPRIETÁRIO:"), 8, y, 404);
  TT5 = text(QStringLiteral("CIDADE:"), 420, y, 308);
  TT6 = text(QStringLiteral("ESTADO:"), 736, y, 56);
  y += 40;
  K4 = text(QStringLiteral("ENDEREÇO:"), 8, y, 300);
  O8 = text(QStringLiteral("RG :"), 316, y, 150);
  K1 = text(QStringLiteral("CPF/CNPJ:"), 474, y, 160);
  K2 = text(QStringLiteral("INSS:"), 642, y, 150);

  y += 46;
  section(QStringLiteral("DADOS DO MOTORISTA:"), y, true);
  y += 18;
  O18 = combo(QStringLiteral("MOTORISTA:"), 8, y, 440);
  TT1 = text(QStringLiteral("CNH:"), 456, y, 190);
  O13 = masked(QStringLiteral("CPF:"), 654, y, 138, QStringLiteral("###.###.###-##"));

  y += 46;
  section(QStringLiteral("CARACTERÍSTICAS DA CARGA:"), y, true);
  y += 18;
  O9 = text(QStringLiteral("PRODUTO:"), 8, y, 300);
  O19 = text(QStringLiteral("PESO:"), 316, y, 150);
  TT2 = text(QStringLiteral("FRETE:"), 474, y, 150);
  TT3 = text(QStringLiteral("ADIANTAMENTO:"), 632, y, 160);
  y += 40;
  O21 = text(QStringLiteral("DESTINO:"), 8, y, 404);
  TT4 = text(QStringLiteral("CIDADE:"), 420, y, 372);

  O1->setMaxLength(4);
  O26->setMaxLength(10);
  O10->setMaxLength(8);
  O13->setMaxLength(14);
  for (TextBox* t : {O3, O12, TT6}) t->setMaxLength(2);

  // Enter runs through the fields, then the toolbar, the header and the
  // navigation, and round to the customer again.
  QWidget* const order[] = {O5,  O6,  O4,  O7,  O2,  O3,  O10, O17, O11, O12, K3,  TT5, TT6, K4,  O8,  K1,
                            K2,  O18, TT1, O13, O9,  O19, TT2, TT3, O21, TT4, SSCommand1, SSCommand2,
                            SSCommand5, Command1, SSCommand3, SSCommand8, O1, O26, Command14, Command13,
                            Command11, Command12};
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // One line per column: the field it is shown in and stored from.
  fields_.add("O1", O1).keptOnClear().required(QStringLiteral("NÚMERO"));
  fields_.add("DATA", O26).date().todayWhenLeftEmpty().emptyIs([] { return Dates::todayText(); });
  fields_.add("O5", O5);
  fields_.add("O6", O6);
  fields_.add("O4", O4);
  fields_.add("O7", O7);
  fields_.add("O2", O2);
  fields_.add("O3", O3);
  fields_.add("O10", O10).typedOnly();
  fields_.add("O17", O17);
  fields_.add("O11", O11);
  fields_.add("O12", O12);
  fields_.add("K3", K3);
  fields_.add("Tt5", TT5);
  fields_.add("Tt6", TT6);
  fields_.add("K4", K4);
  fields_.add("O8", O8);
  fields_.add("K1", K1);
  fields_.add("K2", K2);
  fields_.add("O18", O18);
  fields_.add("Tt1", TT1);
  fields_.add("O13", O13).typedOnly();
  fields_.add("O9", O9);
  fields_.add("O19", O19);
  fields_.add("Tt2", TT2);
  fields_.add("Tt3", TT3);
  fields_.add("O21", O21);
  fields_.add("Tt4", TT4);
}

void Ordem::wire() {
  // Enter moves on in every field; the name combos do not complete.
  for (const FieldTable::Field& f : fields_.fields()) {
    QWidget* w = f.widget();
    ControlEvents* ev = nullptr;
    if (auto* t = qobject_cast<TextBox*>(w)) ev = &t->on;
    else if (auto* m = qobject_cast<MaskEdBox*>(w)) ev = &m->on;
    else if (auto* cb = qobject_cast<ComboBox*>(w)) ev = &cb->on;
    if (ev) ev->KeyPress = [this](int& k) { TeclaEnter(this, k); };
  }
  // The number: digits and one decimal comma.
  O1->on.KeyPress = [this](int& k) {
    TeclaEnter(this, k);
    KeyFilters::valueKey(O1, O1->text(), k);
  };
  KeyFilters::amountPastes(O1->on);
  keyField(O1, [this](const QString& key) { CarregaOrdem(key); });

  O5->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  O5->on.LostFocus = [this] { lookupCustomer(); };
  O10->on.LostFocus = [this] { lookupPlate(); };
  O18->on.LostFocus = [this] { lookupDriver(); };
}

// ------------------------------------------------------------ open, clear

void Ordem::Form_Load() {
  Centraliza(this);
  // No message is defined for a register that cannot be read on opening:
  // the header or a list stays empty, and only a lock is reported.
  Failures::attempt(
      [this] {
        header_ = Row();
        const auto c = Company::details();
        if (!c) return;
        header_.set("X1", c->name);
        header_.set("X2", c->phone + QStringLiteral("  ") + c->fax);
        header_.set("X3", c->street + QStringLiteral("  ") + c->district);
        header_.set("X4", c->city + QStringLiteral("  ") + c->state);
      },
      lockedOnly());
  Failures::attempt([this] { O18->setList(Drivers::driverNames()); }, lockedOnly());
  O26->setValue(Dates::todayText());
  SetPointer(Pointer::Normal);
  Failures::attempt([this] { O5->setList(OrderData::clientNames()); }, lockedOnly());
  O5->setText(QString());
  O18->setText(QString());
  numberAndCount();
  FocusMoves::focusLater(this, O5);
}

void Ordem::numberAndCount() {
  proposed_.clear();
  Failures::attempt(
      [this] {
        proposed_ = OrderData::nextNumber();
        TL->setText(QString::number(OrderData::count()));
      },
      reported());
  // Past 9999 the number grows a digit, which the box must show whole.
  O1->setMaxLength(std::max(4, int(proposed_.size())));
  O1->setText(proposed_);
  storedNumber_.clear();
  keyShown(proposed_);
}

void Ordem::NovaOrdem() {
  fields_.clear();
  numberAndCount();
  O26->setValue(Dates::todayText());
}

void Ordem::novo() {
  NovaOrdem();
  focusField(O5);
}

void Ordem::mostra(const Row& row) {
  // The company header is the window's own and is never loaded.
  fields_.load(row);
  storedNumber_ = row["O1"];
  keyShown(storedNumber_);
}

void Ordem::CarregaOrdem(const QString& number) {
  const QString key = OrderData::numberOf(number);
  FieldTable::setTextOf(O1, key);
  if (key.isEmpty()) {
    storedNumber_.clear();
    keyShown(key);
    return;
  }
  std::optional<Row> row;
  if (!Failures::attempt([&] { row = OrderData::load(key); }, reported())) return;
  if (row) {
    mostra(*row);
    SetPointer(Pointer::Normal);
  } else {
    // The window keeps what it shows, now under a number not stored: a
    // save adds it as a new order.
    storedNumber_.clear();
    keyShown(key);
  }
}

void Ordem::receive(const QString& number, bool loadAtOnce) {
  FieldTable::setTextOf(O1, number);
  if (!loadAtOnce) {
    picked_ = true;
    focusField(O1);
    return;
  }
  if (O1->text() != shownKey()) CarregaOrdem(O1->text());
  focusField(O5);
}

void Ordem::entrega(const QString& number, bool loadAtOnce) {
  if (Ordem* o = Forms::find<Ordem>()) {
    o->receive(number, loadAtOnce);
    return;
  }
  Ordem* o = Forms::get<Ordem>();
  if (!o) return;
  // The number arrives once the window shows, inside its own event loop.
  o->later([o, number, loadAtOnce] { o->receive(number, loadAtOnce); });
  Forms::showModal(QString::fromLatin1(kName));
}

// ------------------------------------------------------------ leaving fields

void Ordem::updateDerived() {
  // A save from the menu leaves no field: what leaving them corrects is
  // corrected here, so what is stored is what the window then shows.
  if (!O1->text().isEmpty()) FieldTable::setTextOf(O1, OrderData::numberOf(O1->text()));
  DateBox::todayIfNoDate(O26);
  O10->setValue(O10->Text().toUpper());
}

void Ordem::lookupCustomer() {
  const QString name = O5->Text();
  if (name.isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  std::optional<CustomerData::Customer> c;
  Fill::lookup([&] { c = CustomerData::byName(name); }, lockedOnly());
  if (c) {
    Fill::fields({{O6, c->street}, {O7, c->district}, {O4, c->number}, {O2, c->city}, {O3, c->state}});
    if (!c->notes.isEmpty()) MsgBox(c->notes);
  }
  SetPointer(Pointer::Normal);
}

void Ordem::lookupPlate() {
  O10->setValue(O10->Text().toUpper());
  const QString plate = O10->ClipText();
  if (plate.isEmpty()) return;
  std::optional<Drivers::Driver> d;
  Fill::lookup([&] { d = Drivers::driverOfTractor(plate); }, lockedOnly());
  if (!d) return;
  // The owner's city and state come from the register's one "city/state"
  // text, not from the driver's own address. No register keeps where the
  // vehicle itself is from (the vehicle register holds plate, model, year,
  // colour, RENAVAM, chassis and a note): its city and state are emptied
  // with the rest of the block, for the operator to type, rather than show
  // the owner's whole "city/state" and the driver's home state as the
  // vehicle's.
  const auto [city, state] = OrderData::cityAndState(d->ownerCityState);
  Fill::fields({{O17, d->tractorModel},
                {O11, QString()},
                {O12, QString()},
                {K3, d->ownerName},
                {TT5, city},
                {K4, d->ownerAddress},
                {K1, d->ownerTaxNumber},
                {K2, d->ownerInss},
                {TT6, state}});
}

void Ordem::lookupDriver() {
  const QString name = O18->Text();
  if (name.isEmpty()) return;
  std::optional<Drivers::Driver> d;
  Fill::lookup([&] { d = Drivers::driverNamed(name); }, lockedOnly());
  if (!d) return;
  Fill::fields({{TT1, d->licence}, {O13, Masked::key(d->cpf)}});
}

// ------------------------------------------------------------ save, delete

void Ordem::grava() {
  if (O5->Text().isEmpty()) {
    focusField(O5);
    return;
  }
  if (!fields_.validate(this, kCaption)) return;
  const auto mode = (!storedNumber_.isEmpty() && O1->text() == storedNumber_) ? OrderData::SaveMode::Replace
                                                                              : OrderData::SaveMode::AddNew;
  SetPointer(Pointer::Hourglass);
  for (;;) {
    Row order = fields_.values();
    for (const QString& col : {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3"), QStringLiteral("X4")})
      order.set(col, header_[col]);
    bool taken = false;  // the number is stored already: answered below
    if (Failures::attempt([&] { OrderData::save(order, mode); }, reported().keyTaken(&taken))) break;
    if (!taken) return;
    SetPointer(Pointer::Normal);
    const QString number = O1->text();
    if (number != proposed_) {
      // A number typed over a stored order that was not loaded: never
      // written over it.
      say(QStringLiteral("Já existe uma ordem com o número %1.").arg(number), MsgButtons::Ok, MsgIcon::Exclamation);
      focusField(O1);
      return;
    }
    // The proposed number was taken meanwhile: the order takes the next one.
    if (!Failures::attempt([this] { proposed_ = OrderData::nextNumber(); }, reported())) return;
    O1->setMaxLength(std::max(4, int(proposed_.size())));
    FieldTable::setTextOf(O1, proposed_);
    say(QStringLiteral("O número %1 já foi usado. A ordem será gravada com o número %2.").arg(number, proposed_),
        MsgButtons::Ok, MsgIcon::Information);
    SetPointer(Pointer::Hourglass);
  }
  storedNumber_ = O1->text();
  keyShown(storedNumber_);
  SetPointer(Pointer::Normal);
  say(kDone, MsgButtons::Ok, MsgIcon::Information);
}

void Ordem::exclui() {
  if (O5->Text().isEmpty()) {
    focusField(O5);
    return;
  }
  if (say(QStringLiteral("Deseja apagar esta Ordem?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  const QString number = OrderData::numberOf(O1->text());
  bool removed = false;
  SetPointer(Pointer::Hourglass);
  if (!Failures::attempt([&] { removed = !number.isEmpty() && OrderData::remove(number); }, reported())) return;
  SetPointer(Pointer::Normal);
  if (!removed) {
    say(QStringLiteral(" Este registro não foi incluído."), MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  NovaOrdem();
  say(kDone, MsgButtons::Ok, MsgIcon::Information);
  focusField(O1);
}

// ------------------------------------------------------------ print, search

void Ordem::imprime() {
  // What is stored under the number is printed, not what the window shows.
  Report::Job job;
  job.dataFile = QStringLiteral("ORDEM.MDB");
  job.templateName = QStringLiteral("O1.rpt");
  job.selection = QStringLiteral("O1 = ?");
  job.params = {OrderData::numberOf(O1->text())};
  job.destination = Report::Destination::Preview;
  job.title = windowTitle();
  Failures::printed(Report::run(job), Failures::printing().titled(kCaption));
}

void Ordem::pesquisa() {
  picked_ = false;
  Forms::showModal(QString::fromLatin1(ordempes::kName));
  // The number picked waits in "NÚMERO:" for the operator to leave it.
  if (picked_) {
    activateWindow();
    focusField(O1);
  }
}

// -------------------------------------------------------------- navigation

void Ordem::showNavigated(const Row& row) {
  mostra(row);
  TL->setText(row["O1"]);
}

void Ordem::primeiro() {
  navigate([] { return OrderData::first(); }, [this](const Row& r) { showNavigated(r); });
}
void Ordem::ultimo() {
  navigate([] { return OrderData::last(); }, [this](const Row& r) { showNavigated(r); });
}
void Ordem::anterior() {
  if (O1->text().isEmpty()) return;
  navigate([this] { return OrderData::previous(O1->text()); }, [this](const Row& r) { showNavigated(r); });
}
void Ordem::proximo() {
  if (O1->text().isEmpty()) return;
  navigate([this] { return OrderData::next(O1->text()); }, [this](const Row& r) { showNavigated(r); });
}
