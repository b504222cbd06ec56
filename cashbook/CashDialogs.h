#pragma once
// The opening and the closing of the cash: one credit put in (ABRECX) or
// one debit taken out (FECHACX), dated today, after which the cash book
// lists the day again.
#include "shell/data/Money.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/FieldTable.h"
#include "shell/forms/Form.h"

class CashDialog : public Form {
  Q_OBJECT
 public:
  void Form_Load() override;
  void confirma();

  AmountBox* A1;
  CommandButton* Command28;
  TextBox* NN;

 protected:
  struct Texts {
    const char* name;
    const char* caption;
    const char* top;
    const char* field;
    const char* history;
    bool credit;
  };
  explicit CashDialog(const Texts& t);

 private:
  Texts t_;
  FieldTable fields_;
};

class ABRECX : public CashDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ABRECX";
  ABRECX();
};

class FECHACX : public CashDialog {
  Q_OBJECT
 public:
  static constexpr const char* kName = "FECHACX";
  FECHACX();
  // The withdrawal proposed: the day's cash balance.
  void offer(Money balance);
};
