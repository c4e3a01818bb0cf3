#pragma once

#include "platform/base/Collection.h"
#include "platform/base/FailureCause.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsSchue;
class QDomElement;

// The pupils of one class: the pupil objects keyed by ID in the order of reading and adding, the
// navigation order (the class's sort order, in which Item, CurrentPos and the moves count), the
// current position, and the stored pupils removed since the last Sync.
class clsSchues {
public:
    // Kept for the next OpenFromDB or Refresh; reorders nothing by itself.
    void SetNewSortType(qint32 vSortType) { m_sortType = vSortType; }
    // 1-based place of the current pupil in the navigation order; 0 when there is none.
    qint32 CurrentPos() const { return m_curPos; }
    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vlngDataType, qint32 vlngKlaID,
              qint32 vSortType);
    // The class's new ID, when the class was stored after its pupils were read (a class import):
    // passed on to every pupil.
    void SetKlaID(qint32 vlngKlaID);
    qint32 Count();

    // Reads the class's pupils afresh in the sort order; pending deletions are dropped.
    void OpenFromDB();
    // Reads the navigation order afresh and keeps the current pupil current. The order follows this
    // list while changes wait for a store: removed pupils stay out, added ones keep a place. When
    // the reading fails, the old order and position stay.
    void Refresh();
    // Refresh for a caller that judges a reading that failed itself (a data folder out of reach that
    // may be taken back): that failure is thrown, not reported, and the old order and position stay.
    void ReadOrder();
    // A new pupil, not yet stored, appended to the order and made current.
    std::shared_ptr<clsSchue> AddNew();
    // Adds the pupils of class vImpKlaID of an exchange file under new IDs, as changes not stored.
    void AddNewsFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vImpKlaID);
    std::shared_ptr<clsSchue> GetCurrentSchue();
    // The pupil at that 1-based place of the navigation order; a place outside it is reported.
    std::shared_ptr<clsSchue> Item(qint32 Index);
    // The pupil with that ID; null, without a report, when the ID is not in the navigation order.
    std::shared_ptr<clsSchue> ItemByID(const QString& vstrID);
    // Every pupil in the order of reading and adding. Before the first OpenFromDB a failure.
    QList<std::shared_ptr<clsSchue>> NewEnum() const;
    // Deletes the removed stored pupils in the database, then syncs every pupil's row.
    void Sync();
    // Writes what Sync and every pupil's SyncZgnData would write, in one transaction: the removed
    // pupils' deletions and the pupils' rows first, then the report data made in memory. The flags
    // change only after the commit; a failure rolls everything back, is reported once and answers
    // false.
    bool SyncWithZgnData();
    // Writes what Sync would write, in one transaction, with the same all-or-nothing answer as
    // SyncWithZgnData: the removed pupils stay pending and no pupil counts as stored until the
    // commit went through. A failure whose cause the teacher can remedy (the database in use by
    // another program, a full disk, the folder not reachable) is told in one sentence, not reported;
    // with untold given, not even told but answered there, for the caller to say it with what it asks
    // next.
    bool SyncRows(FailureCause* untold = nullptr);
    // Whether a change of the list waits for a store: a removed stored pupil, a pupil not stored
    // yet or one changed since it was stored.
    bool HasPendingRows() const;
    void Delete(const QString& vstrID);
    void DeleteCurrentSchue();
    void MoveFirst();
    void MoveLast();
    void MovePrevious();
    void MoveNext();
    void MoveToPos(qint32 vlngNewPos);
    // Makes the pupil with that ID current; false, moving nowhere, when the order does not hold it.
    bool MoveToID(const QString& vstrID);

private:
    OVXKalmoDBDll72::clsDBZgnData& db() const;
    std::shared_ptr<clsSchue> fromRec(const QDomElement& rec, bool fromImp);
    void remove(const QString& id, int orderIndex);
    bool isRemoved(const QString& id) const;
    bool syncInOneUnit(bool withData, const QString& proc, FailureCause* untold);
    // Reports a store that failed (the current exception) as CritErrorHandler::ShowStoreFailure.
    FailureCause storeFailed(const QString& proc, FailureCause* untold) const;

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_dataType = 0;
    qint32 m_klaID = 0;
    qint32 m_sortType = 1;
    qint32 m_curPos = 0;
    // The three lists exist from the first OpenFromDB on.
    bool m_isOpen = false;
    Collection<std::shared_ptr<clsSchue>> m_schues;
    QList<std::shared_ptr<clsSchue>> m_removed;
    QStringList m_order;
};
