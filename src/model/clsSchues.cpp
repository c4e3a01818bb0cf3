/*
 * Manages the pupils of one class as three connected lists: the loaded pupils by ID, the order of
 * their IDs with a current position, and the removed pupils whose deletion is still to be stored.
 * Positions count from 1, and 0 means that there is no current pupil. Loading, adding and
 * importing fill the first two lists, while removing moves a stored pupil to the third. Sync
 * stores pupil by pupil, whereas syncInOneUnit puts deletions, rows and, if wanted, report data
 * into one transaction and updates the lists and flags after the commit. Init must come first,
 * because it supplies the database and class that the other methods use.
 */
#include "model/clsSchues.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBSchues.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsSchue.h"
#include "model/clsZgnRecord.h"
#include "platform/base/Guid.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <QDomDocument>

namespace {

const QString Module = QStringLiteral("cSchues");

// A missing element is an error, while an element that is present but empty gives an empty text.
QString childText(const QDomElement& rec, const QString& name)
{
    const QDomElement el = rec.firstChildElement(name);
    if (el.isNull())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Im Schülerdatensatz fehlt die Angabe „%1“.").arg(name));
    return el.text();
}

} // namespace

void clsSchues::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vlngDataType,
                     qint32 vlngKlaID, qint32 vSortType)
{
    m_db = std::move(robjZgnDB);
    m_dataType = vlngDataType;
    m_klaID = vlngKlaID;
    m_sortType = vSortType;
}

// Passes the ID on to the loaded pupils without marking them changed; pupils waiting for deletion
// are not touched.
void clsSchues::SetKlaID(qint32 vlngKlaID)
{
    m_klaID = vlngKlaID;
    for (auto& s : m_schues)
        s->SetKlaID(vlngKlaID);
}

// Turns a missing database into an exception, which the calling methods report or pass on like
// other failures.
OVXKalmoDBDll72::clsDBZgnData& clsSchues::db() const
{
    if (!m_db)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Schülerliste ist nicht mit der Datenbank verbunden."));
    return *m_db;
}

qint32 clsSchues::Count()
{
    return m_schues.Count();
}

std::shared_ptr<clsSchue> clsSchues::fromRec(const QDomElement& rec, bool fromImp)
{
    auto s = std::make_shared<clsSchue>();
    const QString geschl = childText(rec, QStringLiteral("Geschl")).trimmed();
    // An empty sex (a Null column) reads as a girl, as a new pupil is.
    const bool male = !geschl.isEmpty() && Vb::CBool(geschl);
    // Kept as one step because the two branches below need it at different moments, after Init for
    // an import and before it for a loading.
    const auto setFields = [&] {
        s->setName(childText(rec, QStringLiteral("Name")));
        s->setVorname(childText(rec, QStringLiteral("Vorname")));
        s->setIsGeschlM(male);
        s->setGebDatum(childText(rec, QStringLiteral("GebDatum")));
        s->setGebOrt1(childText(rec, QStringLiteral("GebOrt1")));
        s->setGebOrt2(childText(rec, QStringLiteral("GebOrt2")));
        s->setKonf(childText(rec, QStringLiteral("Konf")));
    };
    if (fromImp) {
        // A new pupil of this class: every field that differs from a new pupil's counts as a change.
        s->setSchueID(CreateGUIDString());
        s->setIsInDB(false);
        s->Init(m_db, m_dataType, m_klaID);
        // The ID from the exchange file is remembered so that clsSchue::ImportZgnFromDB can find
        // the pupil's report there later.
        s->setSchueIDImpDB(childText(rec, QStringLiteral("SchueID")));
        setFields();
    } else {
        s->setSchueID(childText(rec, QStringLiteral("SchueID")));
        // Tracking is still off here, so the values read do not count as changes. With Init moved
        // above this line, setting them could mark the pupil changed until takeStored clears the
        // flag.
        setFields();
        // The class ID is still 0 at this point, which does no harm because the held values leave
        // it out.
        s->takeStored();
        s->Init(m_db, m_dataType, m_klaID);
    }
    return s;
}

void clsSchues::OpenFromDB()
{
    try {
        // A new loading discards unsaved changes and deletions not yet stored.
        m_schues.Clear();
        m_removed.clear();
        m_order.clear();
        // Set before the reading, so the list counts as open even when the database then refuses.
        m_isOpen = true;
        const QDomDocument doc = db().Schues()->GetAllInKla(m_klaID, m_sortType);
        for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
             rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
            auto s = fromRec(rec, false);
            m_schues.Add(s, s->SchueID());
            m_order.append(s->SchueID());
        }
        m_curPos = m_order.isEmpty() ? 0 : 1;
    } catch (...) {
        // The pupils read so far stay; the position must still lie within the order.
        if (m_curPos > m_order.size())
            m_curPos = int(m_order.size());
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenFromDB"));
    }
}

// Renews the order of the IDs only; the values of loaded pupils are not read again.
void clsSchues::Refresh()
{
    try {
        ReadOrder();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Refresh"));
    }
}

// Lets failures through to the caller; Refresh is the variant that reports them.
void clsSchues::ReadOrder()
{
    // The current pupil is remembered by ID, because its position may differ in the new order.
    const QString current = (m_curPos > 0 && m_curPos <= m_order.size()) ? m_order[m_curPos - 1] : QString();
    const QDomDocument doc = db().Schues()->GetAllSchueIDsInKla(m_klaID, m_sortType);
    // The new order is complete before it replaces the old one.
    QStringList order;
    for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
         rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
        const QString id = childText(rec, QStringLiteral("SchueID"));
        // A pupil removed here whose deletion the database has not taken yet is gone for the
        // teacher; counting it would name a pupil that is no longer loaded.
        if (!isRemoved(id))
            order.append(id);
    }
    // Pupils added here whose storing the database refused are still counted: they keep their
    // place after the stored ones, so they stay reachable and the next storing writes them.
    for (const auto& s : m_schues)
        if (!s->IsInDB() && !order.contains(s->SchueID()))
            order.append(s->SchueID());
    m_order = order;
    m_isOpen = true;
    if (m_order.isEmpty())
        m_curPos = 0;
    else if (current.isEmpty())
        m_curPos = 1;
    else if (m_curPos <= m_order.size() && m_order[m_curPos - 1] == current)
        ; // unchanged
    else
        m_curPos = qMax(1, int(m_order.indexOf(current)) + 1);
}

// The ID is made here and not by the database, so the pupil can be found before it is stored. The
// new pupil goes to the end of the order and becomes the current one.
std::shared_ptr<clsSchue> clsSchues::AddNew()
{
    try {
        auto s = std::make_shared<clsSchue>();
        s->setSchueID(CreateGUIDString());
        s->setIsInDB(false);
        s->Init(m_db, m_dataType, m_klaID);
        m_schues.Add(s, s->SchueID());
        m_order.append(s->SchueID());
        m_isOpen = true;
        m_curPos = int(m_order.size());
        return s;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AddNew"));
        return nullptr;
    }
}

// Adds the imported pupils behind those already in the list and then goes to the first. After a
// failure the pupils added so far stay. Report data are not fetched here.
void clsSchues::AddNewsFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vImpKlaID)
{
    try {
        const QDomDocument doc = db().GetSchuesInKlaFromDB(vImpDB, vImpDBPwd, vImpKlaID);
        m_isOpen = true;
        for (QDomElement rec = doc.documentElement().firstChildElement(QStringLiteral("Rec")); !rec.isNull();
             rec = rec.nextSiblingElement(QStringLiteral("Rec"))) {
            auto s = fromRec(rec, true);
            m_schues.Add(s, s->SchueID());
            m_order.append(s->SchueID());
        }
        m_curPos = m_order.isEmpty() ? 0 : 1;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AddNewsFromImpDB"));
    }
}

std::shared_ptr<clsSchue> clsSchues::GetCurrentSchue()
{
    if (m_curPos == 0)
        return nullptr;
    try {
        return m_schues.Item(m_order.at(m_curPos - 1));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetCurrentSchue"));
        return nullptr;
    }
}

std::shared_ptr<clsSchue> clsSchues::Item(qint32 Index)
{
    try {
        if (Index < 1 || Index > m_order.size())
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Einen Schüler an Position %1 gibt es nicht; die Klasse hat %2 "
                                            "Schüler.")
                                 .arg(Index)
                                 .arg(m_order.size()));
        const QString& id = m_order[Index - 1];
        // ReadOrder takes IDs from the database without loading pupils, so a valid position can
        // name a pupil that is not loaded.
        if (!m_schues.Contains(id))
            throw KalmoError(KalmoError::InvalidCall,
                             QStringLiteral("Der Schüler an Position %1 ist nicht geladen.").arg(Index));
        return m_schues.Item(id);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

std::shared_ptr<clsSchue> clsSchues::ItemByID(const QString& vstrID)
{
    try {
        // Both lists must know the ID: a loaded pupil that ReadOrder no longer found in the class
        // counts as absent. An unknown ID answers null without a report.
        if (!m_order.contains(vstrID) || !m_schues.Contains(vstrID))
            return nullptr;
        return m_schues.Item(vstrID);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ItemByID"));
        return nullptr;
    }
}

// Copies the pointers, so the caller may remove pupils while walking through the result. It
// follows the collection and not m_order, and a list that was never opened throws to the caller.
QList<std::shared_ptr<clsSchue>> clsSchues::NewEnum() const
{
    if (!m_isOpen)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Schülerliste ist noch nicht gelesen."));
    QList<std::shared_ptr<clsSchue>> all;
    for (const auto& s : m_schues)
        all.append(s);
    return all;
}

// Works without a transaction of its own. Each pupil's Sync reports its own failure and the loop
// goes on, but a deletion that throws ends the run before any pupil is written.
void clsSchues::Sync()
{
    try {
        // Runs from the back because removeAt shifts the entries behind it, which have been
        // visited by then.
        for (int i = int(m_removed.size()) - 1; i >= 0; --i) {
            // Kept until the database confirms the deletion; the next Sync tries again.
            if (db().Schues()->Delete(m_removed[i]->SchueID()))
                m_removed.removeAt(i);
        }
        for (auto& s : m_schues)
            s->Sync();
    } catch (...) {
        storeFailed(QStringLiteral("Sync"), nullptr);
    }
}

FailureCause clsSchues::storeFailed(const QString& proc, FailureCause* untold) const
{
    const QString file = m_db ? m_db->Connection().FileName() : QString();
    const FailureCause cause = CritErrorHandler::ShowStoreFailure(Module, proc, file, untold == nullptr);
    if (untold)
        *untold = cause;
    return cause;
}

bool clsSchues::isRemoved(const QString& id) const
{
    // IDs compare as the collection's keys do.
    for (const auto& s : m_removed)
        if (s->SchueID().compare(id, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A new pupil counts even when no field was set, since its row is still to be inserted.
bool clsSchues::HasPendingRows() const
{
    if (!m_removed.isEmpty())
        return true;
    for (const auto& s : m_schues)
        if (!s->IsInDB() || s->IsDirty())
            return true;
    return false;
}

bool clsSchues::SyncWithZgnData()
{
    return syncInOneUnit(true, QStringLiteral("SyncWithZgnData"), nullptr);
}

bool clsSchues::SyncRows(FailureCause* untold)
{
    return syncInOneUnit(false, QStringLiteral("SyncRows"), untold);
}

bool clsSchues::syncInOneUnit(bool withData, const QString& proc, FailureCause* untold)
{
    try {
        if (!m_isOpen)
            throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Die Schülerliste ist nicht geöffnet."));
        // Asked before the transaction: a first use may read the stored report rows.
        QList<std::pair<clsSchue*, clsZgnRecord*>> pupils;
        bool pending = HasPendingRows();
        for (auto& s : m_schues) {
            // A data record that was never made holds no change, so it is not made here.
            clsZgnRecord* data = withData ? s->madeDataOfKind() : nullptr;
            pupils.append({s.get(), data});
            pending = pending || (data && data->IsDirty());
        }
        // Nothing to store asks nothing of the database (see clsSchue::SyncWithZgn).
        if (!pending)
            return true;
        // These lists note what was done inside the transaction, so that a rollback leaves
        // m_removed and the flags as they were.
        QList<int> deleted;
        QList<clsSchue*> rowsWritten;
        QList<clsZgnRecord*> dataWritten;
        db().BeginTrans();
        try {
            for (int i = int(m_removed.size()) - 1; i >= 0; --i) {
                // A deletion answered with false does not fail the unit; the pupil stays in
                // m_removed for the next storing.
                if (db().Schues()->Delete(m_removed[i]->SchueID()))
                    deleted.append(i);
            }
            // All rows are written before any report data, so a new pupil's row is there before
            // the data that belong to it.
            for (auto& [s, data] : pupils) {
                if (s->writeRow())
                    rowsWritten.append(s);
            }
            for (auto& [s, data] : pupils) {
                if (data && data->WritePending())
                    dataWritten.append(data);
            }
            db().CommitTrans();
        } catch (...) {
            db().RollbackTrans();
            throw;
        }
        // With indexes 2 and 0 noted, entry 2 goes first and entry 0 keeps its place.
        for (int i : deleted) // descending, so the indexes stay valid
            m_removed.removeAt(i);
        for (clsSchue* s : rowsWritten)
            s->takeStored();
        for (clsZgnRecord* d : dataWritten)
            d->TakeWritten();
        return true;
    } catch (...) {
        storeFailed(proc, untold);
        return false;
    }
}

void clsSchues::remove(const QString& id, int orderIndex)
{
    // This pointer keeps the pupil alive after the collection lets go of it.
    std::shared_ptr<clsSchue> s = m_schues.Item(id);
    // The index is -1 when the pupil is loaded but has no place in the order.
    if (orderIndex >= 0)
        m_order.removeAt(orderIndex);
    m_schues.Remove(id);
    // A pupil not known to be stored is simply dropped, with no deletion left to do.
    if (s->IsInDB())
        m_removed.append(s);
    // When the current pupil was removed, the next one moves into its position, and after the last
    // one the new last becomes current. Removing the only pupil gives 0.
    if (m_curPos > m_order.size())
        m_curPos = int(m_order.size());
}

void clsSchues::Delete(const QString& vstrID)
{
    try {
        if (!m_schues.Contains(vstrID))
            throw KalmoError(KalmoError::InvalidCall,
                             QStringLiteral("Den Schüler „%1“ gibt es in dieser Klasse nicht.").arg(vstrID));
        // The ID is taken from the pupil itself, because the collection finds keys regardless of
        // letter case while indexOf compares exactly.
        remove(vstrID, int(m_order.indexOf(m_schues.Item(vstrID)->SchueID())));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Delete"));
    }
}

void clsSchues::DeleteCurrentSchue()
{
    if (!m_isOpen || m_curPos == 0)
        return;
    try {
        // A copy is needed, since remove takes the entry out of m_order while it still uses the
        // ID.
        const QString id = m_order.at(m_curPos - 1);
        if (!m_schues.Contains(id))
            throw KalmoError(KalmoError::InvalidCall,
                             QStringLiteral("Der aktuelle Schüler ist nicht geladen."));
        remove(id, m_curPos - 1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("DeleteCurrentSchue"));
    }
}

void clsSchues::MoveFirst()
{
    if (m_isOpen && !m_order.isEmpty())
        m_curPos = 1;
}

// An empty order gives 0, which again means no current pupil.
void clsSchues::MoveLast()
{
    if (m_isOpen)
        m_curPos = int(m_order.size());
}

void clsSchues::MovePrevious()
{
    if (m_curPos > 1)
        --m_curPos;
}

void clsSchues::MoveNext()
{
    // Stops at the end: position 3 of 3 stays 3, and an empty list stays at 0.
    if (m_isOpen)
        m_curPos = qMin(m_curPos + 1, int(m_order.size()));
}

// A position outside the order is ignored without a report, and the current one stays.
void clsSchues::MoveToPos(qint32 vlngNewPos)
{
    if (vlngNewPos >= 1 && vlngNewPos <= m_order.size())
        m_curPos = vlngNewPos;
}

// When the ID is not found, the position is left unchanged.
bool clsSchues::MoveToID(const QString& vstrID)
{
    // IDs compare as the collection's keys do.
    for (qint32 i = 0; i < m_order.size(); ++i) {
        if (m_order[i].compare(vstrID, Qt::CaseInsensitive) == 0) {
            m_curPos = i + 1;
            return true;
        }
    }
    return false;
}
