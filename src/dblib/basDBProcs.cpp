/*
 * Carries data between the database and XML documents and gives failures a trail of the places
 * they passed. On the way out, a recordset's rows become a document whose texts come from
 * ValueText. On the way in, the Rec functions fetch a child's text through recChild and convert
 * it, so an absent column fails the same way for each type. ReRaiseError serves the catch blocks
 * of the library's operations.
 */
#include "dblib/basDBProcs.h"

#include "platform/base/Guid.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <QLocale>

namespace basDBProcs {

ado::Recordset OpenRsForwardReadOnly(const ado::Connection& conn, const QString& sql,
                                     const QVariantList& params)
{
    try {
        return ado::Recordset::Open(conn, sql, params, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly);
    } catch (...) {
        ReRaiseError(QStringLiteral("basDBProcs"), QStringLiteral("OpenRsForwardReadOnly"));
    }
}

QString EscapeSQLStr(const QString& text)
{
    // Only the apostrophes change, O'Neil to O''Neil; the enclosing quotes are left to the caller.
    QString s = text;
    return s.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString ValueText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale loc;
        // Without this a German locale would write 1234.5 as "1.234,5" instead of "1234,5".
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        return loc.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        // The same 255 and 0 that RecBool yields for the way in.
        return value.toBool() ? QStringLiteral("255") : QStringLiteral("0");
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

QDomDocument ConvertRsToXMLDoc(ado::Recordset& rs)
{
    QDomDocument doc;
    QDomElement recs = doc.createElement(QStringLiteral("Recs"));
    doc.appendChild(recs);
    const int count = rs.FieldCount();
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(rs.Fields(i).Name());
    while (!rs.Eof()) {
        QDomElement rec = doc.createElement(QStringLiteral("Rec"));
        recs.appendChild(rec);
        for (int i = 0; i < count; ++i) {
            // The column's name becomes the element's name, so a computed column needs an alias
            // that XML allows.
            QDomElement col = doc.createElement(names[i]);
            // Null and an empty text both end up as an empty element; a reader of the document
            // cannot tell them apart.
            col.appendChild(doc.createTextNode(ValueText(rs.Fields(i).Value())));
            rec.appendChild(col);
        }
        rs.MoveNext();
    }
    return doc;
}

void ReRaiseError(const QString& module, const QString& operation)
{
    // Number, description, system error and detail pass through unchanged; only the source grows,
    // outermost place first. A query failing under GetFaIdByBez reads
    // "OVXKalmoDB72.Dll::cDBFas::GetFaIdByBez :
    // OVXKalmoDB72.Dll::basDBProcs::OpenRsForwardReadOnly", followed by any earlier source.
    const KalmoError e = KalmoError::FromCurrentException();
    QString source =
        QLatin1String(ComponentName) + QStringLiteral(".Dll::") + module + QStringLiteral("::") + operation;
    if (!e.Source().isEmpty())
        source += QStringLiteral(" : ") + e.Source();
    throw KalmoError(e.Number(), e.Description(), source, e.SystemError(), e.Detail());
}

namespace {

QDomElement recChild(const QDomDocument& rec, const QString& column)
{
    // Looks only at direct children of the root and minds letter case. An element that is there
    // but empty passes as an empty text.
    const QDomElement el = rec.documentElement().firstChildElement(column);
    if (el.isNull())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Im Datensatz fehlt das Feld „%1“.").arg(column));
    return el;
}

} // namespace

QString RecText(const QDomDocument& rec, const QString& column)
{
    return recChild(rec, column).text();
}

qint32 RecLng(const QDomDocument& rec, const QString& column)
{
    return Vb::CLng(RecText(rec, column));
}

int RecBool(const QDomDocument& rec, const QString& column)
{
    return Vb::DbBool(Vb::CBool(RecText(rec, column)));
}

double RecDbl(const QDomDocument& rec, const QString& column)
{
    return Vb::CDbl(RecText(rec, column));
}

QString CheckedGuid(const QString& text)
{
    // An empty result marks a text that is no GUID; it becomes a type mismatch here, so callers
    // never get an empty GUID back.
    const QString guid = NormalizeGUIDString(text);
    if (guid.isEmpty())
        throw KalmoError(KalmoError::TypeMismatch, QStringLiteral("„%1“ ist keine gültige GUID.").arg(text));
    return guid;
}

QString RecGuid(const QDomDocument& rec, const QString& column)
{
    return CheckedGuid(RecText(rec, column));
}

} // namespace basDBProcs
