/*
 * Turns what a print dialog holds into rows of the table its report reads. The order and
 * service-order fillers first check that the code is stored, then build rows from the values
 * handed to them, not from the stored order, and pass them to refill, which replaces the feed in
 * one transaction. The stock filler builds no rows here: it attaches the register to the feed and
 * lets one SQL statement copy them. Company and Texts are read separately and passed in, so one
 * reading can serve several prints.
 */
#include "PrintFeeds.h"

#include "shell/data/Company.h"
#include "shell/data/Database.h"
#include "shell/data/Dates.h"
#include "shell/data/Feeds.h"

namespace PrintFeeds {

namespace {

// Keeps the digits in their order and drops the rest: "12/03/2024" becomes "12032024", and a text
// without digits becomes empty.
QString digitsOf(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c.isDigit()) out += c;
  return out;
}

// Selects the constant 1, so a found row gives a valid result whatever its columns hold. The table
// name becomes part of the SQL text and has to be a fixed name; only the code is bound.
bool exists(const QString& file, const QString& table, const QString& code) {
  Database db = Database::OpenDatabase(file);
  return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE CODIGO = ? LIMIT 1").arg(table), {code}).isValid();
}

// One feed row: columns and values in the order they are filled.
struct FeedRow {
  QStringList cols;
  Params values;
  // Adds to both lists together: refill pairs them by position, so their lengths and order must
  // stay equal.
  void set(const QString& col, const QString& v) {
    cols << col;
    values.emplace_back(v);
  }
};

// Empties this run's feed and writes the rows, all or nothing.
void refill(const QString& file, const QString& table, const std::vector<FeedRow>& rows) {
  Database db = Feeds::open(file);
  Transaction t(db);
  // Inside the transaction, so the previous print's rows go only if the new ones are committed
  // with it. With no rows to write, the feed ends up empty.
  db.Execute(QStringLiteral("DELETE FROM %1").arg(table));
  for (const FeedRow& r : rows) {
    // Each row brings its own column list, so the statement is built per row: columns CODIGO and
    // NOME give "(CODIGO,NOME) VALUES (?,?)".
    QStringList marks;
    for (int i = 0; i < r.cols.size(); ++i) marks << QStringLiteral("?");
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, r.cols.join(','), marks.join(',')),
               r.values);
  }
  t.commit();
}

// A line may have fewer cells than the feed has columns: with four cells, indexes 4 and 5 give
// empty text instead of reading past the end.
QString cell(const QStringList& line, int i) { return i < line.size() ? line.at(i) : QString(); }

// The service-order fields every writer copies, O3 to O22 (no O12, no O21).
const char* const kOrderFields[] = {"O3", "O4", "O5", "O6", "O7", "O8", "O9", "O10", "O11", "O13",
                                    "O14", "O15", "O16", "O17", "O18", "O19", "O20", "O22"};

// The heading of the receipt dialog: the tax number leads the city.
void receiptHeading(FeedRow& r, const Company& c) {
  r.set(QStringLiteral("NOME"), c.nome);
  r.set(QStringLiteral("FONE"), c.fone + QStringLiteral("  ") + c.fax);
  r.set(QStringLiteral("END"), c.end + QStringLiteral("   ") + c.comp + QStringLiteral("  ") + c.bairro);
  r.set(QStringLiteral("CIDADE"), QStringLiteral("CNPJ: ") + c.cnpj + QStringLiteral("   Cidade: ") + c.cidade +
                                      QStringLiteral("  ") + QStringLiteral("  UF.: ") + c.uf);
}

// The part common to fillReceipt and fillServiceOrder, which add their own columns to the row
// returned. The titled print builds its own heading, since its city line and its O6 differ.
FeedRow serviceOrderRow(const ServiceOrder& so, const Company& c) {
  FeedRow r;
  r.set(QStringLiteral("CODIGO"), so.code);
  receiptHeading(r, c);
  r.set(QStringLiteral("O1"), so.fields[QStringLiteral("O1")]);
  // The date comes from the dialog's date box, not from the field O2.
  r.set(QStringLiteral("O2"), asDate(so.date));
  for (const char* f : kOrderFields) {
    const QString col = QString::fromLatin1(f);
    r.set(col, so.fields[col]);
  }
  return r;
}

}  // namespace

QString asDate(const QString& text) {
  // Reducing to digits first makes "12-03-2024" and "12032024" give the same result; a text with
  // no digit at all gives an empty date.
  const QString d = digitsOf(text);
  return d.isEmpty() ? QString() : Dates::formatDigits(d, QStringLiteral("##/##/####"));
}

Company company() {
  // Without a company row a default record stands in, so the caller needs no separate case. The
  // leading :: is needed because the Company of this namespace hides the other one.
  const ::Company::Record r = ::Company::details().value_or(::Company::Record());
  // Filled by position, in the order Company declares its members. All are strings, so a changed
  // order would still compile and put values in the wrong place.
  return {r.name, r.phone, r.fax, r.street, r.complement, r.district, r.city, r.state, r.cnpj};
}

Texts printTexts() {
  Database db = Database::OpenDatabase(QStringLiteral("C17.Mdb"));
  RecordSet rs = db.OpenRecordset(QStringLiteral("SELECT A1, A2 FROM C17 WHERE CODIGO = ? ORDER BY rowid LIMIT 1"),
                                  {QStringLiteral("1")});
  if (rs.isEOF()) return {};
  return {rs[QStringLiteral("A1")].text(), rs[QStringLiteral("A2")].text()};
}

bool fillOrder(const Order& o, const Company& c) {
  // Tested before the feed is touched, so a refusal leaves the last print's rows in place.
  if (!exists(QStringLiteral("TLPED.Mdb"), QStringLiteral("TLPED"), o.code)) return false;
  // The header fields are split into three runs around A24 and A41, which need handling of their
  // own.
  static const char* const before[] = {"A4", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13", "A14", "A18", "A23"};
  static const char* const after[] = {"A25", "A22", "A19", "A15", "A37", "A38", "A36", "A39"};
  static const char* const tail[] = {"A42", "A43", "A44", "A45"};
  std::vector<FeedRow> rows;
  // Each item line becomes a full row that repeats the order's heading. An order without items
  // therefore empties the feed and still returns true.
  for (const QStringList& line : o.items) {
    FeedRow r;
    r.set(QStringLiteral("Codigo"), o.code);
    r.set(QStringLiteral("A1"), o.header[QStringLiteral("A1")]);
    r.set(QStringLiteral("A2"), o.header[QStringLiteral("A2")]);
    r.set(QStringLiteral("A3"), asDate(o.date));
    for (const char* f : before) r.set(QString::fromLatin1(f), o.header[QString::fromLatin1(f)]);
    // The mask is laid over the digits alone, so 12345678901 gives 123.456.789-01 however it was
    // typed. A text without digits is passed on unchanged.
    const QString cpf = digitsOf(o.header[QStringLiteral("A24")]);
    r.set(QStringLiteral("A24"), cpf.isEmpty() ? o.header[QStringLiteral("A24")]
                                               : Dates::formatDigits(cpf, QStringLiteral("###.###.###-##")));
    for (const char* f : after) r.set(QString::fromLatin1(f), o.header[QString::fromLatin1(f)]);
    // Read under the lower-case name the opener uses, written to the upper-case column.
    r.set(QStringLiteral("A41"), o.header[QStringLiteral("a41")]);
    for (const char* f : tail) r.set(QString::fromLatin1(f), o.header[QString::fromLatin1(f)]);
    r.set(QStringLiteral("PP"), o.combo);
    r.set(QStringLiteral("NOME"), c.nome);
    r.set(QStringLiteral("FONE"), c.fone + QLatin1Char(' ') + c.fax);
    r.set(QStringLiteral("END"), c.end + QStringLiteral("  ") + c.comp + QStringLiteral("  ") + c.bairro);
    r.set(QStringLiteral("CIDADE"), c.cidade + QStringLiteral("  ") + c.uf);
    r.set(QStringLiteral("CNPJ"), c.cnpj);
    // Cells go by position and there is no P5: the fifth cell lands in P6 and the sixth in P7.
    static const char* const cells[] = {"P1", "P2", "P3", "P4", "P6", "P7"};
    for (int i = 0; i < 6; ++i) r.set(QString::fromLatin1(cells[i]), cell(line, i));
    rows.push_back(r);
  }
  refill(QStringLiteral("IMPEDI.Mdb"), QStringLiteral("PEDIDO"), rows);
  return true;
}

bool fillReceipt(const ServiceOrder& so, const Company& c, const Texts& t) {
  if (!exists(QStringLiteral("OS.Mdb"), QStringLiteral("OS"), so.code)) return false;
  FeedRow r = serviceOrderRow(so, c);
  // These feed columns have other names than their sources: HH fills O23, Text1 fills T1 and the
  // first print text fills XX. The second print text has no place in the receipt.
  r.set(QStringLiteral("O23"), so.fields[QStringLiteral("HH")]);
  r.set(QStringLiteral("T1"), so.fields[QStringLiteral("Text1")]);
  r.set(QStringLiteral("XX"), t.a1);
  refill(QStringLiteral("IMPEOS.Mdb"), QStringLiteral("IMPEOS"), {r});
  return true;
}

bool fillServiceOrder(const ServiceOrder& so, const Company& c, const Texts& t) {
  if (!exists(QStringLiteral("OS.Mdb"), QStringLiteral("OS"), so.code)) return false;
  FeedRow r = serviceOrderRow(so, c);
  // Text1 goes to XT1 here, while the titled print puts Text3 there. Both write the same feed
  // table, so each replaces the other's rows.
  r.set(QStringLiteral("XT1"), so.fields[QStringLiteral("Text1")]);
  r.set(QStringLiteral("A1"), t.a1);
  r.set(QStringLiteral("A2"), t.a2);
  refill(QStringLiteral("IMPEOS2.Mdb"), QStringLiteral("IMPEOS2"), {r});
  return true;
}

bool fillTitledServiceOrder(const ServiceOrder& so, const Company& c, const Texts& t) {
  if (!exists(QStringLiteral("OS.Mdb"), QStringLiteral("OS"), so.code)) return false;
  // Builds a fresh heading row at each call, so the cells added for one item line can't reach the
  // next.
  auto header = [&] {
    const Row& f = so.fields;
    FeedRow r;
    r.set(QStringLiteral("CODIGO"), so.code);
    r.set(QStringLiteral("NOME"), c.nome);
    r.set(QStringLiteral("FONE"), c.fone + QStringLiteral("  ") + c.fax);
    r.set(QStringLiteral("END"), c.end + QStringLiteral("   ") + c.comp + QStringLiteral("  ") + c.bairro);
    r.set(QStringLiteral("CIDADE"), c.cidade + QStringLiteral("  ") + c.uf);
    r.set(QStringLiteral("O1"), f[QStringLiteral("O1")]);
    r.set(QStringLiteral("O2"), asDate(so.date));
    for (const char* name : kOrderFields) {
      const QString col = QString::fromLatin1(name);
      // The order's O18 also closes its O6.
      r.set(col, col == QLatin1String("O6") ? f[col] + QStringLiteral("  ") + f[QStringLiteral("O18")] : f[col]);
    }
    r.set(QStringLiteral("A1"), t.a1);
    r.set(QStringLiteral("A2"), t.a2);
    for (const char* name : {"T1", "T2", "T3", "T4", "T5"}) r.set(QString::fromLatin1(name), f[QString::fromLatin1(name)]);
    r.set(QStringLiteral("XT1"), f[QStringLiteral("Text3")]);
    // The feed's own T12 takes the sixth item cell below, so the field T12 goes to T25.
    r.set(QStringLiteral("T25"), f[QStringLiteral("T12")]);
    for (const char* name : {"T13", "T14", "T15"}) r.set(QString::fromLatin1(name), f[QString::fromLatin1(name)]);
    r.set(QStringLiteral("T16"), asDate(so.date16));
    for (const char* name : {"T17", "T18", "T19"}) r.set(QString::fromLatin1(name), f[QString::fromLatin1(name)]);
    r.set(QStringLiteral("TT"), so.title);
    return r;
  };
  std::vector<FeedRow> rows;
  // Without items one heading row is still written, so the report has a row to print; fillOrder
  // has no such row.
  if (so.items.empty()) rows.push_back(header());
  // The cells skip T10: the fifth goes to T11 and the sixth to T12.
  static const char* const cells[] = {"T6", "T7", "T8", "T9", "T11", "T12"};
  for (const QStringList& line : so.items) {
    FeedRow r = header();
    for (int i = 0; i < 6; ++i) r.set(QString::fromLatin1(cells[i]), cell(line, i));
    rows.push_back(r);
  }
  refill(QStringLiteral("IMPEOS2.Mdb"), QStringLiteral("IMPEOS2"), rows);
  return true;
}

void clearStock() { Feeds::open(QStringLiteral("RelaE.MDB")).Execute(QStringLiteral("DELETE FROM ESTO")); }

int fillStock(StockOption option, const QString& value) {
  using O = StockOption;
  // Returns before the feed is opened, so for labels its old rows stay.
  if (option == O::Labels) return 0;
  const bool exits = option == O::ProductExits;
  Database db = Feeds::open(QStringLiteral("RelaE.MDB"));
  // Either register is attached under the same name, src, and read-only, so the copy can't change
  // it.
  db.attach(exits ? QStringLiteral("SAIDA.Mdb") : QStringLiteral("ESTO.Mdb"), QStringLiteral("src"),
            Database::Access::ReadOnly);
  QString cols, where;
  Params params;
  // The same list names the target and the source columns, so every name in it must exist in both
  // tables.
  const QString general = QStringLiteral("NOME, E30, CODIGO, E5, E6, E8, E22");
  const QString withMinimum = QStringLiteral("NOME, E30, CODIGO, E5, E6, E25, E8, E22");
  // The explicit collation overrides that of the column, so a lower-case "s" doesn't count as
  // flagged.
  const QString flagged = QStringLiteral("E28 = 'S' COLLATE BINARY");
  QString tp;  // the heading line of a group or brand
  switch (option) {
    case O::General:
    case O::PricesByCode:
    case O::PricesByName:
      cols = general;
      // General copies the whole register; both of these price lists copy the same flagged rows.
      if (option != O::General) where = flagged;
      break;
    // The comparison is strict: an item whose stock equals its minimum is not listed.
    case O::BelowMinimum:
      cols = withMinimum;
      where = QStringLiteral("E30 < E25");
      break;
    case O::ByGroup:
      cols = withMinimum;
      where = QStringLiteral("E26 = ? COLLATE BINARY");
      params.emplace_back(value);
      // An SQL expression, not finished text: the engine joins it for each row, so group X gives
      // "GRUPO: X" in TP.
      tp = QStringLiteral("'GRUPO: ' || E26");
      break;
    case O::ByBrand:
    case O::PricesByBrand:
      cols = withMinimum;
      where = QStringLiteral("E7 = ? COLLATE BINARY");
      params.emplace_back(value);
      // The flag is added to the brand condition, so both must hold; it has no placeholder and
      // leaves the single parameter in step.
      if (option == O::PricesByBrand) where += QStringLiteral(" AND ") + flagged;
      tp = QStringLiteral("'MARCA: ' || E7");
      break;
    case O::ProductExits:
      cols = QStringLiteral("CODIGO, DATA, QTDA, COD, PRODUTO, VENDA, CUSTO, RETORNO");
      where = QStringLiteral("COD = ? COLLATE BINARY");
      params.emplace_back(value);
      break;
    case O::Labels:
      break;
  }
  const QString source = exits ? QStringLiteral("src.SAIDA") : QStringLiteral("src.ESTO");
  // TP is added to both lists or to neither, which keeps the columns matched. ByGroup gives
  // "(NOME, ..., E22, TP) SELECT NOME, ..., E22, 'GRUPO: ' || E26", and an empty condition becomes
  // "WHERE 1". The main and src prefixes are needed because both files can hold a table ESTO.
  const QString sql = QStringLiteral("INSERT INTO main.ESTO (%1%2) SELECT %1%3 FROM %4 WHERE %5 ORDER BY CODIGO")
                          .arg(cols, tp.isEmpty() ? QString() : QStringLiteral(", TP"),
                               tp.isEmpty() ? QString() : QStringLiteral(", ") + tp, source,
                               where.isEmpty() ? QStringLiteral("1") : where);
  // The register is read by the one statement that copies it.
  Transaction t(db, Transaction::Begin::Deferred);
  db.Execute(QStringLiteral("DELETE FROM main.ESTO"));
  // The count is that of the copy alone, without the rows just deleted.
  const int n = db.Execute(sql, params);
  t.commit();
  return n;
}

}  // namespace PrintFeeds
