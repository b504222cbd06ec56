/*
 * Builds the password editor from one table of boxes and carries the operator from unlocking to
 * saving. Enter in A1 runs checkMainPassword, which checks the typed text against the stored hash
 * and, on a match, keeps the row in read_ and fills the boxes; SSCommand6_Click refuses to save
 * before that. The save combines new hashes of edited boxes with the values in read_ for untouched
 * ones. The placeholder_ flags tell them apart, so code that fills or clears a box must keep its
 * flag in step.
 */
#include "CADSENHA.h"

#include "AbreModulo.h"
#include "Pictures.h"
#include "shell/forms/Failures.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QFontMetrics>

#include <vector>

// Always eight characters, so it tells nothing of the password's length. Whether a box is
// unchanged is decided by its flag in placeholder_, not by comparing its text with this.
const QString CADSENHA::kPlaceholder = QStringLiteral("\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF");

namespace {
// name becomes the widget's object name and column the key in boxes and placeholder_. They differ
// in one row, a30 against A30, so look boxes up by column.
struct BoxSpec {
  const char* name;    // the box
  const char* column;  // its column
  const char* module;  // on its label
  int left, row;       // 0 left column, 1 right column; row from 1; row 0 hidden
};
// In tab order.
const BoxSpec kBoxes[] = {
    {"A2", "A2", "MOTORISTAS", 0, 1},        {"A3", "A3", "CLIENTES", 0, 2},
    {"A21", "A21", "VEÍCULOS", 0, 3},        {"A4", "A4", "CONHECIMENTO", 0, 4},
    {"A19", "A19", "CARTA FRETE", 0, 5},     {"A5", "A5", "ORD. CARREG", 0, 6},
    {"A6", "A6", "ROMANEIO", 0, 7},          {"A7", "A7", "MANUTENÇÃO", 0, 8},
    {"A10", "A10", "AGENDA", 1, 1},          {"A9", "A9", "FROTA", 1, 2},
    {"A8", "A8", "CAIXA", 1, 3},             {"A11", "A11", "CONTAS A PAGAR", 1, 4},
    {"a30", "A30", "CONTAS A RECEBER", 1, 5}, {"A31", "A31", "DUPLICATA", 1, 6},
    {"A33", "A33", "RECIBO", 1, 7},          {"A20", "A20", "NOTA DE SERVIÇO", 0, 0},
    {"A32", "A32", "BOLETO", 1, 0},
};

// The labels read "SENHA PARA O MÓDULO " and the module's name, run out with
// dots to the width of the label, all in one type that fits the longest.
void fillLabels(const std::vector<std::pair<Label*, QString>>& labels) {
  if (labels.empty()) return;
  QFont f = labels.front().first->font();
  // Two dots are the least that must follow each name. The size drops in quarter points until each
  // text fits its own label, or until 6 points is reached.
  auto fitsAll = [&labels](const QFont& font) {
    const QFontMetrics fm(font);
    for (const auto& [l, module] : labels)
      if (fm.horizontalAdvance(QStringLiteral("SENHA PARA O MÓDULO ") + module + QStringLiteral("..")) > l->width())
        return false;
    return true;
  };
  while (!fitsAll(f) && f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.25);
  const QFontMetrics fm(f);
  for (const auto& [l, module] : labels) {
    QString s = QStringLiteral("SENHA PARA O MÓDULO ") + module;
    while (fm.horizontalAdvance(s + QLatin1Char('.')) <= l->width()) s += QLatin1Char('.');
    l->setFont(f);
    l->setText(s);
  }
}

// These are the two rows with row 0 in kBoxes. Their values must survive a save although the
// operator cannot see them, so SSCommand6_Click asks this too.
bool hidden(const QString& column) { return column == QLatin1String("A20") || column == QLatin1String("A32"); }
}  // namespace

CADSENHA::CADSENHA() : Form(QString::fromLatin1(kName), QStringLiteral("Cadastro de Senhas"), 9855, 6450) {
  setWindowColor(this, Colors::Panel);

  Label* heading = label(QStringLiteral("Senhas"), 120, 240, 2175, 630);
  heading->setFont(Layout::font(18, true));

  auto* mainFrame = new QGroupBox(this);
  Layout::place(mainFrame, 2400, 240, 1575, 855);
  label(QStringLiteral("SENHA PRINCIPAL"), 2460, 360, 1455, 210)->setAlignment(Qt::AlignHCenter);
  A1 = make<TextBox>(2520, 600, 1335, 375);
  A1->setObjectName(QStringLiteral("A1"));
  A1->setEchoMode(QLineEdit::Password);
  A1->setMaxLength(16);

  auto* frame = new QGroupBox(this);
  Layout::place(frame, 120, 1320, 9495, 4575);
  // Both frames go to the back so that they do not cover the controls placed over their area.
  frame->lower();
  mainFrame->lower();

  std::vector<std::pair<Label*, QString>> labels;
  for (const BoxSpec& b : kBoxes) {
    const QString column = QString::fromLatin1(b.column);
    const int boxLeft = b.left ? 8400 : 3480;
    const int labelLeft = b.left ? 4800 : 240;
    // The two boxes no module asks for lie below the visible area.
    const int top = b.row ? 1440 + (b.row - 1) * 480 : 7200;
    // Row 1 lies at 1440 and row 8 at 1440 + 7 * 480 = 4800, inside the frame, which ends at 5895;
    // 7200 is below the form's height of 6450.
    Label* l = label(QString(), labelLeft, top + 120, boxLeft - labelLeft - 60, 210);
    labels.emplace_back(l, QString::fromUtf8(b.module));
    TextBox* t = make<TextBox>(boxLeft, top, 975, 375);
    t->setObjectName(QString::fromLatin1(b.name));
    t->setEchoMode(QLineEdit::Password);
    t->setMaxLength(16);
    t->on.selectOnEntry = column == QLatin1String("A30") || column == QLatin1String("A31") || column == QLatin1String("A33");
    if (hidden(column)) {
      l->hide();
      t->hide();
    }
    boxes[column] = t;
    placeholder_[column] = false;
    // Editing a placeholder replaces it: the first key starts a new password.
    t->on.KeyPress = [this, t, column](int& key) {
      // Enter is handled before the placeholder test, so stepping through the boxes with it leaves
      // stored passwords unchanged.
      if (key == 13) {
        TeclaEnter(this, key);
        return;
      }
      if (placeholder_[column]) {
        placeholder_[column] = false;
        t->clear();
        // The clear has already done the work of Backspace; other keys go on into the emptied box.
        if (key == 8) key = 0;
      }
    };
    // Any other edit (Delete, cut, paste) of a placeholder leaves the box empty.
    connect(t, &QLineEdit::textEdited, this, [this, t, column] {
      // The flag is already down when KeyPress has cleared the box, so the character just typed
      // stays. Filling a box with setText does not come here, as textEdited is emitted for the
      // operator's edits alone.
      if (!placeholder_[column]) return;
      placeholder_[column] = false;
      t->clear();
    });
  }

  fillLabels(labels);

  SSCommand6 = make<ToolButton>(8040, 120, 735, 1095, QString());
  SSCommand6->setObjectName(QStringLiteral("SSCommand6"));
  SSCommand6->setText(QStringLiteral("&Confirma"));
  SSCommand6->setIcon(QIcon(QPixmap::fromImage(Pictures::builtIn(QStringLiteral("confirma")))));
  SSCommand6->setIconSize(QSize(36, 36));
  SSCommand6->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  SSCommand6->setFocusPolicy(Qt::StrongFocus);
  SSCommand6->on.Click = [this] { SSCommand6_Click(); };

  SSCommand5 = make<ToolButton>(8880, 120, 735, 1095, QString());
  SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
  SSCommand5->setText(QStringLiteral("&Volta"));
  SSCommand5->setIcon(QIcon(QPixmap::fromImage(Pictures::builtIn(QStringLiteral("volta")))));
  SSCommand5->setIconSize(QSize(36, 36));
  SSCommand5->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  SSCommand5->setFocusPolicy(Qt::StrongFocus);
  SSCommand5->on.Click = [this] { Unload(); };

  // The main password box starts empty every time it is entered.
  A1->on.selectOnEntry = false;
  A1->on.GotFocus = [this] { A1->clear(); };
  A1->on.KeyPress = [this](int& key) {
    if (key != 13) return;
    key = 0;
    if (!A1->text().isEmpty()) checkMainPassword();
    moveFocus();
  };

  Centraliza(this);
  A1->setFocus();
}

// Null for a column without a box, A1 included, since boxes holds the module boxes only.
TextBox* CADSENHA::box(const QString& column) const {
  auto it = boxes.find(column);
  return it == boxes.end() ? nullptr : it->second;
}

bool CADSENHA::isPlaceholder(const QString& column) const {
  auto it = placeholder_.find(column);
  return it != placeholder_.end() && it->second;
}

// A Null column and an empty one both leave the box blank; only stored text brings up the
// placeholder.
void CADSENHA::showValue(const QString& column, const Passwords::Value& v) {
  TextBox* t = box(column);
  if (!t) return;
  const bool guarded = v && !v->isEmpty();
  t->setText(guarded ? kPlaceholder : QString());
  placeholder_[column] = guarded;
}

void CADSENHA::checkMainPassword() {
  const auto found = readPasswordRow();
  if (!found) return;
  const Passwords::Row& row = *found;
  if (!row.present) return;
  const Passwords::Value main = row.value(QStringLiteral("A1"));
  if (main && Passwords::matches(*main, A1->text())) {
    unlocked_ = true;
    read_ = row.values;
    for (const auto& [column, t] : boxes) showValue(column, row.value(column));
    return;
  }
  MsgBox(QStringLiteral("Senha não cadastrada."));
  A1->clear();
}

void CADSENHA::SSCommand6_Click() {
  if (A1->text().isEmpty()) return;
  const auto found = readPasswordRow();
  if (!found) return;
  const Passwords::Row& row = *found;
  if (!row.present) return;
  if (!unlocked_) {
    MsgBox(QStringLiteral(" Acesso não autorizado."));
    return;
  }
  // Hashing takes a moment per password.
  SetPointer(Pointer::Hourglass);
  bool failed = false;
  // An empty result means that hashing failed. Stored, it would read as empty text, which lets a
  // module open freely, so one failure abandons the whole save.
  auto hashed = [&failed](const QString& text) {
    const QString h = Passwords::hash(text);
    if (h.isEmpty()) failed = true;
    return h;
  };
  Passwords::Values values;
  // What stands in A1 now becomes the main password, hashed anew with each save; the test at the
  // top guarantees that it is not empty.
  values[QStringLiteral("A1")] = hashed(A1->text());
  for (const auto& [column, t] : boxes) {
    if (hidden(column) || isPlaceholder(column)) {
      // Not shown, or shown only as "unchanged": kept as it was read.
      auto it = read_.find(column);
      values[column] = it == read_.end() ? Passwords::Value() : it->second;
    } else if (t->text().isEmpty()) {
      values[column] = QStringLiteral("");
    } else {
      values[column] = hashed(t->text());
    }
  }
  if (failed) {
    SetPointer(Pointer::Normal);
    MsgBox(Failures::failedText());
    return;
  }
  bool stored = false;
  // stored stays false when the write does not finish, so read_ and the success message are
  // reached only after the row was written.
  const bool ran = Failures::attempt([&] { stored = Passwords::store(values); });
  SetPointer(Pointer::Normal);
  if (!ran || !stored) return;
  read_ = values;
  MsgBox(QStringLiteral("Operação confirmada com sucesso."));
}
