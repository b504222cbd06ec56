#pragma once
// A form of the program: one default instance per form class, shown modal
// or modeless, laid out in twips. Load runs when the instance is created,
// Activate when it is first shown and whenever another of the program's
// forms closes over it (never after a message box). A form larger than its
// screen's available area is shown as large as the area allows, its
// controls scrolled inside it (ScreenFit.h).
#include "Controls.h"
#include "Layout.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QScrollArea;

class Form : public QDialog {
  Q_OBJECT
 public:
  // `name` is the form's name in the program (`CONHE`, `Cadastro`).
  Form(const QString& name, const QString& caption, int widthTw, int heightTw, QWidget* parent = nullptr);
  ~Form() override;
  QString formName() const { return name_; }

  // Creates a control of this form (or of a page given as parent) at a
  // position in twips; the tab order follows creation unless set otherwise.
  template <class W, class... Args>
  W* make(QWidget* parent, int left, int top, int width, int height, Args&&... args) {
    W* w = new W(std::forward<Args>(args)..., parent ? parent : contents());
    Layout::place(w, left, top, width, height);
    return w;
  }
  template <class W, class... Args>
  W* make(int left, int top, int width, int height, Args&&... args) {
    return make<W>(static_cast<QWidget*>(nullptr), left, top, width, height, std::forward<Args>(args)...);
  }
  Label* label(const QString& caption, int left, int top, int width, int height, QWidget* parent = nullptr);
  // What the form's controls lie in: the form, or the scrolled contents of
  // a form larger than its screen (below its menu bar, as laid out).
  QWidget* contents() { return body_ ? body_ : this; }
  // The scrolled area of a form larger than its screen; null otherwise.
  QScrollArea* scroller() const { return scroller_; }

  void setVisible(bool visible) override;

  // Moves the focus to the next field of the tab order, switching the tab
  // page when that field lies on another page.
  void moveFocus(bool next = true);
  // Puts the focus on a field, switching to its page first; `reason` is
  // Tab where the move stands for one (the field selects as on a Tab).
  void focusField(QWidget* w, Qt::FocusReason reason = Qt::OtherFocusReason);

  // Runs `fn` once the event under way is over, unless the form is gone by
  // then: the one guard of a form's lifetime for what it defers (a hand-off
  // to the window it opens, a choice taken after the click that made it).
  // Where it is called, a word says why the call waits. A move of the focus
  // goes through FocusMoves instead.
  void later(std::function<void()> fn);
  // Selects the first `length()` characters of the box (all of its text
  // when no length is given) once the entry under way is over, so a click
  // has placed its cursor first, while the box still holds the focus.
  void selectLater(QLineEdit* box, std::function<int()> length = {});

  // Form-level key preview (F-keys and the like); set key to 0 to consume.
  std::function<void(int& key, Qt::KeyboardModifiers)> KeyDown;

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // Set cancel to keep the form open.
  virtual void Form_Unload(bool& cancel) { (void)cancel; }
  // Runs Form_Unload and closes (`Unload Me`).
  void Unload();

 protected:
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;  // Escape does not close a form

 private:
  friend class Forms;
  QString name_;
  bool shownOnce_ = false;
  // Before the first showing: a form larger than its screen's area takes
  // what the area leaves and scrolls its controls.
  void fitToScreen();
  // Moves every control but the menu bar into the scrolled area.
  void scrollControls(const QSize& design);
  bool fitted_ = false;
  QSize design_;  // the size the form was laid out in, once scrolled
  QScrollArea* scroller_ = nullptr;
  QWidget* body_ = nullptr;
  int barHeight_ = 0;  // the menu bar's, over the scrolled area
  bool unloading_ = false;
  // Shows the page of `w` on the way to giving it the focus.
  void showPageFor(QWidget* w, Qt::FocusReason reason);
  QPointer<QWidget> pageTarget_;  // the field a page switch under way is for
  Qt::FocusReason pageReason_ = Qt::OtherFocusReason;
};

// The registry of forms by name, and their default instances.
class Forms {
 public:
  using Factory = std::function<Form*()>;
  static void add(const QString& name, Factory factory);
  static bool has(const QString& name);
  static QStringList names();
  // The live instance, or null when the form is not loaded.
  static Form* instance(const QString& name);
  // The live instance, loading it (Form_Load) when needed.
  static Form* load(const QString& name);
  // Shows the form modeless, or brings it to the front when already shown.
  static Form* show(const QString& name);
  // Shows the form modal and returns when it has closed.
  static void showModal(const QString& name);
  template <class T>
  static T* get() { return static_cast<T*>(load(QString::fromLatin1(T::kName))); }
  template <class T>
  static T* find() { return static_cast<T*>(instance(QString::fromLatin1(T::kName))); }

  // The window modal forms are parented to (the main window).
  static void setMainWindow(QWidget* w);
  static QWidget* mainWindow();

  // Closes and deletes every loaded form (tests, program end).
  static void unloadAll();

 private:
  friend class Form;
  static void opened(Form* f);
  static void closed(Form* f);
};
