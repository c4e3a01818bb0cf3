#include "app/ZgnReconnect.h"

#include "app/clsApp.h"
#include "core/SingleInstanceRetake.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"

#include <QFileInfo>
#include <QSet>

namespace ZgnReconnect {

namespace {

// Whether the report-card database dbFile holds every open class (the same row: level, school year,
// half-year, designation) with every pupil of it that the program holds as stored. The pupils' IDs are
// unique to the database they were made in, so another database never holds them all.
bool holdsOpenClasses(clsApp& app, const QString& dbFile)
{
    const std::shared_ptr<clsKlas> klas = app.ZgnData() ? app.ZgnData()->KlasOpen() : nullptr;
    if (!klas)
        return false;
    OVXKalmoDBDll72::clsDBZgnData probe;
    try {
        probe.ConnectDB(dbFile, QString());
        for (const std::shared_ptr<clsKla>& kla : *klas) {
            if (!kla || !kla->IsInDB())
                continue;
            ado::Recordset row = probe.GetRSetReadForwardOnly(
                QStringLiteral("SELECT Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr FROM tbKlas "
                               "WHERE Klassen_ID = ?"),
                {kla->KlaID()});
            if (row.Eof() || row.Value(QStringLiteral("Klassenbezeichnung")).toString() != kla->KlaBez() ||
                row.Value(QStringLiteral("KlaSt")).toInt() != kla->KlaSt() ||
                row.Value(QStringLiteral("Schuljahr")).toInt() != kla->SJahr() ||
                row.Value(QStringLiteral("Halbjahr")).toInt() != kla->HJahr())
                return false;
            QSet<QString> stored;
            for (ado::Recordset rs = probe.GetRSetReadForwardOnly(
                     QStringLiteral("SELECT SchueID FROM tbSchues WHERE KlaID = ?"), {kla->KlaID()});
                 !rs.Eof(); rs.MoveNext())
                stored.insert(rs.Value(QStringLiteral("SchueID")).toString().toUpper());
            const std::shared_ptr<clsSchues> schues = kla->Schues();
            if (!schues)
                return false;
            for (const std::shared_ptr<clsSchue>& s : schues->NewEnum())
                if (s->IsInDB() && !stored.contains(s->SchueID().toUpper()))
                    return false;
        }
    } catch (...) {
        // A file that is no report-card database, or one without these tables, is another one.
        probe.CloseDB();
        return false;
    }
    probe.CloseDB();
    return true;
}

} // namespace

Outcome Reopen(clsApp& app)
{
    const QString folder = app.DataPath();
    const QString dbFile = folder + clsApp::ZgnDBFileName();
    // An empty mount point stays where the stick was: without the database the folder is away.
    const QFileInfo db(dbFile);
    if (!QFileInfo(folder).isDir() || db.isSymLink() || !db.isFile() || !app.ZgnData())
        return Outcome::Away;
    if (!holdsOpenClasses(app, dbFile))
        return Outcome::OtherDatabase;
    // As at a start: nothing is written into the folder before it is ours.
    if (mod_Main::RetakeSingleInstance(folder) != mod_Main::InstanceLock::Taken)
        return Outcome::NotOurs;
    // The same library object, opened anew: the open classes and pupils keep it and write through
    // the new connection.
    if (!app.ZgnData()->OpenDB(dbFile, QString()))
        return Outcome::Away;
    // The text-proposal database may lie in the data folder too; it is opened anew at its path.
    if (clsDBTextData* texts = app.TxtData(); texts && texts->IsDBOpen())
        texts->OpenDB(texts->CurrentDBFile());
    return Outcome::Reopened;
}

QString NotStoredText(Outcome outcome, const QString& folder, CritErrorHandler::UnsavedChanges changes)
{
    // One sentence as for any store that failed in an unreachable folder, its reason told as found.
    const QString away = CritErrorHandler::StoreFailureText(FailureCause::NotReachable, folder, changes);
    const QString because = WordingOf(FailureCause::NotReachable, folder).because;
    switch (outcome) {
    case Outcome::OtherDatabase:
        return QString(away).replace(
            because, QStringLiteral("weil im Ordner '%1' eine andere Zeugnisdatenbank liegt als die, mit der "
                                    "Sie arbeiten")
                         .arg(folder));
    case Outcome::NotOurs:
        return QString(away).replace(
            because, QStringLiteral("weil der Ordner '%1' jetzt von einem anderen Programm verwendet wird")
                         .arg(folder));
    case Outcome::Reopened:
    case Outcome::Away:
        break;
    }
    return away;
}

QString StoredAgainText(const QString& folder)
{
    return QStringLiteral("Der Ordner '%1' ist wieder erreichbar; Ihre Änderungen sind jetzt gespeichert.")
        .arg(folder);
}

} // namespace ZgnReconnect
