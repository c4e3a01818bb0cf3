#include "model/clsZgnDataRecord.h"

#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <charconv>

QString clsZgnDataRecord::SngText(float value)
{
    // The shortest text that reads back as the same single-precision number, never an exponent.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    if (!(value < 0))
        text.prepend(QLatin1Char(' '));
    return text;
}

bool clsZgnDataRecord::takeFirstRow(const QDomDocument& doc)
{
    const QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec"));
    if (rec.isNull())
        return false;
    FromRec(rec);
    return true;
}

bool clsZgnDataRecord::ReadStored()
{
    auto schues = Db().Schues();
    switch (DataType()) {
    case 1:
        return takeFirstRow(schues->GetZgn12Data(SchueID()));
    case 2:
        return takeFirstRow(schues->GetZgn36Data(SchueID()));
    default:
        return takeFirstRow(schues->GetZgnHjData(SchueID()));
    }
}

bool clsZgnDataRecord::ReadImp(const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID)
{
    return takeFirstRow(Db().GetZgnDataFromDB(vImpDB, vImpDBPwd, vImpSchueID, DataType()));
}

void clsZgnDataRecord::InsertRow()
{
    const QDomDocument doc = GetXMLData();
    auto schues = Db().Schues();
    switch (DataType()) {
    case 1:
        schues->AddNewZgn12Data(doc);
        break;
    case 2:
        schues->AddNewZgn36Data(doc);
        break;
    default:
        schues->AddNewZgnHjData(doc);
        break;
    }
}

void clsZgnDataRecord::UpdateRow()
{
    const QDomDocument doc = GetXMLData();
    auto schues = Db().Schues();
    switch (DataType()) {
    case 1:
        schues->UpdateZgn12Data(doc);
        break;
    case 2:
        schues->UpdateZgn36Data(doc);
        break;
    default:
        schues->UpdateZgnHjData(doc);
        break;
    }
}

namespace {

// The element's text, or none when the row lacks the column.
bool elementText(const QDomElement& rec, const QString& name, QString& text)
{
    const QDomElement el = rec.firstChildElement(name);
    if (el.isNull())
        return false;
    text = el.text().trimmed();
    return true;
}

} // namespace

void clsZgnDataRecord::ReadLng(const QDomElement& rec, const QString& name, qint32& field)
{
    QString text;
    if (!elementText(rec, name, text)) {
        Unreadable().append(name + QStringLiteral(" fehlt"));
        return;
    }
    if (text.isEmpty())
        return;
    try {
        field = Vb::CLng(text);
    } catch (const KalmoError&) {
        Unreadable().append(QStringLiteral("%1 „%2“").arg(name, text));
    }
}

void clsZgnDataRecord::ReadBool(const QDomElement& rec, const QString& name, bool& field)
{
    QString text;
    if (!elementText(rec, name, text)) {
        Unreadable().append(name + QStringLiteral(" fehlt"));
        return;
    }
    if (text.isEmpty())
        return;
    try {
        field = Vb::CBool(text);
    } catch (const KalmoError&) {
        Unreadable().append(QStringLiteral("%1 „%2“").arg(name, text));
    }
}

void clsZgnDataRecord::ReadSng(const QDomElement& rec, const QString& name, float& field)
{
    QString text;
    if (!elementText(rec, name, text)) {
        Unreadable().append(name + QStringLiteral(" fehlt"));
        return;
    }
    if (text.isEmpty())
        return;
    try {
        // Read documents give fractions in the user's notation ("109,5" on German systems).
        field = float(Vb::CDbl(text));
    } catch (const KalmoError&) {
        Unreadable().append(QStringLiteral("%1 „%2“").arg(name, text));
    }
}

QDomDocument clsZgnDataRecord::NewDoc() const
{
    QDomDocument doc;
    doc.appendChild(doc.createElement(QStringLiteral("Rec")));
    Append(doc, QStringLiteral("SchueID"), SchueID());
    return doc;
}

void clsZgnDataRecord::Append(QDomDocument& doc, const QString& name, const QString& text)
{
    QDomElement el = doc.createElement(name);
    el.appendChild(doc.createTextNode(text));
    doc.documentElement().appendChild(el);
}
