/*
 * Maps the half-year fields to named columns and back; FromRec and GetXMLData must agree on every
 * name.
 */
#include "model/clsZgnHj311Data.h"

void clsZgnHj311Data::SetDefaults()
{
    m_isGesprErw = false;
    m_fontSize = 11;
}

void clsZgnHj311Data::FromRec(const QDomElement& rec)
{
    // At returns a reference, so ReadLng writes straight into the grade's place, and an empty
    // column keeps the grade held before.
    for (qint32 p = 1; p <= 20; ++p)
        ReadLng(rec, QStringLiteral("No%1").arg(p), m_notes.At(p));
    ReadBool(rec, QStringLiteral("IsGesprErw"), m_isGesprErw);
    ReadLng(rec, QStringLiteral("ZgnTexteFontSize"), m_fontSize);
}

QDomDocument clsZgnHj311Data::GetXMLData() const
{
    QDomDocument doc = NewDoc();
    for (qint32 p = 1; p <= 20; ++p)
        Append(doc, QStringLiteral("No%1").arg(p), QString::number(m_notes.Get(p)));
    Append(doc, QStringLiteral("IsGesprErw"), m_isGesprErw ? QStringLiteral("255") : QStringLiteral("0"));
    Append(doc, QStringLiteral("ZgnTexteFontSize"), QString::number(m_fontSize));
    return doc;
}
