/*
 * Starts the main window on the files of a ProgramFolder and checks its title, company name, hover
 * pictures, layout and scrolling, then how App::guarded ends a failed operation. A window test
 * first writes or removes files, then builds a window and calls startUp, which reads them; tests
 * that measure geometry also show the window and process events before they look. Messages gather
 * in the shared testSeam(), cleared before each window test, so a count covers everything since
 * the last clear.
 */
#include "shell/SENHA.h"
#include "shell/data/Database.h"
#include "shell/forms/Layout.h"
#include "shell/forms/ScreenFit.h"
#include "shell/testsupport/ProgramFolder.h"
#include "shell/testsupport/TestSeam.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture for each test, so files removed or overwritten in one
// test's folder do not carry over to the next.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { testSeam().clear(); }
  ProgramFolder folder;
};

TEST_F(MainWindowTest, TitleTakesTheFirstLineOfSiteTxt) {
  struct C { QByteArray content; QString title; };
  const C cases[] = {
      {"Transportes Rápidos\nsegunda linha\n", QStringLiteral("Caminova - Transportes Rápidos")},
      {"\nsegunda\n", QStringLiteral("Caminova - ")},
  };
  for (const auto& c : cases) {
    folder.write("site.txt", c.content);
    SENHA w;
    w.startUp();
    EXPECT_EQ(w.windowTitle(), c.title);
  }
  // An empty file has no first line, unlike one that opens with a line break, and the title then
  // shows the file's path instead of nothing.
  folder.write("site.txt", "");
  SENHA w;
  w.startUp();
  EXPECT_EQ(w.windowTitle(), "Caminova - " + folder.file("site.txt"));
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(MainWindowTest, TheTitleLineLosesControlCharactersAndIsCapped) {
  const QString a120 = QString(120, QLatin1Char('A'));
  struct C {
    QByteArray content;
    QString line;
  };
  // Only the control character itself goes: of an escape sequence the printable "[31m" stays.
  // Dropping comes before the cap of 120, or the 3000 zero bytes would use it up and the "Z" be
  // lost. When editing these literals, keep a character that is no hex digit after each \x escape,
  // since the escape takes in every hex digit that follows.
  const C cases[] = {
      {"Transportes\tR\x01\x1b[31mápidos\r\nsegunda", QStringLiteral("TransportesR[31mápidos")},
      {"Caminova\x7f\xc2\x85 Log\xe2\x80\xaeistica\n", QStringLiteral("Caminova Logistica")},
      // Not UTF-8: read as Latin-1, as older files were written.
      {"Transportes R\xe1pidos\n", QStringLiteral("Transportes Rápidos")},
      {"\xf0\x9f\x9a\x9a Frete", QStringLiteral("\U0001F69A Frete")},
      {QByteArray(300, 'A') + "\n", a120},
      // A single huge line is read only as far as the title needs.
      {QByteArray(5 * 1024 * 1024, 'A'), a120},
      {QByteArray(3000, '\0') + "Z", QStringLiteral("Z")},
  };
  for (const auto& c : cases) {
    folder.write("site.txt", c.content);
    SENHA w;
    w.startUp();
    // The content may be unprintable, so a failure shows its first 40 bytes in hex.
    EXPECT_EQ(w.windowTitle(), "Caminova - " + c.line) << c.content.left(40).toHex().toStdString();
  }
  EXPECT_TRUE(testSeam().messages.empty());
}

TEST_F(MainWindowTest, StartsWithARandomBinarySiteTxt) {
  // Fixed seeds make the same files on every run, so a failing seed can be run again by itself.
  for (quint32 seed = 1; seed <= 40; ++seed) {
    QRandomGenerator random(seed);
    // The upper bound is exclusive: from 1 to 69999 bytes, never an empty file.
    QByteArray content(int(random.bounded(1, 70000)), '\0');
    for (char& c : content) c = char(random.bounded(256));
    // Every third file without a line break: one long binary line.
    if (seed % 3 == 0) content.replace('\n', '\xff');
    folder.write("site.txt", content);
    SENHA w;
    w.startUp();
    w.show();
    QApplication::processEvents();
    const QString title = w.windowTitle();
    ASSERT_TRUE(title.startsWith("Caminova - ")) << seed;
    // "Caminova - " is 11 characters. The rest is counted in code points, so a character stored as
    // a surrogate pair counts once towards the 120.
    const QList<uint> line = title.mid(11).toUcs4();
    EXPECT_LE(line.size(), 120) << seed;
    for (uint c : line) EXPECT_TRUE(QChar::isPrint(char32_t(c))) << seed << " " << c;
    w.close();
  }
}

TEST_F(MainWindowTest, CompanyNameIsTheFirstInNameOrder) {
  {
    // The block closes the database before the window reads it. Rows already in C15 were stored
    // earlier, so this one must win by its name and not by its place.
    Database db = folder.open("C15.Mdb");
    db.Execute("INSERT INTO C15 (NOME) VALUES (?)", {"ALFA TRANSPORTES"});
  }
  SENHA w;
  w.startUp();
  EXPECT_EQ(w.NOME->text(), "ALFA TRANSPORTES");
  EXPECT_EQ(SENHA::companyName(), "ALFA TRANSPORTES");
}

TEST_F(MainWindowTest, MissingFilesAndRowsStartWithAnEmptyName) {
  folder.remove("site.txt");
  {
    Database db = folder.open("C15.Mdb");
    db.Execute("DELETE FROM C15");
  }
  SENHA w;
  w.startUp();
  EXPECT_EQ(w.windowTitle(), "Caminova - ");
  EXPECT_EQ(w.NOME->text(), "");
  // The missing file and the missing row, told together, make two messages.
  EXPECT_EQ(testSeam().messages.size(), 2u);
  testSeam().clear();
  folder.remove("C15.Mdb");
  SENHA w2;
  w2.startUp();
  EXPECT_EQ(w2.NOME->text(), "");
  // site.txt is still missing and is told again, so only the last message is compared.
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Não foi possível ler os dados da empresa (C15.Mdb)."));
}

TEST_F(MainWindowTest, IconsLightUpAndRestOnTheBareSurface) {
  SENHA w;
  w.startUp();
  w.show();
  // Sends the event straight to the widget, whatever the real pointer does. sendEvent returns once
  // it is handled, so the picture can be compared at once.
  auto move = [](QWidget* target) {
    QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  QImage hover, rest;
  ASSERT_TRUE(hover.load(folder.file("cada2.jpg")));
  ASSERT_TRUE(rest.load(folder.file("cada1.jpg")));
  const qint64 before1 = w.img_menu_1->pixmap().cacheKey();
  move(w.img_menu_1);
  EXPECT_NE(w.img_menu_1->pixmap().cacheKey(), before1);
  // Both sides are brought to one pixel format, as images of different formats compare unequal
  // even when they look the same.
  EXPECT_EQ(w.img_menu_1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            hover.convertToFormat(QImage::Format_RGB32));
  move(w.Image1);  // another control: the icon stays lit
  EXPECT_EQ(w.img_menu_1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            hover.convertToFormat(QImage::Format_RGB32));
  move(w.client());
  EXPECT_EQ(w.img_menu_1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            rest.convertToFormat(QImage::Format_RGB32));
  // A missing hover picture leaves the icon as it is.
  folder.remove("servi2.jpg");
  const QImage before = w.img_menu_3->pixmap().toImage();
  move(w.img_menu_3);
  EXPECT_EQ(w.img_menu_3->pixmap().toImage(), before);
}

TEST_F(MainWindowTest, BottomBandFollowsTheWindow) {
  SENHA w;
  w.startUp();
  w.show();
  w.resize(900, 600);
  QApplication::processEvents();
  // QRect::bottom() is the last row inside, one less than top plus height: a band at 500 that is
  // 100 high has its bottom at 599 and ends at 600.
  EXPECT_EQ(w.Image2->geometry().bottom() + 1, w.client()->height());
  EXPECT_EQ(w.Image6->width(), w.frameGeometry().width());
  // Far too low for the band, whose top must still not fall below the foot of the client area.
  w.resize(300, 30);
  QApplication::processEvents();
  EXPECT_LE(w.Image2->y(), w.client()->height());
}

// On a screen narrower than the window (a laptop at a larger scale), the
// window lies inside the screen's available area: every menu is in sight,
// and the client area scrolls to each of its pictures.
TEST_F(MainWindowTest, OnAScreenSmallerThanTheWindowEveryMenuAndPictureCanBeReached) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // On a wider screen the window would fit and the checks below would prove nothing.
  ASSERT_GT(Layout::px(15645), area.width()) << "the test screen is as large as the window";
  SENHA w;
  w.startUp();
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(w.frameGeometry()));
  for (QAction* a : w.menuBar()->actions()) {
    // Given in the menu bar's own coordinates, so it is mapped to the screen before it is compared
    // with the area.
    const QRect item = w.menuBar()->actionGeometry(a);
    EXPECT_TRUE(area.contains(QRect(w.menuBar()->mapToGlobal(item.topLeft()), item.size())))
        << a->text().toStdString();
  }
  auto* scrolled = qobject_cast<QScrollArea*>(w.centralWidget());
  ASSERT_NE(scrolled, nullptr);
  // Taken once: scrolling moves the contents, while the viewport stays where it is.
  const QRect view(scrolled->viewport()->mapToGlobal(QPoint(0, 0)), scrolled->viewport()->size());
  for (Label* picture : {w.img_menu_1, w.img_menu_3, w.img_menu_4, w.img_menu_6, w.Image7, w.Image9, w.img_menu1,
                         w.img_menu2, w.Image11}) {
    ScreenFit::bringIntoView(scrolled, picture);
    // The picture is mapped after the scroll, and must lie both within the viewport and on the
    // screen.
    EXPECT_TRUE((view & area).contains(QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size())))
        << picture->objectName().toStdString();
  }
  // Made larger than its design, the client area follows the window again.
  w.resize(Layout::px(15645) + 100, Layout::px(10125) + 100);
  QApplication::processEvents();
  EXPECT_EQ(w.client()->width(), scrolled->viewport()->width());
  EXPECT_EQ(w.Image2->geometry().bottom() + 1, w.client()->height());
}

}  // namespace

#include "shell/AppSetUp.h"

namespace {
TEST(ProgramSafetyNet, AnUncaughtDataFailureEndsTheOperationNotTheProgram) {
  testSeam().clear();
  SetPointer(Pointer::Hourglass);
  // The return type is spelled out because a lambda that only throws would otherwise return void.
  const bool handled = App::guarded([]() -> bool { throw DbError(DbError::FileMissing, "arquivo não encontrado"); });
  EXPECT_FALSE(handled);
  EXPECT_EQ(testSeam().lastMessage(), QStringLiteral("Operação não realizada."));
  EXPECT_EQ(testSeam().pointer(), Pointer::Normal);
  EXPECT_TRUE(App::guarded([] { return true; }));
  // Still the one message of the failure: the operation that succeeded added none.
  EXPECT_EQ(testSeam().messages.size(), 1u);
  // A total too large for an amount that no window caught says so.
  testSeam().clear();
  // The addition itself throws, one past the largest amount; isZero() is there only to give a
  // bool.
  EXPECT_FALSE(App::guarded([]() -> bool { return (Money::fromRaw(Money::kMaxRaw) + Money::fromRaw(1)).isZero(); }));
  EXPECT_EQ(testSeam().messageTexts(),
            QStringList{QString::fromUtf8("O total passa de 99.999.999.999.999,99 e não pode ser calculado.")});
}
}  // namespace
