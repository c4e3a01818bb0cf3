/*
 * Maps the fields of this report record to and from XML. FromRec and GetXMLData must use the same
 * element names, or a value written would not be found again on reading. A new field therefore
 * needs a line in both, and one in SetDefaults.
 */
#include "model/clsZgn12Data.h"

void clsZgn12Data::SetDefaults()
{
    // Both grades go back to 0 here, unlike in clsZgn36Data, whose SetDefaults leaves its grades
    // untouched.
    m_noDe = 0;
    m_noMa = 0;
    m_verh = 35;
    m_verhA4 = 26;
    m_lern = 75;
    m_lernA4 = 48;
    m_isVersetzt = true;
    m_fontSize = 11;
}

void clsZgn12Data::FromRec(const QDomElement& rec)
{
    ReadLng(rec, QStringLiteral("NoDe"), m_noDe);
    ReadLng(rec, QStringLiteral("NoMa"), m_noMa);
    ReadLng(rec, QStringLiteral("TextVerhHeight"), m_verh);
    ReadLng(rec, QStringLiteral("TextVerhHeightA4"), m_verhA4);
    ReadLng(rec, QStringLiteral("TextLernHeight"), m_lern);
    ReadLng(rec, QStringLiteral("TextLernHeightA4"), m_lernA4);
    ReadBool(rec, QStringLiteral("IsVersetzt"), m_isVersetzt);
    ReadLng(rec, QStringLiteral("ZgnTexteFontSize"), m_fontSize);
}

QDomDocument clsZgn12Data::GetXMLData() const
{
    QDomDocument doc = NewDoc();
    Append(doc, QStringLiteral("NoDe"), QString::number(m_noDe));
    Append(doc, QStringLiteral("NoMa"), QString::number(m_noMa));
    Append(doc, QStringLiteral("TextVerhHeight"), QString::number(m_verh));
    Append(doc, QStringLiteral("TextVerhHeightA4"), QString::number(m_verhA4));
    Append(doc, QStringLiteral("TextLernHeight"), QString::number(m_lern));
    Append(doc, QStringLiteral("TextLernHeightA4"), QString::number(m_lernA4));
    // Flags are written as the number 255 or 0, not as a word, the same form clsUser uses for
    // KennwortNeu.
    Append(doc, QStringLiteral("IsVersetzt"), m_isVersetzt ? QStringLiteral("255") : QStringLiteral("0"));
    Append(doc, QStringLiteral("ZgnTexteFontSize"), QString::number(m_fontSize));
    return doc;
}
