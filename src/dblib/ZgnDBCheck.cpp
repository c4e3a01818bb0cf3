#include "dblib/ZgnDBCheck.h"

#include "dblib/basDBSchema.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace ZgnDBCheck {

namespace {

// SQLite's own word that the file is broken, as against a file it could not reach.
bool isDamage(const KalmoError& e)
{
    const int code = ado::ResultCodeOf(e);
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

} // namespace

ZgnDBHealth Check(const QString& file)
{
    // What another account put at the file's name or at a journal's (a link, a FIFO, a file not shared)
    // is refused as the opening refuses it, also where the file is too short to be opened at all: it
    // is neither kept aside nor removed as a damaged database's journal.
    ado::Connection::Refuse(file);
    // Looked at once, by the system's own call: a look that the medium fails (one that went away, a
    // read error) is the medium's failure, raised with its error, never a file missing or damaged.
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) {
        const int error = errno;
        if (!IsFailedLook(error))
            return ZgnDBHealth::Missing;
        RaiseFailedLook(error, QFileInfo(file).absolutePath() + QLatin1Char('/'),
                        QStringLiteral("ZgnDBCheck::Check"));
    }
    if (!S_ISREG(st.st_mode) || st.st_size == 0)
        return ZgnDBHealth::Damaged;
    // A look: nothing is written into the file, nor into a journal beside it, and the run records
    // nothing of it; whose it is, is judged where it is opened for work.
    ado::Connection conn;
    try {
        conn = ado::Connection::OpenToLook(file);
        // Whole means SQLite's full check: the quick one misses an index that lacks rows of its table (a
        // store broken off between the two), and such a file would be opened for work without a word.
        if (!conn.IsWholeThroughout())
            return ZgnDBHealth::Damaged;
    } catch (const KalmoError& e) {
        if (isDamage(e))
            return ZgnDBHealth::Damaged;
        throw;
    }
    if (!conn.TableExists(QStringLiteral("tbDBVer")))
        return ZgnDBHealth::Foreign;
    try {
        const QVariant major = conn.ExecuteScalar(QStringLiteral("SELECT MajorVer FROM tbDBVer"));
        return !major.isNull() && major.toInt() == basDBSchema::MajorVer ? ZgnDBHealth::Sound
                                                                         : ZgnDBHealth::Foreign;
    } catch (const KalmoError& e) {
        // A version table of another layout: another program's database.
        if (ado::ResultCodeOf(e) == SQLITE_ERROR)
            return ZgnDBHealth::Foreign;
        throw;
    }
}

} // namespace ZgnDBCheck
