#pragma once
// The name picker: the operator types a part of a name, leaving the box
// lists the names that hold it, and a double click on one (or any key the
// list takes as a character) hands it over to the window the picker serves.
// The picker knows no register: whoever registers it gives the search and
// the hand-off, and its caption.
//
//   NamePicker::Route r;
//   r.caption = QStringLiteral("Pesquisa");
//   r.backCaption = QStringLiteral("VOLTA");
//   r.names = [](const QString& part) { return EntryData::customersNamed(part); };
//   r.take = [](const QString& name) -> NamePicker::Delivery {
//     return [name] { if (CONCLIE* c = Forms::find<CONCLIE>()) c->recebeCliente(name); };
//   };
//
// The name picked lands in the hidden box Text1, and Text1 taking the focus
// (from the list, or by Tab) is what hands it over, so the Tab key reaches
// the hand-off too.
#include "Form.h"

#include <QStringList>

#include <functional>

class NamePicker : public Form {
  Q_OBJECT
 public:
  // What a hand-off does once the picker has closed.
  using Delivery = std::function<void()>;

  struct Route {
    QString caption;      // the window's title
    QString backCaption;  // the button that closes it without a choice
    // The tab order: the closing button, the list, the name box, Text2,
    // Text1; otherwise the name box, the list, the button, Text1, Text2.
    bool backFirst = false;
    // The names that hold a part (letter case not counting), in the order
    // to list them. May throw DbError.
    std::function<QStringList(const QString& part)> names;
    // The hand-off of the name picked: what to do once the picker has
    // closed, or nothing when that name is not handed over (the picker
    // stays open, the focus in Text1). May throw DbError.
    std::function<Delivery(const QString& name)> take;
  };

  NamePicker(const QString& name, Route route);

  void Form_Activate() override;

  // Lists the names that hold the text of NOME, blanks around it trimmed.
  void pesquisa();
  // Hands over the name in Text1.
  void entrega();

  TextBox* NOME;
  ListBox* RESU;
  CommandButton* Command1;  // closes without a choice
  TextBox* Text1;           // the name picked (out of sight)
  TextBox* Text2;           // out of sight, no use

 private:
  void escolhe();

  Route route_;
};
