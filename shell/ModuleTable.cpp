/*
 * Answers what the operator can open, and opens it. Two constant tables, the modules and their
 * four menu groups, are built on first use and last until the program ends, so the references and
 * pointers handed out stay valid. A caller can look up an entry, ask isAvailable whether its form
 * is registered, and pass the form's name to openForm, which goes to the replaceable opener if one
 * is set and otherwise to Forms.
 */
#include "ModuleTable.h"

#include "shell/forms/Form.h"

namespace {
// A local static is built at its first use, so setFormOpener works even during static
// initialization; it starts out empty.
FormOpener& opener() {
  static FormOpener o;
  return o;
}
}  // namespace

const std::vector<ModuleEntry>& moduleTable() {
  using G = MenuGroup;
  using M = OpenMode;
  // Values follow the field order of ModuleEntry. A row that stops at the mode gets the default
  // for fallback; AGENDA is the one row that names its own.
  static const std::vector<ModuleEntry> t = {
      {"A2", "Motorista", G::Cadastros, "01-Motoristas", "ffere", "01> CADASTRO DE MOTORISTAS", "Option6", 1200, 2160, M::Gate},
      {"A3", "Cadastro", G::Cadastros, "02-Clientes", "jhyy", "02>CADASTRO DE CLIENTES", "Option7", 1200, 2760, M::Gate},
      {"A21", "veiculo", G::Cadastros, "03-Veículos", "ttyy", "03> CADASTRO DE VEÍCULOS", "Option8", 1200, 3360, M::Gate},
      {"", "FORNE", G::Cadastros, "04-Fornecedores", "gtyyt", "04> CADASTRO DE FORNECEDORES", "Option1", 1200, 3960, M::Modal},

      {"A4", "CONHE", G::Documentacao, "01-Conhecimento", "mwert", "01> CONHECIMENTO", "Option6", 1440, 1920, M::Gate},
      {"A19", "CARTA", G::Documentacao, "02-Carta Frete", "mwsss", "02> CARTA FRETE", "Option7", 1440, 2400, M::Gate},
      {"A5", "Ordem", G::Documentacao, "03-Ordem de Carregamento", "ererem", "03> ORDEM DE CARREGAMENTO", "Option8", 1440, 2880, M::Gate},
      {"A6", "ROMA", G::Documentacao, "04-Romaneio", "mree", "04> ROMANEIO", "Option1", 1440, 3360, M::Gate},
      {"A7", "MANU", G::Documentacao, "05-Manutenção", "mhyy", "05> MANUTENÇÃO", "Option2", 1440, 3840, M::Gate},
      {"A9", "FROTA", G::Documentacao, "06-Frota", "mhrt", "06> FROTA", "Option3", 1440, 4320, M::Gate},

      {"A8", "CAIXA", G::Financeiro, "01-Caixa", "vdrrt", "01> CAIXA", "Option6", 1560, 2160, M::Gate},
      {"A11", "Contas", G::Financeiro, "02-Contas a pagar", "vfss", "02>CONTAS A PAGAR", "Option7", 1560, 2640, M::Gate},
      {"A30", "Contas1", G::Financeiro, "03-Contas a receber", "vjuyy", "03> CONTAS A RECEBER", "Option8", 1560, 3120, M::Gate},
      {"A31", "DUPLI", G::Financeiro, "04-Duplicata", "vkiuu", "04> DUPLICATA", "Option1", 1560, 3600, M::Gate},
      {"A33", "RECIBO", G::Financeiro, "05-Recibo", "vwhuu", "05> RECIBO", "Option3", 1560, 4080, M::Gate},

      {"", "CADEMPE", G::Operacional, "01-Cadastro da Empresa", "wdff", "01> CADASTRO DA EMPRESA", "Option6", 1560, 1920, M::Modeless},
      {"", "AUTO", G::Operacional, "03-Backup", "wbnj", "03> BACKUP DE BANCO DE DADOS", "Option8", 1560, 3120, M::Modeless},
      {"", "CADSENHA", G::Operacional, "04-Senhas", "whuy", "04> CONFIGURAÇÃO DE SENHAS", "Option2", 1560, 3720, M::Modeless},
      {"A10", "AGENDA", G::Operacional, "05-Agenda", "fdfdfd", "05> AGENDA", "Option1", 1560, 4320, M::Gate, "REPARA"},
  };
  return t;
}

const std::vector<MenuGroupInfo>& menuGroups() {
  static const std::vector<MenuGroupInfo> g = {
      {MenuGroup::Cadastros, "Cadastros |", "dfd2", "OPERA"},
      {MenuGroup::Documentacao, "Documentação |", "dfdf2", "opera1"},
      {MenuGroup::Financeiro, "Financeiro  |", "rtgg2", "opera3"},
      {MenuGroup::Operacional, "Operacional  |", "ttt2", "OPERA5"},
  };
  return g;
}

// Falls back to the first group, so the reference is valid even for a value outside the table.
const MenuGroupInfo& groupInfo(MenuGroup g) {
  for (const auto& i : menuGroups())
    if (i.group == g) return i;
  return menuGroups().front();
}

const ModuleEntry* entryForColumn(const QString& column) {
  // Ungated entries have an empty column, so without this test an empty argument would return the
  // first of them.
  if (column.isEmpty()) return nullptr;
  for (const auto& e : moduleTable())
    if (column == QLatin1String(e.column)) return &e;
  return nullptr;
}

// With AGENDA unregistered and REPARA registered, the answer is true for the sub-menu and false
// otherwise.
bool isAvailable(const ModuleEntry& e, bool inSubMenu) {
  if (Forms::has(QString::fromUtf8(e.form))) return true;
  return inSubMenu && *e.fallback && Forms::has(QString::fromUtf8(e.fallback));
}

void setFormOpener(FormOpener o) { opener() = std::move(o); }

void openForm(const QString& form, bool modal) {
  if (opener()) {
    opener()(form, modal);
    return;
  }
  if (modal) Forms::showModal(form);
  else Forms::show(form);
}
