#pragma once
// The agenda: appointments by day and hour with the coming-days panels, day
// and record navigation, the option lists, the clock, and the way into the
// holidays, automatic scheduling, search and phone book.
#include "AgendaData.h"
#include "shell/forms/RegisterForm.h"

#include <QDate>

class QMenuBar;
class QTimer;

class AGENDA : public RegisterForm {
  Q_OBJECT
 public:
  static constexpr const char* kName = "AGENDA";
  AGENDA();

  void Form_Load() override;

  // Clears the fields for a new appointment and refills the panels.
  void limpa();
  // Fills the coming-days panels (tomorrow, the day after, the four weeks after).
  void tigri();
  // Lists one day's appointments ("dd/mm/yyyy" or eight digits) in Grid1.
  void MostraDia(const QString& day);
  // Shows one appointment in the fields.
  void MostraCompromisso(const Row& r);

  void inclui();
  void altera();
  void apaga();
  void voltaUmDia();
  void avancaUmDia();
  void hoje();
  void verTodos();
  void primeiro();
  void anterior();
  void proximo();
  void ultimo();
  void escolheData();
  // The option-list editor of a combo (groups, positions, events).
  void editaLista(ComboBox* combo, const OptionLists::List& list, const QString& title, const QString& prompt);

  ComboBox *A4, *A2, *A3, *A5;
  MaskEdBox* A1;
  Label *codigo, *nr, *CT, *data, *XDD, *HORA;
  TextBox *Text1, *Text2;
  FlexGrid *Grid1, *Grid2, *Grid3, *Grid4;
  ToolButton *SSCommand1, *SSCommand2, *SSCommand4, *SSCommand5, *Command7, *Command8, *SSCommand3, *Command15,
      *SSCommand8;
  CommandButton *Command9, *Command4, *Command5, *Command6, *Command1, *Command3, *Command2, *Command10, *Command11,
      *Command13, *Command14, *Command12;
  QTimer* Timer1;
  QMenuBar* menu = nullptr;

 private:
  void build();
  void loadLists();
  void leaveDate();
  void fromGrid();
  // The date in A1 (valid once the field was left).
  QDate fieldDate() const;
  void setFieldDate(const QDate& d);
  // One appointment into a row of the day list.
  void putAppointment(int row, const Row& r);
  void fillPanel(FlexGrid* g, AgendaData::Listing listing, bool withDate);
  void setPanelHeader(FlexGrid* g, const QDate& first, int count);
  void tick();
};
