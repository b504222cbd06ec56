#pragma once
// The customer form: keeps the customer register. NN (outside the visible
// area) holds the code of the customer shown, empty for a new one.
#include "CustomerData.h"
#include "shell/forms/Form.h"

class QMenuBar;
class QAction;

class Cadastro : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Cadastro";
  Cadastro();

  void Form_Load() override;

  // Clears the form for a new customer and reads the name lists again.
  void limpa();
  // Fills every field and NN from one customer.
  void MostraCliente(const CustomerData::Customer& c);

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

  // Fields, by the names the other forms use.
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
  QAction* sdsd;   // Grava
  QAction* dfdf;   // Novo
  QAction* sdfds;  // Pesquisa
  QAction* wewd;   // Exclui
  QAction* asdsa;  // Relatórios
  QAction* wew;    // Volta

  // The blank CNPJ box, as the box shows it.
  static QString blankCnpj();

 private:
  QWidget* client_;
  // The code of the customer whose fields the form shows ("" for a new one).
  QString shownCode_;
  void build();
  void wire();
  void fillLists();
  void fillNameLists();
  void showCount();
  void carregaCodigo();
  void checaData();
  void consultaDuplicado(const QString& column, const QString& value, const QString& question);
  void checaDocumento(MaskEdBox* box, int digits, const QString& value, bool valid, const QString& column,
                      const QString& question);
  void checaCPF();
  void checaCNPJ();
  // Runs a load that may fail: the locked file is reported, other failures
  // are passed over. True when it ran to the end.
  template <class Fn>
  bool guarded(Fn fn, bool reportLocked = true);
  void showNavigated(const std::optional<CustomerData::Customer>& c);
  bool validForSave();
};
