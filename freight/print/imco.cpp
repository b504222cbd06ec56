#include "imco.h"

#include "shell/forms/Toolbar.h"
#include "shell/forms/Procedures.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

namespace {
using Layout::tw;
}  // namespace

imco::imco() : Form(QString::fromLatin1(kName), QStringLiteral("Impressão -> Conhecimento"), tw(440), tw(200)) {
  Image1 = make<Label>(tw(0), tw(0), tw(120), tw(200), QString());
  Image1->setPixmap(Toolbar::pixmap(Toolbar::Picture::Print, 96));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setAutoFillBackground(true);
  QPalette ip = Image1->palette();
  ip.setColor(QPalette::Window, QColor(40, 60, 110));
  Image1->setPalette(ip);

  label(QStringLiteral("SELECIONE O MODELO E CLIQUE EM IMPRIMIR"), tw(132), tw(40), tw(300), tw(16));
  tp = make<ComboBox>(tw(132), tw(58), tw(250), tw(22));
  Command1 = make<CommandButton>(tw(132), tw(92), tw(250), tw(28), QStringLiteral(">  IMPRIMIR                    "));
  Command2 = make<CommandButton>(tw(132), tw(126), tw(250), tw(28), QStringLiteral(">  DEFINIR IMPRESSORA"));
  Label* notice = label(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), tw(132), tw(164), tw(300), tw(16));
  QFont nf = notice->font();
  nf.setBold(true);
  notice->setFont(nf);
  SSCommand4 = make<ToolButton>(tw(402), tw(4), tw(32), tw(32), QStringLiteral("Fecha"));
  SSCommand4->setIcon(Toolbar::icon(Toolbar::Picture::Back, 22));
  SSCommand4->setIconSize(QSize(22, 22));
  SSCommand4->setFocusPolicy(Qt::StrongFocus);
  for (CommandButton* b : {Command1, Command2})
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));

  QWidget::setTabOrder(tp, Command1);
  QWidget::setTabOrder(Command1, SSCommand4);
  QWidget::setTabOrder(SSCommand4, Command2);

  Command1->on.Click = [this] { imprime(); };
  Command2->on.Click = [] { Report::selectPrinter(); };
  SSCommand4->on.Click = [this] { Unload(); };
}

void imco::Form_Load() {
  Centraliza(this);
  tp->setText(QStringLiteral("MODELO 01"));
}

void imco::abre(const QString& number) {
  number_ = number;
  Forms::showModal(QString::fromLatin1(kName));
}

bool imco::imprime(const QString& number) {
  // The number is bound: nothing typed into it can reach the selection.
  Report::Job job;
  job.dataFile = QStringLiteral("conhe.mdb");
  job.templateName = QStringLiteral("conhex2.rpt");
  job.selection = QStringLiteral("C3 = ?");
  job.params = {number};
  job.title = QStringLiteral("Conhecimento");
  if (Report::run(job)) return true;
  MsgBox(QStringLiteral("Operação não realizada. Verifique a impressora."));
  return false;
}
