#include "ReportFeed.h"

#include "shell/data/Keys.h"

#include "shell/data/Database.h"

#include <QVariant>

#include <vector>

namespace ReportFeed {

namespace {

// A column of the register as the feed takes it: Null stays Null.
Param copy(Field f) { return f.isNull() ? Param() : Param(f.text()); }

// Joins the parts of an address line: each separator goes with the part
// after it, and drops out with it when that part has no value.
QString joined(RecordSet& rs, const QString& first, const std::vector<std::pair<QString, QString>>& rest) {
  QString out = rs[first].text();
  for (const auto& [separator, column] : rest) {
    Field f = rs[column];
    if (!f.isNull()) out += separator + f.text();
  }
  return out;
}

}  // namespace

void clear() {
  Database feed = Database::OpenDatabase(QStringLiteral("Rela.Mdb"));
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

  Database cada = Database::OpenDatabase(QStringLiteral("CADA.Mdb"));
  // In key order, down the key index.
  RecordSet rs = cada.OpenRecordset(
      QStringLiteral("SELECT * FROM CADA ORDER BY %1, CODIGO").arg(Keys::keyNumber(QStringLiteral("CODIGO"))));
  Database feed = Database::OpenDatabase(QStringLiteral("Rela.Mdb"));
  // Emptied and filled in one transaction: two operators printing at once
  // each leave only their own rows, never a mix, and a failure leaves the
  // feed as it was.
  Transaction t(feed);
  feed.Execute(QStringLiteral("DELETE FROM Rela"));
  int written = 0;
  for (; !rs.isEOF(); rs.MoveNext()) {
    if (!filterColumn.isEmpty()) {
      Field f = rs[filterColumn];
      if (f.isNull() || f.text() != filterValue) continue;
    }
    switch (option) {
      case Option::General:
      case Option::BySalesperson:
      case Option::ByTypeOrRegion:
      case Option::ByClassification:
        feed.Execute(QStringLiteral("INSERT INTO Rela (NOME, APELIDO, FONE, CIDADE, EMPRESA, TIPO, T) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {copy(rs[QStringLiteral("A1")]), copy(rs[QStringLiteral("A2")]), copy(rs[QStringLiteral("A4")]),
                      copy(rs[QStringLiteral("A12")]), copy(rs[QStringLiteral("NOME")]),
                      option == Option::General ? Param() : copy(rs[filterColumn]),
                      option == Option::General ? Param() : Param(caption)});
        break;
      case Option::SingleAddress:
      case Option::Labels: {
        const QString numberSeparator = option == Option::SingleAddress ? QStringLiteral(" ") : QStringLiteral("  ");
        const QString street = joined(rs, QStringLiteral("A9"),
                                      {{numberSeparator, QStringLiteral("A10")}, {QStringLiteral("  "), QStringLiteral("A11")}});
        const QString city = joined(rs, QStringLiteral("A12"), {{QStringLiteral("  "), QStringLiteral("A13")}});
        feed.Execute(QStringLiteral("INSERT INTO Rela (NOME, CIDADE, RUA, CEP) VALUES (?, ?, ?, ?)"),
                     {copy(rs[QStringLiteral("A1")]), city, street, copy(rs[QStringLiteral("A14")])});
        break;
      }
      case Option::RecordCard: break;
    }
    ++written;
  }
  t.commit();
  return written;
}

}  // namespace ReportFeed
