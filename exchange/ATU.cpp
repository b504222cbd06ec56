/*
 * Exchanges data between branches and head office by e-mail and merges the files that come back.
 * envia() has ExchangeData prepare the files, sends one mail per recipient through the seam and
 * reports who was reached. atualiza() sorts the picked files into usable and refused ones, merges
 * the usable ones while QTDE shows the running count, and sums up the result. The nine address
 * boxes are loaded when the window opens and stored only by gravaEmails().
 */
#include "ATU.h"

#include "shell/data/AppFolder.h"
#include "shell/data/Company.h"
#include "shell/forms/KeyFilters.h"
#include "shell/forms/Procedures.h"
#include "shell/seam/Seam.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

using Toolbar::Picture;

namespace {
const QString kSend = QStringLiteral("> ENVIAR DADOS") + QString(27, QLatin1Char(' '));
const QString kDefaultSite = QStringLiteral("https://www.caminova.com.br");

// One line per file, "name: reason", with no line break after the last. An empty list gives an
// empty text.
QString refusals(const std::vector<ExchangeData::Refused>& list) {
  QStringList lines;
  for (const auto& r : list) lines << r.file + QStringLiteral(": ") + r.reason;
  return lines.join(QStringLiteral("\r\n"));
}
}  // namespace

ATU::ATU() : RegisterForm(QString::fromLatin1(kName), QStringLiteral("Atualizador"), 5280, 6405) {
  menu = new QMenuBar(this);
  QMenu* options = menu->addMenu(QStringLiteral(">Opções"));
  options->addAction(QStringLiteral("Grava e-mails"), this, [this] { gravaEmails(); });
  // The menu must exist by now, as the area that holds the controls is placed below it.
  QWidget* c = Toolbar::clientBelow(this, menu);
  setWindowColor(c, Colors::Panel);

  // The frame is lowered so that it stays behind the controls placed within its rectangle.
  auto shape = [&](int l, int t, int w, int h) {
    auto* f = make<QFrame>(c, l, t, w, h);
    f->setFrameShape(QFrame::Box);
    f->lower();
  };
  shape(120, 120, 3855, 1815);
  label(QStringLiteral("E-mail da matriz"), 240, 240, 3255, 255, c);
  E1 = make<TextBox>(c, 240, 480, 3615, 315);
  // At the forms' size the caption reaches its frame's border: a little smaller.
  label(QStringLiteral("Estou na filial e quero enviar os dados para matriz:"), 240, 960, 3615, 255, c)
      ->setFont(Layout::font(7.75));
  Command1 = make<CommandButton>(c, 240, 1320, 3615, 375, kSend);
  shape(120, 2160, 3855, 4095);
  label(QStringLiteral("Estou na matriz e quero enviar dados para filiais:"), 240, 2280, 3615, 255, c);
  // Addresses of the members, so the loop can assign E2 to E9. Their tops run from 2640 to 2640 +
  // 360 * 7 = 5160; the last box ends at 5475, above the button at 5640.
  TextBox** boxes[] = {&E2, &E3, &E4, &E5, &E6, &E7, &E8, &E9};
  for (int i = 0; i < 8; ++i) *boxes[i] = make<TextBox>(c, 240, 2640 + 360 * i, 3615, 315);
  Command2 = make<CommandButton>(c, 240, 5640, 3615, 375, kSend);

  auto picture = [&](int top, Picture p, const QString& caption, const QString& tip, std::function<void()> run) {
    ToolButton* b = pictureButton(c, 4200, top, 735, 975, p, tip, 32, std::move(run));
    b->setText(caption);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
  };
  Command3 = picture(120, Picture::Save, QStringLiteral("&Atualiza"), QString(), [this] { atualiza(); });
  label(QStringLiteral("Lidos:"), 4200, 1140, 735, 225, c);
  QTDE = label(QString(), 4200, 1365, 735, 255, c);
  Command4 = picture(2640, Picture::Search, QStringLiteral("&Site"), QString(), [this] { site(); });
  Command5 = picture(5280, Picture::Back, QStringLiteral("&Volta"), QStringLiteral("Volta"), [this] { Unload(); });

  Command1->on.Click = [this] { enviaMatriz(); };
  Command2->on.Click = [this] { enviaFiliais(); };

  TextBox* all[] = {E1, E2, E3, E4, E5, E6, E7, E8, E9};
  for (int i = 0; i < 9; ++i) {
    // The position in all[] decides the field: E1 is A1 and E9 is A9. Reordering the array would
    // show stored addresses in other boxes.
    fields_.add(QStringLiteral("A%1").arg(i + 1), all[i]);
    KeyFilters::enter(this, all[i]);
  }
  // The Tab order does not follow the layout. Fourteen controls make thirteen pairs, and the loop
  // condition keeps order[i + 1] inside the array.
  QWidget* order[] = {Command1, Command5, E2, E4, E1, E3, E7, E5, E8, E6, E9, Command2, Command3, Command4};
  for (int i = 0; i + 1 < 14; ++i) setTabOrder(order[i], order[i + 1]);
}

void ATU::Form_Load() {
  Row r;
  // An address list that cannot be read leaves the boxes empty, as one
  // without its row does; the operator can still type the addresses.
  Failures::attempt([&] { r = ExchangeData::addresses(); }, Failures::lockedOnly());
  fields_.load(r);
}

void ATU::gravaEmails() {
  // The confirmation below appears only when the save went through.
  if (!Failures::attempt([&] { ExchangeData::saveAddresses(fields_.values()); })) return;
  MsgBox(QStringLiteral("Operação realizada."));
}

void ATU::site() {
  // An address under this settings key takes precedence; kDefaultSite is the fallback.
  seam().openUrl(Settings::value(QStringLiteral("Atualizador/Site"), kDefaultSite).toString());
}

void ATU::envia(ExchangeData::Send s) {
  using namespace ExchangeData;
  // Only the way to head office depends on this one box. For the branches, a lack of usable
  // addresses shows at the end, when no mail was built.
  if (s == Send::BranchToHead && E1->text().isEmpty()) {
    MsgBox(QStringLiteral("Primeiro digite o e-mail da matriz."));
    focusField(E1);
    return;
  }
  // Taken from the boxes and not from the stored list, so addresses typed but not saved are used
  // as well.
  const Row typed = fields_.values();
  SetPointer(Pointer::Hourglass);
  // All files are prepared before the first mail goes out, so a failure here means nobody has
  // received a partial set.
  const Prepared files = prepare(s);
  if (files.failed) {
    // The pointer must be set back on each way out after the hourglass, and here before the
    // message waits for the operator.
    SetPointer(Pointer::Normal);
    const QString why = files.why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(files.why);
    // Both values go into one arg() call, so a % sign inside the file name or the reason is not
    // taken for a placeholder. Without a reason the second one is empty and the sentence closes
    // up.
    MsgBox(QStringLiteral("Operação não realizada. O arquivo %1 não pôde ser preparado%2; nenhum e-mail foi enviado.")
               .arg(fileName(*files.failed), why),
           MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  QString company;
  // Without the company record the subject carries the prefix alone.
  Failures::attempt(
      [&] {
        if (const auto c = Company::details()) company = c->name;
      },
      Failures::silent());
  // Each recipient lands in one of these lists according to what sendMail() returned. A failed
  // mail does not stop the ones after it.
  QStringList sent, failed;
  for (const Outgoing& m : mails(s, typed, company, files.folder)) {
    MailMessage mail;
    mail.to = QStringList{m.to};
    mail.subject = m.subject;
    mail.body = m.body;
    mail.attachments = m.attachments;
    (seam().sendMail(mail) ? sent : failed) << m.to;
  }
  // The copies stay for the mail client to read, unless no mail took them.
  if (sent.isEmpty()) discard(files.folder);
  SetPointer(Pointer::Normal);
  // Both lists are empty only when mails() built nothing, so there was no recipient to try.
  if (sent.isEmpty() && failed.isEmpty()) {
    MsgBox(QStringLiteral("Nenhum e-mail foi enviado: digite o e-mail de ao menos uma das três primeiras filiais."));
    return;
  }
  // With one address reached and one not, the message has two lines and the exclamation icon; if
  // all were reached, it has one line and no icon.
  QStringList lines;
  if (!sent.isEmpty()) lines << QStringLiteral("E-mail enviado para: ") + sent.join(QStringLiteral(", "));
  if (!failed.isEmpty()) lines << QStringLiteral("E-mail não enviado para: ") + failed.join(QStringLiteral(", "));
  MsgBox(lines.join(QStringLiteral("\r\n")), MsgButtons::Ok, failed.isEmpty() ? MsgIcon::None : MsgIcon::Exclamation);
}

void ATU::atualiza() {
  const QStringList picked = OpenFilesBox(
      QStringLiteral("Arquivos de atualização recebidos"), QDir::homePath(),
      QStringLiteral("Arquivos de atualização (cadanet.MDB conhenet.MDB recebenet.MDB *.mdb *.MDB);;Todos (*)"));
  // Closing the file box without a choice ends here, with no message and nothing changed.
  if (picked.isEmpty()) return;
  atualiza(picked);
}

// Takes the paths directly, so it also works without the file box. It handles each picked file as
// merged or refused and shows one message for the whole run.
void ATU::atualiza(const QStringList& picked) {
  using namespace ExchangeData;
  SetPointer(Pointer::Hourglass);
  // Sending, updating and closing are off while the merge runs, and Command4, which only opens the
  // site, stays on. No return may come between here and the loop that turns the buttons on again,
  // or they would stay off.
  for (QWidget* b : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command5}) b->setEnabled(false);
  const Staged staged = stage(picked);
  // Clears the count of an earlier run, which would otherwise stay on screen when no file is
  // usable.
  QTDE->setText(QStringLiteral("0"));
  Merged m;
  // If every file was refused, m keeps its initial state with nothing merged, which leads to the
  // message that nothing was included.
  if (!staged.files.isEmpty())
    m = merge(staged, [this](int read) {
      QTDE->setText(QString::number(read));
      QTDE->repaint();
      // The window repaints while the merge runs; it takes no input until done.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  for (QWidget* b : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command5}) b->setEnabled(true);
  SetPointer(Pointer::Normal);
  // Files can be refused before the merge or during it; both lists go into one, the early refusals
  // first.
  std::vector<Refused> refused = staged.refused;
  refused.insert(refused.end(), m.refused.begin(), m.refused.end());
  const QString counts = QStringLiteral("Clientes incluídos: %1\r\nConhecimentos incluídos: %2\r\n"
                                        "Contas a receber incluídas: %3")
                             .arg(m.customers)
                             .arg(m.bills)
                             .arg(m.receivables);
  // There are three outcomes: no refusal, refusals with nothing merged, and a mix. With two files
  // picked, one merged and one refused, the last branch shows the counts together with the refused
  // file and its reason.
  if (refused.empty()) {
    MsgBox(QStringLiteral("Atualização realizada.\r\n") + counts);
  } else if (m.merged.isEmpty()) {
    MsgBox(QStringLiteral("Operação não realizada. Nada foi incluído:\r\n") + refusals(refused), MsgButtons::Ok,
           MsgIcon::Exclamation);
  } else {
    MsgBox(QStringLiteral("Atualização realizada em parte.\r\n") + counts +
               QStringLiteral("\r\nNão incorporados:\r\n") + refusals(refused),
           MsgButtons::Ok, MsgIcon::Exclamation);
  }
}
