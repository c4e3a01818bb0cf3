#include "platform/ado/SqliteError.h"

#include "platform/ado/RegularFileVfs.h"

#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>

namespace ado {

namespace {

QString germanText(int primary)
{
    switch (primary) {
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei ist keine Kalmora-Datenbank oder sie ist beschädigt.");
    case SQLITE_CORRUPT:
        return QStringLiteral("Die Datenbank ist beschädigt.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden.");
    case SQLITE_FULL:
        return QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz frei.");
    case SQLITE_READONLY:
        return QStringLiteral("Die Datenbank ist schreibgeschützt.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Der Zugriff auf die Datenbank wurde verweigert.");
    case SQLITE_BUSY:
        return QStringLiteral("Die Datenbank wird gerade von einem anderen Programm verwendet.");
    // A conflict inside one connection (a table changed while a statement of the same connection
    // still reads it): the program's own doing, no other program's.
    case SQLITE_LOCKED:
        return QStringLiteral("Eine Tabelle der Datenbank ist durch einen anderen Vorgang des Programms "
                              "gesperrt.");
    case SQLITE_IOERR:
        return QStringLiteral("Beim Lesen oder Schreiben der Datenbank ist ein Fehler aufgetreten.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Der Datensatz verletzt eine Regel der Datenbank.");
    case SQLITE_NOMEM:
        return QStringLiteral("Nicht genügend Speicher.");
    case SQLITE_TOOBIG:
        return QStringLiteral("Der Text ist zu lang für die Datenbank.");
    default:
        return QStringLiteral("Fehler in der Datenbank.");
    }
}

} // namespace

QString LinkedDatabaseSentence(const QString& shown)
{
    return QStringLiteral("Die Datenbankdatei ") + shown +
           QStringLiteral(" ist eine Verknüpfung zu einer anderen Datei und wird nicht geöffnet; Ihre "
                          "Daten bleiben unverändert.");
}

KalmoError SqliteError(int code, sqlite3* db, const QString& context)
{
    // What another account put inside a guarded folder since the program looked (a link swapped in for
    // the text folder, say) kept the engine from its file: that, not the engine's words, is the cause.
    if (const RegularFileVfs::Met met = RegularFileVfs::TakeMet(); met && code != SQLITE_OK)
        return KalmoError(code, met.sentence, QStringLiteral("SQLite"), met.systemError,
                          QStringLiteral("SQLite: ") + QString::fromUtf8(sqlite3_errstr(code)));
    // A folder or file on the engine's way that was something else at its open and the folder or file
    // again by the walk's second look: swapped by another program while the engine went there.
    // So was the folder of a journal that is no longer under its name when the engine removes it, and
    // the way to a file the engine found a link on, of a file it was not told the name of (the new
    // copy of a database, written into a folder exchanged for a link meanwhile).
    const long systemErrno = db ? sqlite3_system_errno(db) : 0;
    const bool linkMet = code == SQLITE_CANTOPEN_SYMLINK && context.isEmpty();
    if (((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN) &&
        (systemErrno == ELOOP || systemErrno == ENOTDIR || systemErrno == EISDIR ||
         code == SQLITE_IOERR_DELETE_NOENT || linkMet))
        return KalmoError(code, RegularFileVfs::ExchangedSentence(), QStringLiteral("SQLite"),
                          linkMet ? long(ELOOP) : systemErrno,
                          QStringLiteral("SQLite: ") + QString::fromUtf8(sqlite3_errstr(code)));
    // The engine's own refusal of a link, where one was put in the file's place after it was looked at.
    if (code == SQLITE_CANTOPEN_SYMLINK && !context.isEmpty())
        return KalmoError(code, LinkedDatabaseSentence(context), QStringLiteral("SQLite"), ELOOP);
    QString description = germanText(code & 0xff);
    if (!context.isEmpty())
        description += QLatin1Char(' ') + context;
    const char* words = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const QString detail =
        words && *words ? QStringLiteral("SQLite: ") + QString::fromUtf8(words) : QString();
    // The system's error code behind an I/O failure tells a full disk from a stick pulled out.
    long systemError = db && ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN ||
                              (code & 0xff) == SQLITE_FULL)
                           ? sqlite3_system_errno(db)
                           : 0;
    // The engine reads the system's code of a failed flush only where it words the failure anew: the
    // code kept as the call failed (a flush refused for want of room) is the failure's.
    const long keptIo = RegularFileVfs::TakeLastIoError();
    if (systemError == 0 && (code & 0xff) == SQLITE_IOERR)
        systemError = keptIo;
    return KalmoError(code, description, QStringLiteral("SQLite"), systemError, detail);
}

KalmoError SqliteFileError(const KalmoError& error, const QString& fileName)
{
    // A sentence that names what another account put on the way says already where it lies.
    const QString description = PlantedSentence(error).isEmpty()
                                    ? error.Description() + QLatin1Char(' ') + ShownFileName(fileName)
                                    : error.Description();
    // The general words of the result code stand in for the connection's message, which would name
    // the other file's folder and, for a damaged schema, bytes read from it.
    const char* words = sqlite3_errstr(int(error.Number()));
    const QString detail =
        words && *words ? QStringLiteral("SQLite: ") + QString::fromUtf8(words) : QString();
    return KalmoError(error.Number(), description, error.Source(),
                      error.SystemError() ? error.SystemError() : error.Number(), detail);
}

KalmoError ClosedConnectionError()
{
    return KalmoError(
        KalmoError::ObjectClosed,
        QStringLiteral("Der Vorgang ist bei einer geschlossenen Datenbankverbindung nicht zulässig."),
        QStringLiteral("SQLite"));
}

KalmoError ClosedRecordsetError()
{
    return KalmoError(
        KalmoError::ObjectClosed,
        QStringLiteral("Der Vorgang ist bei einer geschlossenen Datensatzgruppe nicht zulässig."),
        QStringLiteral("SQLite"));
}

KalmoError NoCurrentRecordError()
{
    return KalmoError(KalmoError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."),
                      QStringLiteral("SQLite"));
}

KalmoError NotUpdatableError()
{
    return KalmoError(3251, QStringLiteral("Die Datensatzgruppe kann nicht geändert werden."),
                      QStringLiteral("SQLite"));
}

int ResultCodeOf(const KalmoError& error)
{
    // Re-raising places put themselves before the engine's source ("…::Sync : SQLite"), and only the
    // engine's failures carry its result codes: the program's own numbers overlap them.
    const bool fromEngine = error.Source().section(QLatin1Char(':'), -1).trimmed() == QLatin1String("SQLite");
    return fromEngine ? int(error.Number()) & 0xff : 0;
}

bool IsDamage(const KalmoError& error)
{
    const int code = ResultCodeOf(error);
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ||
           (code == SQLITE_IOERR && int(error.Number()) == SQLITE_IOERR_SHORT_READ);
}

FailureCause CauseOf(const KalmoError& error)
{
    // What another account put on the way is no cause of hers, whatever code the engine gave after
    // meeting it (a file it took for moved, a journal it could not make).
    if (!PlantedSentence(error).isEmpty())
        return FailureCause::Other;
    if (const int code = ResultCodeOf(error)) {
        switch (code) {
        case SQLITE_FULL:
            return FailureCause::DiskFull;
        case SQLITE_READONLY:
            // The database file is no longer where it was opened: its folder went away (a stick
            // pulled, a share gone), not the right to write it.
            if (error.Number() == SQLITE_READONLY_DBMOVED)
                return FailureCause::NotReachable;
            return FailureCause::NoWriteAccess;
        case SQLITE_PERM:
            return FailureCause::NoWriteAccess;
        // Another connection, another program's or another run's, holds the file. SQLITE_LOCKED is a
        // conflict inside one connection of the program: a fault of the program, no cause of hers.
        case SQLITE_BUSY:
            return FailureCause::InUse;
        case SQLITE_CANTOPEN:
            // A file that cannot be opened is missing, or its folder is (a stick not plugged in),
            // or the account may not write there. The engine also answers "missing" where a
            // write-protected medium refused a new file: CauseInFolder tells these apart.
            if (error.SystemError() == ENOENT)
                return FailureCause::FileMissing;
            // A link, or something else of the wrong kind, lay where the file or its folder belongs:
            // no right of hers and no medium is the cause.
            if (error.SystemError() == ELOOP || error.SystemError() == ENOTDIR ||
                error.SystemError() == EISDIR)
                return FailureCause::Other;
            if (const FailureCause cause = CauseOfFileError(error); cause != FailureCause::Other)
                return cause;
            return FailureCause::NoWriteAccess;
        case SQLITE_IOERR: {
            const FailureCause cause = CauseOfFileError(error);
            // Rights are judged when a file is opened: a read, write, flush or truncation that the file
            // system refuses as not permitted on a file the engine holds open is that medium's refusal
            // (a driver that answers so when it cannot go on), no right of hers.
            if (cause == FailureCause::NoWriteAccess) {
                switch (int(error.Number())) {
                case SQLITE_IOERR_READ:
                case SQLITE_IOERR_WRITE:
                case SQLITE_IOERR_FSYNC:
                case SQLITE_IOERR_TRUNCATE:
                    return FailureCause::MediumError;
                default:
                    break;
                }
            }
            if (cause != FailureCause::Other)
                return cause;
            // A read, write, flush, look, lock or removal of its files that the disk refused, whatever
            // system code was left by the time the engine was asked for it: the disk's error (a medium
            // that goes away answers every call so). A file shorter than its pages
            // (SQLITE_IOERR_SHORT_READ) is a damaged file, no disk's; want of memory is the program's.
            switch (int(error.Number())) {
            case SQLITE_IOERR_SHORT_READ:
            case SQLITE_IOERR_NOMEM:
            case SQLITE_IOERR_GETTEMPPATH:
            case SQLITE_IOERR_CONVPATH:
                return FailureCause::Other;
            default:
                return FailureCause::MediumError;
            }
        }
        default:
            return FailureCause::Other;
        }
    }
    return CauseOfFileError(error);
}

QString PlantedSentence(const KalmoError& error)
{
    if (error.Description().isEmpty())
        return {};
    // A link is never followed, by the engine nor by the program's own file calls: whoever refused
    // it worded what lay there.
    if (error.SystemError() == ELOOP)
        return error.Description();
    // The engine kept from its file by something else under a name on its way: no folder where a
    // folder belongs, no file where its file belongs, no journal left in the folder it made it in.
    if (ResultCodeOf(error) != 0 && (error.SystemError() == ENOTDIR || error.SystemError() == EISDIR ||
                                     int(error.Number()) == SQLITE_IOERR_DELETE_NOENT))
        return error.Description();
    return {};
}

QString ShownFileName(const QString& fileName)
{
    return QStringLiteral("„") + QFileInfo(fileName).fileName() + QStringLiteral("“");
}

} // namespace ado
