#pragma once
// The customer register window: adds, corrects, finds and deletes customers.
// NN (outside the visible area) holds the code of the customer shown, empty
// for a new one; the search, the reports and the option-list editor reach the
// form only through its functions below.
#include "CustomerData.h"
#include "ReportFeed.h"
#include "shell/forms/OptionListEditor.h"
#include "shell/forms/RegisterForm.h"

class QMenuBar;
class QAction;

class Cadastro : public RegisterForm, public OptionListOpener {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Cadastro";
  Cadastro();

  void Form_Load() override;

  // Clears the form for a new customer and reads the name lists again.
  void limpa();
  // Fills every field and NN from one customer.
  void MostraCliente(const Row& c);

  // What the reports are chosen by: the customer shown and the list values.
  ReportFeed::FormValues reportChoice() const;
  // The option-list editor changed the list that the field of this column
  // offers (A18, A22, A26): one option added at the end, or the whole list
  // read again. The field keeps its text.
  void optionAdded(const QString& column, const QString& option) override;
  void optionsChanged(const QString& column, const QStringList& options) override;

  // Commands (toolbar and menu).
  void grava();
  void novo() { limpa(); }
  void pesquisa();
  void exclui();
  void relatorios();
  void volta() { Unload(); }
  // Opens the option-list editor for a list.
  void editaLista(const QString& title);

  // Navigation and search by name.
  void primeiro();
  void anterior();
  void proximo();
  void ultimo();
  void buscaNome();

  // A save stores what leaving the fields would have made of them.
  void updateDerived() override;

  // Fields, each named after the column of the customer register it shows.
  ComboBox* A1;
  MaskEdBox* A3;
  ComboBox* A2;
  TextBox* A8;
  TextBox* A4;
  TextBox* A5;
  TextBox* A6;
  TextBox* A15;
  TextBox* A9;
  TextBox* A10;
  TextBox* A11;
  TextBox* A12;
  ComboBox* A13;
  MaskEdBox* A14;
  TextBox* A16;
  TextBox* A17;
  ComboBox* A18;
  ComboBox* A22;
  MaskEdBox* A23;
  MaskEdBox* A24;
  TextBox* A25;
  ComboBox* A26;
  MemoBox* A36;
  TextBox* A35;
  TextBox* A38;
  TextBox* NN;
  Label* TL;

  ToolButton* SSCommand1;  // save
  ToolButton* SSCommand2;  // new
  ToolButton* SSCommand3;  // search
  ToolButton* SSCommand5;  // delete
  ToolButton* SSCommand7;  // reports
  ToolButton* SSCommand8;  // back
  ToolButton* Command11;   // first
  ToolButton* Command13;   // previous
  ToolButton* Command14;   // next
  ToolButton* Command12;   // last
  CommandButton* Command1; // "< BUSCA"
  Label* Image3;           // option list beside A18
  Label* Image1;           // beside A22
  Label* Image2;           // beside A26

  QMenuBar* menu;
  QAction* saveAction;     // Grava
  QAction* newAction;      // Novo
  QAction* searchAction;   // Pesquisa
  QAction* deleteAction;   // Exclui
  QAction* reportsAction;  // Relatórios
  QAction* backAction;     // Volta

  // The blank CNPJ box, as the box shows it.
  static QString blankCnpj();

 private:
  QWidget* client_;
  void build();
  void declareFields();
  void wire();
  void fillLists();
  void fillNameLists();
  void showCount();
  void carregaCodigo(QString code);
  void consultaDuplicado(const QString& column, const QString& value, const QString& question);
  void checaDocumento(MaskEdBox* box, int digits, const QString& value, bool valid, const QString& column,
                      const QString& question);
  void checaCPF();
  void checaCNPJ();
  void showNavigated(const Row& c);
  ComboBox* listField(const QString& column) const;
};
