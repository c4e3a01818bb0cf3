#include "dblib/basDBSchema.h"

#include "dblib/clsDBUsers.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Transaction.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <sodium.h>
#include <sys/stat.h>

namespace basDBSchema {

namespace {

QString resourceText(const QString& name)
{
    QFile f(QStringLiteral(":/dblib/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw KalmoError(KalmoError::FileNotFound, QStringLiteral("Das Datenbankschema fehlt im Programm."));
    return QString::fromUtf8(f.readAll());
}

QString randomServicePassword()
{
    if (sodium_init() < 0)
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Der Zufallsgenerator ist nicht verfügbar."));
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString pwd;
    for (int i = 0; i < 16; ++i)
        pwd.append(QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]));
    return pwd;
}

// Builds the file under a temporary name beside the target and renames it into place, so a failure
// leaves no half-made database under the real name.
template <class Fill> void createFile(const QString& fileName, const QString& schema, Fill fill)
{
    const QFileInfo target(fileName);
    // Looked at by the program's own call: a look the medium fails is its failure, never a file there
    // or a file missing.
    struct stat st {};
    if (::lstat(QFile::encodeName(fileName).constData(), &st) == 0)
        throw KalmoError(KalmoError::FileAlreadyExists,
                         QStringLiteral("Die Datei „%1“ gibt es bereits.").arg(target.fileName()));
    if (const int failed = FailedLookOnWay(fileName))
        RaiseFailedLook(failed, target.absolutePath() + QLatin1Char('/'), QStringLiteral("basDBSchema"));
    if (!FolderShare::MakePath(target.absolutePath()))
        throw KalmoError(
            KalmoError::PathNotFound,
            QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(target.absolutePath()));
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
                         QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    // Made empty here, so the file has its mode and group (a shared folder's) before SQLite writes
    // into it; SQLite gives its journals the same mode.
    if (const int err = FolderShare::CreateEmpty(temp))
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei „%1“ kann nicht angelegt werden.").arg(target.fileName()),
                         QString(), err);
    try {
        ado::Connection conn;
        conn.Open(temp, ado::Connection::OpenMode::Create);
        {
            ado::Transaction t(conn);
            // A pragma takes no bound value; the number is the program's own.
            conn.Execute(QStringLiteral("PRAGMA main.application_id = %1").arg(ApplicationId));
            conn.ExecuteScript(resourceText(schema));
            fill(conn);
            t.Commit();
        }
        conn.Close();
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(fileName).constData()) != 0) {
            const int error = errno;
            if (IsFailedLook(error))
                RaiseFailedLook(error, target.absolutePath() + QLatin1Char('/'),
                                QStringLiteral("basDBSchema"));
            throw KalmoError(
                KalmoError::PermissionDenied,
                QStringLiteral("Die Datei „%1“ kann nicht angelegt werden.").arg(target.fileName()),
                QString(), error);
        }
    } catch (...) {
        // Only the temporary made here and its journal go: whatever another account put under
        // their names meanwhile stays. The journal first, lest it outlive its file.
        EntryWay::RemoveOwn(temp + QStringLiteral("-journal"), EntryWay::Rule::OwnWay);
        EntryWay::RemoveOwn(temp, EntryWay::Rule::OwnWay);
        throw;
    }
}

} // namespace

void CreateZgnDB(const QString& fileName)
{
    createFile(fileName, QStringLiteral("schema.sql"), [](ado::Connection& conn) {
        conn.ExecuteScript(resourceText(QStringLiteral("delivered.sql")));
        conn.Execute(QStringLiteral("UPDATE tbUser SET UserKennwort = ? WHERE Bez = 'orvandis'"),
                     {clsDBUsers::HashKennwort(randomServicePassword())});
    });
}

void CreateKlaTemplate(const QString& fileName)
{
    createFile(fileName, QStringLiteral("schema.sql"), [](ado::Connection&) {});
}

void CreateStndTemplate(const QString& fileName)
{
    createFile(fileName, QStringLiteral("schema.sql"), [](ado::Connection&) {});
}

void CreateTxtDB(const QString& fileName)
{
    createFile(fileName, QStringLiteral("textschema.sql"), [](ado::Connection&) {});
}

} // namespace basDBSchema
