/*
 * Reads typed values out of one record element and turns a missing field or an unreadable number
 * into a KalmoError naming the field. The readers share one lookup and convert with Vb; FirstRec
 * supplies the record they work on.
 */
#include "model/RecRead.h"

#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <QDomDocument>

namespace {

QDomElement element(const QDomElement& rec, const QString& name)
{
    const QDomElement el = rec.firstChildElement(name);
    if (el.isNull())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Der gelesene Datensatz enthält das Feld „%1“ nicht.").arg(name));
    return el;
}

[[noreturn]] void notANumber(const QString& name, const QString& text)
{
    throw KalmoError(
        KalmoError::TypeMismatch,
        QStringLiteral("Der gespeicherte Wert „%1“ im Feld „%2“ ist keine Zahl.").arg(text, name));
}

} // namespace

namespace RecRead {

QString Text(const QDomElement& rec, const QString& name)
{
    return element(rec, name).text();
}

qint32 Lng(const QDomElement& rec, const QString& name)
{
    // Looked up outside the try, so a missing field keeps its own InvalidCall error and is not
    // reported as a bad number.
    const QString text = element(rec, name).text();
    try {
        return Vb::CLng(text);
    } catch (const KalmoError&) {
        notANumber(name, text);
    }
}

qint32 LngOrZero(const QDomElement& rec, const QString& name)
{
    // Only an empty text counts as 0; a missing element still throws, and blanks go on to Lng.
    return element(rec, name).text().isEmpty() ? 0 : Lng(rec, name);
}

bool Bool(const QDomElement& rec, const QString& name)
{
    const QString text = element(rec, name).text();
    try {
        return Vb::CBool(text);
    } catch (const KalmoError&) {
        notANumber(name, text);
    }
}

QDomElement FirstRec(const QDomDocument& doc, const QString& noRecMessage)
{
    // An empty document has a null root, whose child is null too, and so ends in the same error.
    const QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec"));
    if (rec.isNull())
        throw KalmoError(KalmoError::NoCurrentRecord, noRecMessage);
    return rec;
}

} // namespace RecRead
