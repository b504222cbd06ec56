/*
 * Drives a name picker from search to hand-over: a part typed in NOME fills the list RESU through
 * the route's names function, and a picked name goes to the route's take. An empty Delivery from
 * take refuses the name and leaves the picker open; otherwise the delivery records the name in
 * `handed` and the picker closes. The fixture's p must not be used once the picker has closed,
 * which is why closed() asks Forms instead.
 */
#include "shell/forms/NamePicker.h"
#include "shell/testsupport/FormTesting.h"

#include <QApplication>
#include <QListWidget>

using namespace formtest;

namespace {

// The order matters: "jo" matches the first two whatever their case, and the double-click test
// expects JOÃO DA SILVA in row 1.
const QStringList kNames = {"ANA JOANA", QStringLiteral("JOÃO DA SILVA"), "PEDRO"};

// A picker over a fixed list of names; its opener takes only names of the
// list (or any name, empty ones included, with `takesAny`) and records them.
class NamePickerTest : public FormTest {
 protected:
  // Registers the route anew with each call. The picker before it must be gone by then, either by
  // a name handed over or by unloadAll().
  NamePicker* open(bool backFirst, bool takesAny) {
    Forms::add("PICKER", [this, backFirst, takesAny] {
      NamePicker::Route r;
      r.caption = "Pesquisa";
      r.backCaption = "VOLTA";
      r.backFirst = backFirst;
      r.names = [](const QString& part) {
        QStringList out;
        for (const QString& n : kNames)
          if (n.contains(part, Qt::CaseInsensitive)) out << n;
        return out;
      };
      r.take = [this, takesAny](const QString& name) -> NamePicker::Delivery {
        if (!takesAny && !kNames.contains(name)) return {};
        // The name is copied into the delivery, as the reference may no longer be valid when the
        // delivery runs.
        return [this, name] { handed << name; };
      };
      return new NamePicker("PICKER", r);
    });
    p = static_cast<NamePicker*>(Forms::load("PICKER"));
    EXPECT_TRUE(present(p));
    return p;
  }
  void search(const QString& part) {
    type(p->NOME, part);
    press(p->NOME);
    settle();
  }
  // A negative row stands for a list without items: there is no item rectangle to aim at, so the
  // click lands at a fixed point of the viewport.
  void doubleClick(int row) {
    const QPoint at = row < 0 ? QPoint(10, 10) : p->RESU->visualItemRect(p->RESU->item(row)).center();
    QTest::mouseClick(p->RESU->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(p->RESU->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    settle();
  }
  bool closed() const { return !Forms::instance("PICKER"); }

  NamePicker* p = nullptr;
  QStringList handed;
};

TEST_F(NamePickerTest, ADoubleClickOnANameHandsItOverAndCloses) {
  for (bool backFirst : {false, true}) {
    SCOPED_TRACE(backFirst);
    handed.clear();
    open(backFirst, false);
    EXPECT_TRUE(p->NOME->hasFocus());
    search("jo");
    ASSERT_EQ(p->RESU->count(), 2);
    doubleClick(1);
    EXPECT_EQ(handed, QStringList({QStringLiteral("JOÃO DA SILVA")}));
    EXPECT_TRUE(closed());
  }
}

TEST_F(NamePickerTest, ADoubleClickOnAnEmptyListHandsOverAnEmptyName) {
  // The empty name is not in kNames, so only an opener that takes any name lets this hand-over
  // succeed.
  open(false, true);
  search("zzz");
  ASSERT_EQ(p->RESU->count(), 0);
  doubleClick(-1);
  EXPECT_EQ(handed, QStringList({QString()}));
  EXPECT_TRUE(closed());
}

TEST_F(NamePickerTest, ANameTheOpenerDoesNotTakeLeavesThePickerOpen) {
  open(true, false);
  search("zzz");
  doubleClick(-1);
  EXPECT_TRUE(handed.isEmpty());
  ASSERT_FALSE(closed());
  EXPECT_TRUE(p->Text1->hasFocus());
  // A character typed in the list hands the name picked over as well.
  search("ped");
  p->RESU->setCurrentRow(0);
  press(p->RESU, Qt::Key_Space);
  settle();
  EXPECT_EQ(handed, QStringList({"PEDRO"}));
  EXPECT_TRUE(closed());
}

TEST_F(NamePickerTest, TheNameBoxStaysYellowAndTabFollowsTheRoutesOrder) {
  using Field = QWidget* (*)(NamePicker*);
  // Each field is a function of the picker and not a stored pointer, because every case builds a
  // new picker with new widgets.
  const Field list = [](NamePicker* f) -> QWidget* { return f->RESU; };
  const Field back = [](NamePicker* f) -> QWidget* { return f->Command1; };
  const Field text1 = [](NamePicker* f) -> QWidget* { return f->Text1; };
  const Field text2 = [](NamePicker* f) -> QWidget* { return f->Text2; };
  struct Case {
    bool backFirst;
    std::vector<Field> fromName;  // the fields Tab reaches from the name box
  } cases[] = {{false, {list, back, text1}}, {true, {text2, text1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backFirst);
    open(c.backFirst, false);
    for (Field next : c.fromName) {
      leave();
      EXPECT_EQ(QApplication::focusWidget(), next(p));
    }
    EXPECT_EQ(p->NOME->palette().color(QPalette::Base), Colors::Entry);
    // Reaching the hidden box by Tab hands over its (empty) name: refused.
    EXPECT_FALSE(closed());
    // Nothing was handed over, so the picker is still open and must be unloaded before the next
    // case.
    Forms::unloadAll();
  }
}

}  // namespace
