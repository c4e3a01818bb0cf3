/*
 * Reads and writes one column of a recordset's current row, working directly on the RecordsetData
 * behind d. A write is converted to the column's kind, which kindOf derives from the declared SQL
 * type, and then lands in the row in memory. The first write to a row opens an edit that keeps the
 * old values and flags the changed columns.
 */
#include "platform/ado/Field.h"

#include "platform/ado/RecordsetData.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

namespace ado {

namespace {

QVariant converted(Field::Kind kind, const QVariant& value)
{
    // Null stays null for each kind, rather than becoming 0 or an empty text.
    if (value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    switch (kind) {
    case Field::Kind::Truth:
        if (isText)
            return QVariant(qint64(Vb::DbBool(Vb::CBool(value.toString()))));
        // Any number other than 0 is true, and a truth column holds only 255 or 0: lookups compare
        // with 255.
        return QVariant(qint64(Vb::DbBool(value.toDouble() != 0.0)));
    case Field::Kind::Integer:
        if (isText)
            return QVariant(qint64(Vb::CLng(value.toString())));
        if (value.typeId() == QMetaType::Bool)
            return QVariant(qint64(Vb::DbBool(value.toBool())));
        return QVariant(qint64(Vb::CLng(value.toDouble())));
    case Field::Kind::Decimal:
        if (isText)
            return QVariant(Vb::Val(value.toString()));
        return QVariant(value.toDouble());
    case Field::Kind::Text:
        return QVariant(value.toString());
    default:
        return value;
    }
}

} // namespace

Field::Kind RecordsetData::kindOf(const QString& declType) const
{
    // Must come before the INT test, since TINYINT contains INT. Matching is case-sensitive:
    // "tinyint" would end as Other.
    if (declType.contains(QLatin1String("TINYINT")) || declType.contains(QLatin1String("BOOL")))
        return Field::Kind::Truth;
    if (declType.contains(QLatin1String("INT")))
        return Field::Kind::Integer;
    if (declType.contains(QLatin1String("CHAR")) || declType.contains(QLatin1String("CLOB")) ||
        declType.contains(QLatin1String("TEXT")))
        return Field::Kind::Text;
    if (declType.contains(QLatin1String("REAL")) || declType.contains(QLatin1String("FLOA")) ||
        declType.contains(QLatin1String("DOUB")))
        return Field::Kind::Decimal;
    if (declType.contains(QLatin1String("BLOB")))
        return Field::Kind::Blob;
    return Field::Kind::Other;
}

QString Field::Name() const
{
    return d->columns[m_column].name;
}

Field::Kind Field::Type() const
{
    return d->columns[m_column].kind;
}

QVariant Field::Value() const
{
    if (d->pos < 0 || d->pos >= d->rows.size())
        throw NoCurrentRecordError();
    return d->rows[d->pos][m_column];
}

void Field::setValue(const QVariant& value)
{
    if (!d->updatable)
        throw NotUpdatableError();
    if (d->pos < 0 || d->pos >= d->rows.size())
        throw NoCurrentRecordError();
    // Converted before the edit opens, so a conversion that throws leaves mode and row untouched.
    const QVariant v = converted(d->columns[m_column].kind, value);
    if (d->mode == RecordsetData::Mode::None) {
        d->mode = RecordsetData::Mode::Edit;
        // Copied before the value is overwritten; later writes in the same edit skip this and keep
        // the first copy.
        d->original = d->rows[d->pos];
        d->changed = QList<bool>(d->columns.size(), false);
    }
    d->rows[d->pos][m_column] = v;
    d->changed[m_column] = true;
}

} // namespace ado
