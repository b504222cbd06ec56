#pragma once
// The page "Pesquisa 1" of the fleet trip window: the stored trips whose
// destination, plate or customer begins with what is typed in that box,
// listed as the grid scrolls; a double click hands the trip's code to the
// window. The page reads the trips and never writes them.
#include "fleet/FleetData.h"
#include "shell/forms/Controls.h"

#include <QObject>

#include <functional>

class TripSearch : public QObject {
  Q_OBJECT
 public:
  // Called with the code of the trip picked from the list, padded.
  using Pick = std::function<void(const QString& code)>;
  // Lays the page's controls out on `page`, which owns them.
  TripSearch(QWidget* page, Pick pick);
  ~TripSearch() override;

  // Lists the trips whose column begins with the text (see
  // FleetData::Listing): a screenful now, the rest as the grid scrolls.
  void filtra(FleetData::Filter f, const QString& text);
  // Lists again by what the plate box holds, as a window cleared for a new
  // trip does, so a trip saved meanwhile shows.
  void renova();
  // The pick of the current row; the heading row picks nothing.
  void escolhe();

  TextBox* Text1 = nullptr;  // "DESTINO:"
  TextBox* Text2 = nullptr;  // "PLACA:"
  TextBox* Text3 = nullptr;  // "CLIENTE:"
  FlexGrid* DBGrid1 = nullptr;

 private:
  // Writes the first `rows` listed trips into the grid: it has a row for
  // every trip from the start, its trips are read and its cells filled as
  // it scrolls.
  void fillTo(int rows);
  FleetData::Listing listing_;
  int filled_ = 0;  // rows of the listing written into the grid
  Pick pick_;
};
