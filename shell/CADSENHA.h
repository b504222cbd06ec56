#pragma once
// The password editor: where the main password and the module passwords are kept.
// It unlocks with the main password, then shows which modules are guarded and
// replaces their passwords. Stored passwords are
// hashes and are never shown: a guarded box holds a placeholder that means
// "unchanged" until the operator edits it.
#include "Passwords.h"
#include "shell/forms/Form.h"

#include <map>

class CADSENHA : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "CADSENHA";
  CADSENHA();

  TextBox* A1;
  ToolButton* SSCommand6;  // "&Confirma"
  ToolButton* SSCommand5;  // "&Volta"
  // The module boxes by column (A2 ... A33, the hidden A20 and A32 included).
  std::map<QString, TextBox*> boxes;
  TextBox* box(const QString& column) const;

  bool unlocked() const { return unlocked_; }
  // Whether a box still holds the placeholder of a stored password.
  bool isPlaceholder(const QString& column) const;

  void checkMainPassword();
  void SSCommand6_Click();

  static const QString kPlaceholder;

 private:
  void showValue(const QString& column, const Passwords::Value& v);
  bool unlocked_ = false;
  Passwords::Values read_;                 // the row as the unlock read it
  std::map<QString, bool> placeholder_;    // by column
};
