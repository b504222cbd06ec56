#include "ReportFeed.h"

#include "shell/data/Keys.h"

#include "shell/data/Database.h"
#include "shell/data/Feeds.h"

#include <vector>

namespace ReportFeed {

namespace {

// An address line of the register's columns: each separator goes with the
// part after it and drops out with it when that part has no value; a first
// part without a value gives nothing.
QString joined(const QString& first, const std::vector<std::pair<QString, QString>>& rest) {
  QString sql = QStringLiteral("coalesce(%1, '')").arg(first);
  for (const auto& [separator, column] : rest) sql += QStringLiteral(" || coalesce('%1' || %2, '')").arg(separator, column);
  return sql;
}

}  // namespace

void clear() {
  Database feed = Feeds::open(QStringLiteral("Rela.Mdb"));
  feed.Execute(QStringLiteral("DELETE FROM Rela"));
}

int fill(Option option, const FormValues& form) {
  if (option == Option::RecordCard) {
    clear();
    return 0;
  }
  QString filterColumn, filterValue, caption;
  switch (option) {
    case Option::BySalesperson:
      filterColumn = QStringLiteral("A18"), filterValue = form.a18, caption = QStringLiteral("VENDEDOR: ");
      break;
    case Option::ByTypeOrRegion:
      filterColumn = QStringLiteral("A22"), filterValue = form.a22, caption = QStringLiteral("TIPO/REGIÃO: ");
      break;
    case Option::ByClassification:
      filterColumn = QStringLiteral("A26"), filterValue = form.a26, caption = QStringLiteral("CLASSIFICAÇÃO: ");
      break;
    case Option::SingleAddress: filterColumn = QStringLiteral("CODIGO"), filterValue = form.code; break;
    case Option::Labels: filterColumn = QStringLiteral("A26"), filterValue = form.a26; break;
    default: break;
  }

  // Column names below come from the fixed texts above, never from input;
  // the form's value and the caption are bound.
  QString columns, values;
  Params params;
  switch (option) {
    case Option::SingleAddress:
    case Option::Labels: {
      const QString numberSeparator = option == Option::SingleAddress ? QStringLiteral(" ") : QStringLiteral("  ");
      columns = QStringLiteral("NOME, CIDADE, RUA, CEP");
      values = QStringLiteral("A1, %1, %2, A14")
                   .arg(joined(QStringLiteral("A12"), {{QStringLiteral("  "), QStringLiteral("A13")}}),
                        joined(QStringLiteral("A9"), {{numberSeparator, QStringLiteral("A10")},
                                                      {QStringLiteral("  "), QStringLiteral("A11")}}));
      break;
    }
    default:
      columns = QStringLiteral("NOME, APELIDO, FONE, CIDADE, EMPRESA, TIPO, T");
      if (option == Option::General) {
        values = QStringLiteral("A1, A2, A4, A12, NOME, NULL, NULL");
      } else {
        values = QStringLiteral("A1, A2, A4, A12, NOME, %1, ?").arg(filterColumn);
        params.push_back(caption);
      }
      break;
  }
  // A customer passes when its column equals the form's value exactly: case
  // and blanks count, and a Null never passes.
  QString where = QStringLiteral("1");
  if (!filterColumn.isEmpty()) {
    where = filterColumn + QStringLiteral(" = ? COLLATE BINARY");
    params.push_back(filterValue);
  }
  Database feed = Feeds::open(QStringLiteral("Rela.Mdb"));
  feed.attach(QStringLiteral("CADA.Mdb"), QStringLiteral("cada"), Database::Access::ReadOnly);
  // The register is read by the one statement that copies it, in key order
  // down the key index, and let go at its commit.
  Transaction t(feed, Transaction::Begin::Deferred);
  feed.Execute(QStringLiteral("DELETE FROM main.Rela"));
  const int written = feed.Execute(QStringLiteral("INSERT INTO main.Rela (%1) SELECT %2 FROM cada.CADA WHERE %3 "
                                                  "ORDER BY %4, CODIGO")
                                       .arg(columns, values, where, Keys::keyNumber(QStringLiteral("CODIGO"))),
                                   params);
  t.commit();
  return written;
}

}  // namespace ReportFeed
