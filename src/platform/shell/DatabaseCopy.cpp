#include "platform/shell/DatabaseCopy.h"

#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/FileReplace.h"

#include <QFile>
#include <sqlite3.h>

namespace shell {

namespace {

const QString Wal = QStringLiteral("-wal");
const QString Shm = QStringLiteral("-shm");

// Whether the file's header says write-ahead mode (its read and write versions, bytes 18 and 19, are 2):
// such a file is opened with a log even when none came with it.
bool isWalMode(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(18))
        return false;
    return f.read(2) == QByteArray("\x02\x02", 2);
}

void removeLog(const QString& target)
{
    QFile::remove(target + Wal);
    QFile::remove(target + Shm);
}

} // namespace

DatabaseSource OpenDatabaseSource(const QString& file, EntryWay::Rule rule, bool missingAllowed)
{
    DatabaseSource source;
    source.file = OpenCopySource(file, rule, missingAllowed);
    if (source.file)
        source.wal = OpenCopySource(file + Wal, rule, true);
    return source;
}

void CopyDatabase(const DatabaseSource& source, const QString& target)
{
    removeLog(target);
    ReplaceFileByCopy(source.file, target);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!source.wal && !isWalMode(target))
        return;
    try {
        if (source.wal) {
            ReplaceFileByCopy(source.wal, target + Wal);
            QFile::setPermissions(target + Wal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // Leaving write-ahead mode writes the log's commits into the file and removes the log.
        ado::Connection conn;
        conn.Open(target);
        const QString mode = conn.ExecuteScalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString();
        conn.Close();
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw KalmoError(
                KalmoError::InvalidCall,
                QStringLiteral("Die Kopie der Datenbankdatei konnte nicht vervollständigt werden."),
                QStringLiteral("DatabaseCopy"));
    } catch (const KalmoError& e) {
        removeLog(target);
        const int code = ado::ResultCodeOf(e);
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            return;
        throw;
    }
}

} // namespace shell
