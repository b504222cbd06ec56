/*
 * Drives shown windows with Qt keys, clicks and focus changes to check how fields declared in a
 * FieldTable load, save, clear, validate and react on entry and leaving. The FieldTableTest cases
 * share the Sheet form, built afresh for each test, while DatedSheet serves the case of a date
 * filled in on leaving. Focus is real only in an active window, so the tests wait for activation
 * first and call settle after moving the focus, before they look at the result. The last test
 * calls DateBox directly and needs no window.
 */
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/FieldTable.h"
#include "shell/forms/Form.h"
#include "shell/testsupport/TestSeam.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Several passes are made because handling one event can post another, as a focus change does; a
// check made too early would see the state before it.
void settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// A register window of every field kind, declared in one table.
class Sheet : public Form {
 public:
  Sheet() : Form("Sheet", "Sheet", 9000, 5000) {
    name = make<ComboBox>(120, 120, 3000, 315);
    date = make<MaskEdBox>(3300, 120, 1200, 315);
    date->setMask("##/##/####");
    cpf = make<MaskEdBox>(120, 600, 1600, 315);
    cpf->setMask("###.###.###-##");
    cep = make<MaskEdBox>(1900, 600, 1100, 315);
    cep->setMask("#####-###");
    value = make<AmountBox>(3200, 600, 1200, 315, 2);
    notes = make<MemoBox>(120, 1100, 4000, 900);
    city = make<TextBox>(4600, 1100, 2000, 315);
    // The text given here is what the refusal shows between brackets, as in "O campo [Nome]".
    fields.add("A1", name).required("Nome");
    // After clear, values gives this date instead of a blank mask; the text comes from a function
    // here, while V below gives a fixed one.
    fields.add("A3", date).date().emptyIs([] { return QStringLiteral("01/02/2026"); });
    // The box shows 529.982.247-25, but the row holds only the typed digits, 52998224725.
    fields.add("A24", cpf).typedOnly();
    fields.add("A14", cep).nullWhenBlank();
    fields.add("V", value).amount("VALOR").emptyIs("0,00");
    fields.add("A36", notes);
    // load and clear still reach this box; only values leaves its column out.
    fields.add("A12", city).notStored();
  }
  ComboBox* name;
  MaskEdBox *date, *cpf, *cep;
  AmountBox* value;
  MemoBox* notes;
  TextBox* city;
  FieldTable fields;
};

class FieldTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testSeam().clear();
    f = new Sheet;
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  }
  // gtest runs this even when the activation check in SetUp fails, so the window is freed and the
  // recorded messages are dropped in that case too.
  void TearDown() override {
    delete f;
    testSeam().clear();
  }
  Sheet* f = nullptr;
};

TEST_F(FieldTableTest, LoadClearAndSaveRunFromTheOneTable) {
  Row stored;
  // Set as a1 but declared and read back as A1: the case of a column's name makes no difference.
  stored.set("a1", "JOSÉ DA SILVA");
  stored.set("A3", "15/03/2025");
  stored.set("A24", "52998224725");
  stored.set("A14", "80000-123");
  stored.set("V", "1.275,50");
  stored.set("A36", "primeira linha\nsegunda");
  stored.set("A12", "CURITIBA");
  f->fields.load(stored);
  EXPECT_EQ(f->cpf->Text(), "529.982.247-25");
  EXPECT_EQ(f->city->text(), "CURITIBA");

  const Row saved = f->fields.values();
  EXPECT_EQ(saved["A1"], "JOSÉ DA SILVA");
  EXPECT_EQ(saved["A3"], "15/03/2025");
  EXPECT_EQ(saved["A24"], "52998224725");
  EXPECT_EQ(saved["A14"], "80000-123");
  EXPECT_EQ(saved["V"], "1.275,50");
  EXPECT_EQ(saved["A36"], "primeira linha\nsegunda");
  EXPECT_FALSE(saved.has("A12")) << "a field shown but not stored";

  f->fields.clear();
  const Row blank = f->fields.values();
  EXPECT_EQ(blank["A1"], "");
  EXPECT_FALSE(blank.isNull("A1")) << "an empty text is not Null";
  EXPECT_EQ(blank["A3"], "01/02/2026") << "the empty value of the date";
  EXPECT_EQ(blank["A24"], "");
  // Present with Null is not the same as absent: A14 is in the row without a value, while A12 is
  // not in the row at all.
  EXPECT_TRUE(blank.has("A14"));
  EXPECT_TRUE(blank.isNull("A14")) << "a blank masked box stored as Null";
  EXPECT_EQ(blank["V"], "0,00");
  EXPECT_EQ(f->city->text(), "");
}

TEST_F(FieldTableTest, TheFirstRefusalIsShownAndItsFieldTakesTheFocus) {
  f->fields.clear();
  EXPECT_FALSE(f->fields.validate(f));
  // The whole list is compared, so a second message from a later field would fail the test:
  // validate stops at the first refusal.
  EXPECT_EQ(testSeam().messageTexts(), QStringList{"O campo [Nome], não pode ficar em branco."});
  settle();
  EXPECT_TRUE(f->name->hasFocus());

  // Messages add up in the seam; without this the next comparison would still find the one about
  // Nome.
  testSeam().clear();
  f->name->setText("ANA");
  // Two commas make this no amount. Nome is filled just before, so validation gets past it and
  // reaches V.
  f->value->setValue("12,3,4");
  EXPECT_FALSE(f->fields.validate(f));
  EXPECT_EQ(testSeam().messageTexts(), QStringList{"O campo [VALOR], não contém um valor válido."});

  testSeam().clear();
  f->value->setValue("12,34");
  EXPECT_TRUE(f->fields.validate(f));
  EXPECT_TRUE(testSeam().messageTexts().isEmpty());
}

// ------------------------------------------------------ shared control rules

TEST_F(FieldTableTest, AnOpenListHighlightsTheValueAndEnterKeepsIt) {
  f->name->setList({"BRONZE", "OURO", "PRATA"});
  struct Case {
    const char* value;
    // "prata" finds PRATA whatever the case, and Enter takes the list's spelling. The empty text
    // and COBRE match no item, so Enter must leave them alone rather than pick the first one.
    const char* afterEnter;
  } cases[] = {{"PRATA", "PRATA"}, {"prata", "PRATA"}, {"", ""}, {"COBRE", "COBRE"}};
  for (const Case& c : cases) {
    f->name->setText(c.value);
    f->name->setFocus(Qt::OtherFocusReason);
    settle();
    f->name->showPopup();
    settle();
    QWidget* list = f->name->view();
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    f->name->hidePopup();
    EXPECT_EQ(f->name->Text(), c.afterEnter) << "value " << c.value;
  }
}

TEST_F(FieldTableTest, AnEmptiedMaskedBoxTakesTypingFromItsFirstPlace) {
  f->cpf->setFocus(Qt::OtherFocusReason);
  settle();
  QTest::keyClicks(f->cpf, "123");
  // Puts the cursor after the last place, so the typing below comes out whole only if emptying the
  // box also brings the cursor back to the start.
  f->cpf->setCursorPosition(f->cpf->text().size());
  f->cpf->setValue(QString());  // a refused value emptied while the box has the focus
  QTest::keyClicks(f->cpf, "52998224725");
  EXPECT_EQ(f->cpf->ClipText(), "52998224725");

  // A click in the middle of an empty box lands on the first free place.
  f->cep->setValue(QString());
  // Three quarters across is well past the first place; if the cursor stayed there, the leading
  // digits of 80000123 would not land in the first places.
  QTest::mouseClick(f->cep, Qt::LeftButton, Qt::NoModifier, QPoint(f->cep->width() * 3 / 4, f->cep->height() / 2));
  settle();
  QTest::keyClicks(f->cep, "80000123");
  EXPECT_EQ(f->cep->Text(), "80000-123");
}

TEST_F(FieldTableTest, AFocusMovedUnderAMessageBoxLeavesTheOldField) {
  int left = 0;
  f->city->on.LostFocus = [&] { ++left; };
  f->city->setFocus(Qt::OtherFocusReason);
  settle();
  // A save from the menu refuses with a message and moves the focus, as a
  // window does while another window is active.
  auto* other = new QWidget;
  other->show();
  other->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(other));
  // The form is not the active window here, so name gets the keyboard only when the form is
  // activated again. The leave logic of city must still run, and exactly once.
  f->focusField(f->name);
  delete other;
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  settle();
  EXPECT_TRUE(f->name->hasFocus());
  EXPECT_EQ(left, 1) << "the field left ran its leave logic";
  EXPECT_EQ(f->city->palette().color(QPalette::Base), Colors::Rest);
  EXPECT_EQ(f->name->palette().color(QPalette::Base), Colors::Entry);
}

TEST_F(FieldTableTest, EnteredByTabAFieldThatKeepsItsTextSelectsNothingAndAFixedListTurnsYellow) {
  f->city->on.selectOnEntry = false;
  f->city->setText("CURITIBA");
  // The form is its parent and deletes it, so the test does not.
  auto* kind = new ComboBox(f, false);
  Layout::place(kind, 4600, 1600, 2000, 315);
  kind->setList({"CRÉDITO", "DÉBITO"});
  kind->show();
  // Otherwise Tab would type a tab character into the memo. With it the focus goes on to city,
  // which was created right after notes.
  f->notes->setTabChangesFocus(true);
  f->notes->setFocus(Qt::OtherFocusReason);
  settle();
  QTest::keyClick(f->notes, Qt::Key_Tab);
  settle();
  ASSERT_TRUE(f->city->hasFocus());
  // A Qt line edit entered by Tab selects its whole text by default, so this shows that
  // selectOnEntry was obeyed.
  EXPECT_FALSE(f->city->hasSelectedText());
  kind->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(kind->palette().color(QPalette::Button), Colors::Entry);
  f->city->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_NE(kind->palette().color(QPalette::Button), Colors::Entry);
}

}  // namespace

namespace {

// A date box whose field takes today when it is left without a date, and
// whose own leave logic notes what it found there.
class DatedSheet : public Form {
 public:
  DatedSheet() : Form("DatedSheet", "DatedSheet", 6000, 3000) {
    date = make<MaskEdBox>(120, 120, 1200, 315);
    date->setMask("##/##/####");
    other = make<TextBox>(120, 600, 2000, 315);
    fields.add("A3", date).date().todayWhenLeftEmpty();
    // Notes the text at the moment the form's own handler runs; if today were filled in after it,
    // seen would hold the mask without a date.
    date->on.LostFocus = [this] { seen = date->Text(); };
  }
  MaskEdBox* date;
  TextBox* other;
  FieldTable fields;
  QString seen;
};

}  // namespace

TEST(FieldTableDates, ADateBoxLeftWithoutADateShowsTodayBeforeTheFormsLeaveLogic) {
  // Day and month differ, so 04/05/2026 also shows that the day comes first.
  Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(9, 30)));
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"", "04/05/2026"},
      {"1503", "04/05/2026"},      // left half typed
      {"31022025", "04/05/2026"},  // no such day
      {"15032025", "15/03/2025"},
  };
  for (const auto& c : cases) {
    DatedSheet f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.date->setFocus(Qt::TabFocusReason);
    settle();
    // Starts the box empty whatever the form put there, so the typed digits fill the mask from its
    // first place.
    f.date->setValue(QString());
    QTest::keyClicks(f.date, c.typed);
    QTest::keyClick(f.date, Qt::Key_Tab);
    settle();
    EXPECT_EQ(f.date->Text(), c.shown) << c.typed;
    EXPECT_EQ(f.seen, c.shown) << c.typed;
  }
  // Keeps the fixed time from carrying over into later tests.
  Clock::setFixed(QDateTime());
}

TEST(FieldTableDates, ASearchBoundWithoutADateTakesTheWindowsOwnFallback) {
  const struct {
    const char* typed;
    const char* fallback;
    const char* shown;
  } cases[] = {
      {"", "01/01/1900", "01/01/1900"},
      {"1503", "30/12/2099", "30/12/2099"},  // left half typed
      {"31022025", "01/01/1900", "01/01/1900"},  // no such day
      {"15032025", "01/01/1900", "15/03/2025"},
      {"0101", "", "  /  /    "},  // a fallback of no date empties the box
  };
  for (const auto& c : cases) {
    MaskEdBox box;
    box.setMask("##/##/####");
    box.setValue(c.typed);
    DateBox::fallbackIfNoDate(&box, c.fallback);
    EXPECT_EQ(box.Text(), c.shown) << c.typed;
    // The expected date is parsed from the expected text, so the emptied box in the last row is
    // held to what Dates::parse gives for a blank mask.
    EXPECT_EQ(DateBox::dateIn(&box), Dates::parse(c.shown)) << c.typed;
  }
}
