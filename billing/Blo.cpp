/*
 * Edits five lines of text: they are read into the boxes when the window opens and written back
 * together on confirm. The column names in kColumns tie the boxes, the loaded row and the saved
 * list to each other, so position i means the same line in all three.
 */
#include "Blo.h"

#include "SlipData.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

namespace {
const QString kColumns[] = {"A1", "A2", "A3", "A4", "A5"};
}

Blo::Blo() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Bloqueto"), 7800, 2640) {
  QWidget* c = commandBar({{QStringLiteral("&Confirma"), Toolbar::Picture::New, QString(), [this] { confirma(); }},
                           {QStringLiteral("&Volta"), Toolbar::Picture::Back, QString(), [this] { Unload(); }}},
                          BarLayout{}, &menu);
  auto* frame = make<QGroupBox>(c, 120, 60, 7560, 2460);
  label(QStringLiteral("INSTRUÇÕES:"), 120, 180, 3000, 210, frame);
  // Addresses of the members, so the loop can create each box and store it in its own member.
  TextBox** lines[] = {&A11, &A12, &A13, &A14, &A15};
  for (int i = 0; i < 5; ++i) {
    TextBox* t = *lines[i] = make<TextBox>(frame, 120, 420 + i * 390, 7320, 330);
    t->setMaxLength(255);
    // Entering a line changes nothing; leaving it, it is white as it was.
    t->on.colourOnFocus = false;
    t->on.selectOnEntry = false;
    KeyFilters::enter(this, t);
    fields_.add(kColumns[i], t);
  }
}

void Blo::Form_Load() {
  std::optional<QStringList> lines;
  if (!Failures::attempt([&] { lines = SlipData::defaults(); })) return;
  if (!lines) return;  // no row yet: the lines stay empty until the first confirm
  Row r;
  for (int i = 0; i < 5; ++i) r.set(kColumns[i], lines->value(i));
  fields_.load(r);
}

void Blo::confirma() {
  const Row r = fields_.values();
  QStringList lines;
  for (const QString& c : kColumns) lines << r[c];
  // A save that fails ends here, so the success message follows only a completed one.
  if (!Failures::attempt([&] { SlipData::saveDefaults(lines); })) return;
  MsgBox(QStringLiteral("Operação Realizada com sucesso"), MsgButtons::Ok, MsgIcon::Information);
}
