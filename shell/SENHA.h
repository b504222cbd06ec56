#pragma once
// The main window: the frame around all work, from which every module is opened.
// It shows the company name in NOME (read by the documents that print or send
// it), the two colour bands, the four menu icons with their hover pictures,
// and ends the program when it closes. Its menu bar, pictures and F1-F4 reach
// every module.
#include "shell/ModuleTable.h"
#include "shell/forms/Controls.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QMenu;

class SENHA : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "SENHA";
  SENHA();
  ~SENHA() override;

  // The one instance (null before start-up).
  static SENHA* instance();
  // The company name as it stood at start-up.
  static QString companyName();

  QWidget* client() const { return client_; }
  QLabel* NOME = nullptr;
  QLineEdit* Text1 = nullptr;
  Label* img_menu1 = nullptr;
  Label* img_menu2 = nullptr;
  Label* Image11 = nullptr;
  Label* img_menu_1 = nullptr;
  Label* img_menu_3 = nullptr;
  Label* img_menu_4 = nullptr;
  Label* img_menu_6 = nullptr;
  Label* Image1 = nullptr;
  Label* Image7 = nullptr;
  Label* Image4 = nullptr;
  Label* Image9 = nullptr;
  Label* Image2 = nullptr;
  Label* Image6 = nullptr;

  // Runs the start-up: title line, company name. Messages for missing files.
  // A screen too small for the window gets it as large as its available
  // area allows, its client area scrolled.
  void startUp();
  // Something to do when the program ends while a window is still open
  // (a form that must store its edits). An action that answers false (its
  // file is locked) keeps the program open, so the edits are not lost.
  static void atProgramEnd(QObject* owner, std::function<bool()> fn);
  // Ends the program: the registered end actions, then quit; false when an
  // action kept the program open.
  bool end();

  // Key preview for the whole window (F1-F4 are handled before it).
  std::function<void(int& key)> KeyDown;

  // The menu bar's menus and items by their names ("dfd2", "ffere", ...;
  // "tryrtr" is the exit command).
  QMenu* menu(const QString& control) const;
  QAction* action(const QString& control) const;
  // Enables the items whose forms are part of the build.
  void refreshMenus();

  // What the menu items, pictures and keys do.
  static void openEntry(const ModuleEntry& e);
  static void openSubMenu(MenuGroup g);
  static void startHelp();
  static void openSupport(const QString& setting);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void layoutBands();
  void fitToScreen();
  void buildMenus();
  void wirePictures();
  void restAll();
  void setPicture(Label* icon, const QString& file);
  QWidget* client_;
};
