#pragma once
// The twin editors of the help texts: `cada` keeps the topics, `faq` the
// frequent questions. A title is added with its text, changed in place
// (double click loads it into the fields, the add button stores it back) and
// taken out from the menu; the fields hold a copy, so closing the window
// midway loses nothing stored.
#include "HelpData.h"
#include "shell/forms/RegisterForm.h"

class TitleEditor : public RegisterForm {
  Q_OBJECT
 public:
  Label* Label20;
  TextBox* A1;
  MemoBox* A2;
  ToolButton* Command13;
  FlexGrid* Grid1;
  QAction* mnuFaq = nullptr;
  QAction* mnuExclui = nullptr;

  void Form_Load() override;
  // Stores the entry of the fields: a new title, or the one loaded for
  // editing changed in place.
  void Command13_Click();
  // Loads the title of the clicked row into the fields for editing.
  void Grid1_DblClick();
  // Takes the title of the grid's current row out, after asking.
  void exclui();
  // Every title of the table, in title order.
  void fillGrid();
  // The stored title the fields are editing; empty for a new entry.
  QString editing() const { return editing_; }

 protected:
  // `taken`: what is said of a title already stored ("Este tópico já está cadastrado.").
  TitleEditor(const QString& name, const QString& caption, HelpData::Titles titles, const QString& taken);
  void resizeEvent(QResizeEvent* e) override;
  virtual void openQuestions() {}

 private:
  void load(const QString& title);
  void clearEntry();
  // Whether the text typed replaces one already kept for the wording.
  bool replacesText(const QString& wording, const QString& typed) const;
  void sayTaken() const;

  HelpData::Titles titles_;
  QString taken_;
  QString editing_;
  QWidget* client_ = nullptr;
};

class cada : public TitleEditor {
  Q_OBJECT
 public:
  static constexpr const char* kName = "cada";
  cada();

 protected:
  void openQuestions() override;
};

class faq : public TitleEditor {
  Q_OBJECT
 public:
  static constexpr const char* kName = "faq";
  faq();
};
