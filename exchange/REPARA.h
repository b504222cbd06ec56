#pragma once
// The repair and compaction of the program folder's data files, all of them or one picked from the list.
#include "shell/forms/Form.h"

class REPARA : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "REPARA";
  REPARA();

  void Form_Load() override;
  // "&REPARAR": every listed file but NATU.MDB, after the question.
  void reparaTodos();
  // A double click on the list: the selected file, without a question.
  void reparaSelecionado();

  ListBox *File1, *List1;
  TextBox* A2;
  CommandButton *Command3, *Command4;

 private:
  // Repairs one file; on success lists it and shows the next maintenance
  // date. The reason it was skipped, or an empty text.
  QString repara(const QString& name);
};
