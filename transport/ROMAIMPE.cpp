#include "ROMAIMPE.h"

#include "ManifestPrint.h"
#include "shell/forms/Procedures.h"
#include "shell/procs/DotMatrix.h"
#include "shell/forms/Toolbar.h"
#include "shell/report/Report.h"
#include "shell/seam/Seam.h"

namespace {
using Layout::tw;
const QString kPrinterFailed = QStringLiteral("Operação não realizada. Verifique a impressora.");
}  // namespace

ROMAIMPE::ROMAIMPE() : Form(QString::fromLatin1(kName), QStringLiteral("Impressão"), tw(440), tw(200)) {
  auto* image = make<Label>(tw(0), tw(0), tw(120), tw(200), QString());
  image->setPixmap(Toolbar::pixmap(Toolbar::Picture::Print, 96));
  image->setAlignment(Qt::AlignCenter);
  image->setAutoFillBackground(true);
  QPalette ip = image->palette();
  ip.setColor(QPalette::Window, QColor(40, 60, 110));
  image->setPalette(ip);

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
  for (CommandButton* b : {Command1, Command2}) b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));

  QWidget::setTabOrder(tp, Command1);
  QWidget::setTabOrder(Command1, Command2);
  QWidget::setTabOrder(Command2, SSCommand4);

  Command1->on.Click = [this] { imprime(); };
  Command2->on.Click = [] { Report::selectPrinter(); };
  SSCommand4->on.Click = [this] { Unload(); };
}

void ROMAIMPE::Form_Load() {
  Centraliza(this);
  tp->setList({QStringLiteral("MODELO 01"), QStringLiteral("MODELO 02")});
  tp->setText(QStringLiteral("MODELO 01"));
}

void ROMAIMPE::imprime() {
  // The model is compared exactly, case and blanks included.
  const QString model = tp->Text();
  if (model == QLatin1String("MODELO 01")) modelo1();
  else if (model == QLatin1String("MODELO 02")) modelo2();
}

void ROMAIMPE::modelo1() {
  Report::Job job;
  job.dataFile = ManifestData::kFile;
  job.templateName = QStringLiteral("ROMA.rpt");
  job.selection = QStringLiteral("ROMA.A1 = ?");
  job.params = {manifest_.header[QStringLiteral("A1")]};
  job.title = QStringLiteral("Romaneio");
  if (!Report::run(job)) MsgBox(kPrinterFailed);
}

void ROMAIMPE::modelo2() {
  if (MsgBox(QStringLiteral("Confirma impressão modelo 2 - Somente para impressora matricial?"), MsgButtons::YesNo,
             MsgIcon::Question) != Answer::Yes)
    return;
  const QByteArray bytes = ManifestPrint::dotMatrix(manifest_.header, manifest_.items);
  if (!DotMatrix::print(bytes)) MsgBox(kPrinterFailed);
}
