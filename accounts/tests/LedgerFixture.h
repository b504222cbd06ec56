#pragma once
// One fixture of open and settled payables and receivables around March
// 2024, for the accounts reports' tests, and the feed (as a report reads
// it) as text.
#include "accounts/AccountReports.h"
#include "accounts/LedgerData.h"
#include "shell/data/Feeds.h"

#include <QStringList>

namespace ledgerfixture {

inline QDate d(const QString& text) { return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")); }
inline Param money(const char* text) { return Money::parseOrZero(QString::fromUtf8(text)); }
inline Param date(const char* text) { return text ? Param(d(QString::fromLatin1(text))) : Param(); }

struct Account {
  const char* file;  // "P" payables, "R" receivables
  const char* key;
  const char* kind;
  const char* emission;
  const char* due;
  qint64 document;
  const char* value;
  const char* plan;
  const char* name;
  const char* state;
  const char* paid = nullptr;     // PG
  const char* amount = nullptr;   // VP
  const char* payment = nullptr;  // DVP
};

// Listed out of due-date order on purpose: the reports put them in order.
inline const Account kAccounts[] = {
    {"P", "000001", "Pagar", "01/02/2024", "05/03/2024", 101, "100,00", ">02-ALUGUEL", "IMOBILIÁRIA ALFA", "A"},
    {"P", "000002", "Pagar", "10/03/2024", "31/03/2024", 102, "250,50", ">03-COMBUSTÍVEL", "POSTO BETA", "A"},
    {"P", "000003", "Pagar", "15/03/2024", "01/04/2024", 103, "80,00", ">03-COMBUSTÍVEL", "POSTO BETA", "A"},
    {"P", "000004", "Pagar", "20/02/2024", "10/03/2024", 104, "300,00", ">02-ALUGUEL", "IMOBILIÁRIA ALFA", "F",
     "12/03/2024", "310,00", "CH 55"},
    // Settled without a pay date.
    {"P", "000005", "Pagar", "01/03/2024", "20/03/2024", 105, "40,00", ">03-COMBUSTÍVEL", "POSTO BETA", "F"},
    // Not exactly "Pagar", not exactly "A": in no report.
    {"P", "000006", "pagar", "01/03/2024", "15/03/2024", 106, "1,00", ">03-COMBUSTÍVEL", "POSTO BETA", "A"},
    {"P", "000007", "Pagar", "01/03/2024", "15/03/2024", 107, "2,00", ">03-COMBUSTÍVEL", "POSTO BETA", "a"},
    // A reversed account: open again, its pay date kept.
    {"P", "000008", "Pagar", "05/03/2024", "25/04/2024", 108, "60,00", ">03-COMBUSTÍVEL", "posto beta", "A",
     "18/03/2024", "0", "0"},
    // A trailing blank in the name.
    {"P", "000009", "Pagar", "01/01/2024", "12/03/2024", 109, "5,00", ">04-OUTROS", "POSTO BETA ", "A"},
    {"R", "000001", "Receber", "01/03/2024", "15/03/2024", 201, "1.500,00", ">01-FRETES", "TRANSPORTES GAMA LTDA", "A"},
    {"R", "000002", "Receber", "02/03/2024", "31/03/2024", 202, "1.000,00", ">01-FRETES", "TRANSPORTES GAMA LTDA", "F",
     "28/03/2024", "1.000,00", "DEP 9"},
    // Due on the first day of the period.
    {"R", "000003", "Receber", "15/02/2024", "01/03/2024", 203, "700,25", ">01-FRETES", "COMÉRCIO DELTA", "A"},
};

inline void seed() {
  for (const Account& a : kAccounts) {
    Database db = Database::OpenDatabase(a.file[0] == 'P' ? LedgerData::kPayables
                                                                            : LedgerData::kReceivables);
    db.Execute(QStringLiteral("INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX, PG, VP, "
                              "DVP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QString::fromLatin1(a.key), QString::fromUtf8(a.kind), date(a.emission), date(a.due), a.document,
                money(a.value), QStringLiteral("Histórico %1").arg(a.document), QStringLiteral("Boleto"),
                QString::fromUtf8(a.plan), QString::fromUtf8(a.name), QStringLiteral("3333-%1").arg(a.document),
                QString(), QString::fromLatin1(a.state), date(a.paid), a.amount ? money(a.amount) : Param(),
                a.payment ? Param(QString::fromUtf8(a.payment)) : Param()});
  }
}

// March 2024, as the dialogs hand it over.
inline AccountReports::Period march() {
  return {QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("1/03/2024"), QStringLiteral("31/03/2024")};
}

// The feed rows in their order: "D2|D3|D4|D5|D8|D9|PG|VP|DVP", "~" for Null.
inline QStringList feed() {
  Database db = Feeds::read(AccountReports::kFeed);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Rela3 ORDER BY rowid"));
  QStringList out;
  for (; !rs.isEOF(); rs.MoveNext()) {
    QStringList cells;
    for (const char* c : {"D2", "D3", "D4", "D5", "D8", "D9", "PG", "VP", "DVP"}) {
      const Field f = rs[QString::fromLatin1(c)];
      if (f.isNull()) cells << QStringLiteral("~");
      else if (QByteArray(c) == "D5" || QByteArray(c) == "VP") cells << f.money().format();
      else cells << f.text();
    }
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// The heading columns of the first feed row: "RELA|DI|DF|TIPO|EMPRESA".
inline QString heading() {
  Database db = Feeds::read(AccountReports::kFeed);
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT RELA, DI, DF, TIPO, EMPRESA FROM Rela3 ORDER BY rowid"));
  if (rs.isEOF()) return QString();
  QStringList cells;
  for (int i = 0; i < rs.fieldCount(); ++i) cells << (rs[i].isNull() ? QStringLiteral("~") : rs[i].text());
  return cells.join(QLatin1Char('|'));
}

}  // namespace ledgerfixture
