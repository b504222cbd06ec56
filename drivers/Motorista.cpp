#include "Motorista.h"

#include "FormSupport.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Database.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/Procedures.h"
#include "shell/procs/Text.h"
#include "shell/seam/Seam.h"

#include <QFrame>
#include <QTimer>

using DriverForms::moveFocusLater;
using DriverForms::Picture;

namespace {

const int kWidth = 12720;   // client area, twips
const int kHeight = 7620;

const char* const kCpfSiteKey = "Motoristas/SiteConsultaCPF";
const char* const kCpfSiteDefault =
    "https://servicos.receita.fazenda.gov.br/servicos/cpf/consultasituacao/consultapublica.asp";

QString todayText() { return Dates::toText(Clock::today()); }

// A complete and real day/month/year in a "##/##/####" field.
bool isDate(const MaskEdBox* f) {
  const QString d = f->ClipText();
  if (d.size() != 8) return false;
  return QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt()).isValid();
}

}  // namespace

Motorista::Motorista() : Form(QString::fromLatin1(kName), QStringLiteral("Cadastro -> Motoristas"), kWidth, kHeight) {
  build();
  wire();
}

void Motorista::build() {
  QWidget* c = DriverForms::commandBar(
      this,
      {[this] { grava(); }, [this] { novo(); }, [this] { exclui(); }, [this] { relatorio(); }, [this] { volta(); }},
      {&SSCommand1, &SSCommand2, &SSCommand5, &SSCommand4, &SSCommand8}, &menu);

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
  auto text = [&](const QString& col, const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, p1);
    auto* w = make<TextBox>(p1, left, top + lh, width, fh);
    fields_.insert(col, w);
    return w;
  };
  auto masked = [&](const QString& col, const QString& caption, int left, int top, int width, const QString& mask) {
    label(caption, left, top, width, lh, p1);
    auto* w = make<MaskEdBox>(p1, left, top + lh, width, fh);
    if (!mask.isEmpty()) w->setMask(mask);
    fields_.insert(col, w);
    return w;
  };
  auto combo = [&](const QString& col, const QString& caption, int left, int top, int width) {
    label(caption, left, top, width, lh, p1);
    auto* w = make<ComboBox>(p1, left, top + lh, width, fh);
    fields_.insert(col, w);
    return w;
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
  A24 = masked("A24", QStringLiteral("CPF:  "), 120, r, 1560, QStringLiteral("###.###.###-##"));
  Command1 = make<CommandButton>(p1, 1710, r + lh, 345, fh, QString());
  Command1->setIcon(Toolbar::icon(Picture::Search));
  Command1->setToolTip(QStringLiteral("Consulta do CPF na Receita Federal"));
  A1 = combo("A1", QStringLiteral("NOME:"), 2160, r, 5640);
  A16 = text("A16", QStringLiteral("RG.:"), 7920, r, 2340);
  A3 = masked("A3", QStringLiteral("DATA:"), 10380, r, 1500, QStringLiteral("##/##/####"));

  r += 600;
  A9 = text("A9", QStringLiteral("ENDEREÇO RESID.:"), 120, r, 4380);
  A11 = text("A11", QStringLiteral("BAIRRO:"), 4620, r, 2460);
  A12 = text("A12", QStringLiteral("CIDADE:"), 7200, r, 2700);
  A13 = combo("A13", QStringLiteral("UF:"), 10020, r, 660);
  A14 = masked("A14", QStringLiteral("CEP:"), 10800, r, 1080, QString());

  r += 600;
  A34 = masked("A34", QStringLiteral("DT.NASC.:"), 120, r, 1500, QStringLiteral("##/##/####"));
  A5 = text("A5", QStringLiteral("TELEFONE RESID.:"), 1740, r, 2100);
  A4 = text("A4", QStringLiteral("CARTEIRA DE MOTORISTA:"), 3960, r, 3000);
  A26 = text("A26", QStringLiteral("NR. DE INSS:"), 7080, r, 2100);
  A26->setMaxLength(12);

  r += 630;
  heading(QStringLiteral("INFORMAÇÕES PESSOAIS:"), r);
  r += 300;
  A27 = text("A27", QStringLiteral("NOME:"), 120, r, 4080);
  A30 = text("A30", QStringLiteral("TELEFONE:"), 4320, r, 1800);
  A28 = text("A28", QStringLiteral("NOME:"), 6240, r, 3840);
  A29 = text("A29", QStringLiteral("TELEFONE:"), 10200, r, 1680);

  r += 630;
  heading(QStringLiteral("CAVALO:"), r);
  r += 300;
  A31 = masked("A31", QStringLiteral("PLACA:"), 120, r, 1140, QStringLiteral("??\?-####"));
  A19 = text("A19", QStringLiteral("VEÍCULO:"), 1380, r, 3360);
  A7 = text("A7", QStringLiteral("ANO:"), 4860, r, 540);
  A7->setMaxLength(2);
  A8 = text("A8", QStringLiteral("COR:"), 5520, r, 1680);
  A17 = text("A17", QStringLiteral("RENAVAM:"), 7320, r, 2040);
  V1 = text("V1", QStringLiteral("CHASSI:"), 9480, r, 2400);

  r += 630;
  heading(QStringLiteral("CARRETA:"), r);
  r += 300;
  A2 = masked("A2", QStringLiteral("PLACA:"), 120, r, 1140, QStringLiteral("??\?-####"));
  A35 = combo("A35", QStringLiteral("VEÍCULO:"), 1380, r, 3360);
  A21 = masked("A21", QStringLiteral("ANO:"), 4860, r, 540, QString());
  A10 = text("A10", QStringLiteral("COR:"), 5520, r, 1680);
  A6 = text("A6", QStringLiteral("RENAVAM:"), 7320, r, 2040);
  V2 = text("V2", QStringLiteral("CHASSI:"), 9480, r, 2400);

  r += 630;
  heading(QStringLiteral("PROPRIETÁRIO:"), r);
  r += 300;
  A25 = text("A25", QStringLiteral("NOME DO PROPRIETÁRIO:"), 120, r, 5880);
  A15 = masked("A15", QStringLiteral("INSS/PIS :"), 6120, r, 2640, QString());
  A23 = masked("A23", QStringLiteral("CPF/CNPJ:"), 8880, r, 3000, QString());
  r += 600;
  A38 = combo("A38", QStringLiteral("ENDEREÇO:"), 120, r, 5880);
  A22 = combo("A22", QStringLiteral("CIDADE/ ESTADO:"), 6120, r, 3420);
  A18 = combo("A18", QStringLiteral("TELEFONES:"), 9660, r, 2220);

  label(QStringLiteral("OBSERVAÇÕES:"), 120, 90, 3000, lh, p2);
  A36 = make<MemoBox>(p2, 120, 90 + lh, 12120, 5880);
  A36->setTabChangesFocus(true);
  fields_.insert(QStringLiteral("A36"), A36);

  // Reached with the mouse only.
  for (QWidget* w : {static_cast<QWidget*>(A21), static_cast<QWidget*>(A15), static_cast<QWidget*>(A23)})
    w->setFocusPolicy(Qt::ClickFocus);
  // Last in the tab order, after the notes.
  setTabOrder(A36, Command1);
}

void Motorista::wire() {
  // Enter moves on in every field but the notes; the name combo completes
  // first. Only the fields that select their text on entry do so.
  const QStringList selecting = {"A24", "A31", "V1", "V2", "A23"};
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    QWidget* w = it.value();
    ControlEvents* ev = nullptr;
    if (auto* t = qobject_cast<TextBox*>(w)) ev = &t->on;
    else if (auto* m = qobject_cast<MaskEdBox*>(w)) ev = &m->on;
    else if (auto* cb = qobject_cast<ComboBox*>(w)) ev = &cb->on;
    else if (auto* memo = qobject_cast<MemoBox*>(w)) ev = &memo->on;
    if (!ev) continue;
    ev->selectOnEntry = selecting.contains(it.key());
    if (w != A36 && w != A1) ev->KeyPress = [this](int& k) { TeclaEnter(this, k); };
  }
  A1->on.KeyPress = [this](int& k) {
    AutoCompleta(A1, k);
    TeclaEnter(this, k);
  };
  NN->on.KeyPress = [this](int& k) {
    if (k != 13) return;
    k = 0;
    focusField(A1);
  };

  A24->on.GotFocus = [] { SetPointer(Pointer::Normal); };
  using DriverForms::onLeave;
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
  A3->setValue(todayText());
  refreshList();
  // The window opens on the first field of the tab order, not on the tabs.
  QTimer::singleShot(0, this, [this] { A24->setFocus(Qt::OtherFocusReason); });
}

void Motorista::refreshList() {
  A1->Clear();
  try {
    A1->setList(DriverData::names());
    TL->setText(QString::number(DriverData::count()));
  } catch (const DbError&) {
    TL->setText(QStringLiteral("0"));
  }
}

void Motorista::limpa() {
  A23->setValue(QString());
  V1->clear();
  V2->clear();
  refreshList();
  NN->clear();
  for (const QString& col : DriverData::fieldColumns()) setFieldText(col, QString());
  A3->setValue(todayText());
  SetPointer(Pointer::Normal);
  // The page showing stays as it is.
  A24->setFocus(Qt::OtherFocusReason);
}

QString Motorista::fieldText(const QString& column) const {
  QWidget* w = field(column);
  if (auto* t = qobject_cast<TextBox*>(w)) return t->text();
  if (auto* m = qobject_cast<MaskEdBox*>(w)) return m->Text();
  if (auto* cb = qobject_cast<ComboBox*>(w)) return cb->Text();
  if (auto* memo = qobject_cast<MemoBox*>(w)) return memo->Text();
  return QString();
}

void Motorista::setFieldText(const QString& column, const QString& text) {
  QWidget* w = field(column);
  if (auto* t = qobject_cast<TextBox*>(w)) {
    const bool b = t->blockSignals(true);
    t->setText(text);
    t->blockSignals(b);
  } else if (auto* m = qobject_cast<MaskEdBox*>(w)) {
    m->setValue(text);
  } else if (auto* cb = qobject_cast<ComboBox*>(w)) {
    cb->setText(text);
  } else if (auto* memo = qobject_cast<MemoBox*>(w)) {
    const bool b = memo->blockSignals(true);
    memo->setText(text);
    memo->blockSignals(b);
  }
}

void Motorista::mostra(const Drivers::Row& row, bool withCode) {
  NN->setText(row["CODIGO"]);
  if (withCode) TL->setText(row["CODIGO"]);
  for (const QString& col : DriverData::fieldColumns()) setFieldText(col, row[col]);
}

// ------------------------------------------------------------- leaving fields

void Motorista::novoCom(const QString& column) {
  // A CPF or name that no driver has, typed over a stored driver: the
  // window no longer shows that driver, and a save must not write the new
  // person over him. It becomes a new driver with what was typed.
  if (NN->text().isEmpty()) return;
  const QString typed = fieldText(column);
  NN->clear();
  for (const QString& col : DriverData::fieldColumns()) setFieldText(col, QString());
  A3->setValue(todayText());
  setFieldText(column, typed);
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
  try {
    if (auto row = DriverData::byCpf(A24->Text())) mostra(*row, false);
    else novoCom(QStringLiteral("A24"));
  } catch (const DbError& e) {
    // Only another user's lock is reported; any other failure leaves the
    // window as it was.
    if (e.isLocked()) {
      MsgBox(QStringLiteral("Operação não realizada."));
      SetPointer(Pointer::Normal);
    }
  }
}

void Motorista::leaveName() {
  const QString name = A1->Text();
  if (!name.isEmpty()) {
    SetPointer(Pointer::Hourglass);
    try {
      if (auto row = DriverData::byName(name)) mostra(*row, false);
      else novoCom(QStringLiteral("A1"));
    } catch (const DbError&) {
      SetPointer(Pointer::Normal);
      MsgBox(QStringLiteral("Operação não realizada."));
    }
  }
  SetPointer(Pointer::Normal);
  moveFocusLater(this, A16);
}

void Motorista::leavePlate(MaskEdBox* plate) {
  plate->setValue(plate->Text().toUpper());
  const bool tractor = plate == A31;
  std::optional<Drivers::Row> v;
  try {
    v = Drivers::findVehicleByPlate(plate->Text());
  } catch (const DbError&) {
    MsgBox(QStringLiteral("Operação não realizada."));
    return;
  }
  if (!v) return;
  setFieldText(tractor ? "A19" : "A35", (*v)["x2"]);
  setFieldText(tractor ? "A7" : "A21", (*v)["x3"]);
  setFieldText(tractor ? "A8" : "A10", (*v)["x4"]);
  setFieldText(tractor ? "A17" : "A6", (*v)["x5"]);
  setFieldText(tractor ? "V1" : "V2", (*v)["x6"]);
  if (!(*v)["x7"].isEmpty()) MsgBox((*v)["x7"]);
}

void Motorista::leaveDate(MaskEdBox* date) {
  if (isDate(date)) return;
  date->setValue(date == A3 ? todayText() : QString());
}

void Motorista::openCpfSite() {
  if (MsgBox(QStringLiteral("Deseja acessar o site da Receita Federal, para consulta do CPF?"), MsgButtons::YesNo,
             MsgIcon::Question) != Answer::Yes)
    return;
  seam().openUrl(Settings::value(QString::fromLatin1(kCpfSiteKey), QString::fromLatin1(kCpfSiteDefault)).toString());
}

// ------------------------------------------------------------------ commands

bool Motorista::checkBeforeSave() {
  // A save from the menu leaves no field, so the leave checks run here.
  const QString cpf = A24->ClipText();
  if (!cpf.isEmpty()) {
    if (cpf.size() < 11) {
      A24->setValue(QString());
    } else if (ValidaCPF(cpf) == QLatin1String("False")) {
      A24->setValue(QString());
      MsgBox(QStringLiteral("O CPF digitado não é válido."));
      focusField(A24);
      return false;
    }
  }
  leaveDate(A3);
  leaveDate(A34);
  return true;
}

void Motorista::grava() {
  if (A1->Text().isEmpty()) {
    MsgBox(QStringLiteral("O campo [Nome], não pode ficar em branco."));
    focusField(A1);
    return;
  }
  if (!checkBeforeSave()) return;
  Drivers::Row row;
  for (const QString& col : DriverData::fieldColumns()) row.set(col, fieldText(col));
  try {
    NN->setText(DriverData::save(NN->text(), row, !A34->ClipText().isEmpty()));
  } catch (const DbError&) {
    MsgBox(QStringLiteral("Operação não realizada."));
    return;
  }
  MsgBox(QStringLiteral("Operação realizada com sucesso."));
}

void Motorista::exclui() {
  if (NN->text().isEmpty()) {
    MsgBox(QStringLiteral("Realize a consulta, para depois apagar."));
    return;
  }
  if (MsgBox(QStringLiteral("Deseja realmente apagar este cadastro?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  SetPointer(Pointer::Hourglass);
  bool removed = false;
  try {
    removed = DriverData::remove(NN->text());
  } catch (const DbError&) {
    SetPointer(Pointer::Normal);
    MsgBox(QStringLiteral("Operação não realizada."));
    return;
  }
  if (removed) {
    SetPointer(Pointer::Normal);
    MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
    limpa();
  }
  SetPointer(Pointer::Normal);
}

void Motorista::relatorio() { Forms::showModal(QStringLiteral("Motoimpe")); }

// ---------------------------------------------------------------- navigation

void Motorista::step(const std::function<std::optional<Drivers::Row>()>& find) {
  // Navigation reports nothing: a failure or either end changes nothing.
  try {
    if (auto row = find()) mostra(*row, true);
  } catch (const DbError&) {
  }
}

void Motorista::primeiro() { step([] { return DriverData::first(); }); }
void Motorista::ultimo() { step([] { return DriverData::last(); }); }
void Motorista::anterior() { step([this] { return DriverData::previous(NN->text()); }); }
void Motorista::proximo() { step([this] { return DriverData::next(NN->text()); }); }
