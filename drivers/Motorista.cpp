#include "Motorista.h"

#include "shell/forms/FocusMoves.h"
#include "Motoimpe.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/procs/Text.h"
#include "shell/seam/Seam.h"

#include <QFrame>

using FocusMoves::moveFocusLater;
using Toolbar::Picture;

namespace {

const int kWidth = 12720;   // client area, twips
const int kHeight = 7620;

const char* const kCpfSiteKey = "Motoristas/SiteConsultaCPF";
const char* const kCpfSiteDefault =
    "https://servicos.receita.fazenda.gov.br/servicos/cpf/consultasituacao/consultapublica.asp";


}  // namespace

Motorista::Motorista()
    : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Cadastro -> Motoristas"), kWidth, kHeight) {
  build();
  declareFields();
  wire();
}

void Motorista::build() {
  QWidget* c = commandBar({{QStringLiteral("Grava"), Picture::Save, QStringLiteral("Grava"), [this] { grava(); },
                            &SSCommand1},
                           {QStringLiteral("Novo"), Picture::New, QStringLiteral("Novo"), [this] { novo(); },
                            &SSCommand2},
                           {QStringLiteral("Exclui"), Picture::Delete, QStringLiteral("Exclui"),
                            [this] { exclui(); }, &SSCommand5},
                           {QStringLiteral("Relatório"), Picture::Print, QStringLiteral("Relatório"),
                            [this] { relatorio(); }, &SSCommand4},
                           {QStringLiteral("Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); },
                            &SSCommand8}},
                          captionedBar(), &menu);

  auto nav = [&](int left, Picture p, const QString& tip, std::function<void()> run) {
    auto* b = make<CommandButton>(c, left, 120, 420, 375, QString());
    b->setIcon(Toolbar::icon(p));
    b->setIconSize(QSize(13, 13));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::ClickFocus);
    b->on.Click = std::move(run);
    return b;
  };
  Command11 = nav(9840, Picture::First, QStringLiteral("Primeiro"), [this] { primeiro(); });
  Command13 = nav(10320, Picture::Previous, QStringLiteral("Anterior"), [this] { anterior(); });
  TL = make<Label>(c, 10800, 120, 735, 375, QString());
  TL->setAlignment(Qt::AlignCenter);
  TL->setFrameShape(QFrame::Panel);
  TL->setFrameShadow(QFrame::Sunken);
  Command14 = nav(11640, Picture::Next, QStringLiteral("Próximo"), [this] { proximo(); });
  Command12 = nav(12120, Picture::Last, QStringLiteral("Último"), [this] { ultimo(); });

  // Outside the visible area: the code of the driver on display.
  NN = make<TextBox>(c, -3000, 120, 900, 315);
  NN->setFocusPolicy(Qt::ClickFocus);
  NN->on.colourOnFocus = false;

  SSTab1 = make<TabControl>(c, 120, 840, 12480, 6660);
  QWidget* p1 = SSTab1->addPage(QStringLiteral("01- Dados Cadastrais"));
  QWidget* p2 = SSTab1->addPage(QStringLiteral("02 - Observações"));

  const int lh = 210, fh = 315;  // label and field heights
  auto text = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, p1);
    return make<TextBox>(p1, left, top + lh, width, fh);
  };
  auto masked = [&](const QString& caption, int left, int top, int width, const QString& mask) {
    label(caption, left, top, width, lh, p1);
    auto* w = make<MaskEdBox>(p1, left, top + lh, width, fh);
    if (!mask.isEmpty()) w->setMask(mask);
    return w;
  };
  auto combo = [&](const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, p1);
    return make<ComboBox>(p1, left, top + lh, width, fh);
  };
  auto heading = [&](const QString& caption, int top) {
    auto* line = make<QFrame>(p1, 60, top, 12240, 30);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* l = label(caption, 120, top + 45, 4000, lh, p1);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  };

  int r = 90;
  A24 = masked(QStringLiteral("CPF:  "), 120, r, 1560, QStringLiteral("###.###.###-##"));
  Command1 = make<CommandButton>(p1, 1710, r + lh, 345, fh, QString());
  Command1->setIcon(Toolbar::icon(Picture::Search));
  Command1->setToolTip(QStringLiteral("Consulta do CPF na Receita Federal"));
  A1 = combo(QStringLiteral("NOME:"), 2160, r, 5640);
  A16 = text(QStringLiteral("RG.:"), 7920, r, 2340);
  A3 = masked(QStringLiteral("DATA:"), 10380, r, 1500, QStringLiteral("##/##/####"));

  r += 600;
  A9 = text(QStringLiteral("ENDEREÇO RESID.:"), 120, r, 4380);
  A11 = text(QStringLiteral("BAIRRO:"), 4620, r, 2460);
  A12 = text(QStringLiteral("CIDADE:"), 7200, r, 2700);
  A13 = combo(QStringLiteral("UF:"), 10020, r, 660);
  A14 = masked(QStringLiteral("CEP:"), 10800, r, 1080, QString());

  r += 600;
  A34 = masked(QStringLiteral("DT.NASC.:"), 120, r, 1500, QStringLiteral("##/##/####"));
  A5 = text(QStringLiteral("TELEFONE RESID.:"), 1740, r, 2100);
  A4 = text(QStringLiteral("CARTEIRA DE MOTORISTA:"), 3960, r, 3000);
  A26 = text(QStringLiteral("NR. DE INSS:"), 7080, r, 2100);
  A26->setMaxLength(12);

  r += 630;
  heading(QStringLiteral("INFORMAÇÕES PESSOAIS:"), r);
  r += 300;
  A27 = text(QStringLiteral("NOME:"), 120, r, 4080);
  A30 = text(QStringLiteral("TELEFONE:"), 4320, r, 1800);
  A28 = text(QStringLiteral("NOME:"), 6240, r, 3840);
  A29 = text(QStringLiteral("TELEFONE:"), 10200, r, 1680);

  r += 630;
  heading(QStringLiteral("CAVALO:"), r);
  r += 300;
  A31 = masked(QStringLiteral("PLACA:"), 120, r, 1140, QStringLiteral("??\?-####"));
  A19 = text(QStringLiteral("VEÍCULO:"), 1380, r, 3360);
  A7 = text(QStringLiteral("ANO:"), 4860, r, 540);
  A7->setMaxLength(2);
  A8 = text(QStringLiteral("COR:"), 5520, r, 1680);
  A17 = text(QStringLiteral("RENAVAM:"), 7320, r, 2040);
  V1 = text(QStringLiteral("CHASSI:"), 9480, r, 2400);

  r += 630;
  heading(QStringLiteral("CARRETA:"), r);
  r += 300;
  A2 = masked(QStringLiteral("PLACA:"), 120, r, 1140, QStringLiteral("??\?-####"));
  A35 = combo(QStringLiteral("VEÍCULO:"), 1380, r, 3360);
  A21 = masked(QStringLiteral("ANO:"), 4860, r, 540, QString());
  A10 = text(QStringLiteral("COR:"), 5520, r, 1680);
  A6 = text(QStringLiteral("RENAVAM:"), 7320, r, 2040);
  V2 = text(QStringLiteral("CHASSI:"), 9480, r, 2400);

  r += 630;
  heading(QStringLiteral("PROPRIETÁRIO:"), r);
  r += 300;
  A25 = text(QStringLiteral("NOME DO PROPRIETÁRIO:"), 120, r, 5880);
  A15 = masked(QStringLiteral("INSS/PIS :"), 6120, r, 2640, QString());
  A23 = masked(QStringLiteral("CPF/CNPJ:"), 8880, r, 3000, QString());
  r += 600;
  A38 = combo(QStringLiteral("ENDEREÇO:"), 120, r, 5880);
  A22 = combo(QStringLiteral("CIDADE/ ESTADO:"), 6120, r, 3420);
  A18 = combo(QStringLiteral("TELEFONES:"), 9660, r, 2220);

  label(QStringLiteral("OBSERVAÇÕES:"), 120, 90, 3000, lh, p2);
  A36 = make<MemoBox>(p2, 120, 90 + lh, 12120, 5880);
  A36->setTabChangesFocus(true);

  // Reached with the mouse only.
  for (QWidget* w : {static_cast<QWidget*>(A21), static_cast<QWidget*>(A15), static_cast<QWidget*>(A23)})
    w->setFocusPolicy(Qt::ClickFocus);
  // Last in the tab order, after the notes.
  setTabOrder(A36, Command1);
}

void Motorista::declareFields() {
  // The name first: a save without one is refused before anything else.
  fields_.add("CODIGO", NN).notStored();
  fields_.add("A1", A1).required(QStringLiteral("Nome"));
  fields_.add("A24", A24).check([this](const QString&) { return cpfRefusal(); });
  fields_.add("A16", A16);
  fields_.add("A3", A3).emptyIs(Dates::todayText);
  fields_.add("A9", A9);
  fields_.add("A11", A11);
  fields_.add("A12", A12);
  fields_.add("A13", A13);
  fields_.add("A14", A14);
  fields_.add("A34", A34);
  fields_.add("A5", A5);
  fields_.add("A4", A4);
  fields_.add("A26", A26);
  fields_.add("A27", A27);
  fields_.add("A30", A30);
  fields_.add("A28", A28);
  fields_.add("A29", A29);
  fields_.add("A31", A31);
  fields_.add("A19", A19);
  fields_.add("A7", A7);
  fields_.add("A8", A8);
  fields_.add("A17", A17);
  fields_.add("V1", V1);
  fields_.add("A2", A2);
  fields_.add("A35", A35);
  fields_.add("A21", A21);
  fields_.add("A10", A10);
  fields_.add("A6", A6);
  fields_.add("V2", V2);
  fields_.add("A25", A25);
  fields_.add("A15", A15);
  fields_.add("A23", A23);
  fields_.add("A38", A38);
  fields_.add("A22", A22);
  fields_.add("A18", A18);
  fields_.add("A36", A36);
}

void Motorista::wire() {
  // Enter moves on in every field but the notes; the name combo completes
  // first. Only the fields that select their text on entry do so.
  const QStringList selecting = {"A24", "A31", "V1", "V2", "A23"};
  for (const FieldTable::Field& f : fields_.fields()) {
    QWidget* w = f.widget();
    if (w == NN) continue;
    ControlEvents* ev = nullptr;
    if (auto* t = qobject_cast<TextBox*>(w)) ev = &t->on;
    else if (auto* m = qobject_cast<MaskEdBox*>(w)) ev = &m->on;
    else if (auto* cb = qobject_cast<ComboBox*>(w)) ev = &cb->on;
    else if (auto* memo = qobject_cast<MemoBox*>(w)) ev = &memo->on;
    if (!ev) continue;
    ev->selectOnEntry = selecting.contains(f.column());
    if (w != A36 && w != A1) ev->KeyPress = [this](int& k) { TeclaEnter(this, k); };
  }
  KeyFilters::typeAhead(this, A1);
  NN->on.KeyPress = [this](int& k) {
    if (k != 13) return;
    k = 0;
    focusField(A1);
  };
  // Leaving the code box shows the driver of a code typed into it; passing
  // through it keeps the driver on screen with its edits.
  keyField(NN, [this](const QString& code) { loadCode(code); });

  A24->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  using FocusMoves::onLeave;
  A24->on.LostFocus = onLeave([this] { leaveCpf(); });
  A1->on.LostFocus = onLeave([this] { leaveName(); });
  A31->on.LostFocus = onLeave([this] { leavePlate(A31); });
  A2->on.LostFocus = onLeave([this] { leavePlate(A2); });
  A3->on.LostFocus = onLeave([this] { leaveDate(A3); });
  A34->on.LostFocus = onLeave([this] { leaveDate(A34); });
  Command1->on.Click = [this] { openCpfSite(); };
}

void Motorista::Form_Load() {
  Centraliza(this);
  A3->setValue(Dates::todayText());
  refreshList();
  // The window opens on the first field of the tab order, not on the tabs.
  FocusMoves::focusLater(this, A24);
}

void Motorista::refreshList() {
  A1->Clear();
  // A driver file that cannot be read leaves the list empty and the count
  // at 0: the operator can still type a driver and try to save him.
  Failures::attempt([this] { A1->setList(DriverData::names()); }, Failures::silent());
  showCount();
}

void Motorista::showCount() {
  QString n = QStringLiteral("0");
  // As for the list: the count is only shown, and 0 says it is unknown.
  Failures::attempt([&] { n = QString::number(DriverData::count()); }, Failures::silent());
  TL->setText(n);
}

void Motorista::limpa() {
  refreshList();
  fields_.clear();
  keyShown(QString());
  corrections_.clear();
  SetPointer(Pointer::Normal);
  // The page showing stays as it is.
  A24->setFocus(Qt::OtherFocusReason);
}

void Motorista::mostra(const Drivers::Row& row, bool withCode) {
  fields_.load(row);
  if (withCode) TL->setText(row["CODIGO"]);
  keyShown(row["CODIGO"]);
  corrections_.clear();
}

void Motorista::loadCode(const QString& code) {
  std::optional<Drivers::Row> row;
  const bool ran = Failures::attempt([&] { row = DriverData::byCode(code); });
  if (ran && row) {
    mostra(*row, false);
    return;
  }
  // No driver has that code (or the file refused): the window still shows
  // the driver it showed, and the code box says so, so a save can never
  // write him under another driver's code.
  NN->setText(shownKey());
}

// ------------------------------------------------------------- leaving fields

void Motorista::found(const std::optional<Drivers::Row>& row, const QString& column) {
  if (!row) {
    typedOverStored(column);
    return;
  }
  // The driver on screen found again: showing him anew would only throw
  // away the edits made to him.
  if (!NN->text().isEmpty() && (*row)["CODIGO"] == NN->text()) return;
  mostra(*row, false);
}

void Motorista::typedOverStored(const QString& column) {
  // A new driver stays new, with everything typed so far.
  if (NN->text().isEmpty()) return;
  const QString typed = fields_.text(column);
  if (corrections_.contains(column) && corrections_.value(column) == typed) return;
  // A CPF or name no driver has, typed over a stored driver: a correction
  // of him, or another person?
  if (correctsStored()) {
    corrections_.insert(column, typed);
    return;
  }
  // Another person: a new driver with what the window shows, no longer
  // under the code of the driver it showed.
  NN->clear();
  keyShown(QString());
  corrections_.clear();
  showCount();
}

void Motorista::leaveCpf() {
  const QString digits = A24->ClipText();
  if (digits.size() < 11) {
    A24->setValue(QString());
    return;
  }
  if (ValidaCPF(digits) == QLatin1String("False")) {
    A24->setValue(QString());
    moveFocusLater(this, A24);
    return;
  }
  std::optional<Drivers::Row> row;
  // Only another user's lock is reported; any other failure leaves the
  // window as it was.
  if (!Failures::attempt([&] { row = DriverData::byCpf(A24->Text()); }, Failures::lockedOnly())) return;
  found(row, QStringLiteral("A24"));
}

void Motorista::leaveName() {
  const QString name = A1->Text();
  if (!name.isEmpty()) {
    SetPointer(Pointer::Hourglass);
    std::optional<Drivers::Row> row;
    if (Failures::attempt([&] { row = DriverData::byName(name); })) found(row, QStringLiteral("A1"));
  }
  SetPointer(Pointer::Normal);
  moveFocusLater(this, A16);
}

void Motorista::leavePlate(MaskEdBox* plate) {
  plate->setValue(plate->Text().toUpper());
  const bool tractor = plate == A31;
  std::optional<Drivers::Row> v;
  if (!Failures::attempt([&] { v = Drivers::findVehicleByPlate(plate->Text()); })) return;
  if (!v) return;
  fields_.setText(tractor ? "A19" : "A35", (*v)["x2"]);
  fields_.setText(tractor ? "A7" : "A21", (*v)["x3"]);
  fields_.setText(tractor ? "A8" : "A10", (*v)["x4"]);
  fields_.setText(tractor ? "A17" : "A6", (*v)["x5"]);
  fields_.setText(tractor ? "V1" : "V2", (*v)["x6"]);
  if (!(*v)["x7"].isEmpty()) MsgBox((*v)["x7"]);
}

void Motorista::leaveDate(MaskEdBox* date) {
  DateBox::fallbackIfNoDate(date, date == A3 ? Dates::todayText() : QString());
}

void Motorista::openCpfSite() {
  if (MsgBox(QStringLiteral("Deseja acessar o site da Receita Federal, para consulta do CPF?"), MsgButtons::YesNo,
             MsgIcon::Question) != Answer::Yes)
    return;
  seam().openUrl(Settings::value(QString::fromLatin1(kCpfSiteKey), QString::fromLatin1(kCpfSiteDefault)).toString());
}

// ------------------------------------------------------------------ commands

QString Motorista::cpfRefusal() {
  // A save from the menu leaves no field: a complete CPF with wrong check
  // digits is refused here and emptied, as leaving the field empties it.
  const QString cpf = A24->ClipText();
  if (cpf.size() < 11 || ValidaCPF(cpf) != QLatin1String("False")) return QString();
  A24->setValue(QString());
  return QStringLiteral("O CPF digitado não é válido.");
}

void Motorista::applyLeaveRules() {
  // A CPF typed in part is dropped; the dates get what leaving them gives.
  if (!A24->ClipText().isEmpty() && A24->ClipText().size() < 11) A24->setValue(QString());
  leaveDate(A3);
  leaveDate(A34);
}

void Motorista::grava() {
  if (!fields_.validate(this)) return;
  applyLeaveRules();
  QString code = NN->text();
  if (!Failures::attempt(
          [&] { code = DriverData::save(code, fields_.values(), !A34->ClipText().isEmpty()); }))
    return;
  NN->setText(code);
  keyShown(code);
  corrections_.clear();
  MsgBox(QStringLiteral("Operação realizada com sucesso."));
}

void Motorista::exclui() {
  if (NN->text().isEmpty()) {
    MsgBox(QStringLiteral("Realize a consulta, para depois apagar."));
    return;
  }
  if (!removeShown(QStringLiteral("Deseja realmente apagar este cadastro?"),
                   [this] { return DriverData::remove(NN->text()); }))
    return;
  MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
  limpa();
}

void Motorista::relatorio() {
  // The dialog prints the record of the driver named here.
  if (auto* d = Forms::get<Motoimpe>()) d->forDriver(A1->Text());
  Forms::showModal(QString::fromLatin1(Motoimpe::kName));
}

// ---------------------------------------------------------------- navigation

void Motorista::primeiro() {
  navigate([] { return DriverData::first(); }, [this](const Drivers::Row& r) { mostra(r, true); });
}
void Motorista::ultimo() {
  navigate([] { return DriverData::last(); }, [this](const Drivers::Row& r) { mostra(r, true); });
}
void Motorista::anterior() {
  navigate([this] { return DriverData::previous(NN->text()); }, [this](const Drivers::Row& r) { mostra(r, true); });
}
void Motorista::proximo() {
  navigate([this] { return DriverData::next(NN->text()); }, [this](const Drivers::Row& r) { mostra(r, true); });
}
