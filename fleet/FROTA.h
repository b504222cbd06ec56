#pragma once
// The fleet trip window: a trip of an own vehicle with its expense and revenue lines, posted to the ledgers on save, its searches and reports.
// The two search pages are their own (TripSearch, PeriodSearch); the window
// takes the code of the trip they pick.
#include "fleet/FleetData.h"
#include "shell/forms/AmountBox.h"
#include "shell/forms/RegisterForm.h"

class QMenuBar;
class PeriodSearch;
class TripSearch;

class FROTA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "FROTA";
  FROTA();

  void Form_Load() override;
  void updateDerived() override;

  // Clears the window for a new trip under the next code.
  void limpa();
  void grava();
  void exclui();
  void busca();  // loads the trip of the code in "CONTROLE:"
  void volta() { Unload(); }

  // Lines of the second page.
  void adicionaDespesa();
  void adicionaReceita();
  void retiraLinha(FleetData::Side s);

  // The reports of page one: the trips of the period of "Pesquisa 2" whose
  // column holds the field's value.
  void relatorioPor(ComboBox* field, const QString& column, const QString& missing, bool origin);

  // Page one.
  MaskEdBox *c1, *c4, *C6;
  TextBox *codigo, *c3, *c5, *C9, *C10, *C12, *X1, *X2, *C20, *c21, *c22, *c23, *c24, *c25;
  AmountBox *c26, *c27;
  ComboBox *c2, *C7, *C8, *C15, *C28;
  MemoBox* C14;
  Label *C11, *C13, *TL;
  CommandButton *Command1, *Command5, *Command6, *Command9, *Command11, *Command12, *Command13, *Command16;
  // Page two.
  MaskEdBox *D1, *R1;
  TextBox *D2, *R2;
  ComboBox *D3, *R3;
  AmountBox *D4, *R4;
  CommandButton *Command3, *Command4;
  FlexGrid *Grid1, *Grid2;
  Label *TD, *TR, *sd;
  // The search pages.
  TripSearch* tripSearch = nullptr;      // "Pesquisa 1"
  PeriodSearch* periodSearch = nullptr;  // "Pesquisa 2"

  TabControl* SSTab1;
  ToolButton *SSCommand1, *SSCommand2, *SSCommand5, *Command2;
  QMenuBar* menu = nullptr;

  const std::vector<FleetData::Line>& lines(FleetData::Side s) const {
    return s == FleetData::Side::Expense ? expenses_ : revenues_;
  }

 private:
  void build();
  void buildTrip(QWidget* p);
  void buildLines(QWidget* p);
  void wire();
  void fillLists();
  // The window over a new trip under the next code (opening and "Novo").
  void newTrip();
  void drawCode();
  // The code picked on a search page, on page one.
  void takeCode(const QString& code);
  void showLines();
  void addLine(FleetData::Side s);
  void kmTravelled();
  void average();
  void totalFreight();
  void missedCode(const QString& code);
  void derivedShown();
  void totals();
  FleetData::Trip trip() const;

  std::vector<FleetData::Line> expenses_, revenues_;
  std::vector<bool> bookedExpenses_, bookedRevenues_;
  QString drawn_;  // the code the window drew for a new trip
  // What the distance and the average were last worked out from (or loaded
  // with): a save works them out again only when these changed since.
  QString distanceFor_;
  std::pair<QString, QString> averageFor_;
};
