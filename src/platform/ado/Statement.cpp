/*
 * Compiles one SQL text through SQLite's C interface, binds its values and hands the result rows
 * out as Qt values. The constructor prepares and binds, so Step can be called at once; after each
 * true from Step, Value reads the row it stands on. SQLite's failures are thrown as SqliteError
 * words them, a wrong call as InvalidCall. The object owns the statement handle but not the
 * connection, which has to stay open as long as the object lives.
 */
#include "platform/ado/Statement.h"

#include "platform/ado/RegularFileVfs.h"
#include "platform/ado/SqliteError.h"

#include <QByteArray>
#include <sqlite3.h>

namespace ado {

Statement::Statement(sqlite3* db, const QString& sql, const QVariantList& params) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    // SqliteError lets what RegularFileVfs has noted outrank SQLite's own words, so this belongs
    // before the prepare, not between it and its failure.
    RegularFileVfs::Forget();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        throw SqliteError(rc, db);
    // SQLite reports success without a statement for a text that is empty or holds only comments.
    if (!m_stmt)
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Die SQL-Anweisung ist leer."),
                         QStringLiteral("SQLite"));
    // The destructor does not run for a constructor that throws, so the handle is finalized here.
    try {
        Bind(m_stmt, db, params);
    } catch (...) {
        sqlite3_finalize(m_stmt);
        throw;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::Bind(sqlite3_stmt* stmt, sqlite3* db, const QVariantList& params)
{
    // SQLite counts up to the highest parameter number: "?3" alone asks for three values, a name
    // used twice for one.
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Die Zahl der Parameter passt nicht zur SQL-Anweisung."),
                         QStringLiteral("SQLite"));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int idx = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, idx);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                // True is stored as 255, so SQL that compares such a column with 1 does not find
                // it.
                rc = sqlite3_bind_int(stmt, idx, v.toBool() ? 255 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::Char:
            case QMetaType::SChar:
                rc = sqlite3_bind_int64(stmt, idx, v.toLongLong());
                break;
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                // SQLite's integers are signed: values above 9223372036854775807 keep their bits
                // but turn negative, the highest becoming -1.
                rc = sqlite3_bind_int64(stmt, idx, qint64(v.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, idx, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is gone before the
                // statement runs.
                rc =
                    sqlite3_bind_blob64(stmt, idx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray s = v.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt, idx, s.constData(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw SqliteError(rc, db);
    }
}

// After false, another call would start the statement again from the beginning, and an INSERT
// would insert twice.
bool Statement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqliteError(rc, m_db);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::ColumnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QString Statement::ColumnDeclType(int i) const
{
    const char* t = sqlite3_column_decltype(m_stmt, i);
    return t ? QString::fromUtf8(t).toUpper() : QString();
}

QString Statement::ColumnTable(int i) const
{
    const char* t = sqlite3_column_table_name(m_stmt, i);
    return t ? QString::fromUtf8(t) : QString();
}

// The column's name in its table, whatever alias the query gives it; empty for an expression.
QString Statement::ColumnOrigin(int i) const
{
    const char* t = sqlite3_column_origin_name(m_stmt, i);
    return t ? QString::fromUtf8(t) : QString();
}

// The type is that of the value in this row, not the column's declared one: a bound true comes
// back as the integer 255, and NULL as an invalid QVariant.
QVariant Statement::Value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                          sqlite3_column_bytes(m_stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default:
        return QVariant();
    }
}

} // namespace ado
