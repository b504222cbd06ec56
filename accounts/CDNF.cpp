#include "CDNF.h"

#include "Instalments.h"
#include "LedgerData.h"

#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "cashbook/ChartData.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QMouseEvent>

namespace {
// Twips of the layout.
constexpr int kWidth = 8160;
constexpr int kHeight = 5760;
constexpr int kLine = 300;     // height of a field
constexpr int kLabel = 225;    // height of a caption above its field

const QString kValueRefused = QStringLiteral("O campo [VLR. PARC.], não contém um valor válido.");

QString pad(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Notes the row under a double click before the grid handles it: a click
// below the last row is on no row, and must not take the current one.
class PointerRow : public QObject {
 public:
  PointerRow(FlexGrid* grid, int* row) : QObject(grid), grid_(grid), row_(row) {
    grid->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick)
      *row_ = grid_->rowAt(static_cast<QMouseEvent*>(e)->position().toPoint().y());
    return false;
  }

 private:
  FlexGrid* grid_;
  int* row_;
};
}  // namespace

CDNF::CDNF() : Form(QString::fromLatin1(kName), QStringLiteral("Faturamento"), kWidth, kHeight) {
  // Created in the tab order.
  const int top3 = 1260;  // instalment line
  const int top4 = 1920;  // item line
  label(QStringLiteral("NR.PARC."), 120, top3 - kLabel, 800, kLabel);
  C4 = make<TextBox>(120, top3, 800, kLine);
  C4->setMaxLength(2);
  label(QStringLiteral("VLR. PARC.:"), 1020, top3 - kLabel, 1500, kLabel);
  C5 = make<MaskEdBox>(1020, top3, 1500, kLine);
  C5->setAlignment(Qt::AlignRight);
  label(QStringLiteral("LANÇAR EM:"), 2620, top3 - kLabel, 1700, kLabel);
  C6 = new ComboBox(this, false);
  Layout::place(C6, 2620, top3, 1700, kLine);
  C6->setList({QStringLiteral("CAIXA"), QStringLiteral("CONTAS")});
  C6->setCurrentIndex(-1);
  label(QStringLiteral("NR.DIAS"), 4420, top3 - kLabel, 800, kLabel);
  C8 = make<TextBox>(4420, top3, 800, kLine);
  C8->setMaxLength(3);
  label(QStringLiteral("VENC.:"), 5320, top3 - kLabel, 1400, kLabel);
  C7 = make<MaskEdBox>(5320, top3, 1400, kLine);
  C7->setMask(QStringLiteral("##/##/####"));

  label(QStringLiteral("PLANO DE CONTAS:"), 120, top4 - kLabel, 4200, kLabel);
  D8 = make<ComboBox>(120, top4, 4200, kLine);
  label(QStringLiteral("NR.DOC."), 4420, top4 - kLabel, 1400, kLabel);
  ND = make<TextBox>(4420, top4, 1400, kLine);
  Command3 = make<CommandButton>(6000, top4 - 15, 1440, kLine + 30, QStringLiteral("< LANÇA"));

  label(QStringLiteral("CLIENTE:"), 120, 645, 800, kLabel);
  C2 = make<TextBox>(1020, 600, 4400, kLine);
  label(QStringLiteral("TOTAL:"), 5600, 645, 700, kLabel);
  C3 = label(QString(), 6300, 600, 1700, kLine);
  C3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  C3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  C3->setFont(Layout::font(8.25, true));
  C3->setMargin(2);

  label(QStringLiteral("DATA:"), 120, 165, 800, kLabel);
  C1 = make<MaskEdBox>(1020, 120, 1300, kLine);
  C1->setMask(QStringLiteral("##/##/####"));

  Grid1 = make<FlexGrid>(120, 2460, kWidth - 240, 2520);
  Grid1->setTabKeyNavigation(false);  // Tab leaves the grid, as it does every field

  Command2 = make<CommandButton>(kWidth / 2 + 60, 5160, 1800, 420, QStringLiteral("F2 - FECHA"));
  Command1 = make<CommandButton>(kWidth / 2 - 1860, 5160, 1800, 420, QStringLiteral("F1 - CONFIRMA"));
  setTabOrder(Command2, Command1);

  NN = make<TextBox>(kWidth + 600, 120, 900, kLine);
  NN->setFocusPolicy(Qt::NoFocus);

  // Every key goes by the dialog first: F1 posts, F2 closes, wherever the
  // focus is.
  auto preview = [this](int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F1) {
      key = 0;
      confirma();
    } else if (key == Qt::Key_F2) {
      key = 0;
      Unload();
    }
  };
  KeyDown = preview;
  for (ControlEvents* ev : {&C1->on, &C2->on, &C4->on, &C5->on, &C6->on, &C8->on, &C7->on, &D8->on,
                            &ND->on, &Grid1->on, &Command1->on, &Command2->on, &Command3->on})
    ev->KeyDown = preview;

  auto enterMoves = [this](int& key) { TeclaEnter(this, key); };
  C2->on.KeyPress = enterMoves;
  C6->on.KeyPress = enterMoves;
  C7->on.KeyPress = enterMoves;
  D8->on.KeyPress = enterMoves;
  ND->on.KeyPress = enterMoves;
  for (ControlEvents* ev : {&D8->on, &ND->on}) {
    ev->colourOnFocus = false;
    ev->selectOnEntry = false;
  }

  auto valueKeys = [this](QLineEdit* box, QWidget* onEnter) {
    return [this, box, onEnter](int& key) {
      if (key == 13) {
        key = 0;
        focusField(onEnter);
        return;
      }
      KeyFilters::valueKey(box, box->text(), key);
    };
  };
  for (ControlEvents* ev : {&C4->on, &C5->on, &C8->on}) KeyFilters::amountPastes(*ev);
  C4->on.GotFocus = [this] { C4->setText(QStringLiteral("00")); };
  C4->on.KeyPress = valueKeys(C4, C5);
  C4->on.LostFocus = [this] { instalmentValue(); };

  // Typed as a plain number, shown with two decimals while not typed in.
  C5->on.GotFocus = [this] {
    if (const auto m = Money::parse(C5->text())) C5->setText(m->plain());
  };
  C5->on.KeyPress = valueKeys(C5, C6);
  C5->on.LostFocus = [this] { leaveValue(); };

  C6->on.GotFocus = [this] { C6->setCurrentIndex(0); };

  C8->on.GotFocus = [this] { C8->setText(QStringLiteral("000")); };
  C8->on.KeyPress = valueKeys(C8, C7);
  C8->on.LostFocus = [this] { dueFromDays(); };

  C7->on.LostFocus = [this] { checkDue(); };

  Command3->on.Click = [this] { addInstalment(); };
  Command1->on.Click = [this] { confirma(); };
  Command2->on.Click = [this] { Unload(); };
  Grid1->on.DblClick = [this] { removeInstalment(); };
  new PointerRow(Grid1, &pointerRow_);
}

void CDNF::Form_Load() {
  Centraliza(this);
  C1->setValue(Dates::todayText());
  QStringList items;
  // Without the item list the item is typed; billing still works.
  Failures::attempt([&] { items = ChartData::items(ChartData::Side::Revenue); }, Failures::silent());
  D8->setList(items);
  SetPointer(Pointer::Normal);
  C5->setText(QStringLiteral("0,00"));

  Grid1->setCols(3);
  Grid1->setFixedCols(0);
  Grid1->setFixedRows(1);
  Grid1->setRows(1);
  const QString heads[] = {QStringLiteral("Venc."), QStringLiteral("Valor"), QStringLiteral("Lançar")};
  const int widths[] = {1200, 1200, 2500};
  for (int c = 0; c < 3; ++c) {
    Grid1->setTextMatrix(0, c, heads[c]);
    Grid1->setColWidthTw(c, widths[c]);
  }
  Grid1->setColAlignmentRight(1);
  C4->setFocus();
}

void CDNF::lancaConhecimento(const QString& number, const QDate& date, Money total, const QString& customer) {
  ND->setText(number);
  C1->setValue(date.isValid() ? Dates::toText(date) : QString());
  total_ = total;
  C3->setText(total.format());
  C2->setText(customer);
}

namespace {
std::vector<Instalments::Row> rowsOf(const FlexGrid* g) {
  std::vector<Instalments::Row> rows;
  for (int r = 1; r < g->Rows(); ++r)
    rows.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2)});
  return rows;
}

std::vector<Money> valuesOf(const FlexGrid* g) {
  std::vector<Money> out;
  for (const auto& r : rowsOf(g)) out.push_back(Money::parseOrZero(r.value));
  return out;
}
}  // namespace

void CDNF::instalmentValue() {
  const int n = Instalments::count(C4->text());
  C4->setText(pad(n, 2));
  // The share in cents, and the last instalment the rest, so the
  // instalments add up to the total.
  const Money total = total_;
  const Money value = Instalments::next(total, n, valuesOf(Grid1)).value_or(Instalments::share(total, n));
  C5->setText(C5->hasFocus() ? value.plain() : value.format());
}

void CDNF::proposeNext() {
  if (auto v = Instalments::next(total_, Instalments::count(C4->text()), valuesOf(Grid1)))
    C5->setText(v->format());
}

void CDNF::dueFromDays() {
  const int d = Instalments::count(C8->text());
  C8->setText(pad(d, 3));
  if (d != 0) C7->setValue(Dates::toText(Clock::today().addDays(d)));
  else C7->setValue(C1->Text());
}

void CDNF::checkDue() {
  if (!Dates::isValid(C7->Text())) C7->setValue(QString());
}

// The value is no amount: the text stays for the operator to correct, and
// the focus goes back to it.
void CDNF::refuseValue() {
  MsgBox(kValueRefused, MsgButtons::Ok, MsgIcon::Exclamation);
  FocusMoves::focusLaterWhileShown(this, C5);
}

namespace {
// A typed instalment value in cents, rounded once from what was typed;
// nothing when it is no amount, or when in cents it would be past what an
// amount holds.
std::optional<Money> valueInCents(const QString& typed) { return Money::typed(typed); }
}  // namespace

void CDNF::leaveValue() {
  const QString t = C5->text();
  if (t.trimmed().isEmpty()) return;
  if (const auto m = valueInCents(t)) {
    refusedValue_.clear();
    C5->setText(m->format());
    return;
  }
  refusedValue_ = t;
  refuseValue();
}

void CDNF::addInstalment() {
  // An empty value is added as it is (zero); an unreadable one never.
  const QString typed = C5->text();
  const auto value = typed.trimmed().isEmpty() ? std::optional<Money>(Money()) : valueInCents(typed);
  if (!value) {
    // Leaving the field has just said so when the click on "< LANÇA" took
    // the focus from it.
    if (typed != refusedValue_) refuseValue();
    else focusField(C5);
    return;
  }
  const int r = Grid1->Rows();
  Grid1->setRows(r + 1);
  Grid1->setTextMatrix(r, 0, C7->ClipText().isEmpty() ? QString() : C7->Text());
  Grid1->setTextMatrix(r, 1, value->format());
  Grid1->setTextMatrix(r, 2, C6->currentText());
  proposeNext();
  focusField(C5);
}

void CDNF::removeInstalment() {
  const int r = pointerRow_;
  if (r < Grid1->FixedRows() || r >= Grid1->Rows()) return;
  const auto rows = Instalments::remove(rowsOf(Grid1), r - Grid1->FixedRows());
  Grid1->setRows(1 + static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int gr = static_cast<int>(i) + 1;
    Grid1->setTextMatrix(gr, 0, rows[i].due);
    Grid1->setTextMatrix(gr, 1, rows[i].value);
    Grid1->setTextMatrix(gr, 2, rows[i].destination);
  }
}

void CDNF::confirma() {
  LedgerData::Billing b;
  b.document = ND->text();
  b.customer = C2->text();
  b.plan = D8->Text();
  b.today = Clock::today();
  const auto rows = rowsOf(Grid1);
  for (const auto& r : rows) {
    const auto value = Money::parse(r.value);
    if (!value) {
      MsgBox(kValueRefused, MsgButtons::Ok, MsgIcon::Exclamation);
      Grid1->setCurrentCell(static_cast<int>(b.instalments.size()) + Grid1->FixedRows(), 1);
      focusField(Grid1);
      return;
    }
    b.instalments.push_back({Dates::parse(r.due), *value, r.destination});
  }
  SetPointer(Pointer::Hourglass);
  // A refusal of the posting rules names the field to mend.
  if (!Failures::attemptRefusable<LedgerData::Refusal>(
          [&] {
            const LedgerData::Posted p = LedgerData::postBilling(b);
            const QStringList& last = p.receivableKeys.isEmpty() ? p.cashKeys : p.receivableKeys;
            if (!last.isEmpty()) NN->setText(last.back());
          },
          [this](const LedgerData::Refusal& r) {
            MsgBox(r.message, MsgButtons::Ok, MsgIcon::Exclamation);
            if (r.field == LedgerData::Refusal::Destination) {
              Grid1->setCurrentCell(r.instalment + Grid1->FixedRows(), 2);
              focusField(Grid1);
            } else {
              focusField(r.field == LedgerData::Refusal::Document ? static_cast<QWidget*>(ND) : C7);
            }
          },
          Failures::report(MsgIcon::Critical)))
    return;
  SetPointer(Pointer::Normal);
  Unload();
}
