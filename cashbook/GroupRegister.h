#pragma once
// The group registers of the chart of accounts: revenue groups (PR) and
// expense groups (PRd), each a two-digit code and a name.
#include "ChartData.h"
#include "shell/forms/RegisterForm.h"

class GroupRegister : public RegisterForm {
  Q_OBJECT
 public:
  void Form_Load() override;
  void grava();
  void exclui();

  TextBox *R1, *R2;
  ToolButton *SSCommand1, *SSCommand5, *Command2;
  FlexGrid* DBGrid1;

 protected:
  GroupRegister(const char* name, const QString& caption, ChartData::Side side, int gridLeft, int gridTop);

 private:
  void reset();
  void fillGrid();
  void leaveCode();
  ChartData::Side side_;
};

class PR : public GroupRegister {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PR";
  PR() : GroupRegister(kName, QStringLiteral("Receita ->Grupo"), ChartData::Side::Revenue, 240, 1680) {}
};

class PRd : public GroupRegister {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PRd";
  PRd() : GroupRegister(kName, QStringLiteral("Despesas ->Grupo"), ChartData::Side::Expense, 120, 1560) {}
};
