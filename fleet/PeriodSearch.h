#pragma once
// The page "Pesquisa 2" of the fleet trip window: over a period of trip
// dates, the trips with their plate's totals (listed as the grid scrolls;
// a double click hands the trip's code to the window, which loads it) and
// one plate's lines with its totals; the period's trips, the summary and
// the plate's lines printed. The page reads the trips and never writes
// them; the window's other reports take their period from it.
#include "fleet/FleetData.h"
#include "shell/forms/Controls.h"

#include <QObject>

#include <functional>

class PeriodSearch : public QObject {
  Q_OBJECT
 public:
  // Called with the code of the trip picked from the summary.
  using Open = std::function<void(const QString& code)>;
  // Lays the page's controls out on `page`, which owns them.
  PeriodSearch(QWidget* page, Open open);
  ~PeriodSearch() override;

  // The state of an opened window: both bounds today, every total "0".
  void reset();
  // Empties the summary's grid (a window cleared for a new trip); its
  // total and the plate's lines stay.
  void esvazia();

  // The period as its boxes show it, a box without a date given today first.
  struct Period {
    QString fromText, toText;  // dd/mm/yyyy
    QDate from, to;
  };
  Period period();

  void resumo();        // "< BUSCA": the summary of the period
  void detalhe();       // "< BUSCA" of the plate: its lines
  void abreViagem();    // the trip of the current row of the summary
  void relatorioPeriodo();
  void relatorioResumo();
  void relatorioDetalhe();

  MaskEdBox *DI = nullptr, *df = nullptr;
  CommandButton *Command8 = nullptr, *Command14 = nullptr;                       // the two "< BUSCA"
  CommandButton *Command7 = nullptr, *Command10 = nullptr, *Command15 = nullptr;  // the reports
  FlexGrid *Grid3 = nullptr, *Grid4 = nullptr;
  ComboBox* Combo1 = nullptr;  // "PLACA:"
  Label *tt1 = nullptr, *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;

 private:
  // Writes the rows of the summary up to `rows` into its grid: it has a
  // row for every trip from the start, its cells filled as it scrolls.
  void fillSummaryTo(int rows);
  // Refills the report feed and prints it, after the printer dialog.
  void printFeed(const std::function<void()>& fill, const QString& templateName, const QString& title);
  Open open_;
  FleetData::Summary summary_;
  int summaryFilled_ = 0;  // trips of summary_ written into Grid3
  FleetData::Detail detail_;  // the lines Grid4 shows
};
