/*
 * Turns XML record sets into a keyed list of grade-average definitions and carries removals and
 * changes back to the database. The three Open methods empty the list and share read(), where the
 * source decides about the ID and the stored flag. Removed definitions move from m_items to
 * m_removed, and Sync() deletes those before the remaining ones write themselves. Init() has to
 * come first, since db() throws without a connection.
 */
#include "model/clsKlaGesNos.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBKlaGesNos.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNoBerItems.h"
#include "model/clsKlaGesNoFaItems.h"
#include "platform/base/Guid.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <QDomDocument>

namespace {

const QString Module = QStringLiteral("cKlaGesNos");

// Tells a missing element from an empty one: the first throws, the second gives an empty string,
// which read() takes as an empty list or a weight of 0.
QString childText(const QDomElement& rec, const QString& name)
{
    const QDomElement el = rec.firstChildElement(name);
    if (el.isNull())
        throw KalmoError(
            KalmoError::InvalidCall,
            QStringLiteral("Im Datensatz des Notendurchschnitts fehlt die Angabe „%1“.").arg(name));
    return el.text();
}

// A weight of a best-of group; an empty (Null) one means the group is not used.
qint32 weightText(const QString& text)
{
    return text.trimmed().isEmpty() ? 0 : Vb::CLng(text);
}

} // namespace

clsKlaGesNos::clsKlaGesNos() = default;
clsKlaGesNos::~clsKlaGesNos() = default;

OVXKalmoDBDll72::clsDBZgnData& clsKlaGesNos::db() const
{
    if (!m_db)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Notendurchschnitte sind nicht mit der Datenbank verbunden."));
    return *m_db;
}

void clsKlaGesNos::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> oZgnDB, qint32 lKlaID)
{
    // Definitions already held are not told of the new connection or class; they keep what their
    // own Init gave them.
    m_db = std::move(oZgnDB);
    m_klaID = lKlaID;
}

void clsKlaGesNos::SetKlaID(qint32 lKlaID)
{
    // Kept here as well, so that definitions read or added later get the new ID. Those in
    // m_removed are left out; Sync deletes them by GesNoID alone.
    m_klaID = lKlaID;
    for (auto& g : m_items)
        g->SetKlaID(lKlaID);
}

// Appends to m_items, so callers clear it first. A record that throws ends the reading: those
// before it stay held, while the half-filled one is dropped because Add comes last.
void clsKlaGesNos::read(Source source, const QDomDocument& doc)
{
    for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
         rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
        auto g = std::make_shared<clsKlaGesNo>();
        // A copy from another class or file gets its own GUID, so it does not share its key with
        // the definition it was read from.
        g->setGesNoID(source == Source::Db ? childText(rec, QStringLiteral("GesNoID")) : CreateGUIDString());
        g->setBez(childText(rec, QStringLiteral("Bez")));
        g->setBeschr(childText(rec, QStringLiteral("Beschr")));
        const QString posList = childText(rec, QStringLiteral("FaPosList"));
        if (!posList.isEmpty()) {
            // Positions and weights are parallel lists. "3:5:7" with "2:1:1" gives position 3
            // weight 2, then 5 and 7 weight 1 each; with "2:1" the third position throws. Surplus
            // weights are ignored.
            const QStringList pos = posList.split(QLatin1Char(':'));
            const QStringList gew = childText(rec, QStringLiteral("FaGewList")).split(QLatin1Char(':'));
            for (int i = 0; i < pos.size(); ++i) {
                if (i >= gew.size())
                    throw KalmoError(
                        KalmoError::SubscriptOutOfRange,
                        QStringLiteral("Im Notendurchschnitt „%1“ fehlt das Gewicht des %2. Fachs.")
                            .arg(g->Bez())
                            .arg(i + 1));
                g->FaItems()->AddNew(Vb::CLng(pos[i]), Vb::CLng(gew[i]));
            }
        }
        const QString ber1 = childText(rec, QStringLiteral("BestOfFaPosList1"));
        // Splitting an empty string would still yield one empty entry, which would then go to the
        // number conversion, so an empty list is skipped.
        if (!ber1.isEmpty())
            for (const QString& p : ber1.split(QLatin1Char(':')))
                g->BerItems1()->AddNew(Vb::CLng(p));
        const QString ber2 = childText(rec, QStringLiteral("BestOfFaPosList2"));
        if (!ber2.isEmpty())
            for (const QString& p : ber2.split(QLatin1Char(':')))
                g->BerItems2()->AddNew(Vb::CLng(p));
        g->setBestOfGew1(weightText(childText(rec, QStringLiteral("BestOfGew1"))));
        g->setBestOfGew2(weightText(childText(rec, QStringLiteral("BestOfGew2"))));
        // Sync reads this flag for a removed definition: one marked as stored stays pending until
        // its deletion succeeds.
        g->setIsInDB(source == Source::Db);
        g->Init(m_db, m_klaID);
        m_items.Add(g, g->GesNoID());
    }
}

void clsKlaGesNos::OpenFromDB()
{
    try {
        // Cleared before the database is asked, so after a failure the former list is gone and at
        // most the records read before it are held.
        m_items.Clear();
        m_removed.clear();
        read(Source::Db, db().KlaGesNos()->GetAllInKla(m_klaID));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenFromDB"));
    }
}

void clsKlaGesNos::OpenFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vImpKlaID)
{
    try {
        m_items.Clear();
        m_removed.clear();
        // vImpKlaID merely selects the records in the other file; the definitions made from them
        // belong to m_klaID.
        read(Source::Imp, db().GetKlaGesNosInKlaFromDB(vImpDB, vImpDBPwd, vImpKlaID));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenFromImpDB"));
    }
}

void clsKlaGesNos::OpenByHj1(qint32 vKlaHj1ID)
{
    try {
        m_items.Clear();
        m_removed.clear();
        // The same query as in OpenFromDB, but with the other class's ID. Source::Hj1 makes the
        // results unstored copies under new GUIDs, leaving the originals alone.
        read(Source::Hj1, db().KlaGesNos()->GetAllInKla(vKlaHj1ID));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenByHj1"));
    }
}

std::shared_ptr<clsKlaGesNo> clsKlaGesNos::AddNew()
{
    try {
        auto g = std::make_shared<clsKlaGesNo>();
        // Has to be set before Add, which uses it as the key.
        g->setGesNoID(CreateGUIDString());
        g->Init(m_db, m_klaID);
        m_items.Add(g, g->GesNoID());
        return g;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AddNew"));
        return nullptr;
    }
}

std::shared_ptr<clsKlaGesNo> clsKlaGesNos::Item(qint32 Index)
{
    try {
        if (Index < 1 || Index > m_items.Count())
            throw KalmoError(
                KalmoError::SubscriptOutOfRange,
                QStringLiteral("Einen Notendurchschnitt an Stelle %1 gibt es nicht; die Klasse hat %2.")
                    .arg(Index)
                    .arg(m_items.Count()));
        return m_items.Item(Index);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

std::shared_ptr<clsKlaGesNo> clsKlaGesNos::ItemByID(const QString& GesNoID)
{
    try {
        if (!m_items.Contains(GesNoID))
            throw KalmoError(
                KalmoError::InvalidCall,
                QStringLiteral("Den Notendurchschnitt „%1“ gibt es in dieser Klasse nicht.").arg(GesNoID));
        return m_items.Item(GesNoID);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ItemByID"));
        return nullptr;
    }
}

QList<std::shared_ptr<clsKlaGesNo>> clsKlaGesNos::NewEnum() const
{
    // The list is a copy, so a caller may delete definitions while walking through it; the
    // definitions themselves are shared.
    QList<std::shared_ptr<clsKlaGesNo>> all;
    for (const auto& g : m_items)
        all.append(g);
    return all;
}

void clsKlaGesNos::Sync()
{
    try {
        // Runs backwards because removeAt shifts later entries: taking out index 2 of 3 leaves 0
        // and 1 where they were.
        for (int i = int(m_removed.size()) - 1; i >= 0; --i) {
            const bool deleted = db().KlaGesNos()->Delete(m_removed[i]->GesNoID());
            // One not known to be stored is gone from the file either way: deleted where a store that
            // reported a failure had reached the file all the same.
            if (deleted || !m_removed[i]->IsInDB())
                m_removed.removeAt(i);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Sync"));
        // When a deletion throws, no definition is written. The entries not yet taken out of
        // m_removed wait for the next Sync.
        return;
    }
    // Each definition reports its own failure; the others are written all the same.
    for (auto& g : m_items)
        g->Sync();
}

void clsKlaGesNos::Delete(const QString& GesNoID)
{
    try {
        if (!m_items.Contains(GesNoID))
            throw KalmoError(
                KalmoError::InvalidCall,
                QStringLiteral("Den Notendurchschnitt „%1“ gibt es in dieser Klasse nicht.").arg(GesNoID));
        // Fetched before Remove, since afterwards the ID no longer finds it and Sync would have
        // nothing to delete.
        auto g = m_items.Item(GesNoID);
        m_items.Remove(GesNoID);
        // Also one not known to be stored: a store of it that reported a failure may have reached the
        // file.
        m_removed.append(g);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Delete"));
    }
}

void clsKlaGesNos::DeleteAll()
{
    // Takes the first entry until none is left, as each removal moves the rest up. The file stays
    // unchanged until Sync. Unlike in Delete, an exception here reaches the caller.
    while (m_items.Count() > 0) {
        m_removed.append(m_items.Item(1));
        m_items.Remove(1);
    }
}
