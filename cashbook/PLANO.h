#pragma once
// The chart of accounts: revenue sub-groups on the left, expense sub-groups
// (with their spending limits) on the right, each under its groups.
#include "ChartData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class PLANO : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "PLANO";
  PLANO();
  void Form_Load() override;
  // Both halves read again: group lists, whole charts, the limit at "0,00".
  void carrega();

  // Revenue half.
  TextBox *R1, *R3;
  ComboBox* R2;
  ToolButton* Command1;
  CommandButton *Command3, *Command2;
  FlexGrid *Grid1, *Grid2;
  // Expense half.
  TextBox *DR1, *DR3;
  ComboBox* DR2;
  AmountBox* DR4;
  ToolButton* Command6;
  CommandButton *Command5, *Command4;
  FlexGrid *dGrid1, *dGrid2;

 private:
  struct Half {
    ChartData::Side side;
    TextBox* code;
    ComboBox* group;
    TextBox* sub;
    AmountBox* limit;  // expense only
    FlexGrid* items;
    FlexGrid* chart;
  };
  void buildHalf(Half& h, int x0, const QString& heading, ToolButton** groups, CommandButton** add,
                 CommandButton** removeAll);
  void fillChart(const Half& h, bool byName);
  void fillItems(const Half& h, const QStringList& items);
  void leaveCode(const Half& h);
  void leaveGroup(const Half& h);
  void adiciona(const Half& h);
  void excluiItem(const Half& h);
  void excluiGrupo(const Half& h);
  Half revenue_{}, expense_{};
};
