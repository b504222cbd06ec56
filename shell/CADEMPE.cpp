#include "CADEMPE.h"

#include "SENHA.h"
#include "Pictures.h"
#include "shell/data/Company.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/procs/Text.h"
#include "shell/seam/Seam.h"

#include <QFrame>

namespace {

// Digits of a CNPJ box; a complete number has fourteen.
int digitCount(const QString& s) {
  int n = 0;
  for (QChar c : s)
    if (c.isDigit()) ++n;
  return n;
}

// The CNPJ as it may be stored: complete and with sound check digits, or
// empty text.
QString acceptedCnpj(const QString& text) {
  if (digitCount(text) < 14 || ValidaCNPJ(text) != QLatin1String("True")) return QStringLiteral("");
  return text;
}
}  // namespace

CADEMPE::CADEMPE() : Form(QString::fromLatin1(kName), QStringLiteral("Cadastro da Empresa"), 7575, 4680) {
  setWindowColor(this, Colors::Panel);

  Label* heading = label(QStringLiteral("Cadastro da Empresa"), 120, 240, 5355, 630);
  heading->setFont(Layout::font(18, true));
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Plain);
  Layout::place(frame, 120, 1320, 7335, 2895);
  frame->lower();
  label(QStringLiteral("As informações acima serão utilizadas para impressões dos documentos do software."), 240,
        3960, 7095, 210);

  auto caption = [this](const char* text, int left, int top, int width) {
    label(QString::fromUtf8(text), left, top - 240, width, 210);
  };
  caption("NOME / NOME FANTASIA OU RAZÃO SOCIAL:", 240, 1680, 3975);
  A1 = make<TextBox>(240, 1680, 3975, 315);
  caption("TELEFONE:", 4320, 1680, 1455);
  A4 = make<TextBox>(4320, 1680, 1455, 315);
  caption("FAX:", 5880, 1680, 1455);
  A6 = make<TextBox>(5880, 1680, 1455, 315);
  caption("ENDEREÇO:", 240, 2280, 7095);
  A9 = make<TextBox>(240, 2280, 7095, 315);
  caption("BAIRRO:", 240, 2880, 3135);
  A11 = make<TextBox>(240, 2880, 3135, 315);
  caption("CIDADE:", 3480, 2880, 3015);
  A12 = make<TextBox>(3480, 2880, 3015, 315);
  caption("UF:", 6600, 2880, 735);
  A13 = make<ComboBox>(6600, 2880, 735, 315);
  caption("E-MAIL:", 240, 3480, 4095);
  A15 = make<TextBox>(240, 3480, 4095, 315);
  caption("CEP:", 4440, 3480, 1095);
  A14 = make<MaskEdBox>(4440, 3480, 1095, 315);
  A14->setMask(QStringLiteral("##.###-###"));
  caption("CNPJ:", 5640, 3480, 1695);
  A23 = make<MaskEdBox>(5640, 3480, 1695, 315);
  A23->setMask(QStringLiteral("########/####-##"));

  SSCommand5 = make<ToolButton>(6000, 120, 1455, 1095, QString());
  SSCommand5->setText(QStringLiteral("Confirma e &Volta"));
  SSCommand5->setIcon(QIcon(QPixmap::fromImage(Pictures::builtIn(QStringLiteral("confirma")))));
  SSCommand5->setIconSize(QSize(40, 40));
  SSCommand5->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  SSCommand5->setFocusPolicy(Qt::StrongFocus);
  SSCommand5->on.Click = [this] { Unload(); };

  const char* names[] = {"A1", "A4", "A6", "A9", "A11", "A12", "A13", "A15", "A14", "A23", "SSCommand5"};
  QWidget* widgets[] = {A1, A4, A6, A9, A11, A12, A13, A15, A14, A23, SSCommand5};
  for (int i = 0; i < 11; ++i) widgets[i]->setObjectName(QString::fromLatin1(names[i]));

  // The columns of the record; the complement (COMP) is not shown and never
  // written. The CEP is stored as its digits, the CNPJ with "/" and "-".
  fields_.add(QStringLiteral("NOME"), A1);
  fields_.add(QStringLiteral("FONE"), A4);
  fields_.add(QStringLiteral("FAX"), A6);
  fields_.add(QStringLiteral("END"), A9);
  fields_.add(QStringLiteral("BAIRRO"), A11);
  fields_.add(QStringLiteral("CIDADE"), A12);
  fields_.add(QStringLiteral("UF"), A13);
  fields_.add(QStringLiteral("EMAIL"), A15);
  fields_.add(QStringLiteral("CEP"), A14).typedOnly();
  fields_.add(QStringLiteral("CNPJ"), A23);

  // Enter moves on as Tab does, in every field.
  auto enter = [this](int& key) { TeclaEnter(this, key); };
  for (ControlEvents* ev : {&A1->on, &A4->on, &A6->on, &A9->on, &A11->on, &A12->on, &A13->on, &A14->on, &A23->on}) {
    ev->selectOnEntry = false;
    ev->KeyPress = enter;
  }
  A15->on.selectOnEntry = false;

  // Typed characters always go to the end of the address, in lower case.
  A15->on.KeyPress = [this](int& key) {
    if (key == 13) { TeclaEnter(this, key); return; }
    if (key == 8) return;
    const QString text = A15->text().toLower() + QString(QChar(key)).toLower();
    key = 0;
    A15->setText(text);
    A15->setCursorPosition(text.size());
  };

  // An incomplete CNPJ is dropped; one with wrong check digits is dropped and
  // the operator stays in the box.
  A23->on.LostFocus = [this] {
    if (digitCount(A23->ClipText()) < 14) {
      A23->setValue(QString());
      return;
    }
    if (ValidaCNPJ(A23->Text()) != QLatin1String("True")) {
      A23->setValue(QString());
      FocusMoves::focusLater(this, A23);
    }
  };

  Centraliza(this);
  // A locked company file keeps the program open with the edits, as it
  // keeps this form open when it closes.
  SENHA::atProgramEnd(this, [this] { return store() || !lockedOut_; });
}

Row CADEMPE::toStore() const {
  Row r = fields_.values();
  r.set(QStringLiteral("CNPJ"), acceptedCnpj(A23->Text()));
  return r;
}

void CADEMPE::Form_Load() {
  Row company;
  Failures::attempt([&] { company = Company::record(); }, Failures::report().otherwise(Company::unreadableText()));
  fields_.load(company);
  // Only what the operator changes is written back.
  baseline_ = toStore();
}

bool CADEMPE::store() {
  const Row now = toStore();
  if (now == baseline_) return true;
  lockedOut_ = false;
  const bool stored = Failures::attempt([&] { Company::store(now, baseline_); }, Failures::report(), &lockedOut_);
  if (stored) baseline_ = now;
  return stored;
}

void CADEMPE::Form_Unload(bool& cancel) {
  // A file held by another user keeps the form open with the operator's
  // input, to try again; a file that cannot be written at all lets it close.
  if (!store() && lockedOut_) cancel = true;
}
