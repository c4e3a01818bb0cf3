#include "model/clsZgnRecord.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBZgnData.h"
#include "platform/base/KalmoError.h"

void clsZgnRecord::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, const QString& vstrSchueID)
{
    m_db = std::move(robjZgnDB);
    m_schueID = vstrSchueID;
    SetDefaults();
    m_tracking = true;
}

OVXKalmoDBDll72::clsDBZgnData& clsZgnRecord::Db() const
{
    if (!m_db)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Der Zeugnisdatensatz ist nicht mit der Datenbank verbunden."));
    return *m_db;
}

bool clsZgnRecord::OpenFromDB()
{
    return open(false, {}, {}, {});
}

bool clsZgnRecord::OpenFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, const QString& vImpSchueID)
{
    return open(true, vImpDB, vImpDBPwd, vImpSchueID);
}

bool clsZgnRecord::ReadFromDB()
{
    m_unreadable.clear();
    return ReadStored() && took(false, QStringLiteral("OpenFromDB"));
}

bool clsZgnRecord::open(bool fromImp, const QString& vImpDB, const QString& vImpDBPwd,
                        const QString& vImpSchueID)
{
    const QString proc = fromImp ? QStringLiteral("OpenFromImpDB") : QStringLiteral("OpenFromDB");
    try {
        m_unreadable.clear();
        const bool found = fromImp ? ReadImp(vImpDB, vImpDBPwd, vImpSchueID) : ReadStored();
        return found && took(fromImp, proc);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module(), proc);
        // A row that was found stays found: its values are in place as far as they could be read.
        return !m_unreadable.isEmpty();
    }
}

bool clsZgnRecord::took(bool fromImp, const QString& proc)
{
    m_isInDB = !fromImp;
    m_isDirty = fromImp;
    if (!fromImp)
        m_held = Values();
    if (m_unreadable.isEmpty())
        return true;
    try {
        throw KalmoError(KalmoError::TypeMismatch,
                         QStringLiteral("Im gespeicherten Zeugnis sind Werte nicht lesbar (%1); sie "
                                        "wurden durch die Vorgabewerte ersetzt.")
                             .arg(m_unreadable.join(QStringLiteral(", "))));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module(), proc);
    }
    return true;
}

bool clsZgnRecord::WritePending()
{
    // An unchanged record has nothing to write: a stored row stays as it is, and a new record that
    // nothing was set into holds only the values of a new report, no row.
    if (!m_isDirty)
        return false;
    // A row held stored is in the file; one not held so may still be, after a commit that reported a
    // failure: the file is asked then.
    if (m_isInDB || RowStored())
        UpdateRow();
    else
        InsertRow();
    return true;
}

void clsZgnRecord::TakeWritten()
{
    m_isDirty = false;
    m_isInDB = true;
    m_held = Values();
}

void clsZgnRecord::Sync()
{
    try {
        if (WritePending())
            TakeWritten();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module(), QStringLiteral("Sync"));
    }
}
