/*
 * Shows cash entries in a grid fed by a table model over a CashData listing, with three total
 * boxes below it. The form hands the model a new listing at load, on a period search, on a sort
 * and on a reread; the model then pulls rows from it in blocks as the view scrolls. Two hooks lead
 * back from the model to the form: one refreshes the totals after a corrected cell, the other
 * offers a reread when the listing reports a change. The totals come from a period query of their
 * own, so they do not depend on how many rows are loaded. The wipes ask first, then name the
 * copies they kept.
 */
#include "BUSCAIXA.h"

#include "CAIXA.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Failures.h"
#include "shell/forms/FocusMoves.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QAbstractTableModel>
#include <QHeaderView>

// The entries the grid lists, read as it scrolls; a cell typed over is
// checked and written at once.
class CashEntriesModel : public QAbstractTableModel {
 public:
  // The headings, the switch in data(), the column names in setData() and the widths in build()
  // all follow this count and one order; a new column has to go into each of them at the same
  // place.
  static constexpr int kColumns = 8;
  explicit CashEntriesModel(QObject* parent) : QAbstractTableModel(parent) {}

  // Shows the listing's first rows; a failed read (DbError) leaves the
  // grid as it was.
  void reset(CashData::Listing listing) {
    // The read comes before beginResetModel, so an exception leaves the old rows and listing whole
    // and never a view stuck in the middle of a reset.
    std::vector<CashData::Stored> first = listing.fetch(kFirst);
    beginResetModel();
    listing_ = std::move(listing);
    rows_ = std::move(first);
    told_ = false;
    endResetModel();
  }
  // The same list read anew.
  CashData::Listing again() const { return listing_.again(); }
  // Empties the grid at once. The form calls it before a new read, so that if the read fails the
  // operator sees no rows instead of those of an earlier search.
  void close() {
    beginResetModel();
    listing_.close();
    rows_.clear();
    endResetModel();
  }
  std::function<void()> corrected;
  // Told once a read finds that the book changed in the head listed.
  std::function<void()> bookChanged;
  const std::vector<CashData::Stored>& rows() const { return rows_; }

  // Counts the rows loaded so far, not those of the whole listing. A valid parent gets 0 because a
  // table's cells have no children.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kColumns; }
  bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && !listing_.atEnd(); }
  // The view calls this when it nears the last loaded row and canFetchMore() agrees. The block is
  // read into a local first, so a failure adds no part of it.
  void fetchMore(const QModelIndex& p) override {
    if (p.isValid()) return;
    std::vector<CashData::Stored> more;
    // A failed read ends the list where it is; the file stays as it was.
    if (!Failures::attempt([&] { more = listing_.fetch(kStep); })) {
      listing_.close();
      return;
    }
    // An empty block is skipped because beginInsertRows takes an inclusive last row: 500 rows
    // after the first 200 are announced as 200 to 699, while none would give a last row before the
    // first.
    if (!more.empty()) {
      const int first = static_cast<int>(rows_.size());
      beginInsertRows(QModelIndex(), first, first + static_cast<int>(more.size()) - 1);
      for (auto& s : more) rows_.push_back(std::move(s));
      endInsertRows();
    }
    // The flag goes up before the hook runs, so further blocks of the same list do not ask again;
    // reset() lowers it for the next list.
    if (listing_.changed() && !told_) {
      told_ = true;
      if (bookChanged) bookChanged();
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    static const char* const names[] = {"Data", "Operação", "Nr.Doc.", "Tipo", "Valor", "Histórico", "Controle", "Plano"};
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return QString::fromUtf8(names[section]);
    // Rows get an empty heading in place of the number the base class would give.
    return QString();
  }
  // Display and edit roles give the same text, so the editor opens on what the cell shows, and
  // setData() can compare the typed text with it.
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    if (role == Qt::TextAlignmentRole && i.column() == 4) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const CashData::Stored& s = rows_[i.row()];
    switch (i.column()) {
      case 0: return Dates::toText(s.date);
      case 1: return s.operation;
      case 2: return s.document;
      case 3: return s.type;
      case 4: return s.value.roundedToCents().format();
      case 5: return s.history;
      case 6: return s.key;
      default: return s.plan;
    }
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // Column 6 holds the entry's key and stays read-only; the other seven can be typed over.
    if (i.column() != 6) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& i, const QVariant& v, int role) override {
    if (role != Qt::EditRole || !i.isValid()) return false;
    // Field names in the order of data(). CODIGO is never reached by editing, but it has to hold
    // slot 6 so that PLANO stays at 7.
    static const char* const columns[] = {"A1", "A2", "A3", "A4", "A5", "A6", "CODIGO", "PLANO"};
    CashData::Stored& s = rows_[i.row()];
    const QString text = v.toString();
    // Leaving the cell as it was writes nothing. This matters for the value, which is shown
    // rounded to cents: opening and closing the editor does not replace the stored amount with the
    // rounded one.
    if (text == data(i, Qt::EditRole).toString()) return false;
    const QString column = QString::fromLatin1(columns[i.column()]);
    QString why;
    CashData::Stored now;
    // The listing finds the entry by its row number, so rows_ must keep the listing's order: rows
    // are only appended or replaced in place, never moved or removed singly. An exception and a
    // refusal text both leave the row untouched.
    if (!Failures::attempt([&] { why = listing_.correct(i.row(), column, text, &now); })) return false;
    if (!why.isEmpty()) {
      MsgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
      return false;
    }
    // The row shows the entry as it is now stored.
    s = std::move(now);
    // The whole row is announced, not just the cell, since the entry was replaced as a whole. It
    // keeps its place even if the corrected field is the one the list is sorted by.
    emit dataChanged(index(i.row(), 0), index(i.row(), kColumns - 1));
    if (corrected) corrected();
    return true;
  }

 private:
  // The first block is smaller than the later ones: with full blocks, a list of 1300 entries is
  // loaded up to 200, 700, 1200 and then 1300 rows.
  static constexpr int kFirst = 200;
  static constexpr int kStep = 500;
  CashData::Listing listing_;
  std::vector<CashData::Stored> rows_;
  bool told_ = false;  // that the book changed, for this list
};

namespace {
const QString kFirstDay = QStringLiteral("01/01/2000");
}  // namespace

BUSCAIXA::BUSCAIXA() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Busca - Caixa"), 11160, 7440) {
  build();
}

BUSCAIXA::~BUSCAIXA() = default;

QAbstractItemModel* BUSCAIXA::model() const { return model_; }

// Creates the controls and wires their events. No entries are read here; that waits for
// Form_Load().
void BUSCAIXA::build() {
  const int lh = 225, fh = 315;
  label(QStringLiteral("DATA INICIAL:"), 120, 120, 1215, lh);
  A2 = make<MaskEdBox>(120, 360, 1215, fh);
  label(QStringLiteral("DATA FINAL:"), 1440, 120, 1215, lh);
  A3 = make<MaskEdBox>(1440, 360, 1215, fh);
  for (MaskEdBox* b : {A2, A3}) {
    b->setMask(QStringLiteral("##/##/####"));
    b->on.colourOnFocus = false;
  }
  SSCommand1 = pictureButton(this, 10320, 60, 720, 720, Toolbar::Picture::Back, QStringLiteral("Volta"), 36,
                             [this] { Unload(); });

  // Kept out of sight: the sort list and the wipes of the ledgers and the bank.
  ordenar = label(QStringLiteral("ORDENAR:"), 2880, 120, 1215, lh);
  Combo2 = new ComboBox(this, false);
  Layout::place(Combo2, 2880, 360, 2175, fh);
  // The positions are what sort() goes by: each item must stand at the index of its field in the
  // orders table there.
  Combo2->setList({QStringLiteral("OPERAÇÃO"), QStringLiteral("Nº DOC"), QStringLiteral("VALOR"), QStringLiteral("TIPO"),
                   QStringLiteral("PLANO"), QStringLiteral("HISTÓRICO")});
  Combo2->setListIndex(-1);
  ordenar->hide();
  Combo2->hide();

  DBGrid1 = make<QTableView>(120, 840, 10920, 5160);
  model_ = new CashEntriesModel(this);
  DBGrid1->setModel(model_);
  // A double click, the edit key or simply typing over a cell opens its editor; the write happens
  // when the editor hands its text to setData().
  DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  DBGrid1->verticalHeader()->setDefaultSectionSize(Layout::px(285));
  const int widths[] = {1100, 1000, 900, 1200, 1200, 3000, 900, 2400};
  for (int i = 0; i < 8; ++i) DBGrid1->setColumnWidth(i, Layout::px(widths[i]));
  model_->corrected = [this] { totals(); };
  // Asked once the read under way is over: the grid is scrolling.
  model_->bookChanged = [this] { later([this] { releia(); }); };

  // These three share one place and are hidden further down, which leaves Command6 as the wipe in
  // sight.
  Command3 = make<CommandButton>(120, 6120, 2760, 315, QStringLiteral("> EXCLUSÃO DE PEDIDOS/O.S.    "));
  Command4 = make<CommandButton>(120, 6120, 2760, 315, QStringLiteral("> EXCLUSÃO CONTAS PAG./REC."));
  Command5 = make<CommandButton>(120, 6120, 2760, 315, QStringLiteral("> EXCLUSÃO CONTAS EM BANCO"));
  Command6 = make<CommandButton>(120, 6600, 3255, 435, QStringLiteral("ZERA TODOS OS LANÇAMENTOS"));
  // The pedidos button opens a window the system does not have: it does nothing.
  Command4->on.Click = [this] { zeraContas(); };
  Command5->on.Click = [this] { zeraBanco(); };
  Command6->on.Click = [this] { zera(); };
  for (CommandButton* b : {Command3, Command4, Command5}) b->hide();

  // Puts a caption over a two-decimal amount box and returns the box. It captures by reference,
  // which holds because it is called only inside build().
  auto total = [&](const QString& caption, int left) {
    label(caption, left, 6120, 1455, lh);
    AmountBox* a = make<AmountBox>(left, 6360, 1455, fh, 2);
    return a;
  };
  // The boxes step by 1560, and the last one ends at 9585 + 1455 = 11040, the same as the grid's
  // 120 + 10920.
  A7 = total(QStringLiteral("DEBITO:"), 6465);  // the last ends where the grid does
  A8 = total(QStringLiteral("CRÉDITO:"), 8025);
  A9 = total(QStringLiteral("TOTAL:"), 9585);

  setTabOrder(A2, A3);
  setTabOrder(A3, SSCommand1);
  setTabOrder(SSCommand1, A7);
  setTabOrder(A7, A8);
  setTabOrder(A8, A9);
  setTabOrder(A9, DBGrid1);
  setTabOrder(DBGrid1, Command6);

  KeyFilters::enter(this, A2);
  KeyFilters::enter(this, A3);
  KeyFilters::enter(this, Combo2);
  // Entering the first date sets both dates back to the widest default, kFirstDay to today, and
  // selects the text so that typing replaces it. A final date typed earlier is therefore lost on
  // coming back here.
  A2->on.GotFocus = [this] {
    A2->setValue(kFirstDay);
    A2->selectAll();
    A3->setValue(Dates::todayText());
  };
  DateBox::todayWhenLeftEmpty(A2);
  // Leaving the final date is what starts the search; there is no separate button for it.
  A3->on.LostFocus = [this] { consulta(); };
  Combo2->on.Click = [this] { sort(); };
  connect(Combo2, QOverload<int>::of(&QComboBox::activated), this, [this] { sort(); });
}

// Both dates are parsed from the fields at each call, so a listing or a total follows what the
// fields hold at that moment.
QDate BUSCAIXA::from() const { return Dates::parse(A2->Text()); }
QDate BUSCAIXA::to() const { return Dates::parse(A3->Text()); }

void BUSCAIXA::Form_Load() {
  Centraliza(this);
  // The dates must be set before totals() runs, because it sums the period between these two
  // fields. The grid itself opens on the listing of everything.
  A2->setValue(kFirstDay);
  A3->setValue(Dates::todayText());
  for (AmountBox* a : {A7, A8, A9}) a->setValue(QStringLiteral("0,00"));
  Failures::attempt([&] { model_->reset(CashData::Listing::everything()); });
  totals();
  FocusMoves::focusLater(this, A2);
}

// Reads into locals and fills the boxes only after both the sums and the balance succeeded, so the
// three figures change together or not at all.
void BUSCAIXA::totals() {
  CashData::Totals t;
  Money balance;
  // Totals too large for an amount are told, and the list stays.
  if (!Failures::attempt([&] {
        t = CashData::periodTotals(from(), to());
        balance = t.balance();
      }))
    return;
  A7->setValue(t.debits.format());
  A8->setValue(t.credits.format());
  A9->setValue(balance.format());
  SetPointer(Pointer::Normal);
}

// Runs each time the final date loses focus; answering No leaves the list, the dates and the
// totals as they are. After Yes the boxes go to 0,00 first, so figures of the previous period do
// not stay up if the new ones cannot be read.
void BUSCAIXA::consulta() {
  if (MsgBox(QStringLiteral("Confirma consulta?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  for (AmountBox* a : {A7, A8, A9}) a->setValue(QStringLiteral("0,00"));
  DateBox::todayIfNoDate(A2);
  DateBox::todayIfNoDate(A3);
  model_->close();
  Failures::attempt([&] { model_->reset(CashData::Listing::between(from(), to())); });
  totals();
}

void BUSCAIXA::releia() {
  if (MsgBox(kBookChanged, MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes) return;
  // Taken before close(), which ends the listing this one is derived from.
  const CashData::Listing again = model_->again();
  model_->close();
  Failures::attempt([&] { model_->reset(again); });
  totals();
}

void BUSCAIXA::sort() {
  // Indexed by the item's place in Combo2: item 2, VALOR, sorts by A5 and item 3, TIPO, by A4.
  static const char* const orders[] = {"A2", "A3", "A5", "A4", "PLANO", "A6"};
  const int i = Combo2->ListIndex();
  // With no item chosen the index is -1, and the list stays as it is.
  if (i < 0 || i > 5) return;
  // The period in the fields is listed again in the new order. The totals are not recomputed,
  // since order does not change a sum.
  const QDate f = from(), t = to();
  model_->close();
  Failures::attempt([&] { model_->reset(CashData::Listing::between(f, t, QString::fromLatin1(orders[i]))); });
}

namespace {

// Runs a wipe; true when it ran. A copy that could not be made is told
// with its reason: nothing was deleted.
template <class Fn>
bool wipeWithCopy(Fn&& fn) {
  return Failures::attemptRefusable<CashData::CopyRefused>(fn, [](const CashData::CopyRefused& e) {
    MsgBox(Failures::failedText() + QLatin1Char('\n') + e.why, MsgButtons::Ok, MsgIcon::Exclamation);
  });
}

QString copiesKept(const QStringList& names) {
  QStringList quoted;
  // Two names X and Y come out as "X", "Y" followed by a full stop.
  for (const QString& n : names) quoted << QLatin1Char('"') + n + QLatin1Char('"');
  return QStringLiteral("Operação realizada.\nCópia do que foi apagado, na pasta do programa: ") +
         quoted.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace

void BUSCAIXA::zera() {
  const std::optional<QString> answer = SecretBox(QStringLiteral("Digite a senha e clique no botão OK "),
                                                  QStringLiteral("Zera Caixa"));
  const QString code = Settings::value(QStringLiteral("Caixa/SenhaZeraCaixa")).toString().toUpper();
  // Both sides are compared in upper case, so abc1 matches a stored ABC1. A cancelled box, an
  // empty answer or an unset code ends here without a message, and nothing is deleted.
  if (!answer || answer->isEmpty() || code.isEmpty() || answer->toUpper() != code) return;
  QString copy;
  // Refused, nothing was wiped: the grid goes on showing what it showed.
  if (!wipeWithCopy([&] { copy = CashData::wipe(); })) return;
  MsgBox(copiesKept({copy}), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Zera Caixa"));
  Unload();
  // The cash window, if open, still lists the wiped entries, so it reads its day again. This comes
  // after Unload() and touches no member of this form.
  if (CAIXA* c = Forms::find<CAIXA>()) c->carrega();
}

void BUSCAIXA::zeraContas() {
  if (MsgBox(QStringLiteral("Confirma exclusão de todas as contas a pagar, pagas, a receber e recebidas ?"),
             MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes)
    return;
  QStringList copies;
  // The ledgers give one copy name each in a list, while the other wipes give a single name;
  // copiesKept() takes both shapes.
  if (wipeWithCopy([&] { copies = CashData::wipeLedgers(); })) MsgBox(copiesKept(copies));
}

void BUSCAIXA::zeraBanco() {
  if (MsgBox(QStringLiteral("Confirma exclusão de todas as contas em banco?"), MsgButtons::YesNo, MsgIcon::Question) !=
      Answer::Yes)
    return;
  QString copy;
  // The name of the copy is filled in by the wipe, so it is shown only when the wipe reports that
  // it ran.
  if (wipeWithCopy([&] { copy = CashData::wipeBank(); })) MsgBox(copiesKept({copy}));
}
