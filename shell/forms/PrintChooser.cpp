/*
 * Creates the widgets of a print dialog on the given form and returns pointers to those the dialog
 * has to wire. Figures are written in pixels and pass through tw because the form's calls take
 * twips: tw(120) is 1800, which px turns back into 120.
 */
#include "PrintChooser.h"

#include "Toolbar.h"

using Layout::tw;

PrintChooser layPrintChooser(Form* f) {
  PrintChooser c{};
  c.picture = f->make<Label>(tw(0), tw(0), tw(120), tw(200), QString());
  c.picture->setPixmap(Toolbar::pixmap(Toolbar::Picture::Print, 96));
  c.picture->setAlignment(Qt::AlignCenter);
  // A label does not paint its Window colour unless told to fill its background, so the band needs
  // this as well as the palette.
  c.picture->setAutoFillBackground(true);
  QPalette ip = c.picture->palette();
  ip.setColor(QPalette::Window, QColor(40, 60, 110));
  c.picture->setPalette(ip);

  f->label(QStringLiteral("SELECIONE O MODELO E CLIQUE EM IMPRIMIR"), tw(132), tw(40), tw(300), tw(16));
  c.models = f->make<ComboBox>(tw(132), tw(58), tw(250), tw(22));
  c.print = f->make<CommandButton>(tw(132), tw(92), tw(250), tw(28), QStringLiteral(">  IMPRIMIR                    "));
  c.printer = f->make<CommandButton>(tw(132), tw(126), tw(250), tw(28), QStringLiteral(">  DEFINIR IMPRESSORA"));
  Label* notice = f->label(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), tw(132), tw(164), tw(300), tw(16));
  QFont nf = notice->font();
  nf.setBold(true);
  notice->setFont(nf);
  c.close = f->make<ToolButton>(tw(402), tw(4), tw(32), tw(32), QStringLiteral("Fecha"));
  c.close->setIcon(Toolbar::icon(Toolbar::Picture::Back, 22));
  c.close->setIconSize(QSize(22, 22));
  // Lets the picture button take the focus by Tab as well as by a click.
  c.close->setFocusPolicy(Qt::StrongFocus);
  for (CommandButton* b : {c.print, c.printer}) b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
  return c;
}
