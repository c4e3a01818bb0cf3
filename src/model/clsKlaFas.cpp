/*
 * Keeps the twenty subject positions of a class in memory and moves them to and from the database.
 * Init must come first, since it builds the positions that the other methods index. The Open
 * methods fetch records from different sources and pass them to fillItems, which writes them into
 * the existing positions. Sync then stores positions 2 to 20 under the class ID. A subject ID of 0
 * marks a free position and -1 an imported subject without a match; position 1 stays outside
 * storing, emptying and counting by ID.
 */
#include "model/clsKlaFas.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBFas.h"
#include "dblib/clsDBKlaFas.h"
#include "dblib/clsDBKlaFasDefs.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsKlaFa.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

namespace {

const QString Module = QStringLiteral("cKlaFas");

QString childText(const QDomElement& rec, const QString& name)
{
    // Tells a missing field, which is an error, from one that is present but empty.
    const QDomElement el = rec.firstChildElement(name);
    if (el.isNull())
        throw KalmoError(
            KalmoError::InvalidCall,
            QStringLiteral("Im Datensatz der Fächerkombination fehlt die Angabe „%1“.").arg(name));
    return el.text();
}

// A truth value stored as 0 to 255; an empty (Null) one reads as false.
bool flagText(const QString& text)
{
    // Blank text is caught before the conversion. "1" and "255" read as true, "0" as false, and
    // "-1" or "256" raises an overflow error.
    if (text.trimmed().isEmpty())
        return false;
    const qint32 v = Vb::CLng(text);
    if (v < 0 || v > 255)
        throw KalmoError(KalmoError::Overflow,
                         QStringLiteral("Der Wert „%1“ ist keine Wahrheitsangabe.").arg(text));
    return v != 0;
}

void appendText(QDomDocument& doc, const QString& name, qint32 value)
{
    QDomElement el = doc.createElement(name);
    el.appendChild(doc.createTextNode(QString::number(value)));
    doc.documentElement().appendChild(el);
}

} // namespace

OVXKalmoDBDll72::clsDBZgnData& clsKlaFas::db() const
{
    if (!m_db)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Fächerkombination ist nicht mit der Datenbank verbunden."));
    return *m_db;
}

void clsKlaFas::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vlngKlaID)
{
    m_db = std::move(robjZgnDB);
    m_klaID = vlngKlaID;
    // Builds new position objects, so pointers handed out before this call no longer belong to the
    // combination.
    m_items.clear();
    for (qint32 p = 1; p <= 20; ++p) {
        auto fa = std::make_shared<clsKlaFa>();
        fa->setKlaID(vlngKlaID);
        fa->setPos(p);
        // Position 1 gets its designation here because it has no stored record to take it from.
        if (p == 1)
            fa->setBez(QStringLiteral("Religionslehre"));
        m_items.append(fa);
    }
}

void clsKlaFas::SetKlaID(qint32 vlngKlaID)
{
    m_klaID = vlngKlaID;
    // Sync replaces the rows of m_klaID, while each record carries the ID of its own position.
    // Both must change together, or the records would name another class.
    for (auto& fa : m_items)
        fa->setKlaID(vlngKlaID);
}

std::shared_ptr<clsKlaFa> clsKlaFas::Item(qint32 vlngPos)
{
    try {
        if (vlngPos < 1 || vlngPos > m_items.size())
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Die Fachposition %1 gibt es nicht; die Positionen reichen von 1 "
                                            "bis 20.")
                                 .arg(vlngPos));
        // Hands out the position itself, not a copy: what the caller sets in it is what Sync later
        // stores.
        return m_items[vlngPos - 1];
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

void clsKlaFas::fillItems(const QDomDocument& doc)
{
    try {
        for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
             rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
            const QString posText = childText(rec, QStringLiteral("Fach_Pos"));
            const qint32 p = Vb::CLng(posText);
            // Checked before indexing, because the position comes from stored data. The check lets
            // 1 to 20 through, so a record may also fill position 1.
            if (p < 1 || p > m_items.size())
                throw KalmoError(
                    KalmoError::SubscriptOutOfRange,
                    QStringLiteral("Die gespeicherte Fachposition „%1“ liegt nicht zwischen 1 und 20.")
                        .arg(posText));
            // All fields are read and converted before the position is touched, so a faulty record
            // leaves its own position unchanged. Records before it stay applied and those after it
            // are not read. Positions that no record names keep their contents; call DeleteAll
            // first where old subjects must not remain.
            const qint32 faID = Vb::CLng(childText(rec, QStringLiteral("FaID")));
            const QString bez = childText(rec, QStringLiteral("FaBez"));
            const QString bez2 = childText(rec, QStringLiteral("FaBez2"));
            const bool isLong = flagText(childText(rec, QStringLiteral("IsLong")));
            clsKlaFa& fa = *m_items[p - 1];
            fa.setFachID(faID);
            fa.setBez(bez);
            fa.setBezZusatz(bez2);
            fa.setIsLong(isLong);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("FillItems"));
    }
}

void clsKlaFas::OpenFromDB()
{
    try {
        // The records are fetched before fillItems starts, so a failed fetch leaves the positions
        // as they were.
        fillItems(db().KlaFas()->GetAllInKla(m_klaID));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenFromDB"));
    }
}

void clsKlaFas::OpenByDef(qint32 vlngKlaSt)
{
    try {
        fillItems(db().KlaFasDefs()->GetAllInKlaSt(vlngKlaSt));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenByDef"));
    }
}

void clsKlaFas::OpenByHj1(qint32 vlngKlaIdHj1)
{
    try {
        // Takes over the subjects of another class but not its ID: m_klaID and the positions'
        // class IDs stay, so Sync stores them under this class.
        fillItems(db().KlaFas()->GetAllInKla(vlngKlaIdHj1));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenByHj1"));
    }
}

void clsKlaFas::OpenFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vImpKlaID,
                              qint32 vKlaSt)
{
    // Declared outside the try block so that the catch block knows where the lookups stopped. If
    // the one for position 5 fails, 2 to 4 keep the IDs already found, and the used positions from
    // 5 on get -1.
    qint32 p = 2;
    try {
        fillItems(db().GetKlaFasInKlaFromDB(vImpDB, vImpDBPwd, vImpKlaID));
        auto fas = db().Fas();
        for (; p <= 20; ++p) {
            clsKlaFa& fa = *m_items[p - 1];
            // The lookup goes by level, both designations and the long flag, since the ID from the
            // other file says nothing about this catalogue. Free positions are skipped.
            if (fa.FachID() != 0)
                fa.setFachID(fas->GetFaIdByBez(vKlaSt, fa.Bez(), fa.BezZusatz(), fa.IsLong()));
        }
    } catch (...) {
        // IDs of the exchange file mean other subjects here: none may be stored as they are.
        for (; p <= 20; ++p)
            if (m_items[p - 1]->FachID() != 0)
                m_items[p - 1]->setFachID(-1);
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenFromImpDB"));
    }
}

QDomDocument clsKlaFas::getXMLKlaFa(const clsKlaFa& fa) const
{
    QDomDocument doc;
    doc.appendChild(doc.createElement(QStringLiteral("Rec")));
    appendText(doc, QStringLiteral("Klassen_ID"), fa.KlaID());
    appendText(doc, QStringLiteral("Fach_Pos"), fa.Pos());
    appendText(doc, QStringLiteral("FaID"), fa.FachID());
    return doc;
}

void clsKlaFas::Sync()
{
    try {
        QList<QDomDocument> recs;
        // Leaves out free positions (0) and unmatched imports (-1): with the IDs 14, 0, -1 and 9
        // at positions 2 to 5, records are made for 2 and 5. The upper limit follows the list
        // size, so a list that Init has not built is not indexed.
        for (qint32 p = 2; p <= qMin<qint32>(20, qint32(m_items.size())); ++p)
            if (m_items[p - 1]->FachID() > 0)
                recs.append(getXMLKlaFa(*m_items[p - 1]));
        db().KlaFas()->ReplaceAllInKla(m_klaID, recs);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Sync"));
    }
}

void clsKlaFas::DeleteAll()
{
    // Starts at 2 to keep position 1. Class ID and position number stay too, so the positions can
    // be filled again. The database changes only with the next Sync.
    for (qint32 p = 2; p <= m_items.size(); ++p) {
        clsKlaFa& fa = *m_items[p - 1];
        fa.setFachID(0);
        fa.setBez(QString());
        fa.setBezZusatz(QString());
        fa.setIsLong(false);
    }
}

qint32 clsKlaFas::GetMaxFaIndex()
{
    // Gives the place of the last used position, not how many there are: with subjects at 2 and 5
    // the result is 5, while Count gives 3. An unmatched import (-1) counts as used in both.
    qint32 result = 1;
    for (qint32 p = 2; p <= m_items.size(); ++p)
        if (m_items[p - 1]->FachID() != 0)
            result = p;
    return result;
}

qint32 clsKlaFas::Count()
{
    qint32 result = 1;
    for (qint32 p = 2; p <= m_items.size(); ++p)
        if (m_items[p - 1]->FachID() != 0)
            ++result;
    return result;
}
