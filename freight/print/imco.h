#pragma once
// The freight-bill print dialog ("Impressão -> Conhecimento"): prints a stored freight bill as saved.
// The freight-bill form opens it with the number it shows; the bill goes
// through its template to the preview window, the printer chosen first.
#include "shell/forms/Form.h"

class imco : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "imco";
  imco();
  void Form_Load() override;

  // Shows the dialog modal for the bill of that number and returns when it
  // has closed.
  void abre(const QString& number);
  // The number the dialog prints (the one it was opened with).
  void setNumber(const QString& number) { number_ = number; }
  const QString& number() const { return number_; }

  // Prints the stored bill of that number; a number that is not stored
  // prints a document without a bill. False when the report could not be
  // produced (the failure has been shown).
  bool imprime(const QString& number);
  bool imprime() { return imprime(number_); }

  Label* Image1 = nullptr;
  ComboBox* tp = nullptr;             // print model; every model prints alike
  CommandButton* Command1 = nullptr;  // print
  CommandButton* Command2 = nullptr;  // printer selection
  ToolButton* SSCommand4 = nullptr;   // close

 private:
  QString number_;
};
