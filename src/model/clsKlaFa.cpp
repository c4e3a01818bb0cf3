/*
 * Turns the "#" marks of a designation into line breaks or blanks on a copy, so the stored text
 * keeps them.
 */
#include "model/clsKlaFa.h"

QString clsKlaFa::BezZusatzForSLine() const
{
    return QString(m_bezZusatz).replace(QLatin1Char('#'), QStringLiteral("\r\n"));
}

QString clsKlaFa::BezForMLine() const
{
    return QString(m_bez).replace(QLatin1Char('#'), QStringLiteral("\r\n"));
}

QString clsKlaFa::BezForSLine() const
{
    return QString(m_bez).replace(QLatin1Char('#'), QLatin1Char(' '));
}
