/*
 * Moves a report data record between its fields and the database as a record document. Reading
 * takes the first Rec of a fetched document and hands it to the subclass's FromRec, which calls
 * the Read helpers. Writing passes the result of GetXMLData to the insert or update that DataType
 * picks; kinds 1 and 2 have branches of their own, and other values go to the half-year
 * operations. Texts that cannot be converted are collected in Unreadable, which the base class
 * reports after the read.
 */
#include "model/clsZgnDataRecord.h"

#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"
#include "model/RecWrite.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <charconv>

QString clsZgnDataRecord::SngText(float value)
{
    // The shortest text that reads back as the same single-precision number, never an exponent.
    char buf[64];
    // The buffer is ample, as the largest float has 39 digits before the point. No terminating
    // zero is written, so the length comes from res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    // Zero takes the blank as well: 0 gives " 0" and 109.5 gives " 109.5", while -2.5 stays
    // "-2.5".
    if (!(value < 0))
        text.prepend(QLatin1Char(' '));
    return text;
}

QList<std::pair<QString, QString>> clsZgnDataRecord::Values() const
{
    QList<std::pair<QString, QString>> values;
    // Going through the record document keeps these names and texts the same as those a save hands
    // over.
    const QDomDocument doc = GetXMLData();
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() != QLatin1String("SchueID"))
            values.append({e.tagName(), e.text()});
    return values;
}

bool clsZgnDataRecord::takeFirstRow(const QDomDocument& doc)
{
    const QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec"));
    // Without a Rec there is no row, and FromRec is skipped so that the fields keep their values.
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

// The three pointers have one type, so a swapped order would still compile: pass them for kinds 1,
// 2 and then the half-year.
void clsZgnDataRecord::writeRow(RowWriter rowOf12, RowWriter rowOf36, RowWriter rowOfHj)
{
    const QDomDocument doc = GetXMLData();
    auto schues = Db().Schues();
    switch (DataType()) {
    case 1:
        (schues.get()->*rowOf12)(doc);
        break;
    case 2:
        (schues.get()->*rowOf36)(doc);
        break;
    default:
        (schues.get()->*rowOfHj)(doc);
        break;
    }
}

void clsZgnDataRecord::InsertRow()
{
    writeRow(&clsDBSchues::AddNewZgn12Data, &clsDBSchues::AddNewZgn36Data, &clsDBSchues::AddNewZgnHjData);
}

void clsZgnDataRecord::UpdateRow()
{
    writeRow(&clsDBSchues::UpdateZgn12Data, &clsDBSchues::UpdateZgn36Data, &clsDBSchues::UpdateZgnHjData);
}

bool clsZgnDataRecord::RowStored()
{
    return Db().Schues()->IsZgnDataStored(DataType(), SchueID());
}

namespace {

// The element's text, or none when the row lacks the column.
bool elementText(const QDomElement& rec, const QString& name, QString& text)
{
    const QDomElement el = rec.firstChildElement(name);
    if (el.isNull())
        return false;
    // Trimming makes an element of blanks count as empty, so it is skipped and not noted as
    // unreadable.
    text = el.text().trimmed();
    return true;
}

} // namespace

void clsZgnDataRecord::readField(const QDomElement& rec, const QString& name,
                                 const std::function<void(const QString&)>& convert)
{
    QString text;
    // A missing column is noted, unlike an empty one, but it too leaves the field as it is.
    if (!elementText(rec, name, text)) {
        Unreadable().append(name + QStringLiteral(" fehlt"));
        return;
    }
    if (text.isEmpty())
        return;
    try {
        // The helpers' lambdas assign only after the conversion has returned, so a KalmoError
        // leaves the field untouched. Other exceptions pass on to the caller.
        convert(text);
    } catch (const KalmoError&) {
        Unreadable().append(QStringLiteral("%1 „%2“").arg(name, text));
    }
}

void clsZgnDataRecord::ReadLng(const QDomElement& rec, const QString& name, qint32& field)
{
    readField(rec, name, [&field](const QString& text) { field = Vb::CLng(text); });
}

void clsZgnDataRecord::ReadBool(const QDomElement& rec, const QString& name, bool& field)
{
    readField(rec, name, [&field](const QString& text) { field = Vb::CBool(text); });
}

void clsZgnDataRecord::ReadSng(const QDomElement& rec, const QString& name, float& field)
{
    // Read documents give fractions in the user's notation ("109,5" on German systems).
    readField(rec, name, [&field](const QString& text) { field = float(Vb::CDbl(text)); });
}

QDomDocument clsZgnDataRecord::NewDoc() const
{
    QDomDocument doc = RecWrite::NewRec();
    // Inserts and updates receive nothing but this document, so the pupil's ID has to be in it.
    Append(doc, QStringLiteral("SchueID"), SchueID());
    return doc;
}

void clsZgnDataRecord::Append(QDomDocument& doc, const QString& name, const QString& text)
{
    RecWrite::Append(doc, name, text);
}
