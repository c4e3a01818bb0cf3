#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}

// What the six report records of a pupil (data and texts of the three report kinds) share: the
// pupil's ID, the two flags, change tracking from Init on, reading from the report-card database or
// an exchange file, and the sync rule (insert when new, update when changed, nothing otherwise).
class clsZgnRecord {
public:
    virtual ~clsZgnRecord() = default;

    // Changed or stored: there is something to show or to keep.
    bool IsDataExist() const { return m_isDirty || m_isInDB; }
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool v) { m_isDirty = v; }
    bool IsInDB() const { return m_isInDB; }
    void setIsInDB(bool v) { m_isInDB = v; }
    QString SchueID() const { return m_schueID; }

    // The record's values, each with its column's name (the texts as stored, rich text).
    virtual QList<std::pair<QString, QString>> Values() const = 0;
    // The values as the file held them when the record was read from it or last written: what she
    // cleared since is told by them. None while the file held no row of the record.
    const QList<std::pair<QString, QString>>& Held() const { return m_held; }

    // Keeps the library interface and the pupil's ID, sets the values of a new report and turns
    // change tracking on. Nothing is read.
    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, const QString& vstrSchueID);

    // Reads the pupil's row; false when there is none (nothing changes then). A found row is stored
    // and unchanged afterwards, even when one of its values could not be read: that value keeps its
    // value of a new report and the failure is reported, so the next save updates the row.
    bool OpenFromDB();
    // OpenFromDB for a caller that judges a reading that failed itself (a data folder out of reach
    // that may be taken back): that failure is thrown, not reported. Values that cannot be read are
    // reported as by OpenFromDB.
    bool ReadFromDB();
    // Reads the row of the pupil vImpSchueID of an exchange file as a change not yet stored; the
    // record keeps its own pupil ID, under which the next Sync inserts it.
    bool OpenFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID);
    // Inserts the record when it is new, updates it when changed; a failure is reported and leaves
    // both flags as they were.
    void Sync();

    // For a unit of work of the caller's: writes what Sync would write but raises a failure instead
    // of reporting it, and leaves the flags alone. True when a row was written; the caller then
    // calls TakeWritten once its transaction is committed. A changed record is inserted or updated
    // as the file holds its row, not as IsInDB says: a commit that reported a failure may still have
    // reached the file, and the flags it left say the row is not stored.
    bool WritePending();
    void TakeWritten();

protected:
    // The module label under which the record reports.
    virtual QString Module() const = 0;
    virtual void SetDefaults() = 0;
    // Read the row into the fields; false when there is none. Values that cannot be read go to
    // Unreadable() and leave their field as it is.
    virtual bool ReadStored() = 0;
    virtual bool ReadImp(const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID) = 0;
    virtual void InsertRow() = 0;
    virtual void UpdateRow() = 0;
    // Whether the file holds the record's row now.
    virtual bool RowStored() = 0;

    OVXKalmoDBDll72::clsDBZgnData& Db() const;
    QStringList& Unreadable() { return m_unreadable; }

    // A set: the value is always stored, the record marked changed only after Init and only when
    // the value differs (texts compared with letter case).
    template <class T> void SetField(T& field, const T& value)
    {
        if (m_tracking && !(field == value))
            m_isDirty = true;
        field = value;
    }

private:
    bool open(bool fromImp, const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID);
    // A row was read: stored and unchanged, or from an exchange file a change; values that could not
    // be read are reported under proc.
    bool took(bool fromImp, const QString& proc);

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    QString m_schueID;
    bool m_isInDB = false;
    bool m_isDirty = false;
    bool m_tracking = false;
    QStringList m_unreadable;
    QList<std::pair<QString, QString>> m_held;
};
