#pragma once
// A window that keeps one register (customers, drivers, freight bills and
// the registers to come): its command bar, where the menu entries and the
// toolbar pictures run the same commands; the key field whose leaving loads
// a record; the question that lets a stored record be corrected; and the
// values derived on leaving fields, brought up to date before every save.
// Data failures are reported through Failures (Failures.h); the window's
// fields are declared in the FieldTable it holds (FieldTable.h), which loads,
// clears and checks them; stepping through the register and deleting the
// record shown are written here once.
#include "Failures.h"
#include "FieldTable.h"
#include "Form.h"
#include "Toolbar.h"

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenuBar;

class RegisterForm : public Form {
  Q_OBJECT
 public:
  using Form::Form;

  // One command of the bar. A command with a menu caption gets a menu entry;
  // one with `button` set gets a picture button.
  struct Command {
    QString menu;  // the entry's caption ("&Grava"); empty: no entry
    Toolbar::Picture picture = Toolbar::Picture::Save;
    QString tip;   // the picture button's tip, or its caption when captioned
    std::function<void()> run;
    ToolButton** button = nullptr;  // where the picture button lands; null: no button
    QAction** action = nullptr;     // where the menu entry lands
  };
  // Where the picture buttons sit, in twips from the client area's corner.
  struct BarLayout {
    int leftTw = 0, topTw = 0;
    int widthTw = 615, heightTw = 615;
    int stepTw = 600;  // from one button's left to the next one's
    int iconPx = 30;
    bool captioned = false;  // the tip written under the picture
    bool autoRaise = true;
    Qt::FocusPolicy focus = Qt::StrongFocus;
    int menuHeightPx = 0;  // 0: the menu bar's own height
  };
  // Picture buttons in a row from the top left, `widthTw` wide every
  // `stepTw`, 660 twips high, the caption under a 22-pixel picture; a click
  // gives them the focus, Tab passes them by.
  static BarLayout captionedBar(int widthTw = 720, int stepTw = 750);

  // Builds the menu bar over the client area and the picture buttons in
  // it; returns the client area. With no menu caption at all there is no
  // menu bar and the client area is the whole window. The save command (the Save picture) first
  // brings the derived values up to date (updateDerived).
  QWidget* commandBar(const std::vector<Command>& commands, const BarLayout& layout, QMenuBar** menu = nullptr);

  // A picture button: takes the focus when clicked (so the field being left
  // runs its logic first), runs `run` on a click or on Enter.
  ToolButton* pictureButton(QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw,
                            Toolbar::Picture picture, const QString& tip, int iconPx, std::function<void()> run);

  // Recomputes what leaving a field computes (totals, tax, balances) from the
  // fields as they stand. Every save runs it first, so what is stored is what
  // the window shows; a window with derived values overrides it.
  virtual void updateDerived() {}

  // The key field: leaving it loads the record of the key it holds, but
  // only when its text changed since the window last showed a record or was
  // cleared (keyShown), so passing through it never throws edits away.
  void keyField(TextBox* box, std::function<void(const QString& key)> load);
  // The same for a masked key (a plate), compared as its whole text.
  void keyField(MaskEdBox* box, std::function<void(const QString& key)> load);
  // The window now shows the record of that key ("" for a new record).
  void keyShown(const QString& key);
  QString shownKey() const { return shownKey_; }

  // A lookup field (a name, a CPF) typed over a stored record found no other
  // record: "Deseja alterar o cadastro atual?". True (Sim) keeps the stored
  // record and its key, so the save corrects it; false (Não) starts a new
  // record with what was typed.
  static bool correctsStored();

  // The window's fields, as the form declared them.
  const FieldTable& fields() const { return fields_; }

 protected:
  // One step through the register (first, previous, next, last): `fetch`
  // reads the record it reaches, `show` puts it on the window. A register
  // that cannot be read, like either end, changes nothing and says nothing:
  // the window keeps what it shows and the operator may step again.
  template <class Fetch, class Show>
  void navigate(Fetch&& fetch, Show&& show) {
    decltype(fetch()) found;
    if (Failures::attempt([&] { found = fetch(); }, Failures::silent()) && found) show(*found);
  }

  // Deletes the record the window shows: asks `question` (Sim/Não) and on
  // Sim runs `remove`, which answers whether a row went. A refusal of the
  // engine is reported with `icon`; no row gone (another operator deleted it
  // first) says "Operação não realizada." with that icon and the window keeps
  // what it shows, so a save can still store it. True when the record went:
  // the form then says so, if it does, and clears itself.
  bool removeShown(const QString& question, const std::function<bool()>& remove, MsgIcon icon = MsgIcon::None);

  FieldTable fields_;

 private:
  TextBox* keyBox_ = nullptr;
  QString shownKey_;
};
