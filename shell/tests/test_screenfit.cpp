// Windows on a screen smaller than they were laid out for: each fits inside
// the screen's available area and scrolls to every control of it; a window
// that fits keeps its size and is centred as before.
#include "shell/forms/Procedures.h"
#include "shell/forms/RegisterForm.h"
#include "shell/forms/ScreenFit.h"
#include "shell/testsupport/FormTesting.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>

namespace {

TEST(ScreenFit, AWindowLargerThanTheAreaTakesWhatTheAreaLeaves) {
  struct Case {
    const char* what;
    QSize content;
    QMargins frame;
    QSize available;
    QSize client;  // what the window's client takes
    bool fits;
  };
  const int bar = 16;
  const Case cases[] = {
      {"smaller than the area", {600, 400}, {}, {800, 600}, {600, 400}, true},
      {"as large as the area", {800, 600}, {}, {800, 600}, {800, 600}, true},
      {"as large as the area with its frame", {796, 570}, {2, 28, 2, 2}, {800, 600}, {796, 570}, true},
      {"too wide: a bar along the foot, as high as its contents and the bar", {960, 400}, {}, {853, 683},
       {853, 416}, false},
      {"too wide, and then too high for the bar", {960, 670}, {}, {853, 683}, {853, 683}, false},
      {"too high: a bar along the side", {500, 900}, {}, {853, 683}, {516, 683}, false},
      {"too high, and then too wide for the bar", {845, 900}, {}, {853, 683}, {853, 683}, false},
      {"too large both ways", {1600, 1200}, {}, {1280, 1024}, {1280, 1024}, false},
      {"the frame counts", {800, 600}, {4, 30, 4, 4}, {800, 600}, {792, 566}, false},
  };
  for (const Case& c : cases) {
    const ScreenFit::Fitted f = ScreenFit::clientSize(c.content, c.frame, c.available, bar);
    EXPECT_EQ(f.client, c.client) << c.what;
    EXPECT_EQ(f.fits, c.fits) << c.what;
  }
}

TEST(ScreenFit, AWindowIsMovedInsideTheAreaTheLeastWay) {
  const QRect area(0, 30, 800, 570);  // a panel along the top
  struct Case {
    const char* what;
    QRect frame, placed;
  };
  const Case cases[] = {
      {"inside", {100, 100, 400, 300}, {100, 100, 400, 300}},
      {"under the panel", {100, 10, 400, 300}, {100, 30, 400, 300}},
      {"off the right", {600, 100, 400, 300}, {400, 100, 400, 300}},
      {"off the left and the foot", {-80, 400, 400, 300}, {0, 300, 400, 300}},
      {"as large as the area, off both sides", {-80, -9, 800, 570}, {0, 30, 800, 570}},
      {"larger than the area: its top left in the corner", {-80, -9, 960, 700}, {0, 30, 960, 700}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenFit::inside(c.frame, area), c.placed) << c.what;
}

// A register window with a menu bar, laid out larger than the screen by
// `extra` pixels each way, with a box in each corner and one in the middle,
// centred as the forms are.
class Wide : public RegisterForm {
 public:
  static constexpr const char* kName = "WIDE";
  Wide(QSize design, QString name = QString::fromLatin1(kName))
      : RegisterForm(name, QStringLiteral("Larga"), Layout::tw(design.width()), Layout::tw(design.height())) {
    QWidget* client = commandBar({Command{QStringLiteral("&Grava"), Toolbar::Picture::Save, QStringLiteral("Grava"), [] {},
                                          &save}},
                                 BarLayout());
    const int w = design.width(), h = design.height();
    const QPoint at[] = {{8, 60}, {w - 108, 8}, {w / 2 - 50, h / 2}, {8, h - 36}, {w - 108, h - 36}};
    for (const QPoint& p : at) {
      auto* box = new TextBox(client);
      box->setGeometry(p.x(), p.y(), 100, 24);
      box->setObjectName(QStringLiteral("T%1").arg(boxes.size() + 1));
      boxes << box;
    }
    Centraliza(this);
  }
  ToolButton* save = nullptr;
  QList<TextBox*> boxes;
};

class ScreenFitForms : public FormTest {
 protected:
  QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(ScreenFitForms, AFormLargerThanItsScreenFitsInsideItAndReachesEveryControl) {
  const QSize design = area().size() + QSize(200, 150);
  auto* f = new Wide(design);
  ASSERT_TRUE(formtest::present(f));
  formtest::settle();
  EXPECT_TRUE(area().contains(f->frameGeometry())) << "frame " << f->frameGeometry().x() << ","
                                                   << f->frameGeometry().y();
  ASSERT_NE(f->scroller(), nullptr);
  // The menu stays over the scrolled controls, as wide as the window.
  auto* bar = f->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), f);
  EXPECT_EQ(bar->width(), f->width());
  EXPECT_EQ(f->scroller()->y(), bar->height());
  EXPECT_TRUE(formtest::outOfReach(f).isEmpty()) << formtest::outOfReach(f).join(' ').toStdString();

  // Tab goes through the boxes in their order, and each comes into view.
  formtest::tabInto(f->boxes.first());
  for (TextBox* box : f->boxes) {
    if (box != f->boxes.first()) formtest::leave();
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    const QRect view(f->scroller()->viewport()->mapToGlobal(QPoint(0, 0)), f->scroller()->viewport()->size());
    EXPECT_TRUE(view.contains(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()))) << box->objectName().toStdString();
  }
  f->Unload();
}

TEST_F(ScreenFitForms, AFormThatFitsKeepsItsSizeAndIsCentredOnTheScreen) {
  const QSize design(400, 300);
  auto* f = new Wide(design, QStringLiteral("NARROW"));
  const QSize size = f->size();
  ASSERT_TRUE(formtest::present(f));
  formtest::settle();
  EXPECT_EQ(f->scroller(), nullptr);
  EXPECT_EQ(f->size(), size);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_LE((f->frameGeometry().center() - screen.center()).manhattanLength(), 2);
  for (TextBox* box : f->boxes) EXPECT_EQ(box->parentWidget()->parentWidget(), f);
  f->Unload();
}

}  // namespace
