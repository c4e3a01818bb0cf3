/*
 * Formats GUIDs through QUuid, so new and normalised texts share one spelling.
 */
#include "platform/base/Guid.h"

#include <QUuid>

QString CreateGUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString NormalizeGUIDString(const QString& text)
{
    const QUuid id = QUuid::fromString(text.trimmed());
    // A failed parse also yields the null id; only the text tells the two apart.
    if (id.isNull() && text.trimmed() != QLatin1String("{00000000-0000-0000-0000-000000000000}"))
        return {};
    return id.toString(QUuid::WithBraces).toUpper();
}
