/*
 * Joins the fixed name with Major and Minor, leaving Revision out.
 */
#include "core/Version.h"

QString Version::ProductName()
{
    return QStringLiteral("OVX Kalmora ") + QString::number(Major) + QLatin1Char('.') +
           QString::number(Minor);
}
