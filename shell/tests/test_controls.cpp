#include "shell/data/ChangeStamp.h"
#include "shell/data/Database.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/Form.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/testsupport/FormTesting.h"
#include "shell/testsupport/TestSeam.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A form with a text box, a value box on a second tab page, a combo and a
// button, wired as the forms wire theirs.
class Sample : public Form {
 public:
  Sample() : Form("Sample", "Sample", 6000, 4000) {
    A1 = make<TextBox>(120, 120, 1500, 315);
    tabs = make<TabControl>(120, 600, 5000, 2000);
    QWidget* p1 = tabs->addPage("Um");
    QWidget* p2 = tabs->addPage("Dois");
    A2 = make<ComboBox>(p1, 120, 120, 2000, 315);
    A3 = make<TextBox>(p2, 120, 120, 1500, 315);
    B1 = make<CommandButton>(120, 3000, 1200, 375, "OK");
    KeyFilters::enter(this, A1);
    KeyFilters::typeAhead(this, A2);
    KeyFilters::value(this, A3);
    A1->on.LostFocus = [this] { ++left; };
    B1->on.Click = [this] { ++clicks; };
    A2->setList({"Banana", "bananada", QStringLiteral("ÉRICA"), "Maçã"});
  }
  TextBox* A1;
  TabControl* tabs;
  ComboBox* A2;
  TextBox* A3;
  CommandButton* B1;
  int left = 0;
  int clicks = 0;
};

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f = new Sample;
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->A1->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  void TearDown() override { delete f; }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // Type-ahead on the fruit combo (Banana, bananada, ÉRICA, Maçã): case-blind
  // from the first match, an accented letter as typed, and a text no entry
  // begins with kept as typed.
  void expectCompletesFromTheFirstMatch() {
  f->focusField(f->A2);
  settle();
  QTest::keyClick(f->A2, 'b');
  EXPECT_EQ(f->A2->currentText(), "Banana");
  EXPECT_EQ(f->A2->lineEdit()->selectedText(), "anana");
  QTest::keyClicks(f->A2, "ananad");
  EXPECT_EQ(f->A2->currentText(), "bananada");
  f->A2->setText(QString());
  QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
  QApplication::sendEvent(f->A2, &accented);
  EXPECT_EQ(f->A2->currentText(), QStringLiteral("ÉRICA"));
  f->A2->setText(QString());
  QTest::keyClicks(f->A2, "xy");
  EXPECT_EQ(f->A2->currentText(), "xy");
  }
  Sample* f;
};

TEST_F(FormsTest, EnterMovesOnAcrossTabPagesAndTypesNothing) {
  QTest::keyClicks(f->A1, "abc");
  QTest::keyClick(f->A1, Qt::Key_Return);
  settle();
  EXPECT_EQ(f->A1->text(), "abc");
  EXPECT_TRUE(f->A2->hasFocus());
  EXPECT_EQ(f->left, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  // The next field lies on the hidden page: the page is switched to it.
  EXPECT_EQ(f->tabs->currentIndex(), 1);
  EXPECT_TRUE(f->A3->hasFocus());
  QTest::keyClick(f->A3, Qt::Key_Return);
  settle();
  EXPECT_TRUE(f->B1->hasFocus());
  QTest::keyClick(f->B1, Qt::Key_Return);
  EXPECT_EQ(f->clicks, 1);
}

TEST_F(FormsTest, FieldsAreYellowWithTheFocusAndWhiteWithout) {
  EXPECT_EQ(f->A1->palette().color(QPalette::Base), Colors::Entry);
  f->A3->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(f->A1->palette().color(QPalette::Base), Colors::Rest);
  EXPECT_EQ(f->A3->palette().color(QPalette::Base), Colors::Entry);
}

TEST_F(FormsTest, ValueFieldTakesDigitsAndOneComma) {
  f->focusField(f->A3);
  settle();
  QTest::keyClicks(f->A3, "12.5,3a- 4");
  EXPECT_EQ(f->A3->text(), "12,534");
  f->A3->selectAll();
  QTest::keyClick(f->A3, ',');  // the selected comma still counts
  EXPECT_EQ(f->A3->text(), "12,534");
  QTest::keyClick(f->A3, Qt::Key_End);
  QTest::keyClick(f->A3, Qt::Key_Backspace);
  EXPECT_EQ(f->A3->text(), "12,53");
}

TEST_F(FormsTest, ComboCompletesCaseBlindFromTheFirstMatch) { expectCompletesFromTheFirstMatch(); }

// A register's list held in memory, as a source gives it: in its own order,
// each page and beginning read counted, its stamp moved by a change.
class MemorySource : public ListSource {
 public:
  explicit MemorySource(QStringList entries) : entries(std::move(entries)) {}
  QStringList page(int from, int n) const override {
    ++pages;
    return entries.mid(from, n);
  }
  QStringList all() const override { return entries; }
  std::optional<QString> firstStartingWith(const QString& prefix) const override {
    ++beginnings;
    for (const QString& e : entries)
      if (e.startsWith(prefix, Qt::CaseInsensitive)) return e;
    return std::nullopt;
  }
  bool ownOrder() const override { return true; }
  ChangeStamp stamp() const override {
    ChangeStamp s;
    s.counter = changes;
    return s;
  }
  QStringList entries;
  quint32 changes = 0;
  mutable int pages = 0;
  mutable int beginnings = 0;
};

// From a source the combo completes as from a list of its own, without
// holding the list: the beginning is the source's.
TEST_F(FormsTest, ComboFromASourceCompletesAsFromItsOwnList) {
  auto source = std::make_shared<MemorySource>(QStringList{"Banana", "bananada", QStringLiteral("ÉRICA"), "Maçã"});
  f->A2->setSource(source);
  EXPECT_EQ(f->A2->source(), source.get());
  expectCompletesFromTheFirstMatch();
  EXPECT_GE(source->beginnings, 9);
  EXPECT_EQ(f->A2->list(), source->entries);
  f->A2->setList({"Kiwi"});
  EXPECT_EQ(f->A2->source(), nullptr);
  EXPECT_EQ(f->A2->list(), QStringList({"Kiwi"}));
  EXPECT_EQ(f->A2->currentText(), "xy");
}

// The open list reads no more than its first page until it is opened at a
// value further on or scrolled to its end, shows the value highlighted as
// with a list of its own, and shows another user's change on opening.
TEST_F(FormsTest, ComboFromASourceOpensAtItsValueAndReadsAsScrolled) {
  QStringList entries;
  for (int i = 0; i < 5000; ++i) entries << QString("N%1").arg(i, 5, 10, QChar('0'));
  auto source = std::make_shared<MemorySource>(entries);
  f->A2->setSource(source);
  EXPECT_EQ(source->pages, 1);
  EXPECT_LT(f->A2->ListCount(), 5000);
  EXPECT_GT(f->A2->ListCount(), 0);
  f->A2->setText("N00750");
  f->A2->showPopup();
  settle();
  QAbstractItemView* v = f->A2->view();
  ASSERT_TRUE(v->currentIndex().isValid());
  EXPECT_EQ(v->currentIndex().row(), 750);
  EXPECT_EQ(v->currentIndex().data().toString(), "N00750");
  EXPECT_LT(f->A2->ListCount(), 5000);
  v->scrollToBottom();
  settle();
  EXPECT_GT(f->A2->ListCount(), 1600);
  f->A2->hidePopup();

  source->entries.insert(0, "A00000");
  ++source->changes;
  f->A2->showPopup();
  settle();
  EXPECT_EQ(f->A2->itemText(0), "A00000");
  EXPECT_EQ(v->currentIndex().row(), 751);
  f->A2->hidePopup();
  EXPECT_EQ(f->A2->currentText(), "N00750");
}

// The same list read around an entry, as a register's name index reads it,
// each read counted.
class AroundSource : public MemorySource {
 public:
  using MemorySource::MemorySource;
  bool readsAround() const override { return true; }
  QStringList pageFrom(const QString& entry, int skip, int n) const override {
    ++pages;
    int i = 0;
    while (i < entries.size() && entries.at(i) < entry) ++i;
    return entries.mid(i + skip, n);
  }
  QStringList pageBefore(const QString& entry, int skip, int n) const override {
    ++pages;
    int end = 0;
    while (end < entries.size() && entries.at(end) <= entry) ++end;
    end = std::max(0, end - skip);
    const int start = std::max(0, end - n);
    return entries.mid(start, end - start);
  }
};

// A value deep in a long list opens the list at it after a few reads, with
// the value highlighted; scrolled to its top the list reads up, keeping the
// rows in view where they are, until its first entry, and holds the whole
// list once scrolled down to its end too.
TEST_F(FormsTest, ComboFromASourceOpensDeepAtItsValueAndReadsUpAsScrolled) {
  QStringList entries;
  for (int i = 0; i < 5000; ++i) entries << QString("N%1").arg(i, 5, 10, QChar('0'));
  auto source = std::make_shared<AroundSource>(entries);
  f->A2->setSource(source);
  f->A2->setText("N04000");
  source->pages = 0;
  f->A2->showPopup();
  settle();
  QAbstractItemView* v = f->A2->view();
  ASSERT_TRUE(v->currentIndex().isValid());
  EXPECT_EQ(v->currentIndex().data().toString(), "N04000");
  EXPECT_LE(source->pages, 3);
  EXPECT_LT(f->A2->ListCount(), 1000);
  EXPECT_NE(f->A2->itemText(0), "N00000");

  QScrollBar* bar = v->verticalScrollBar();
  for (int i = 0; i < 20 && f->A2->itemText(0) != "N00000"; ++i) {
    const QString first = f->A2->itemText(0);
    ASSERT_NE(bar->value(), bar->minimum());
    bar->setValue(bar->minimum());
    settle();
    EXPECT_EQ(v->indexAt(QPoint(1, 1)).data().toString(), first) << i;
  }
  EXPECT_EQ(f->A2->itemText(0), "N00000");
  EXPECT_EQ(v->currentIndex().data().toString(), "N04000");
  for (int i = 0; i < 20 && f->A2->ListCount() < 5000; ++i) {
    v->scrollToBottom();
    settle();
  }
  QStringList shown;
  for (int i = 0; i < f->A2->ListCount(); ++i) shown << f->A2->itemText(i);
  EXPECT_EQ(shown, entries);
  f->A2->hidePopup();
  EXPECT_EQ(f->A2->currentText(), "N04000");

  // Another user's change: read again at the value.
  source->entries.insert(4500, "N04000a");
  ++source->changes;
  source->pages = 0;
  f->A2->showPopup();
  settle();
  EXPECT_EQ(v->currentIndex().data().toString(), "N04000");
  EXPECT_LE(source->pages, 3);
  EXPECT_LT(f->A2->ListCount(), 1000);
  f->A2->hidePopup();
  EXPECT_EQ(f->A2->currentText(), "N04000");

  // A value that is not in the list opens it where it would stand, with
  // entries above it to scroll up to.
  f->A2->setText("N01000x");
  f->A2->showPopup();
  settle();
  EXPECT_FALSE(v->currentIndex().isValid());
  EXPECT_NE(bar->value(), bar->minimum());
  EXPECT_LT(f->A2->ListCount(), 1000);
  f->A2->hidePopup();
}

// The filtered box kinds: the value filter of amount boxes, a date box and
// a box that takes digits only, wired as the forms wire theirs.
class FilteredBoxes : public Form {
 public:
  FilteredBoxes() : Form("FilteredBoxes", "FilteredBoxes", 6000, 2400) {
    amount = make<AmountBox>(120, 120, 1500, 315, 2);
    date = make<MaskEdBox>(120, 600, 1500, 315);
    date->setMask("##/##/####");
    digits = make<TextBox>(120, 1080, 1500, 315);
    plain = make<TextBox>(120, 1560, 1500, 315);
    KeyFilters::value(this, amount);
    KeyFilters::digits(this, date);
    KeyFilters::digits(this, digits);
  }
  AmountBox* amount;
  MaskEdBox* date;
  TextBox* digits;
  TextBox* plain;  // unfiltered: where the focus is when a text is dropped
};

using formtest::drop;

// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z edit a filtered box as any text
// box; a pasted or dropped text passes the box's filter as typing does.
TEST(FilteredBoxes, EditingShortcutsWorkAndAPasteOrADropIsFiltered) {
  FilteredBoxes f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto settle = [] { for (int i = 0; i < 3; ++i) QApplication::processEvents(); };
  struct Box {
    const char* name;
    QLineEdit* box;
    std::function<void(const QString&)> set;
    std::function<QString()> read;
    const char* start;     // shown before the operator comes in
    const char* typed;     // typed over Ctrl+A
    const char* retyped;   // what the box then holds
    const char* emptied;   // after a cut of the whole text
    const char* pasted;    // the clipboard
    const char* afterPaste;
  };
  const Box boxes[] = {
      {"amount", f.amount, [&](const QString& t) { f.amount->setValue(t); }, [&] { return f.amount->Text(); },
       "0,00", "2000", "2000", "", "R$ 1.500,25", "1500,25"},
      {"date", f.date, [&](const QString& t) { f.date->setValue(t); }, [&] { return f.date->Text(); },
       "01/02/2026", "15032027", "15/03/2027", "  /  /    ", "31/12/2026", "31/12/2026"},
      {"digits", f.digits, [&](const QString& t) { f.digits->setText(t); }, [&] { return f.digits->text(); },
       "123", "4567", "4567", "", "(47) 3333\n-1111", "4733331111"},
  };
  QClipboard* clip = QGuiApplication::clipboard();
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    b.set(QString::fromUtf8(b.start));
    f.focusField(b.box);
    settle();
    // The caret where a click would put it, nothing selected.
    QTest::keyClick(b.box, Qt::Key_Home);
    ASSERT_FALSE(b.box->hasSelectedText());

    QTest::keyClick(b.box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(b.box->selectedText(), b.box->text());
    QTest::keyClick(b.box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), b.box->text());
    QTest::keyClicks(b.box, b.typed);
    EXPECT_EQ(b.read(), b.retyped);

    // Undo takes the typing back, a masked box a few places at a time.
    QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(b.read(), b.retyped) << "undo";
    for (int i = 0; i < 8 && b.read() != b.start; ++i) QTest::keyClick(b.box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(b.read(), b.start) << "undo";

    QTest::keyClick(b.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(b.box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), b.start);
    EXPECT_EQ(b.read(), b.emptied) << "cut";

    clip->setText(QString::fromUtf8(b.pasted));
    QTest::keyClick(b.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.read(), b.afterPaste) << "paste";
    QTest::keyClick(b.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(b.box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(b.read(), b.afterPaste) << "Shift+Insert";

    // The same text dropped on the emptied box while another field has the
    // focus passes the same filter, and is what the box holds once entered.
    b.set(QString());
    f.focusField(f.plain);
    settle();
    EXPECT_TRUE(drop(b.box, QString::fromUtf8(b.pasted), b.box->rect().center()));
    EXPECT_EQ(b.read(), b.afterPaste) << "drop";
    f.focusField(b.box);
    settle();
    EXPECT_EQ(b.read(), b.afterPaste) << "drop, then entered";
  }
  // A drop is typed where it lands, not over the selection.
  f.digits->setText("123");
  f.focusField(f.digits);
  settle();
  drop(f.digits, "x9", QPoint(1, f.digits->height() / 2));
  EXPECT_EQ(f.digits->text(), "9123");
  // A paste that would leave a second comma is refused whole, the box
  // keeping what it had; digits go in where the caret is.
  f.amount->setValue("1,5");
  f.focusField(f.amount);
  settle();
  QTest::keyClick(f.amount, Qt::Key_End);
  clip->setText("0,25");
  QTest::keyClick(f.amount, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.amount->Text(), "1,5");
  clip->setText("25");
  QTest::keyClick(f.amount, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.amount->Text(), "1,525");

  // "Colar" of the context menu reads the amount the same way.
  clip->setText("7.000,7");
  f.amount->selectAll();
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
      if (a->text().endsWith("\t" + pasteKey)) a->trigger();
    menu->close();
  });
  QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), f.amount->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(f.amount, &context);
  settle();
  EXPECT_EQ(f.amount->Text(), "7000,7");
}

// The boxes of a window, each typing through the rule the forms give such a
// box; in a watched window every box also passes the window's function keys
// first (F1 here), as the windows that take their commands from any field do.
class RuledBoxes : public Form {
 public:
  explicit RuledBoxes(bool watched) : Form("RuledBoxes", "RuledBoxes", 6000, 3000) {
    amount = make<AmountBox>(120, 120, 1500, 315, 2);
    date = make<MaskEdBox>(120, 600, 1500, 315);
    date->setMask("##/##/####");
    text = make<TextBox>(120, 1080, 1500, 315);
    combo = make<ComboBox>(120, 1560, 2000, 315);
    combo->setList({"Banana", QStringLiteral("Maçã")});
    plain = make<TextBox>(120, 2040, 1500, 315);
    KeyFilters::value(this, amount);
    KeyFilters::digits(this, date);
    // A rule that types another character than the key's: letters in
    // capitals; digits refused.
    auto capitals = [](int& k) {
      if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
      else if (k >= '0' && k <= '9') k = 0;
    };
    text->on.KeyPress = [this, capitals](int& k) {
      TeclaEnter(this, k);
      capitals(k);
    };
    combo->on.KeyPress = [this, capitals](int& k) {
      AutoCompleta(combo, k);
      capitals(k);
      TeclaEnter(this, k);
    };
    if (!watched) return;
    auto keys = [this](int& k, Qt::KeyboardModifiers) {
      if (k != Qt::Key_F1) return;
      k = 0;
      ++commands;
    };
    KeyDown = keys;
    for (ControlEvents* ev : {&amount->on, &date->on, &text->on, &combo->on, &plain->on})
      ev->KeyDown = [this, keys](int& k, Qt::KeyboardModifiers m) {
        seen << k;
        keys(k, m);
      };
  }
  AmountBox* amount;
  MaskEdBox* date;
  TextBox* text;
  ComboBox* combo;
  TextBox* plain;   // where the focus is when a text is dropped
  int commands = 0;
  QList<int> seen;  // the keys the boxes' handler was given
};

// What a box's rule makes of a typed character, and what a paste or a drop
// brings, is typed whether or not the window watches the box's keys; the
// window's handler sees each real key once and its function key still
// works; a drop that types nothing is refused, so its source keeps it.
TEST(FilteredBoxes, TypedPastedAndDroppedTextPassesTheRuleWhereTheWindowWatchesTheKeys) {
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "not watched");
    RuledBoxes f(watched);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto settle = [] { for (int i = 0; i < 3; ++i) QApplication::processEvents(); };
    struct Box {
      const char* name;
      QWidget* field;
      QLineEdit* line;
      std::function<QString()> read;
      const char* typed;
      const char* afterTyped;
      const char* pasted;
      const char* afterPaste;
      const char* refused;  // a drop of which the rule types nothing
    };
    const Box boxes[] = {
        {"amount", f.amount, f.amount, [&] { return f.amount->Text(); }, "12.5", "12,5", "1.234,56", "1234,56", "ab-"},
        {"date", f.date, f.date, [&] { return f.date->Text(); }, "15.03.2027", "15/03/2027", "31/12/2026",
         "31/12/2026", "x-y"},
        {"text", f.text, f.text, [&] { return f.text->text(); }, "rua 7b ç", "RUA B ç", "av.\n3\tsul", "AV.  SUL",
         "123"},
        {"combo", f.combo, f.combo->lineEdit(), [&] { return f.combo->currentText(); }, "xyé", "XYé", "ba",
         "Banana", "42"},
    };
    QClipboard* clip = QGuiApplication::clipboard();
    for (const Box& b : boxes) {
      SCOPED_TRACE(b.name);
      f.focusField(b.field);
      settle();
      b.line->clear();
      f.seen.clear();
      // A letter outside ASCII arrives as a layout sends it: a text without
      // a key code.
      const QString typed = QString::fromUtf8(b.typed);
      for (QChar c : typed) {
        if (c.unicode() < 128) {
          QTest::keyClick(b.field, c.toLatin1());
          continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(b.field, &press);
      }
      EXPECT_EQ(b.read(), QString::fromUtf8(b.afterTyped)) << "typed";
      if (watched) {
        EXPECT_EQ(f.seen.size(), typed.size()) << "keys the window's handler saw";
      }
      QTest::keyClick(b.field, Qt::Key_F1);
      EXPECT_EQ(b.read(), QString::fromUtf8(b.afterTyped)) << "F1";
      EXPECT_EQ(f.commands, watched ? 1 : 0) << "F1";
      f.commands = 0;

      clip->setText(QString::fromUtf8(b.pasted));
      b.line->selectAll();
      QTest::keyClick(b.field, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(b.read(), QString::fromUtf8(b.afterPaste)) << "Ctrl+V";
      b.line->selectAll();
      QTest::keyClick(b.field, Qt::Key_Insert, Qt::ShiftModifier);
      EXPECT_EQ(b.read(), QString::fromUtf8(b.afterPaste)) << "Shift+Insert";
      b.line->clear();
      formtest::pasteFromMenu(b.line);
      EXPECT_EQ(b.read(), QString::fromUtf8(b.afterPaste)) << "Colar";

      // Dropped on the emptied box while another field has the focus.
      b.line->clear();
      f.focusField(f.plain);
      settle();
      EXPECT_TRUE(drop(b.line, QString::fromUtf8(b.pasted), b.line->rect().center())) << "drop";
      EXPECT_EQ(b.read(), QString::fromUtf8(b.afterPaste)) << "drop";
      EXPECT_FALSE(drop(b.line, QString::fromUtf8(b.refused), b.line->rect().center())) << "drop of nothing";
      EXPECT_EQ(b.read(), QString::fromUtf8(b.afterPaste)) << "drop of nothing";
      // No caret is left up where the text hovered: the box looks as one
      // the focus has left.
      const QImage dropped = b.line->grab().toImage();
      f.focusField(b.field);
      settle();
      f.focusField(f.plain);
      settle();
      EXPECT_EQ(b.line->grab().toImage(), dropped) << "caret after the drop";
    }
  }
}

// A paste into a value box is one amount, read by the program's one rule
// for amounts, or it is refused whole and the box keeps what it had, in a
// window that watches the boxes' keys and in one that does not. What the
// box then shows once left is what a save stores.
TEST(ValueBoxes, APasteIsReadWholeAsOneAmountOrRefusedWhole) {
  struct Paste {
    const char* holds;    // the box's text, the caret at its end
    bool selected;        // all of it selected, as on entry
    const char* pasted;
    const char* typed;    // the box's text after the paste
    const char* left;     // shown once left
    const char* stored;   // what a save stores
    bool message;         // the largest amount named
  };
  const Paste pastes[] = {
      {"0,00", true, "1.234,56", "1234,56", "1.234,56", "1234,56", false},
      {"0,00", true, "1,234.56", "0,00", "0,00", "0,00", false},
      {"0,00", true, "R$ 1.500,00", "1500,00", "1.500,00", "1500,00", false},
      {"0,00", true, "1,23456", "1,23456", "1,23", "1,23", false},
      {"0,00", true, "10,00499", "10,00499", "10,00", "10,00", false},
      {"0,00", true, "10.005", "10005", "10.005,00", "10005", false},  // a thousands point
      {"0,00", true, "  12,5\r\n", "12,5", "12,50", "12,5", false},
      {"0,00", true, "2.5", "2,5", "2,50", "2,5", false},
      {"0,00", true, "1.275", "1275", "1.275,00", "1275", false},
      {"0,00", true, "-5", "0,00", "0,00", "0,00", false},
      {"0,00", true, "abc", "0,00", "0,00", "0,00", false},
      {"0,00", true, "12 reais", "0,00", "0,00", "0,00", false},
      {"0,00", true, "PAGTO\n12", "0,00", "0,00", "0,00", false},
      {"0,00", true, "999.999.999,99", "999999999,99", "999.999.999,99", "999999999,99", false},
      {"0,00", true, "1.000.000.000,00", "0,00", "0,00", "0,00", true},
      {"0,00", true, "99999999999999,99", "0,00", "0,00", "0,00", true},
      {"1,5", false, "25", "1,525", "1,53", "1,53", false},
      {"1,5", false, "0,25", "1,5", "1,50", "1,5", false},
      {"15", false, ",5", "15,5", "15,50", "15,5", false},
      {"99999999", false, "99", "99999999", "99.999.999,00", "99999999", true},
  };
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "not watched");
    RuledBoxes f(watched);
    ASSERT_TRUE(formtest::present(&f));
    using formtest::settle;
    QClipboard* clip = QGuiApplication::clipboard();
    for (const Paste& p : pastes) {
      SCOPED_TRACE(p.pasted);
      for (const char* how : {"Ctrl+V", "Colar", "drop"}) {
        SCOPED_TRACE(how);
        testSeam().clear();
        f.amount->setValue(QString::fromUtf8(p.holds));
        const std::string way = how;
        if (way == "drop") {
          // Dropped at its end while another field has the focus.
          f.focusField(f.plain);
          settle();
          if (p.selected) f.amount->setValue(QString());
          drop(f.amount, QString::fromUtf8(p.pasted), QPoint(f.amount->width() - 2, f.amount->height() / 2));
          if (p.selected && f.amount->Text().isEmpty()) f.amount->setValue(QString::fromUtf8(p.holds));
          f.focusField(f.amount);
          settle();
        } else {
          f.focusField(f.amount);
          settle();
          if (p.selected) f.amount->selectAll();
          else QTest::keyClick(f.amount, Qt::Key_End);
          clip->setText(QString::fromUtf8(p.pasted));
          if (way == "Ctrl+V") QTest::keyClick(f.amount, Qt::Key_V, Qt::ControlModifier);
          else formtest::pasteFromMenu(f.amount);
        }
        // A drop on a box without the focus is left at once: it holds what
        // it stores.
        EXPECT_EQ(f.amount->text(), QString::fromUtf8(way == "drop" ? p.stored : p.typed)) << "typed";
        EXPECT_EQ(testSeam().messageTexts(),
                  p.message ? QStringList{QString::fromUtf8("O valor não pode passar de 999.999.999,99.")}
                            : QStringList());
        f.focusField(f.plain);
        settle();
        EXPECT_EQ(f.amount->displayed(), QString::fromUtf8(p.left)) << "left";
        EXPECT_EQ(f.amount->value(), QString::fromUtf8(p.stored)) << "stored";
      }
    }
  }
}

// Typed keys keep the value rule (a point is the decimal comma), a digit
// that would pass the largest amount is refused naming it, and the box
// once left shows, holds and stores the amount rounded once to its
// decimals.
TEST(ValueBoxes, TypedAmountsAreRoundedOnceWhenLeftAndNeverPastTheLargest) {
  RuledBoxes f(false);
  ASSERT_TRUE(formtest::present(&f));
  using formtest::settle;
  struct Typed {
    const char* keys;
    const char* text;  // while typing
    const char* left;  // shown once left
    const char* held;  // Text() once left
  };
  const Typed typed[] = {
      {"10.005", "10,005", "10,01", "10,01"},     {"10.00499", "10,00499", "10,00", "10,00"},
      {"1.23456", "1,23456", "1,23", "1,23"},     {"1234.5", "1234,5", "1.234,50", "1234,5"},
      {"0.125", "0,125", "0,13", "0,13"},         {"999999999.99", "999999999,99", "999.999.999,99", "999999999,99"},
      {"9999999999", "999999999", "999.999.999,00", "999999999"},
  };
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.keys);
    testSeam().clear();
    f.focusField(f.amount);
    settle();
    f.amount->selectAll();
    QTest::keyClicks(f.amount, t.keys);
    EXPECT_EQ(f.amount->text(), QString::fromUtf8(t.text));
    EXPECT_EQ(testSeam().messages.size(), std::string(t.keys) == "9999999999" ? 1u : 0u);
    f.focusField(f.plain);
    settle();
    EXPECT_EQ(f.amount->displayed(), QString::fromUtf8(t.left));
    EXPECT_EQ(f.amount->Text(), QString::fromUtf8(t.held));
    // Entered again, the box is typed from what it holds.
    f.focusField(f.amount);
    settle();
    EXPECT_EQ(f.amount->text(), QString::fromUtf8(t.held));
  }
  // A box of three decimals (a weight) keeps three.
  AmountBox weight(3);
  weight.setValue("1,23456");
  EXPECT_EQ(weight.displayed(), "1,235");
  EXPECT_EQ(weight.value(), "1,235");
}

// A text pasted or dropped into a one-line box gets one blank for each run
// of line breaks and tabs between its words, with or without a rule of the
// box's own.
TEST(OneLineBoxes, APastedLineBreakOrTabBecomesOneBlank) {
  struct Case { const char* pasted; const char* plain; const char* capitals; };
  const Case cases[] = {
      {"PAGTO FRETE\nNF 123", "PAGTO FRETE NF 123", "PAGTO FRETE NF "},
      {"PAGTO FRETE\r\nNF 123", "PAGTO FRETE NF 123", "PAGTO FRETE NF "},
      {"a\r\n\r\n\tb\tc", "a b c", "A B C"},
      {"\r\nlinha\r\n", "linha", "LINHA"},
      {"x\x01y", "xy", "XY"},
  };
  RuledBoxes f(false);
  ASSERT_TRUE(formtest::present(&f));
  using formtest::settle;
  TextBox* plain = f.plain;
  TextBox* ruled = f.text;  // its rule types capitals and refuses digits
  QClipboard* clip = QGuiApplication::clipboard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    for (auto [box, want] : {std::pair<TextBox*, const char*>{plain, c.plain}, {ruled, c.capitals}}) {
      box->clear();
      f.focusField(box);
      settle();
      clip->setText(QString::fromUtf8(c.pasted));
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(box->text(), QString::fromUtf8(want)) << "Ctrl+V";
      box->clear();
      formtest::pasteFromMenu(box);
      EXPECT_EQ(box->text(), QString::fromUtf8(want)) << "Colar";
      box->clear();
      f.focusField(box == plain ? static_cast<QWidget*>(ruled) : plain);
      settle();
      drop(box, QString::fromUtf8(c.pasted));
      EXPECT_EQ(box->text(), QString::fromUtf8(want)) << "drop";
    }
    f.combo->lineEdit()->clear();
    f.focusField(f.combo);
    settle();
    clip->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(f.combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.combo->currentText(), QString::fromUtf8(c.capitals)) << "combo";
  }
}

TEST(Procedures, MascaraValorKeys) {
  struct C { const char* text; int key; int out; };
  const C cases[] = {{"", '5', '5'}, {"", '.', ','}, {"", ',', ','}, {"1,", ',', 0}, {"1,", '.', 0},
                     {"1", 8, 8},   {"1", 'a', 0},  {"1", '-', 0},  {"1", ' ', 0},  {"1", 22, 0},
                     {"1", 13, 0}};
  for (const auto& c : cases) {
    int k = c.key;
    EXPECT_EQ(MascaraValor(c.text, k), c.out) << c.text << " " << c.key;
    EXPECT_EQ(k, c.out);
  }
}

TEST(Procedures, ZebraGridPaintsEveryOtherDataRow) {
  FlexGrid g;
  g.setRows(5);
  g.setCols(3);
  ZebraGrid(&g, Colors::Stripe);
  auto colour = [&](int r, int c) { g.setRow(r); g.setCol(c); return g.CellBackColor(); };
  EXPECT_EQ(colour(1, 1), g.BackColor());
  EXPECT_EQ(colour(2, 2), Colors::Stripe);
  EXPECT_EQ(colour(3, 1), g.BackColor());
  EXPECT_EQ(colour(4, 1), Colors::Stripe);
  EXPECT_EQ(colour(0, 1), Colors::ButtonFace);  // the heading is not painted
  EXPECT_EQ(colour(2, 0), Colors::ButtonFace);
}

TEST(Controls, MaskedBoxGivesTextWithLiteralsAndTypedCharacters) {
  MaskEdBox m;
  m.setMask("##/##/####");
  EXPECT_EQ(m.Text(), "  /  /    ");
  EXPECT_EQ(m.ClipText(), "");
  m.setValue("16122023");
  EXPECT_EQ(m.Text(), "16/12/2023");
  EXPECT_EQ(m.ClipText(), "16122023");
  m.setMask("AAA-####");
  m.setValue("");
  EXPECT_EQ(m.Text(), "   -    ");
}

// A source whose reads fail, after its first page, as `failure` says.
class FailingSource : public MemorySource {
 public:
  using MemorySource::MemorySource;
  QStringList page(int from, int n) const override {
    if (pages > 0 && failure) failure();
    return MemorySource::page(from, n);
  }
  std::function<void()> failure;
};

// A list that cannot be read on (the file held by another user) ends where
// it was read, opened or scrolled; a failure that is no data failure is a
// fault of the program and goes on up.
TEST_F(FormsTest, AComboListThatCannotBeReadOnEndsWhereItWasReadAndAFaultIsNotHidden) {
  QStringList entries;
  for (int i = 0; i < 5000; ++i) entries << QString("N%1").arg(i, 5, 10, QChar('0'));
  auto held = std::make_shared<FailingSource>(entries);
  f->A2->setSource(held);
  const int first = f->A2->ListCount();
  held->failure = [] { throw DbError(DbError::Locked, "locked"); };
  f->A2->setText("N00750");
  EXPECT_NO_THROW(f->A2->showPopup());
  settle();
  f->A2->view()->scrollToBottom();
  settle();
  EXPECT_EQ(f->A2->ListCount(), first);
  f->A2->hidePopup();

  auto faulty = std::make_shared<FailingSource>(entries);
  f->A2->setSource(faulty);
  faulty->failure = [] { throw std::logic_error("fault"); };
  EXPECT_THROW(f->A2->showPopup(), std::logic_error);
}

}  // namespace

namespace {
class FailingLoad : public Form {
 public:
  static constexpr const char* kName = "FailingLoad";
  FailingLoad() : Form("FailingLoad", "Falha", 3000, 2000) {}
  void Form_Load() override {
    if (failNext) throw DbError(DbError::Locked, "locked");
  }
  static inline bool failNext = true;
};

TEST(FormRegistry, AFailedLoadLeavesNoInstanceBehind) {
  Forms::add("FailingLoad", [] { return new FailingLoad; });
  EXPECT_THROW(Forms::load("FailingLoad"), DbError);
  EXPECT_EQ(Forms::instance("FailingLoad"), nullptr);
  FailingLoad::failNext = false;
  Form* f = Forms::load("FailingLoad");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Forms::instance("FailingLoad"), f);
  Forms::unloadAll();
}
}  // namespace

TEST(FlexGridHeadings, HeadingsArePaddedAndTheColumnsShareTheGridsWidth) {
  FlexGrid g;
  g.setRows(5);
  g.setFixedCols(1);
  // 3960 twips less the scroll bar's 360 leave 3600: two parts and one.
  g.setHeadings({{"PLACA", 8}, {"ANO", 4}}, FlexGrid::shareOut(3960, {2, 1}));
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.FixedCols(), 0);
  EXPECT_EQ(g.TextMatrix(0, 0), "PLACA   ");
  EXPECT_EQ(g.TextMatrix(0, 1), "ANO ");
  EXPECT_EQ(g.columnWidth(0), 160);
  EXPECT_EQ(g.columnWidth(1), 80);
}

TEST(FlexGridHeadings, AColumnWithoutAWidthIsAsWideAsItsPaddedHeading) {
  FlexGrid g;
  g.setHeadings({{"DATA", 12}, {"VALOR", 2}}, {1500});
  EXPECT_EQ(g.columnWidth(0), 100);
  EXPECT_EQ(g.TextMatrix(0, 1), "VALOR");
  EXPECT_EQ(g.columnWidth(1), QFontMetrics(g.font()).horizontalAdvance("VALOR") + 12);
}
