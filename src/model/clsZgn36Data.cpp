/*
 * Loads and writes a report record with twenty numbered grades, two text heights, the promotion
 * flag and the font size. The heights pass through ReadSng and SngText, not through the
 * whole-number calls that clsZgn12Data uses for its own.
 */
#include "model/clsZgn36Data.h"

void clsZgn36Data::SetDefaults()
{
    // The grades are those of a new record; Init leaves them.
    m_beurt = 111;
    m_beurtA4 = 10;
    m_isVersetzt = true;
    m_fontSize = 11;
}

void clsZgn36Data::FromRec(const QDomElement& rec)
{
    // Grades count from 1, and the number becomes part of the element name: p = 7 reads "No7" into
    // place 7. GetXMLData must run over the same range.
    for (qint32 p = 1; p <= 20; ++p)
        ReadLng(rec, QStringLiteral("No%1").arg(p), m_notes.At(p));
    ReadSng(rec, QStringLiteral("TextBeurtHeight"), m_beurt);
    ReadSng(rec, QStringLiteral("TextBeurtHeightA4"), m_beurtA4);
    ReadBool(rec, QStringLiteral("IsVersetzt"), m_isVersetzt);
    ReadLng(rec, QStringLiteral("ZgnTexteFontSize"), m_fontSize);
}

QDomDocument clsZgn36Data::GetXMLData() const
{
    QDomDocument doc = NewDoc();
    for (qint32 p = 1; p <= 20; ++p)
        Append(doc, QStringLiteral("No%1").arg(p), QString::number(m_notes.Get(p)));
    Append(doc, QStringLiteral("TextBeurtHeight"), SngText(m_beurt));
    Append(doc, QStringLiteral("TextBeurtHeightA4"), SngText(m_beurtA4));
    Append(doc, QStringLiteral("IsVersetzt"), m_isVersetzt ? QStringLiteral("255") : QStringLiteral("0"));
    Append(doc, QStringLiteral("ZgnTexteFontSize"), QString::number(m_fontSize));
    return doc;
}
