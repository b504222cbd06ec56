/*
 * Carries values across the boundary with SQLite in both directions. On the way in, toStorage
 * converts a value by the column's kind and bindStored hands the result to the statement, while
 * bindParams binds a query's values by their own kind, with no column to go by. On the way out,
 * readColumn keeps the type the engine holds, and the shown and stored readers interpret it by the
 * column's kind. The two directions must agree on the stored forms: ISO text for a date, a count
 * of ten-thousandths for an amount. No state is kept between calls.
 */
#include "Values.h"

#include "Connection.h"
#include "Dates.h"
#include "StoredAmount.h"

#include <cmath>

namespace Engine {

// The tests run in order and the first match wins. "INT" may stand anywhere, so "BIGINT" and
// "SMALLINT" are both Integer; "DATETIME" is a Date by its prefix; "VARCHAR(20)" matches nothing
// and falls to Text. SQLite reports no declared type for an expression, which gives Unknown.
ColumnKind kindOf(const char* decl) {
  if (!decl) return ColumnKind::Unknown;
  const QString d = QString::fromLatin1(decl).toUpper();
  if (d.startsWith(QLatin1String("DATE"))) return ColumnKind::Date;
  if (d.startsWith(QLatin1String("MONEY")) || d.startsWith(QLatin1String("CURRENCY")))
    return ColumnKind::Money;
  if (d.contains(QLatin1String("INT"))) return ColumnKind::Integer;
  if (d.startsWith(QLatin1String("REAL")) || d.startsWith(QLatin1String("DOUBLE")) ||
      d.startsWith(QLatin1String("FLOAT")))
    return ColumnKind::Real;
  return ColumnKind::Text;
}

void bindParams(sqlite3* db, sqlite3_stmt* st, const Params& params) {
  const int n = sqlite3_bind_parameter_count(st);
  // Checked before anything is bound, because SQLite would quietly treat a place left unbound as
  // Null.
  if (static_cast<int>(params.size()) != n)
    throw DbError(DbError::Other, QStringLiteral("query takes %1 values, %2 given").arg(n).arg(params.size()));
  for (int i = 0; i < n; ++i) {
    const Param& p = params[i];
    int rc = SQLITE_OK;
    switch (p.kind()) {
      case Param::Null: rc = sqlite3_bind_null(st, i + 1); break;
      case Param::Text: {
        const QByteArray u = p.text().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; `u` is gone before the statement runs.
        rc = sqlite3_bind_text(st, i + 1, u.constData(), u.size(), SQLITE_TRANSIENT);
        break;
      }
      // An amount binds its raw count, so 1,50 goes in as 15000 and compares directly with what a
      // money column stores.
      case Param::Int:
      case Param::Amount: rc = sqlite3_bind_int64(st, i + 1, p.integer()); break;
      case Param::Real: rc = sqlite3_bind_double(st, i + 1, p.real()); break;
      case Param::Date: {
        const QByteArray u = Dates::toIso(p.date()).toUtf8();
        rc = sqlite3_bind_text(st, i + 1, u.constData(), u.size(), SQLITE_TRANSIENT);
        break;
      }
      case Param::Blob:
        rc = sqlite3_bind_blob(st, i + 1, p.bytes().constData(), p.bytes().size(), SQLITE_TRANSIENT);
        break;
      // Bound as text straight from the bytes: a trip through QString would replace any invalid
      // UTF-8 and the value would no longer match the stored one.
      case Param::Utf8:
        rc = sqlite3_bind_text(st, i + 1, p.bytes().constData(), p.bytes().size(), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) fail(db, rc, QStringLiteral("bind"));
  }
}

// The variant's exact type picks the binding. Whole numbers must arrive as qlonglong, as toStorage
// makes them: a plain int would reach the default branch and be bound as text.
void bindStored(sqlite3* db, sqlite3_stmt* st, int i, const QVariant& v) {
  int rc;
  switch (v.typeId()) {
    case QMetaType::UnknownType: rc = sqlite3_bind_null(st, i); break;
    case QMetaType::LongLong: rc = sqlite3_bind_int64(st, i, v.toLongLong()); break;
    case QMetaType::Double: rc = sqlite3_bind_double(st, i, v.toDouble()); break;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      rc = sqlite3_bind_blob(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray u = v.toString().toUtf8();
      rc = sqlite3_bind_text(st, i, u.constData(), u.size(), SQLITE_TRANSIENT);
    }
  }
  if (rc != SQLITE_OK) fail(db, rc, QStringLiteral("bind"));
}

// Goes by the type of this row's value, not the column's declaration, so a money column may yield
// a text or a real. Lengths come from the engine, which keeps text or bytes with a zero inside
// whole.
QVariant readColumn(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                 sqlite3_column_bytes(st, i)));
    default: return QVariant();
  }
}


// Null and bytes are settled before the kind is looked at. After that, blank text becomes Null in
// a date, money, integer or real column, but stays as given in a text column.
QVariant toStorage(ColumnKind kind, const Param& p, const QString& column) {
  auto bad = [&](const QString& v) {
    return DbError(DbError::Conversion,
                   QStringLiteral("valor inválido para o campo %1: \"%2\"").arg(column, v));
  };
  if (p.kind() == Param::Null) return QVariant();
  // Bytes go into any column as they are; a text of its bytes as that text.
  if (p.kind() == Param::Blob) return QVariant(p.bytes());
  // Decoded and sent through once more, so the text is parsed by the column's kind: "12,50" for a
  // money column stores 125000.
  if (p.kind() == Param::Utf8) return toStorage(kind, Param(QString::fromUtf8(p.bytes())), column);
  switch (kind) {
    case ColumnKind::Date: {
      if (p.kind() == Param::Date) return Dates::toIso(p.date());
      if (p.kind() == Param::Text) {
        const QString t = p.text().trimmed();
        if (t.isEmpty()) return QVariant();
        // The typed form is tried first and ISO only when that fails; either way ISO is stored.
        QDate d = Dates::parse(t);
        if (!d.isValid()) d = Dates::fromIso(t);
        if (!d.isValid()) throw bad(t);
        return Dates::toIso(d);
      }
      throw bad(QStringLiteral("?"));
    }
    case ColumnKind::Money: {
      if (p.kind() == Param::Amount) return QVariant(static_cast<qlonglong>(p.integer()));
      // A whole number counts reais, unlike an Amount, which is already in ten-thousandths: 3
      // stores 30000.
      if (p.kind() == Param::Int) return QVariant(static_cast<qlonglong>(p.integer() * Money::kScale));
      if (p.kind() == Param::Real) return QVariant(static_cast<qlonglong>(std::llround(p.real() * Money::kScale)));
      if (p.kind() == Param::Text) {
        if (p.text().trimmed().isEmpty()) return QVariant();
        auto m = Money::parse(p.text());
        if (!m) throw bad(p.text());
        return QVariant(static_cast<qlonglong>(m->raw()));
      }
      throw bad(QStringLiteral("?"));
    }
    case ColumnKind::Integer: {
      if (p.kind() == Param::Int) return QVariant(static_cast<qlonglong>(p.integer()));
      // Rounded to cents first, then the cents are cut off: 2,996 becomes 3,00 and stores 3, while
      // 2,99 stores 2.
      if (p.kind() == Param::Amount) return QVariant(static_cast<qlonglong>(Money::fromRaw(p.integer()).roundedToCents().raw() / Money::kScale));
      if (p.kind() == Param::Real) return QVariant(static_cast<qlonglong>(std::llround(p.real())));
      if (p.kind() == Param::Text) {
        const QString t = p.text().trimmed();
        if (t.isEmpty()) return QVariant();
        bool ok = false;
        qlonglong v = t.toLongLong(&ok);
        if (!ok) {
          // Text that is no plain integer is still taken when it is an amount without a fraction:
          // "1.234" stores 1234 and "12,00" stores 12, but "12,50" leaves a remainder of 5000 and
          // is refused.
          auto m = Money::parse(t);
          if (!m || m->raw() % Money::kScale != 0) throw bad(t);
          v = m->raw() / Money::kScale;
        }
        return QVariant(v);
      }
      throw bad(QStringLiteral("?"));
    }
    case ColumnKind::Real: {
      if (p.kind() == Param::Real) return QVariant(p.real());
      if (p.kind() == Param::Int) return QVariant(static_cast<double>(p.integer()));
      if (p.kind() == Param::Text) {
        if (p.text().trimmed().isEmpty()) return QVariant();
        // Parsed as an amount so that the decimal comma is understood: "2,5" gives 25000, stored
        // as 2.5.
        auto m = Money::parse(p.text());
        if (!m) throw bad(p.text());
        return QVariant(static_cast<double>(m->raw()) / Money::kScale);
      }
      throw bad(QStringLiteral("?"));
    }
    case ColumnKind::Text:
    case ColumnKind::Unknown:
      switch (p.kind()) {
        case Param::Text: return p.text();
        case Param::Int: return QString::number(p.integer());
        case Param::Real: return QString::number(p.real());
        // A text column keeps the form shownText displays, not the ISO text of a date column.
        case Param::Date: return Dates::toText(p.date());
        case Param::Amount: return Money::fromRaw(p.integer()).plain();
        default: return QVariant();
      }
  }
  return QVariant();
}

QString shownText(ColumnKind kind, const QVariant& v) {
  switch (kind) {
    case ColumnKind::Date: {
      const QDate d = Dates::fromIso(v.toString());
      // A stored text that is not an ISO date is shown unchanged rather than hidden.
      return d.isValid() ? Dates::toText(d) : v.toString();
    }
    case ColumnKind::Money:
      // An amount's own text; a figure of any other form by the amounts' rule.
      if (v.typeId() == QMetaType::QString) return v.toString();
      return StoredAmount::read(v).plain();
    case ColumnKind::Real:
      return QString::number(v.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
      // An integer, text or expression column can still hold a real, which gets the decimal comma
      // too.
      if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
      return v.toString();
  }
}

Money storedMoney(ColumnKind kind, const QVariant& v, int decimals) {
  // A whole number of an integer column counts reais.
  if (kind == ColumnKind::Integer && v.typeId() == QMetaType::LongLong) {
    // 3 becomes 30000, that is 3,00, so there is nothing for `decimals` to round. A product that
    // fits no amount reads as zero.
    const auto m = Money::fromWide(Money::Wide(v.toLongLong()) * Money::kScale);
    return m ? *m : Money();
  }
  return StoredAmount::read(v, decimals);
}

// Matches how toStorage turns an Amount into an integer: a stored 29960 reads as 3 and 29900 as 2.
// Other values take QVariant's own conversion, which gives 0 for text that is no number.
qint64 storedInt(ColumnKind kind, const QVariant& v) {
  if (kind == ColumnKind::Money && v.typeId() == QMetaType::LongLong)
    return Money::fromRaw(v.toLongLong()).roundedToCents().raw() / Money::kScale;
  return v.toLongLong();
}

// Keeps all four decimals, where storedInt rounds to cents first: 15000 reads as 1.5.
double storedReal(ColumnKind kind, const QVariant& v) {
  if (kind == ColumnKind::Money && v.typeId() == QMetaType::LongLong)
    return static_cast<double>(v.toLongLong()) / Money::kScale;
  return v.toDouble();
}

QDate storedDate(const QVariant& v) {
  const QString t = v.toString();
  // ISO comes first here, the reverse of toStorage, since it is the form toStorage writes.
  const QDate d = Dates::fromIso(t);
  return d.isValid() ? d : Dates::parse(t);
}

}  // namespace Engine
