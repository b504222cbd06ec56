// Checks over every form the program registers, each opened as the program
// opens it: the window's caption, and every caption inside it drawn whole
// at the program's font.
#include "cashbook/CAIXA.h"
#include "cashbook/EXTRATO.h"
#include "shell/testsupport/FormTesting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>

#include <functional>

namespace {

// The text a control draws: a single '&' marks the mnemonic and is not
// drawn, "&&" draws one '&'.
QString drawn(const QString& text, bool mnemonics) {
  // QLabel gives '&' a meaning only when it has a buddy; without one the sign is drawn as typed,
  // so the text is measured unchanged.
  if (!mnemonics) return text;
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    // Skipping the '&' and then appending the character after it covers both cases at once:
    // "&Imprime" gives "Imprime" and "A && B" gives "A & B". An '&' at the very end has nothing to
    // mark and is dropped by the next branch.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    else if (text[i] == QLatin1Char('&')) continue;
    out += text[i];
  }
  return out;
}

// Widest line and the lines' height of a plain text in a font.
QSize plainSize(const QFontMetrics& fm, const QString& text) {
  int width = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l));
  // The last line needs no spacing below it, so n lines take one height and n - 1 line spacings:
  // with a height of 16 and a spacing of 17, two lines take 33. An empty text still splits into
  // one line.
  return {width, fm.height() + (static_cast<int>(lines.size()) - 1) * fm.lineSpacing()};
}

// Tells a failure message which widget is meant, falling back on the class name for widgets that
// carry no object name.
QString where(const QWidget* w) {
  QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  const QRect g = w->geometry();
  return QStringLiteral("%1 at (%2,%3) %4x%5").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// A label's text against its contents rect, less its margin and indent, as
// QLabel lays it out.
void checkLabel(const QLabel* l, QStringList& cut) {
  const QString text = l->text();
  if (text.isEmpty()) return;  // a picture or an empty value box: no caption
  // The contents rect already leaves out the frame; the margin comes off on all four sides.
  QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  const QFontMetrics fm = l->fontMetrics();
  int indent = l->indent();
  // A negative indent means "not set": QLabel then takes half the width of an 'x' if it has a
  // frame and none otherwise. Without a frame the value stays negative and the next line leaves
  // the box as it is.
  if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
  // The indent moves text away from the edge it is aligned to, so centred text loses no width to
  // it.
  if (indent > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight))) box.setWidth(box.width() - indent);

  const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  QSize need;
  if (rich) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    // A QTextDocument has a margin of its own by default, which would be counted as part of the
    // text and report captions that fit.
    doc.setDocumentMargin(0);
    doc.setHtml(text);
    // The width has to be set before the size is read, or the height would be that of the
    // unwrapped lines.
    if (l->wordWrap()) doc.setTextWidth(box.width());
    need = QSize(l->wordWrap() ? 0 : qCeil(doc.idealWidth()), qCeil(doc.size().height()));
  } else if (l->wordWrap()) {
    // The rect is as wide as the box but far taller than any label, so the measured height is what
    // the wrapped lines ask for, not what the box offers. The width stays 0 because wrapped text
    // is judged by height.
    need = QSize(0, fm.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap | l->alignment(),
                                    drawn(text, l->buddy()))
                        .height());
  } else {
    need = plainSize(fm, drawn(text, l->buddy() != nullptr));
  }
  // A line that is not wrapped is cut only across; a wrapped text is cut
  // when its lines need more height than the box has.
  const bool wrapped = l->wordWrap();
  // A caption exactly as large as its box passes: 118 pixels in a box of 118 fit, 119 are
  // reported.
  if ((!wrapped && need.width() > box.width()) || (wrapped && need.height() > box.height()))
    cut << QStringLiteral("label \"%1\" %2: needs %3x%4, has %5x%6")
               .arg(text, where(l)).arg(need.width()).arg(need.height()).arg(box.width()).arg(box.height());
}

// A button's caption against the rect its style draws the caption in.
void checkButton(QAbstractButton* b, QStringList& cut) {
  if (b->text().isEmpty()) return;
  if (auto* t = qobject_cast<QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
    return;  // a picture button: its text is the tip, never drawn
  const QFontMetrics fm = b->fontMetrics();
  // Buttons treat '&' as the mnemonic mark with no buddy involved, so it is always taken out
  // before measuring.
  QSize need = plainSize(fm, drawn(b->text(), true));
  QRect box;
  if (auto* p = qobject_cast<QPushButton*>(b)) {
    // The style option is filled by hand because the button's own initStyleOption() is protected.
    // The style works out the contents rect from it, so flatness, text and icon must match the
    // real button.
    QStyleOptionButton o;
    o.initFrom(p);
    o.features = p->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    o.text = p->text();
    o.icon = p->icon();
    o.iconSize = p->iconSize();
    box = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
    // The icon stands in the same rect as the caption, so its width and a gap of 4 are added to
    // the need: a caption of 60 with an icon of 16 needs 80.
    if (!p->icon().isNull()) need.rwidth() += p->iconSize().width() + 4;
  } else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
    // This rect leaves out the box or circle of the indicator, which the caption cannot use.
    box = b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
  } else {
    box = b->contentsRect();
  }
  // Width alone decides; the heights are in the message to help the reader.
  if (need.width() > box.width())
    cut << QStringLiteral("button \"%1\" %2: needs %3x%4, has %5x%6")
               .arg(b->text(), where(b)).arg(need.width()).arg(need.height()).arg(box.width()).arg(box.height());
}

// Grid headings against their columns: a flex grid's fixed rows, a view's
// own header sections.
void checkHeadings(QTableView* v, QStringList& cut) {
  const QAbstractItemModel* m = v->model();
  if (!m) return;
  // Item views keep this margin free on both sides of a cell's text, which is why it is taken off
  // twice below.
  const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  if (auto* g = qobject_cast<FlexGrid*>(v)) {
    // The second bound keeps the loop inside the grid when it has fewer rows than its fixed count.
    for (int r = 0; r < g->FixedRows() && r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c) {
        QString text = g->TextMatrix(r, c);
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);  // trailing blanks are not drawn
        if (text.isEmpty()) continue;
        // A column of width zero is hidden on purpose and draws nothing.
        if (g->columnWidth(c) == 0 || g->isColumnHidden(c)) continue;
        const QTableWidgetItem* it = g->item(r, c);
        // A cell may have its own font, bold for example, which needs more width than the grid's;
        // a cell without an item is drawn in the grid's font.
        const QFontMetrics fm(it ? it->font() : g->font());
        // The grid line takes one pixel of the column. A column of 80 with grid lines and a margin
        // of 3 leaves 80 - 1 - 6 = 73 for the text.
        const int has = g->columnWidth(c) - (g->showGrid() ? 1 : 0) - 2 * margin;
        const int needs = fm.horizontalAdvance(text);
        if (needs > has)
          cut << QStringLiteral("heading \"%1\" of %2 column %3: needs %4, has %5")
                     .arg(text, where(g)).arg(c).arg(needs).arg(has);
      }
  }
  // Flex grids come through here as well, so a grid that also shows its header has both kinds of
  // heading checked.
  const QHeaderView* h = v->horizontalHeader();
  if (h->isHidden()) return;
  const int headerMargin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  for (int c = 0; c < m->columnCount(); ++c) {
    if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;  // hidden on purpose
    const QString text = m->headerData(c, Qt::Horizontal).toString();
    if (text.isEmpty()) continue;
    const int needs = h->fontMetrics().horizontalAdvance(text);
    const int has = h->sectionSize(c) - 2 * headerMargin;
    if (needs > has)
      cut << QStringLiteral("heading \"%1\" of %2 column %3: needs %4, has %5")
                 .arg(text, where(v)).arg(c).arg(needs).arg(has);
  }
}

// Every registered form and the caption its window opens with.
struct Opened {
  // The name is the key the form is loaded by and also becomes part of the test's name, so it may
  // hold only letters, digits and underscores.
  const char* name;
  // Compared exactly, blanks included: the caption of PSCONTA ends in one.
  const char* caption;
};
// GoogleTest finds this by argument lookup and shows the form's name in its messages instead of
// the bytes of the struct.
void PrintTo(const Opened& o, std::ostream* os) { *os << o.name; }
const Opened kForms[] = {
    {"ABRECX", "Abre Caixa"},
    {"AGENDA", "Agenda"},
    {"AGENDA2", "Cadastro de Feriados"},
    {"AGENDA3", "Pesquisa"},
    {"AGENDA4", "Agendamento Automático"},
    {"AJUDA", "Ajuda"},
    {"ATU", "Atualizador"},
    {"AUTO", "Backup"},
    {"BLO", "Bloqueto"},
    {"BLO2", "Boleto"},
    {"BUCO", "Busca de Conhecimentos"},
    {"BUDP", "Busca Duplicatas"},
    {"BUORE", "Busca Ordem de Coleta"},
    {"BUPE", "Busca"},
    {"BUSC", "Busca Contratos"},
    {"BUSCADA", "Busca - Cadastro"},
    {"BUSCAIXA", "Busca - Caixa"},
    {"BUSCON", "Busca - Contas"},
    {"BUSCON1", "Busca - Contas"},
    {"BUSPLA", "Busca por Plano de Contas"},
    {"BUSPLA1", "Busca por Plano de Contas"},
    {"BUSRECI", "Busca Recibo"},
    {"BX", "Contas"},
    {"BXX", "Contas"},
    {"BXX1", "Contas"},
    {"C1", "Cadastro"},
    {"C2", "Cadastro"},
    {"C3", "Cadastro"},
    {"CADASTRO", "Cadastro -> Clientes"},
    {"CADEMPE", "Cadastro da Empresa"},
    {"CADSENHA", "Cadastro de Senhas"},
    {"CAIXA", "Caixa"},
    {"CALE", "Calendário"},
    {"CARTA", "Carta Frete"},
    {"CDNF", "Faturamento"},
    {"CONBX", "Busca Contas Pagas"},
    {"CONBX1", "Busca Contas Recebidas"},
    {"CONCLIE", "Busca por Cliente"},
    {"CONHE", "Conhecimento"},
    {"CONTAS", "Contas"},
    {"CONTAS1", "Contas"},
    {"DUPLI", "Duplicata"},
    {"EXTRATO", "Extrato Bancos"},
    {"FECHACX", "Fecha Caixa"},
    {"FORNE", "Cadastro -> Fornecedores"},
    {"FROTA", "Frota"},
    {"IMCO", "Impressão -> Conhecimento"},
    {"IMPE", "Impressão"},
    {"IMPECON", "Impressão"},
    {"IMPECON1", "Impressão"},
    {"IMPECON2", "Impressão"},
    {"IMPECON3", "Impressão"},
    {"IMPECON4", "Impressão"},
    {"IMPECX", "Impressão"},
    {"IMPEESTO", "Impressão"},
    {"IMPEOS", "Impressão de Comprovante de Recebimento e Ordem de Serviço"},
    {"IMPEOS2", "Impressão da Ordem de Serviço."},
    {"IMPEPED", "Impressão de Pedido"},
    {"MANU", "Manutenção"},
    {"MOTOIMPE", "Relatórios"},
    {"MOTORISTA", "Cadastro -> Motoristas"},
    {"MOVI", "Movimento de Estoque"},
    {"NFSER", "Nota Serviço"},
    {"OPERA", "Menu - Cadastro"},
    {"OPERA1", "Menu - Documentação"},
    {"OPERA3", "Menu - Financeiro"},
    {"OPERA5", "Menu - Operacional"},
    {"ORDEM", "Ordem de Carregamento"},
    {"ORDEMPES", "Pesquisa Ordem de Carregamento"},
    {"PESCLI", "Pesquisa"},
    {"PGTO", "Faturamento"},
    {"PLA", "Busca por Plano de Contas"},
    {"PLA1", "Busca por Plano de Contas"},
    {"PLANO", "Cadastro -> Plano de Contas"},
    {"PR", "Receita ->Grupo"},
    {"PRD", "Despesas ->Grupo"},
    {"PSCONTA", "Pesquisa "},
    {"RECIBO", "Recibo"},
    {"REPARA", "Manutenção"},
    {"ROMA", "Romaneio"},
    {"ROMAIMPE", "Impressão"},
    {"SENHAX", "Senha"},
    {"TELEFONE", "Agenda de telefones"},
    {"TERCE", "Redespachos"},
    {"VEICULO", "Cadastro -> Veículos"},
};

// Controls no operator ever sees, each with the reason it is never drawn.
struct Unseen {
  const char* form;
  // The pickers cast to the concrete form without a check, so each may be called only on the form
  // named beside it.
  std::function<const QWidget*(Form*)> widget;
  const char* reason;
};
const Unseen kUnseen[] = {
    {"CAIXA", [](Form* f) { return static_cast<CAIXA*>(f)->NOME; },
     "holds the company name for the day's print and stays hidden"},
    {"EXTRATO", [](Form* f) { return static_cast<EXTRATO*>(f)->nome; },
     "holds the company name for the statement's print and stays hidden"},
};

// The parameter comes in through WithParamInterface because FormTest already brings the test base
// class; TestWithParam would add a second one.
class EveryForm : public FormTest, public ::testing::WithParamInterface<Opened> {
 protected:
  Form* open() {
    Form* f = Forms::load(QString::fromUtf8(GetParam().name));
    // ASSERT_NE cannot be used in a function that returns a value, so a failed load is recorded
    // here and each test stops on the null pointer itself.
    EXPECT_NE(f, nullptr);
    if (f) {
      EXPECT_TRUE(formtest::present(f));
    }
    return f;
  }
};

// The tests below open just the forms in the table. This comparison keeps the table complete: a
// form registered without a row, or a row whose form is gone, fails here. Sorting both lists makes
// the order of registration irrelevant.
TEST(Registry, EveryRegisteredFormHasItsCaptionInTheTable) {
  QStringList listed;
  for (const Opened& o : kForms) listed << QString::fromUtf8(o.name);
  QStringList registered = Forms::names();
  registered.sort();
  listed.sort();
  EXPECT_EQ(registered, listed);
}

TEST_P(EveryForm, OpensWithItsCaption) {
  Form* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8(GetParam().caption));
}

TEST_P(EveryForm, EveryCaptionFitsItsBox) {
  Form* f = open();
  ASSERT_NE(f, nullptr);
  QSet<const QWidget*> unseen;
  // The name is compared first, since the picker's cast is valid for that form alone.
  for (const Unseen& u : kUnseen)
    if (f->formName().compare(QString::fromLatin1(u.form), Qt::CaseInsensitive) == 0) unseen.insert(u.widget(f));
  QStringList cut;
  // The search goes down through nested containers, so captions inside frames and tabs are checked
  // too. Cut captions are gathered in one list, and a single run reports them together.
  for (QLabel* l : f->findChildren<QLabel*>())
    if (!unseen.contains(l)) checkLabel(l, cut);
  for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
    if (!unseen.contains(b)) checkButton(b, cut);
  for (QTableView* v : f->findChildren<QTableView*>()) checkHeadings(v, cut);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryForm, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<Opened>& i) { return std::string(i.param.name); });

}  // namespace
