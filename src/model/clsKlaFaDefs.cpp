/*
 * Reads, edits and saves the default subjects of the class level held in m_klaSt. The working list
 * is optional: OpenFromDB or SetNewFaecher begins it, AddNewFach extends it, and SaveNewFaecher
 * writes it and ends it. No list and an empty list differ: saving without a list does nothing,
 * while saving an empty one replaces the level's defaults with nothing. DeleteFach and
 * ExistFachInStandard go past the list straight to the database. Records travel as small XML
 * documents with a "Rec" element per subject.
 */
#include "model/clsKlaFaDefs.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBKlaFasDefs.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsKlaFaDef.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

namespace {

const QString Module = QStringLiteral("cKlaFaecherSta");

QString childText(const QDomElement& rec, const QString& name)
{
    // A null element means the field is missing from the record, which is an error. A field that
    // is present but empty passes and gives an empty text.
    const QDomElement el = rec.firstChildElement(name);
    if (el.isNull())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Im Datensatz der Standardfächer fehlt die Angabe „%1“.").arg(name));
    return el.text();
}

KalmoError noList()
{
    return KalmoError(KalmoError::ObjectNotSet,
                      QStringLiteral("Die Liste der Standardfächer ist nicht gelesen und nicht begonnen."));
}

void appendText(QDomDocument& doc, const QString& name, qint32 value)
{
    // Adds to the root element, so the document must already have one.
    QDomElement el = doc.createElement(name);
    el.appendChild(doc.createTextNode(QString::number(value)));
    doc.documentElement().appendChild(el);
}

} // namespace

OVXKalmoDBDll72::clsDBZgnData& clsKlaFaDefs::db() const
{
    if (!m_db)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Standardfächer sind nicht mit der Datenbank verbunden."));
    return *m_db;
}

void clsKlaFaDefs::OpenFromDB()
{
    try {
        // The new list takes the place of the old one before anything is read, so items of two
        // levels cannot mix. If a record fails, the list holds the records before it.
        m_items.emplace();
        const QDomDocument doc = db().KlaFasDefs()->GetAllInKlaSt(m_klaSt);
        for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
             rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
            auto def = std::make_shared<clsKlaFaDef>();
            def->setKlaSt(m_klaSt);
            def->setPos(Vb::CLng(childText(rec, QStringLiteral("Fach_Pos"))));
            def->setFachID(Vb::CLng(childText(rec, QStringLiteral("FaID"))));
            def->setBez(childText(rec, QStringLiteral("FaBez")));
            def->setBezZusatz(childText(rec, QStringLiteral("FaBez2")));
            const QString isLong = childText(rec, QStringLiteral("IsLong")).trimmed();
            // An empty (Null) flag reads as false.
            def->setIsLong(!isLong.isEmpty() && Vb::CLng(isLong) != 0);
            m_items->append(def);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetCollection"));
    }
}

void clsKlaFaDefs::DeleteFach(qint32 lFachID)
{
    // Failures here pass to the caller, as this method has no catch of its own. An item for the
    // subject that is still in the list would be written back by a later SaveNewFaecher.
    db().KlaFasDefs()->DeleteFaInKlaSt(m_klaSt, lFachID);
}

void clsKlaFaDefs::SetNewFaecher()
{
    m_items.emplace();
}

void clsKlaFaDefs::AddNewFach(qint32 lFachPos, qint32 lFachID)
{
    try {
        // Adding needs a list begun by OpenFromDB or SetNewFaecher; without one the call is
        // reported and nothing is added.
        if (!m_items)
            throw noList();
        auto def = std::make_shared<clsKlaFaDef>();
        def->setKlaSt(m_klaSt);
        def->setPos(lFachPos);
        def->setFachID(lFachID);
        m_items->append(def);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AddNewFach"));
    }
}

QDomDocument clsKlaFaDefs::getXMLKlaFaDef(const clsKlaFaDef& def) const
{
    QDomDocument doc;
    doc.appendChild(doc.createElement(QStringLiteral("Rec")));
    // Level, position and subject ID are all that is written; the designations and the long flag
    // are left out. Subject 12 at position 3 of level 7 gives KlaSt 7, Fach_Pos 3 and FaID 12.
    appendText(doc, QStringLiteral("KlaSt"), def.KlaSt());
    appendText(doc, QStringLiteral("Fach_Pos"), def.Pos());
    appendText(doc, QStringLiteral("FaID"), def.FachID());
    return doc;
}

void clsKlaFaDefs::SaveNewFaecher()
{
    if (!m_items)
        return;
    try {
        QList<QDomDocument> recs;
        for (const auto& def : *m_items)
            recs.append(getXMLKlaFaDef(*def));
        db().KlaFasDefs()->ReplaceAllInKlaSt(m_klaSt, recs);
        // Reached only when the replacement succeeded. After a failure the list is still there and
        // the save can be tried again.
        m_items.reset();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SaveNewFaecher"));
    }
}

bool clsKlaFaDefs::ExistFachInStandard(qint32 lFachID)
{
    return db().KlaFasDefs()->ExistFaInKlaSt(m_klaSt, lFachID);
}

std::shared_ptr<clsKlaFaDef> clsKlaFaDefs::Item(qint32 Index)
{
    try {
        if (!m_items)
            throw noList();
        if (Index < 1 || Index > m_items->size())
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Ein Standardfach an Stelle %1 gibt es nicht; die Liste hat %2.")
                                 .arg(Index)
                                 .arg(m_items->size()));
        return m_items->at(Index - 1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

QList<std::shared_ptr<clsKlaFaDef>> clsKlaFaDefs::NewEnum() const
{
    if (!m_items)
        throw noList();
    // The copied list points to the same items, so a change made through one of them also shows in
    // the list kept here.
    return *m_items;
}
