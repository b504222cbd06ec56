#include "Report.h"

#include "Render.h"
#include "Template.h"
#include "shell/data/AppFolder.h"
#include "shell/data/Company.h"
#include "shell/data/Feeds.h"
#include "shell/seam/Seam.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

namespace Report {

namespace {

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

QString buildQuery(const Template& t, const Job& job) {
  QStringList conds;
  if (!t.where.trimmed().isEmpty()) conds << QLatin1Char('(') + t.where + QLatin1Char(')');
  if (!job.selection.trimmed().isEmpty()) conds << QLatin1Char('(') + job.selection + QLatin1Char(')');
  QString sql = t.query.trimmed();
  if (!conds.isEmpty()) {
    // A query with its own WHERE is wrapped, so the selection cannot bind
    // into an OR of it.
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (where.match(sql).hasMatch()) sql = QStringLiteral("SELECT * FROM (%1)").arg(sql);
    sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
  }
  QStringList order = t.groups;
  if (!t.sort.trimmed().isEmpty()) order << t.sort.trimmed();
  if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
  return sql;
}

Table read(RecordSet& rs) {
  Table t;
  for (int i = 0; i < rs.fieldCount(); ++i) t.names << rs.fieldName(i);
  for (; !rs.isEOF(); rs.MoveNext()) {
    std::vector<Cell> row;
    row.reserve(size_t(t.names.size()));
    for (int i = 0; i < t.names.size(); ++i) {
      const Field f = rs[i];
      Cell c;
      c.null = f.isNull();
      if (!c.null) {
        c.text = f.text();
        c.money = f.money();
        c.cents = f.money(2);
      }
      row.push_back(c);
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

// The company record, the row every window shows; a report still prints
// without it (its company fields blank), so a file that cannot be read is
// not reported here.
Table company() {
  Row r;
  try {
    r = Company::record();
  } catch (const DbError&) {
    return {};  // printed blank, as said above
  }
  Table t;
  if (r.isEmpty()) return t;
  t.names = r.columns();
  std::vector<Cell> row;
  for (const QString& name : t.names) {
    Cell c;
    c.null = r.isNull(name);
    c.text = r[name];
    if (const auto m = Money::parse(c.text)) c.money = *m;
    if (const auto m = Money::parse(c.text, 2)) c.cents = *m;
    row.push_back(c);
  }
  t.rows.push_back(std::move(row));
  return t;
}

}  // namespace

bool run(const Job& job, QString* error) {
  if (!AppFolder::isPlainName(job.templateName)) return fail(error, QStringLiteral("nome de modelo inválido"));
  const QString path = AppFolder::file(job.templateName);
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return fail(error, QStringLiteral("modelo não encontrado: %1").arg(job.templateName));
  Template tpl;
  QString why;
  if (!parseTemplate(QString::fromUtf8(file.readAll()), tpl, &why))
    return fail(error, QStringLiteral("%1, %2").arg(job.templateName, why));

  Document doc;
  doc.tpl = &tpl;
  doc.title = job.title.isEmpty() ? tpl.title : job.title;
  for (auto it = job.values.begin(); it != job.values.end(); ++it) doc.values.insert(it.key().toUpper(), it.value());
  const QString dataFile = job.dataFile.isEmpty() ? tpl.data : job.dataFile;
  if (!AppFolder::isPlainName(dataFile))
    return fail(error, QStringLiteral("arquivo de dados inválido: %1").arg(dataFile));
  if (!AppFolder::exists(dataFile)) return fail(error, QStringLiteral("arquivo de dados não encontrado: %1").arg(dataFile));
  try {
    // A feed this run filled is read from this run's own copy, whatever
    // another operator printed meanwhile.
    Database db = Feeds::read(dataFile);
    RecordSet rs = db.OpenRecordset(buildQuery(tpl, job), job.params);
    doc.data = read(rs);
  } catch (const DbError& e) {
    return fail(error, QStringLiteral("%1: %2").arg(job.templateName, e.message()));
  }
  for (const QString& col : tpl.columnsUsed())
    if (doc.data.index(col) < 0)
      return fail(error, QStringLiteral("%1: a consulta não traz a coluna %2").arg(job.templateName, col));
  if (tpl.usesCompany()) doc.company = company();
  layout(doc);

  switch (job.destination) {
    case Destination::Pdf: {
      if (job.pdfPath.isEmpty()) return fail(error, QStringLiteral("falta o arquivo PDF"));
      QPrinter pdf(QPrinter::HighResolution);
      pdf.setOutputFormat(QPrinter::PdfFormat);
      pdf.setOutputFileName(job.pdfPath);
      pdf.setDocName(doc.title);
      pdf.setCreator(QStringLiteral("Caminova"));
      setUpPrinter(tpl, pdf);
      return paint(doc, &pdf, error);
    }
    case Destination::Preview: {
      QPrinter& pr = printer();
      setUpPrinter(tpl, pr);
      pr.setDocName(doc.title);
      return seam().preview(doc.title, pr, [&](QPrinter* p) { return paint(doc, p, error); }, error);
    }
    case Destination::Printer: {
      QPrinter& pr = printer();
      setUpPrinter(tpl, pr);
      pr.setDocName(doc.title);
      return seam().print(pr, [&](QPrinter* p) { return paint(doc, p, error); }, error);
    }
  }
  return fail(error, QStringLiteral("destino desconhecido"));
}

QPrinter& printer() {
  // Never destroyed: a printer torn down after the application object has
  // gone can take the print system down with it at exit.
  static QPrinter* p = new QPrinter(QPrinter::HighResolution);
  // A system printer that refused the start of a print stays "active" for
  // good (it can be neither ended nor aborted), and then refuses every later
  // print of the run and every change of its settings, to a file too. No
  // print is under way when a print asks for the printer, so one in that
  // state is stuck: a new one takes its place with the operator's choices.
  // The stuck one is left alone, as destroying it is no safer.
  if (p->printerState() == QPrinter::Active) {
    auto* fresh = new QPrinter(QPrinter::HighResolution);
    fresh->setPrinterName(p->printerName());
    fresh->setPageLayout(p->pageLayout());
    fresh->setCopyCount(p->copyCount());
    fresh->setCollateCopies(p->collateCopies());
    fresh->setColorMode(p->colorMode());
    fresh->setDuplex(p->duplex());
    p = fresh;
  }
  return *p;
}

bool selectPrinter() { return seam().choosePrinter(printer()); }

}  // namespace Report
