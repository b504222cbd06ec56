#include "CONHE.h"

#include "FreightMath.h"
#include "accounts/FreightBilling.h"
#include "freight/print/FreightSearch.h"
#include "freight/print/imco.h"
#include "customers/CustomerData.h"
#include "drivers/Lookup.h"
#include "shell/SENHA.h"
#include "shell/data/Company.h"
#include "shell/data/Dates.h"
#include "shell/forms/DateBox.h"
#include "shell/forms/Fill.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/OptionToggle.h"
#include "shell/forms/Procedures.h"
#include "shell/forms/Toolbar.h"
#include "shell/seam/Seam.h"

#include <tuple>

using Toolbar::Picture;

namespace {

using Layout::tw;
constexpr int kWidth = 960;
constexpr int kMenu = 22;
constexpr int kBody = 648;
constexpr int kRow = 22;

const QString kZero = QStringLiteral("0,00");

// A read or write the engine refused: "Operação não realizada." with the
// exclamation mark; the form keeps what was typed.
Failures::Policy reported() { return Failures::report(MsgIcon::Exclamation); }

// A check at save with the form's own message for an empty field.
std::function<QString(const QString&)> notEmpty(const QString& message) {
  return [message](const QString& v) { return v.isEmpty() ? message : QString(); };
}

}  // namespace

CONHE::CONHE() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Conhecimento"), tw(kWidth), tw(kBody)) {
  build();
  declareFields();
  wire();
}

// ------------------------------------------------------------------ layout

void CONHE::build() {
  // The picture buttons take the focus when clicked, so the field being
  // left runs its own logic before the command; the menu entries do not.
  BarLayout bar;
  bar.leftTw = tw(6);
  bar.topTw = tw(6);
  bar.widthTw = tw(42);
  bar.heightTw = tw(42);
  bar.stepTw = tw(44);
  bar.iconPx = 30;
  bar.autoRaise = false;
  bar.focus = Qt::StrongFocus;
  bar.menuHeightPx = kMenu;
  QWidget* body = commandBar({{QStringLiteral("&Grava"), Picture::Save, QStringLiteral("Grava"), [this] { grava(); },
                               &SSCommand1, &saveAction},
                              {QStringLiteral("&Novo"), Picture::New, QStringLiteral("Novo"), [this] { novo(); },
                               &SSCommand2, &newAction},
                              {QStringLiteral("&Imprime"), Picture::Print, QStringLiteral("Imprime"),
                               [this] { imprime(); }, &Command1, &printAction},
                              {QStringLiteral("&Exclui"), Picture::Delete, QStringLiteral("Exclui"),
                               [this] { exclui(); }, &SSCommand5, &deleteAction},
                              {QStringLiteral("&Volta"), Picture::Back, QStringLiteral("Volta"), [this] { volta(); },
                               &SSCommand8, &backAction}},
                             bar, &menu);

  // Header, above the pages.
  const int hy = 26;
  label(QStringLiteral("POSIÇÃO:"), tw(236), tw(8), tw(110), tw(16), body);
  C1 = make<ComboBox>(body, tw(236), tw(hy), tw(112), tw(kRow));
  label(QStringLiteral("DATA:"), tw(356), tw(8), tw(90), tw(16), body);
  C2 = make<MaskEdBox>(body, tw(356), tw(hy), tw(86), tw(kRow));
  label(QStringLiteral("NR.CONHECIMENTO:"), tw(450), tw(8), tw(120), tw(16), body);
  C3 = make<TextBox>(body, tw(450), tw(hy), tw(112), tw(kRow));
  label(QStringLiteral("NATUREZA DA OPERAÇÃO:"), tw(570), tw(8), tw(250), tw(16), body);
  C4 = make<ComboBox>(body, tw(570), tw(hy), tw(270), tw(kRow));
  label(QStringLiteral("CÓDIGO:"), tw(848), tw(8), tw(100), tw(16), body);
  C5 = make<TextBox>(body, tw(848), tw(hy), tw(102), tw(kRow));

  SSTab1 = make<TabControl>(body, tw(4), tw(56), tw(kWidth - 8), tw(566));
  page1 = SSTab1->addPage(QStringLiteral("Parte 1"));
  page2 = SSTab1->addPage(QStringLiteral("Parte 2"));
  page3 = SSTab1->addPage(QStringLiteral("Pesquisa"));
  buildPage1(page1);
  buildPage2(page2);
  buildPage3(page3);

  auto* notice = label(QStringLiteral("A CONFIGURAÇÃO DA IMPRESSÃO DO CONHECIMENTO PODE SER COBRADA A PARTE - ESTE "
                                      "SOFTWARE NÃO GERA O ARQUIVO SINTEGRA."),
                       tw(4), tw(626), tw(kWidth - 8), tw(18), body);
  notice->setAlignment(Qt::AlignCenter);
  QFont nf = notice->font();
  nf.setBold(true);
  notice->setFont(nf);
  QPalette np = notice->palette();
  np.setColor(QPalette::WindowText, QColor(160, 0, 0));
  notice->setPalette(np);

  C1->setList({QStringLiteral("EMITIDA"), QStringLiteral("CANCELADO"), QStringLiteral("FECHADO"),
               QStringLiteral("EM CURSO")});
  C2->setMask(QStringLiteral("##/##/####"));
  C2->setMaxLength(10);
  C4->setMaxVisibleItems(1);

  for (ComboBox* c : findChildren<ComboBox*>()) {
    // Size hints over a list of thousands of names would read every entry.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(1);
  }

  QVector<QWidget*> order{C1,    C2,    C3,    C4,    C5,    C57,   C6,    C7,    C8,    C9,    Text2, c10,  C11,
               C18,   C12,   C13,   C14,   C15,   C16,   C17,   C19,   C20,   C21,   C22,   Text3, c23,
               C24,   C25,   C26,   C27,   C28,   C29,   C30,   C31,   C32,   C33,   C34,   C35,   C36,
               C37,   C38,   C40,   C39,   TEXT1, C41,   C42,   C43,   C44,   c45,   c46,   c47,   c48,
               c49,   total, C50,   C51,   C52,   C53,   C54,   C55,   C56,   c70,   c71,   Text4, Command2,
               Text5, C60,   C61,   C62,   SSCommand1, SSCommand2, Command1, SSCommand5, SSCommand8, SSTab1};
  order << search->tabOrder();
  order << QVector<QWidget*>{Command6, Command7, Command8, Command11, Command13, Command14, Command12};
  setTabOrder(order);
}

// The bill's columns and their fields, in the form's order: load, clear,
// what a save stores and its checks all follow this one table.
void CONHE::declareFields() {
  fields_.add("c1", C1).emptyIs(QStringLiteral("EMITIDA"));
  fields_.add("c2", C2).date().todayWhenLeftEmpty().emptyIs([] { return Dates::todayText(); });
  // Clearing proposes the next number itself (numberAndCount).
  fields_.add("C3", C3).keptOnClear().check(notEmpty(QStringLiteral("Número do conhecimento não digitado.")));
  fields_.add("C4", C4).keptOnClear();  // the nature of the operation stays for the next bill
  fields_.add("C5", C5);
  fields_.add("C57", C57).emptyIs([] { return SENHA::companyName(); });
  fields_.add("C6", C6).check(notEmpty(QStringLiteral("Remetente não digitado.")));
  for (const auto& [column, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"C7", C7},   {"C8", C8},   {"C9", C9},   {"C10", c10}, {"C11", C11}, {"text2", Text2}})
    fields_.add(column, w);
  fields_.add("C18", C18).emptyIs([this] { return C3->text(); });
  for (const auto& [column, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"C12", C12}, {"C13", C13}, {"C14", C14}, {"C15", C15}, {"C16", C16}, {"C17", C17},
           {"C19", C19}, {"C20", C20}, {"C21", C21}, {"C22", C22}, {"text3", Text3}, {"C23", c23},
           {"C24", C24}, {"C25", C25}, {"C26", C26}, {"C27", C27}, {"C28", C28}, {"C29", C29},
           {"C30", C30}, {"C31", C31}, {"C32", C32}, {"C33", C33}, {"C34", C34}, {"C35", C35},
           {"C36", C36}, {"C37", C37}})
    fields_.add(column, w);
  fields_.add("C38", C38).amount(QStringLiteral("VLR. DA NOTA")).emptyIs(kZero);
  fields_.add("C40", C40).typedOnly();
  fields_.add("C39", C39);
  fields_.add("text1", TEXT1);
  fields_.add("C41", C41);
  fields_.add("C42", C42);
  for (const auto& [column, w, caption] : std::initializer_list<std::tuple<const char*, AmountBox*, const char*>>{
           {"C43", C43, "FRETE PESO"}, {"C44", C44, "FRETE VALOR"}, {"C45", c45, "SEC/CAT."},
           {"C46", c46, "DESP/ITR"},   {"C47", c47, "PEDÁGIO"},     {"C48", c48, "ADEME"},
           {"C49", c49, "OUTROS"},     {"text8", total, "TOTAL"},    {"C50", C50, "BASE ICMS"},
           {"C51", C51, "ICMS"}})
    fields_.add(column, w).amount(QString::fromUtf8(caption)).emptyIs(kZero);
  // A tax value that cannot be computed from its base and rate is never
  // stored beside them.
  fields_.add("C52", C52)
      .amount(QStringLiteral("VLR.ICMS"))
      .check(
          [this](const QString&) {
            using FreightMath::amount;
            const Money rate = amount(C51->value());
            return rate.isZero() || FreightMath::icmsValue(amount(C50->value()), rate)
                       ? QString()
                       : QStringLiteral("O campo [VLR.ICMS], não contém um valor válido.");
          },
          MsgIcon::Exclamation)
      .emptyIs(kZero);
  fields_.add("C53", C53).amount(QStringLiteral("TARIFA"));
  fields_.add("C54", C54).amount(QStringLiteral("ENTREGA")).emptyIs(kZero);
  for (const auto& [column, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"C55", C55}, {"C56", C56}, {"text6", c70}, {"text7", c71}, {"text4", Text4}, {"text5", Text5},
           {"C60", C60}, {"C61", C61}, {"C62", C62}})
    fields_.add(column, w);
}

void CONHE::buildPage1(QWidget* p) {
  auto cap = [&](const QString& text, int x, int y, int w) { label(text, tw(x), tw(y + 3), tw(w), tw(16), p); };
  auto text = [&](int x, int y, int w) { return make<TextBox>(p, tw(x), tw(y), tw(w), tw(kRow)); };
  auto combo = [&](int x, int y, int w) { return make<ComboBox>(p, tw(x), tw(y), tw(w), tw(kRow)); };
  auto line = [&](int y) {
    auto* f = new QFrame(p);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(8, y, kWidth - 32, 4);
  };

  // A party's name with its CNPJ search and I.E.; under them its address,
  // city and state (sender, recipient and redispatch carrier alike).
  auto party = [&](int y, const QString& caption, ComboBox*& name, TextBox*& cnpj, CommandButton*& search,
                   TextBox*& ie) {
    cap(caption, 8, y, 96);
    name = combo(104, y, 426);
    cap(QStringLiteral("CNPJ:"), 540, y, 40);
    cnpj = text(578, y, 140);
    search = make<CommandButton>(p, tw(722), tw(y), tw(62), tw(kRow), QStringLiteral("<Busca"));
    cap(QStringLiteral("I.E.:"), 792, y, 30);
    ie = text(822, y, 116);
  };
  auto address = [&](int y, TextBox*& street, TextBox*& city, TextBox*& state) {
    cap(QStringLiteral("ENDEREÇO:"), 8, y, 92);
    street = text(104, y, 300);
    cap(QStringLiteral("MUNICÍPIO:"), 412, y, 70);
    city = text(482, y, 170);
    cap(QStringLiteral("UF:"), 660, y, 24);
    state = text(684, y, 36);
  };

  // Sender
  int y = 14;
  party(y, QStringLiteral("REMETENTE:"), C6, c10, Command6, C11);
  y += 32;
  address(y, C7, C8, C9);
  cap(QStringLiteral("CEP:"), 728, y, 30);
  Text2 = text(758, y, 84);
  cap(QStringLiteral("CIF:"), 850, y, 28);
  C18 = text(878, y, 60);

  // Consignee and freight terms
  y += 56;
  line(y - 20);
  cap(QStringLiteral("CONSIGNAT.:"), 8, y, 92);
  C12 = combo(104, y, 396);
  Command8 = make<CommandButton>(p, tw(504), tw(y), tw(26), tw(kRow), QStringLiteral("<"));
  cap(QStringLiteral("ENDEREÇO:"), 540, y, 70);
  C13 = text(610, y, 328);
  y += 32;
  cap(QStringLiteral("MUNICÍPIO:"), 8, y, 92);
  C14 = text(104, y, 250);
  cap(QStringLiteral("UF:"), 362, y, 24);
  C15 = text(386, y, 36);
  cap(QStringLiteral("FRETE:"), 436, y, 46);
  C16 = combo(482, y, 110);
  cap(QStringLiteral("CALCULADO ATÉ:"), 604, y, 104);
  C17 = text(708, y, 230);

  // Recipient
  y += 56;
  line(y - 20);
  party(y, QStringLiteral("DESTINATÁRIO:"), C19, c23, Command7, C24);
  y += 32;
  address(y, C20, C21, C22);
  cap(QStringLiteral("CEP:"), 728, y, 30);
  Text3 = text(758, y, 84);

  // Redispatch
  y += 56;
  line(y - 20);
  cap(QStringLiteral("REDESPACHO:"), 8, y, 92);
  C25 = combo(104, y, 150);
  cap(QStringLiteral("EMPRESA:"), 266, y, 62);
  C26 = combo(328, y, 390);
  y += 32;
  address(y, C27, C28, C29);
  y += 32;
  cap(QStringLiteral("CNPJ:"), 8, y, 92);
  C30 = text(104, y, 170);
  cap(QStringLiteral("I.E.:"), 286, y, 30);
  C31 = text(316, y, 170);

  // The company of the bill, never shown.
  auto* empresa = make<Label>(p, tw(8), tw(y + 40), tw(60), tw(16), QStringLiteral("EMPRESA:"));
  C57 = combo(104, y + 40, 300);
  empresa->hide();
  C57->hide();

  const int ny = 496;
  auto nav = [&](int x, Picture kind, const QString& tip, void (CONHE::*step)()) {
    ToolButton* b = pictureButton(p, tw(x), tw(ny), tw(32), tw(28), kind, tip, 18, [this, step] { (this->*step)(); });
    b->setAutoRaise(false);
    return b;
  };
  Command11 = nav(8, Picture::First, QStringLiteral("Primeiro"), &CONHE::primeiro);
  Command13 = nav(42, Picture::Previous, QStringLiteral("Anterior"), &CONHE::anterior);
  TL = make<Label>(p, tw(78), tw(ny), tw(80), tw(28), QString());
  TL->setAlignment(Qt::AlignCenter);
  TL->setFrameShape(QFrame::StyledPanel);
  TL->setFrameShadow(QFrame::Sunken);
  Command14 = nav(162, Picture::Next, QStringLiteral("Próximo"), &CONHE::proximo);
  Command12 = nav(196, Picture::Last, QStringLiteral("Último"), &CONHE::ultimo);
  Command2 = make<CommandButton>(p, tw(832), tw(ny), tw(108), tw(28), QStringLiteral("AVANÇA >"));

  C16->setList({QStringLiteral("PAGO"), QStringLiteral("A PAGAR")});
  C25->setList({QStringLiteral("FRETE PAGO"), QStringLiteral("FRETE A PAGAR")});
}

void CONHE::buildPage2(QWidget* p) {
  auto cap = [&](const QString& text, int x, int y, int w) { label(text, tw(x), tw(y + 3), tw(w), tw(16), p); };
  auto over = [&](const QString& text, int x, int y, int w) { label(text, tw(x), tw(y - 17), tw(w), tw(16), p); };
  auto text = [&](int x, int y, int w) { return make<TextBox>(p, tw(x), tw(y), tw(w), tw(kRow)); };
  auto amount = [&](int x, int y, int w, int decimals = 2) {
    auto* b = make<AmountBox>(p, tw(x), tw(y), tw(w), tw(kRow), decimals);
    amounts_ << b;
    return b;
  };
  auto group = [&](const QString& title, int y, int h) {
    auto* g = new QGroupBox(title, p);
    g->setGeometry(4, y, kWidth - 24, h);
    g->lower();
  };
  auto picture = [&](int x, int y) {
    auto* l = make<Label>(p, tw(x), tw(y), tw(22), tw(kRow), QString());
    l->setPixmap(Toolbar::pixmap(Picture::List, 20));
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(QStringLiteral("Inclui ou exclui um item da lista"));
    return l;
  };

  group(QStringLiteral("MERCADORIA(S)"), 4, 80);
  int y = 24;
  cap(QStringLiteral("NAT.DA CARGA:"), 12, y, 92);
  C32 = make<ComboBox>(p, tw(104), tw(y), tw(250), tw(kRow));
  Image1 = picture(358, y);
  cap(QStringLiteral("QTDE.:"), 392, y, 44);
  C33 = text(436, y, 70);
  cap(QStringLiteral("ESPÉCIE:"), 518, y, 56);
  C34 = make<ComboBox>(p, tw(574), tw(y), tw(220), tw(kRow));
  Image2 = picture(798, y);
  y += 28;
  cap(QStringLiteral("PESO KG:"), 12, y, 92);
  C35 = text(104, y, 110);
  cap(QStringLiteral("M3/L"), 226, y, 34);
  C36 = text(260, y, 90);
  cap(QStringLiteral("NOTA(S) FISCAL(IS)"), 362, y, 124);
  C37 = text(486, y, 200);
  cap(QStringLiteral("VLR. DA NOTA:"), 698, y, 90);
  C38 = amount(788, y, 140);

  group(QStringLiteral("VEÍCULO"), 90, 80);
  y = 110;
  cap(QStringLiteral("PLACA:"), 12, y, 92);
  C40 = make<MaskEdBox>(p, tw(104), tw(y), tw(80), tw(kRow));
  cap(QStringLiteral("VEÍCULO:"), 196, y, 60);
  C39 = text(256, y, 230);
  cap(QStringLiteral(" MOTORISTA:"), 498, y, 76);
  TEXT1 = make<ComboBox>(p, tw(574), tw(y), tw(354), tw(kRow));
  y += 28;
  cap(QStringLiteral("LOCAL:"), 12, y, 92);
  C41 = text(104, y, 250);
  cap(QStringLiteral("UF:"), 366, y, 24);
  C42 = text(390, y, 40);

  group(QStringLiteral("COMPOSIÇÃO DO FRETE"), 176, 118);
  y = 214;
  const int w = 104, step = 113;
  int x = 12;
  over(QStringLiteral("FRETE PESO:"), x, y, w);
  C43 = amount(x, y, w, 3);
  C43->keepTypedDecimals();  // a weight
  x += step;
  over(QStringLiteral("FRETE VALOR:"), x, y, w);
  C44 = amount(x, y, w);
  x += step;
  over(QStringLiteral("SEC/CAT.:"), x, y, w);
  c45 = amount(x, y, w);
  x += step;
  over(QStringLiteral("DESP/ITR:"), x, y, w);
  c46 = amount(x, y, w);
  x += step;
  over(QStringLiteral("PEDÁGIO:"), x, y, w);
  c47 = amount(x, y, w);
  x += step;
  over(QStringLiteral("ADEME:"), x, y, w);
  c48 = amount(x, y, w);
  x += step;
  over(QStringLiteral("OUTROS:"), x, y, w);
  c49 = amount(x, y, w);
  x += step;
  total = amount(x, y, w);
  QFont tf = total->font();
  tf.setBold(true);
  total->setFont(tf);
  y += 46;
  x = 12;
  over(QStringLiteral("BASE ICMS:"), x, y, w);
  C50 = amount(x, y, w);
  x += step;
  over(QStringLiteral("ICMS:"), x, y, w);
  C51 = amount(x, y, w);
  C51->keepTypedDecimals();  // a rate in percent
  x += step;
  over(QStringLiteral("VLR.ICMS:"), x, y, w);
  C52 = amount(x, y, w);
  x += step;
  over(QStringLiteral("TARIFA:"), x, y, w);
  C53 = amount(x, y, w);
  x += step;
  over(QStringLiteral("ENTREGA:"), x, y, w);
  C54 = amount(x, y, w);

  group(QStringLiteral("OBSERVAÇÕES"), 300, 80);
  C55 = text(12, 320, kWidth - 40);
  C56 = text(12, 348, kWidth - 40);

  y = 392;
  cap(QStringLiteral("LOCAL COLETA:"), 12, y, 100);
  c70 = text(112, y, 340);
  cap(QStringLiteral("LOCAL ENTREGA:"), 470, y, 104);
  c71 = text(574, y, 354);
  y += 30;
  cap(QStringLiteral("NR.APÓLICE:"), 12, y, 100);
  Text4 = text(112, y, 200);
  cap(QStringLiteral("TIPO CÁLCULO:"), 470, y, 104);
  Text5 = text(574, y, 200);
  y += 30;
  cap(QStringLiteral("DT.REDESPACHO:"), 12, y, 100);
  C60 = text(112, y, 110);
  cap(QStringLiteral("DT.ENTREGA:"), 240, y, 80);
  C61 = text(320, y, 110);
  cap(QStringLiteral("PALET:"), 470, y, 104);
  C62 = text(574, y, 110);

  C40->setMask(QStringLiteral("??" "?-####"));  // split: no trigraph
  C40->setMaxLength(8);
}

void CONHE::buildPage3(QWidget* p) {
  search = new FreightSearch(p, [this](const QString& number) { pick(number); });
}

void CONHE::setTabOrder(const QVector<QWidget*>& order) {
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ------------------------------------------------------------------ events

void CONHE::wire() {
  for (TextBox* t : findChildren<TextBox*>())
    if (!page3->isAncestorOf(t)) KeyFilters::enter(this, t);  // the search page keeps its own
  for (ComboBox* c : {C1, C4, C12, C16, C25}) KeyFilters::enter(this, c);
  for (ComboBox* c : {C6, C19, C26, C32, C34, TEXT1, C57}) KeyFilters::typeAhead(this, c);
  for (MaskEdBox* m : {C2, C40}) KeyFilters::enter(this, m);
  KeyFilters::digits(this, C5);
  KeyFilters::digits(this, C33);

  // Value boxes: every key but Enter goes through the value filter.
  for (AmountBox* a : amounts_)
    if (a != total && a != C53 && a != C54) KeyFilters::value(this, a);
  KeyFilters::enter(this, C53);
  KeyFilters::enter(this, C54);
  // The total takes any key and has no entry or leave behaviour of its own.
  total->on.colourOnFocus = false;
  total->on.selectOnEntry = false;

  // An emptied value box reads zero when left.
  for (AmountBox* a : {C43, C44, c45, c46, c47, c48, c49, C50, C52, C53, C54}) {
    a->on.LostFocus = [a] {
      if (a->Text().isEmpty()) a->setValue(QStringLiteral("0"));
    };
  }
  C44->on.LostFocus = [this] {
    if (C44->Text().isEmpty()) C44->setValue(QStringLiteral("0"));
    computeTotal();
  };
  c49->on.LostFocus = [this] {
    if (c49->Text().isEmpty()) c49->setValue(QStringLiteral("0"));
    computeTotal();
  };
  C51->on.LostFocus = [this] {
    if (C51->Text().isEmpty()) C51->setValue(kZero);
    computeIcms();
  };
  C50->on.GotFocus = [this] { enterBase(); };

  // What the operator types into the figures makes what they are computed
  // into out of date until it is computed again; a total, a base or a tax
  // value typed by hand is the operator's own.
  for (AmountBox* a : {C43, C44, c45, c46, c47, c48, c49})
    connect(a, &QLineEdit::textEdited, this, [this] { totalStale_ = true; });
  connect(total, &QLineEdit::textEdited, this, [this] { totalStale_ = false; });
  connect(C50, &QLineEdit::textEdited, this, [this] {
    baseTyped_ = true;
    icmsStale_ = true;
  });
  connect(C51, &QLineEdit::textEdited, this, [this] { icmsStale_ = true; });
  connect(C52, &QLineEdit::textEdited, this, [this] { icmsStale_ = false; });

  // Leaving the number loads its bill only when the number was changed, so
  // passing through it never throws the edits on the form away.
  keyField(C3, [this](const QString& number) { CarregaConhecimento(number); });
  C6->on.LostFocus = [this] { lookupSender(); };
  C12->on.LostFocus = [this] { lookupConsignee(); };
  C19->on.LostFocus = [this] { lookupRecipient(); };
  C26->on.LostFocus = [this] { lookupRedispatch(); };
  C40->on.LostFocus = [this] { lookupPlate(); };
  TEXT1->on.LostFocus = [this] { lookupDriver(); };
  Command6->on.Click = [this] { senderByCnpj(); };
  Command7->on.Click = [this] { recipientByCnpj(); };
  Command8->on.Click = [this] { companyAsConsignee(); };
  Command2->on.Click = [this] {
    SSTab1->setCurrentWidget(page2);
    focusField(C32);
  };
  Image1->on.Click = [this] {
    editList(C32, FreightData::natures(), QStringLiteral("Digite a nova natureza e clique no botão OK "));
  };
  Image2->on.Click = [this] {
    editList(C34, FreightData::packings(), QStringLiteral("Digite a nova espécie e clique no botão OK "));
  };
}

// ------------------------------------------------------------ open, clear

void CONHE::Form_Load() {
  Centraliza(this);
  // The lists the form offers: one that cannot be read stays empty and the
  // operator types the name or the entry instead, as in every lookup.
  Failures::attempt([this] { TEXT1->setList(Drivers::driverNames()); }, Failures::silent());
  Failures::attempt(
      [this] {
        C34->setList(OptionLists::options(FreightData::packings()));
        C32->setList(OptionLists::options(FreightData::natures()));
      },
      Failures::silent());
  Failures::attempt(
      [this] {
        for (ComboBox* c : {C6, C19, C26, C57, C12}) c->setSource(FreightData::customerSource());
      },
      Failures::silent());
  search->reset();
  numberAndCount();
  fields_.clear();
  SSTab1->setCurrentIndex(0);
  C1->setFocus(Qt::OtherFocusReason);
}

void CONHE::numberAndCount() {
  const bool counted = Failures::attempt(
      [this] {
        TL->setText(QString::number(FreightData::billCount()));
        proposed_ = FreightData::nextNumber();
      },
      reported());
  if (!counted) proposed_.clear();
  C3->setText(proposed_);
  storedNumber_.clear();
  keyShown(C3->text());
  totalStale_ = icmsStale_ = baseTyped_ = false;
}

void CONHE::limpa() {
  numberAndCount();
  fields_.clear();
  focusField(C1);
}

// ------------------------------------------------------------ field access

QWidget* CONHE::fieldFor(const QString& column) const { return fields_.widget(column); }

void CONHE::showRow(const FreightData::Row& row) {
  fields_.load(row);
  storedNumber_ = row[QStringLiteral("C3")];
  keyShown(C3->text());
  // The figures are the stored bill's own, its ICMS base included.
  totalStale_ = icmsStale_ = false;
  baseTyped_ = true;
}

void CONHE::CarregaConhecimento(const QString& number) {
  Failures::attempt(
      [&] {
        if (auto row = FreightData::loadBill(number)) showRow(*row);
      },
      reported());
}

// ------------------------------------------------------------ entry rules

void CONHE::computeTotal(bool report) {
  using FreightMath::amount;
  const FreightMath::Extras extras{amount(c45->value()), amount(c46->value()), amount(c47->value()),
                                   amount(c48->value()), amount(c49->value())};
  const Money byWeight = amount(C43->value()), byValue = amount(C44->value());
  total->setValue(FreightMath::freightTotalText(byWeight, byValue, extras));
  totalStale_ = false;
  // A figure past what an amount holds is shown as it is and never
  // wrapped round; the save refuses it.
  const bool fits = FreightMath::freightTotal(byWeight, byValue, extras).has_value();
  if (!fits && report)
    MsgBox(QStringLiteral("O campo [TOTAL], não contém um valor válido."), MsgButtons::Ok, MsgIcon::Exclamation);
  // A base the operator has not typed follows the freight total, and the
  // tax with it.
  if (fits && !baseTyped_ && C50->value() != total->value()) {
    C50->setValue(total->value());
    computeIcms(report);
  }
}

void CONHE::computeIcms(bool report) {
  using FreightMath::amount;
  icmsStale_ = false;
  if (auto v = FreightMath::icmsValue(amount(C50->value()), amount(C51->value())))
    C52->setValue(FreightMath::amountText(*v));
  else if (!amount(C51->value()).isZero() && report)
    MsgBox(QStringLiteral("O campo [VLR.ICMS], não contém um valor válido."), MsgButtons::Ok, MsgIcon::Exclamation);
}

// ICMS on a freight service is levied on the price of the service: entering
// the base proposes the freight total, unless the operator has a base of
// his own for this bill.
void CONHE::enterBase() {
  if (baseTyped_ || C50->value() == total->value()) return;
  C50->setValue(total->value());
  icmsStale_ = true;
}

void CONHE::updateDerived() {
  // Quietly: a figure that cannot be computed is refused by the save itself.
  if (totalStale_) computeTotal(false);
  if (icmsStale_) computeIcms(false);
}

// ---------------------------------------------------------------- lookups

void CONHE::lookupSender() {
  Fill::lookup([this] {
    if (const auto c = CustomerData::byName(C6->Text()))
      Fill::fields({{C7, c->streetWithNumber()},
                    {C8, c->city},
                    {C9, c->state},
                    {c10, c->cnpj},
                    {C11, c->stateRegistration},
                    {Text2, c->cep}});
  });
}

void CONHE::lookupConsignee() {
  Fill::lookup([this] {
    if (const auto c = CustomerData::byName(C12->Text()))
      Fill::fields({{C13, c->streetWithNumber()}, {C14, c->city}, {C15, c->state}});
  });
}

void CONHE::lookupRecipient() {
  Fill::lookup([this] {
    const auto c = CustomerData::byName(C19->Text());
    if (!c) return;
    Fill::fields({{Text3, c->cep}, {C20, c->streetWithNumber()}, {C21, c->city}, {C22, c->state}, {c23, c->cnpj}});
    // A recipient without CNPJ is named by the CPF.
    if (c23->text().isEmpty()) Fill::fields({{c23, c->cpf}});
    Fill::fields({{C24, c->stateRegistration}});
  });
}

void CONHE::lookupRedispatch() {
  Fill::lookup([this] {
    if (const auto c = CustomerData::byName(C26->Text()))
      Fill::fields({{C27, c->streetWithNumber()},
                    {C28, c->city},
                    {C29, c->state},
                    {C30, c->cnpj},
                    {C31, c->stateRegistration}});
  });
}

// The CNPJ searches write the street alone and leave the postcode and the
// CNPJ box as they are; writing the name runs no name lookup.
void CONHE::senderByCnpj() {
  Fill::lookup([this] {
    if (const auto c = CustomerData::byCnpj(c10->text()))
      Fill::fields({{C7, c->street}, {C8, c->city}, {C9, c->state}, {C6, c->name}, {C11, c->stateRegistration}});
  });
}

void CONHE::recipientByCnpj() {
  Fill::lookup([this] {
    if (const auto c = CustomerData::byCnpj(c23->text()))
      Fill::fields({{C20, c->street}, {C21, c->city}, {C22, c->state}, {C19, c->name}, {C24, c->stateRegistration}});
  });
}

void CONHE::companyAsConsignee() {
  Fill::lookup([this] {
    if (const auto c = Company::details())
      Fill::fields({{C12, c->name}, {C13, c->street}, {C14, c->city}, {C15, c->state}});
  });
}

void CONHE::lookupPlate() {
  const QString plate = C40->ClipText();
  if (plate.isEmpty()) return;
  Fill::lookup([&] {
    if (const auto v = Drivers::vehicleWithPlate(plate)) {
      Fill::fields({{C39, v->model}});
      if (!v->note.isEmpty()) MsgBox(v->note);
    }
  });
  Fill::lookup([&] {
    if (const auto d = Drivers::driverOfTractor(plate)) Fill::fields({{TEXT1, d->name}});
  });
}

void CONHE::lookupDriver() {
  Fill::lookup([this] {
    const auto d = Drivers::driverNamed(TEXT1->Text());
    if (!d) return;
    Fill::fields({{C41, d->city}, {C42, d->state}});
    if (!d->notes.isEmpty()) MsgBox(d->notes);
  });
}

void CONHE::editList(ComboBox* combo, const OptionLists::List& list, const QString& prompt) {
  OptionToggle::run(this, combo, list, prompt, {QStringLiteral("Cadastro"), reported()});
}

// ------------------------------------------------------------ save, delete

void CONHE::grava() {
  // The figures on the screen are what is stored: a save from the menu, which
  // leaves no field, computes what leaving them would (the bar does it too).
  updateDerived();
  // What leaving the date would have corrected, a save from the menu
  // corrects too; what cannot be stored is refused before anything is written.
  DateBox::todayIfNoDate(C2);
  if (!fields_.validate(this)) return;
  for (AmountBox* a : {c45, c48, c49})
    if (a->Text().isEmpty()) a->setValue(kZero);

  const auto mode = (!storedNumber_.isEmpty() && C3->text() == storedNumber_) ? FreightData::SaveMode::Replace
                                                                              : FreightData::SaveMode::AddNew;
  SetPointer(Pointer::Hourglass);
  for (;;) {
    bool taken = false;  // the number is stored already: handled below
    if (Failures::attempt([&] { FreightData::saveBill(fields_.values(), mode); }, reported().keyTaken(&taken)))
      break;
    if (!taken) return;
    SetPointer(Pointer::Normal);
    const QString number = C3->text();
    if (number != proposed_) {
      // A number typed over a stored bill that was not loaded: never
      // written over it.
      MsgBox(QStringLiteral("Já existe um conhecimento com o número %1.").arg(number), MsgButtons::Ok,
             MsgIcon::Exclamation);
      focusField(C3);
      return;
    }
    // The proposed number was taken meanwhile: the bill takes the next one.
    if (!Failures::attempt([this] { proposed_ = FreightData::nextNumber(); }, reported())) return;
    if (C18->text() == number) C18->setText(proposed_);
    C3->setText(proposed_);
    MsgBox(QStringLiteral("O número %1 já foi usado. O conhecimento será gravado com o número %2.")
               .arg(number, proposed_),
           MsgButtons::Ok, MsgIcon::Information);
    SetPointer(Pointer::Hourglass);
  }
  keyShown(C3->text());
  storedNumber_ = C3->text();
  SetPointer(Pointer::Normal);
  MsgBox(QStringLiteral("Conhecimento gravado com sucesso."));

  if (MsgBox(QStringLiteral("Deseja lançar no financeiro?"), MsgButtons::YesNo, MsgIcon::Question) != Answer::Yes)
    return;
  const QString billing = QString::fromLatin1(FreightBilling::kForm);
  if (!Forms::has(billing)) return;
  auto* f = dynamic_cast<FreightBilling::Receiver*>(Forms::load(billing));
  if (!f) return;
  f->lancaConhecimento(C3->text(), DateBox::dateIn(C2), FreightMath::amount(total->value()), C6->Text());
  Forms::showModal(billing);
}

void CONHE::exclui() {
  // A bill another operator deleted first, or never stored, is not cleared.
  if (!removeShown(QStringLiteral("Confirma exclusão?"), [this] { return FreightData::deleteBill(C3->text()); },
                   MsgIcon::Exclamation))
    return;
  limpa();
}

void CONHE::imprime() {
  if (C3->text().isEmpty()) {
    MsgBox(QStringLiteral("Número do conhecimento não encontrado."));
    focusField(C3);
    return;
  }
  if (!Forms::has(QString::fromLatin1(imco::kName))) return;
  if (imco* d = Forms::get<imco>()) d->abre(C3->text());
}

// -------------------------------------------------------------- navigation

void CONHE::primeiro() {
  navigate([] { return FreightData::firstBill(); }, [this](const FreightData::Row& r) { showRow(r); });
}

void CONHE::ultimo() {
  navigate([] { return FreightData::lastBill(); }, [this](const FreightData::Row& r) { showRow(r); });
}

void CONHE::anterior() {
  navigate([this] { return FreightData::previousBill(C3->text()); }, [this](const FreightData::Row& r) { showRow(r); });
}

void CONHE::proximo() {
  navigate([this] { return FreightData::nextBill(C3->text()); }, [this](const FreightData::Row& r) { showRow(r); });
}

// ------------------------------------------------------------------ search

// A bill picked from the list is shown, its number takes the focus and
// Enter moves on from it, as if the operator had typed the number. Loaded
// here, not by leaving the number, so picking the bill already on the form
// shows it as stored.
void CONHE::pick(const QString& number) {
  C3->setText(number);
  CarregaConhecimento(number);
  focusField(C3);
  int key = 13;
  TeclaEnter(this, key);
  SSTab1->setCurrentWidget(page1);
}
