/*
 * Fills the program's global school data from the first row of tbSchule and supplies the drives to
 * work with. ReadSchulData takes the report-card database from gobjApp and passes each column
 * through a helper that decides what NULL means: empty text, false or an error. The helpers throw,
 * and ReadSchulData turns that into a critical-error report and a false result.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/Drives.h"

namespace mod_Main {

clsApp* gobjApp = nullptr;

// Works before the application object exists too, falling back to the system's drives.
const shell::Drives& Drives()
{
    return gobjApp ? gobjApp->Drives() : shell::SystemDrives();
}

namespace {

const QString Module = QStringLiteral("bM");

[[noreturn]] void missing(const QString& column)
{
    throw KalmoError(KalmoError::InvalidCall,
                     QStringLiteral("In den Schuldaten fehlt der Wert „%1“.").arg(column), Module);
}

QString textOrEmpty(ado::Recordset& rs, const QString& column)
{
    const QVariant v = rs.Value(column);
    return v.isNull() ? QString() : v.toString();
}

QString requiredText(ado::Recordset& rs, const QString& column)
{
    const QVariant v = rs.Value(column);
    if (v.isNull())
        missing(column);
    return v.toString();
}

// Converts through int so that the range is checked before narrowing: 40000 would otherwise turn
// into -25536. Text that is no number and values out of range are reported like a NULL.
qint16 requiredShort(ado::Recordset& rs, const QString& column)
{
    const QVariant v = rs.Value(column);
    bool ok = false;
    const int n = v.toInt(&ok);
    if (v.isNull() || !ok || n < -32768 || n > 32767)
        missing(column);
    return qint16(n);
}

// NULL counts as false, and any number but 0 as true, so -1 is true as well.
bool flag(ado::Recordset& rs, const QString& column)
{
    const QVariant v = rs.Value(column);
    return !v.isNull() && v.toInt() != 0;
}

} // namespace

bool ReadSchulData()
{
    try {
        clsDBZgnData* zgn = gobjApp ? gobjApp->ZgnData() : nullptr;
        if (!zgn)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Zeugnisdatenbank ist nicht geöffnet."), Module);
        ado::Recordset rs = zgn->GetZgnDataReadForward(QStringLiteral("SELECT * FROM tbSchule"));
        if (rs.Eof())
            throw KalmoError(KalmoError::NoCurrentRecord,
                             QStringLiteral("Die Zeugnisdatenbank enthält keine Schuldaten."), Module);
        // Each global is set as soon as its column is read: a NULL in SNameFont throws once the
        // names and both Geschlecht values are replaced, while the later globals keep what they
        // held.
        gSchulname1 = textOrEmpty(rs, QStringLiteral("Schulname1"));
        gSchulname2 = textOrEmpty(rs, QStringLiteral("Schulname2"));
        gSchulname3 = textOrEmpty(rs, QStringLiteral("Schulname3"));
        gSchulleiter = textOrEmpty(rs, QStringLiteral("Schulleiter"));
        gSchulleiterGeschlecht = requiredShort(rs, QStringLiteral("Schulleiter_Geschlecht"));
        gKlassenlehrerGeschlecht = requiredShort(rs, QStringLiteral("Klassenlehrer_Geschlecht"));
        gSNameFont = requiredText(rs, QStringLiteral("SNameFont"));
        gSJahrFormat = requiredShort(rs, QStringLiteral("SJahrFormat"));
        gZgnTitleFont = requiredText(rs, QStringLiteral("ZgnTitleFont"));
        gIsFaCombExistInKlaSt3 = flag(rs, QStringLiteral("IsFaCombExistInKlaSt3"));
        gIsFaCombExistInKlaSt4 = flag(rs, QStringLiteral("IsFaCombExistInKlaSt4"));
        rs.Close();
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ReadSchulData"));
        return false;
    }
}

} // namespace mod_Main
