#include "CashData.h"

#include "shell/data/Keys.h"

namespace CashData {

namespace {
QString ident(const QString& n) {
  QString q = n;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}
Param optionalText(const std::optional<QString>& t) { return t ? Param(*t) : Param(); }
}  // namespace

QString nextKey(const Database& db, const QString& schema) {
  // Computed on the number: a text maximum stops growing once a key gains
  // a digit ("9999999" > "10000000").
  const QVariant top = db.scalar(
      QStringLiteral("SELECT max(CAST(CODIGO AS INTEGER)) FROM %1.CADA "
                     "WHERE CODIGO <> '' AND CODIGO NOT GLOB '*[^0-9]*'")
          .arg(ident(schema)));
  return Keys::format(top.isValid() ? top.toLongLong() + 1 : 1, 7);
}

QString add(const Database& db, const Entry& e, const QString& schema) {
  const QString key = nextKey(db, schema);
  db.Execute(QStringLiteral("INSERT INTO %1.CADA (CODIGO, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(ident(schema)),
             {key, e.date, e.operation, e.document, optionalText(e.type), e.value, e.history, e.plan,
              optionalText(e.name)});
  return key;
}

}  // namespace CashData
