/*
 * Edits one payment method at a time through the field table fields_, which ties each box to a
 * column and serves clearing, loading and saving. Choosing or leaving a name looks it up and fills
 * the other boxes when it is stored. The counts are kept as zero-filled text, two digits for the
 * instalments and three for the days, and A7 is derived from the instalments. Adding and deleting
 * also update the list of names in A1, so the file is not read again, and then clear the window
 * for the next method.
 */
#include "c3.h"

#include "PaymentData.h"
#include "shell/data/Collation.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"

namespace {
const QString kNo = QStringLiteral("NÃO");
const QString kYes = QStringLiteral("SIM");

// The typed digits as a number of `width` digits ("3" gives "03"); an
// empty box counts as zero.
QString counted(const MaskEdBox* box, int width) {
  // toLongLong() gives 0 for text that is no number, so an unreadable count also becomes "00" or
  // "000".
  const qint64 n = box->ClipText().trimmed().toLongLong();
  return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}
}  // namespace

c3::c3() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Cadastro"), 6600, 3480) {
  TT = label(QStringLiteral("Cadastro de Forma de Pagamento."), 120, 120, 6360, 300);
  QFont tf = TT->font();
  tf.setBold(true);
  tf.setPointSize(tf.pointSize() + 2);
  TT->setFont(tf);
  const int fh = 315;
  label(QStringLiteral("Nome da forma de pagto..."), 120, 600, 2400, fh);
  A1 = make<ComboBox>(2520, 570, 3960, fh);
  label(QStringLiteral("Nr.Total de Parcelas.........."), 120, 1020, 2400, fh);
  A2 = make<MaskEdBox>(2520, 990, 600, fh);
  A2->setMask(QStringLiteral("##"));
  label(QStringLiteral("Nr.dias para a 1º parc........."), 120, 1440, 2400, fh);
  A3 = make<MaskEdBox>(2520, 1410, 600, fh);
  A3->setMask(QStringLiteral("###"));
  label(QStringLiteral("Creditar.."), 3360, 1440, 900, fh);
  A4 = make<ComboBox>(4260, 1410, 1560, fh);
  A4->setList({QStringLiteral("CAIXA"), QStringLiteral("CONTAS"), kNo});
  label(QStringLiteral("Nr.dias após a 1º parc........."), 120, 1860, 2400, fh);
  A5 = make<MaskEdBox>(2520, 1830, 600, fh);
  A5->setMask(QStringLiteral("###"));
  label(QStringLiteral("Creditar.."), 3360, 1860, 900, fh);
  A6 = make<ComboBox>(4260, 1830, 1560, fh);
  A6->setList({QStringLiteral("CONTAS"), kNo});
  // Below the window's lower edge: never seen, but still in the tab order.
  label(QStringLiteral("Cadastrar cliente................"), 120, 3720, 2400, fh);
  A7 = make<ComboBox>(2520, 3690, 1200, fh);
  A7->setList({kYes, kNo});
  Command1 = make<CommandButton>(2520, 2640, 1200, 420, QStringLiteral("&Inclui"));
  Command2 = make<CommandButton>(3840, 2640, 1200, 420, QStringLiteral("&Apaga"));
  Command3 = make<CommandButton>(5160, 2640, 1200, 420, QStringLiteral("Volta"));
  QWidget* const order[] = {A1, A2, A3, A4, A5, A6, A7, Command1, Command2, Command3};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The values for empty boxes are the same ones the handlers below write on leaving a box, so a
  // count or choice nobody visited is stored like one that was visited and left empty.
  fields_.add("A1", A1);
  fields_.add("a2", A2).typedOnly().emptyIs(QStringLiteral("00"));
  fields_.add("a3", A3).typedOnly().emptyIs(QStringLiteral("000"));
  fields_.add("a4", A4).emptyIs(kNo);
  fields_.add("a5", A5).typedOnly().emptyIs(QStringLiteral("000"));
  fields_.add("a6", A6).emptyIs(kNo);
  fields_.add("a7", A7).emptyIs(kNo);

  KeyFilters::enter(this, A1);
  for (MaskEdBox* m : {A2, A3, A5}) KeyFilters::enter(this, m);
  for (ComboBox* b : {A4, A6, A7}) KeyFilters::enter(this, b);
  // The combo boxes only change colour; the masked fields also select.
  for (ComboBox* b : {A1, A4, A6, A7}) b->on.selectOnEntry = false;

  A1->on.Click = [this] { lookup(); };
  A1->on.LostFocus = [this] { lookup(); };
  A2->on.LostFocus = [this] {
    A2->setValue(counted(A2, 2));
    followInstalments();
  };
  A3->on.LostFocus = [this] { A3->setValue(counted(A3, 3)); };
  A5->on.LostFocus = [this] { A5->setValue(counted(A5, 3)); };
  for (ComboBox* b : {A4, A6, A7})
    b->on.LostFocus = [b] {
      if (b->Text().isEmpty()) b->setText(kNo);
    };
  Command1->on.Click = [this] { inclui(); };
  Command2->on.Click = [this] { apaga(); };
  Command3->on.Click = [this] { Unload(); };
}

void c3::Form_Load() {
  Centraliza(this);
  fields_.clear();
  QStringList names;
  // When the names cannot be read, the list stays as it was and the window still opens with an
  // empty name.
  if (Failures::attempt([&] { names = PaymentData::names(); })) A1->setList(names);
  A1->setText(QString());
}

void c3::followInstalments() { A7->setText(counted(A2, 2) == QLatin1String("00") ? kNo : kYes); }

void c3::lookup() {
  if (A1->Text().isEmpty()) return;
  std::optional<Row> m;
  if (!Failures::attempt([&] { m = PaymentData::find(A1->Text()); })) return;
  // A name not stored keeps what the other fields show.
  if (!m) return;
  // A1 is one of the loaded fields, so the name is kept aside and put back after the load; the box
  // goes on showing it as the user entered it, even when the stored spelling differs in case.
  const QString name = A1->Text();
  fields_.load(*m);
  FieldTable::setTextOf(A1, name);
}

void c3::reset() {
  fields_.clear();
  A1->setText(QString());
  focusField(A1);
}

void c3::inclui() {
  if (A1->Text().isEmpty()) return;
  // The counts are padded again in case a box was not left before the button was pressed. A7 is
  // set from A2 as well, so an addition stores the value that follows from the instalments,
  // whatever was chosen by hand: "3" gives "03" and "SIM".
  A2->setValue(counted(A2, 2));
  A3->setValue(counted(A3, 3));
  A5->setValue(counted(A5, 3));
  followInstalments();
  SetPointer(Pointer::Hourglass);
  bool added = false;
  if (!Failures::attempt([&] { added = PaymentData::add(fields_.values()); })) return;
  SetPointer(Pointer::Normal);
  // A name already stored (in any case) is never changed by an addition.
  if (!added) return;
  // The new name joins the list only after the save succeeded, and before reset() empties the box
  // it is taken from.
  A1->AddItem(A1->Text());
  MsgBox(QStringLiteral("Inclusão realizada com sucesso."));
  reset();
}

void c3::apaga() {
  if (A1->Text().isEmpty()) return;
  SetPointer(Pointer::Hourglass);
  // Declared outside the attempt because the stored name is needed again afterwards, to find the
  // entry in the list.
  std::optional<Row> m;
  bool removed = false;
  if (!Failures::attempt([&] {
        m = PaymentData::find(A1->Text());
        // The method is looked up first so that the deletion gets the name as stored and not as
        // typed. A name not found leaves `removed` false, and the window stays as it is.
        if (m) removed = PaymentData::remove((*m)["A1"]);
      }))
    return;
  SetPointer(Pointer::Normal);
  if (!removed) return;
  const QStringList items = A1->list();
  for (int i = 0; i < items.size(); ++i)
    if (Collation::compare(items[i], (*m)["A1"]) == 0) {
      // The loop ends at the first match: removing an entry shifts the ones after it, and the
      // indexes of the copied list would no longer fit.
      A1->RemoveItem(i);
      break;
    }
  MsgBox(QStringLiteral("Exclusão realizada com sucesso."));
  reset();
}
