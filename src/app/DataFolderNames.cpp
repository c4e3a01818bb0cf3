#include "app/DataFolderNames.h"

#include "app/AutoBackupKinds.h"

#include <QRegularExpression>

namespace DataFolderNames {

QString Name::Example() const
{
    QString example = path;
    // A date where a backup has its date, an id where a temporary or super-journal has its id, each
    // in the form the program and the database engine give it.
    example.replace(QLatin1String("Kalmo7_*"), QLatin1String("Kalmo7_2025-03-14_08-15-00"));
    // The engine's super-journal: six hex digits, a 9 and two more.
    example.replace(QLatin1String("-mj*"), QLatin1String("-mj1A2B3C94D"));
    example.replace(QLatin1String(".*.tmp"), QLatin1String(".1a2b3c4d.tmp"));
    return example;
}

namespace {

// The names the program gives in the automatic-backup folder, one table for the kinds it keeps there
// (AutoBackupKinds): each with the temporary it is written through, and the engine's journals.
QList<Name> autoBackupNames()
{
    const QString folder = QStringLiteral("AutoBackup/");
    const QString writer = QStringLiteral("AutoBackupKinds (clsApp, ZgnRecovery, TypedKept)");
    QList<Name> names;
    for (const QString& name : AutoBackupKinds::Names()) {
        names.append({folder + name, Kind::File, writer});
        names.append({folder + QLatin1Char('.') + name + QStringLiteral(".*.tmp"), Kind::File,
                      writer + QStringLiteral(", shell::ReplaceFileByCopy")});
    }
    for (const QString& journal : AutoBackupKinds::EnginesJournals())
        names.append({folder + journal, Kind::File, QStringLiteral("SQLite, reading it for a restore")});
    return names;
}

QList<Name> allNames()
{
    QList<Name> names = {
        // The report-card database and what SQLite keeps beside it while it writes.
        {QStringLiteral("Kalmo7.qmd"), Kind::File,
         QStringLiteral("dblib (clsZeugnisDBs, basDBSchema), SQLite")},
        {QStringLiteral("Kalmo7.qmd-journal"), Kind::File,
         QStringLiteral("SQLite; JournalLeftovers, ZgnRecovery")},
        {QStringLiteral("Kalmo7.qmd-wal"), Kind::File, QStringLiteral("SQLite (write-ahead log)")},
        {QStringLiteral("Kalmo7.qmd-shm"), Kind::File, QStringLiteral("SQLite (write-ahead log index)")},
        {QStringLiteral("Kalmo7.qmd-mj*"), Kind::File,
         QStringLiteral("SQLite (super-journal of attached databases)")},
        // The copy that compaction and restore put in the database's place (FileReplace).
        {QStringLiteral(".Kalmo7.qmd.*.tmp"), Kind::File,
         QStringLiteral("clsApp (replaceByDbCopy), shell::ReplaceFile")},
        {QStringLiteral(".Kalmo7.qmd.*.tmp-journal"), Kind::File, QStringLiteral("SQLite, writing the copy")},
        // What the write check at the start makes and removes again (the name earlier versions
        // gave it too).
        {QStringLiteral(".schreibprobe.*.tmp"), Kind::File, QStringLiteral("shell::ProbeWriteAccess")},
        {QStringLiteral(".schreibprobe.tmp"), Kind::File, QStringLiteral("clsApp (leftover probe)")},
        // The one running program's lock.
        {QStringLiteral("Kalmora72.lock"), Kind::File, QStringLiteral("core/SingleInstance")},
        // What a start makes beside it while it takes a leftover lock over.
        {QStringLiteral("Kalmora72.lock.uebernahme"), Kind::File, QStringLiteral("core/SingleInstance")},
        // The spelling settings the group shares.
        {QStringLiteral("Azspell.ini"), Kind::File, QStringLiteral("program/StartUp, platform/spell")},
        {QStringLiteral(".Azspell.ini.*.tmp"), Kind::File,
         QStringLiteral("platform/spell, shell::ReplaceFile")},
        // The backup folder of the options and its one backup.
        {QStringLiteral("Backup"), Kind::Folder, QStringLiteral("clsApp::BackupDB (FolderShare::MakePath)")},
        {QStringLiteral("Backup/Kalmo7.qmd.bak"), Kind::File,
         QStringLiteral("clsApp::BackupDB; ZgnRecovery (restore)")},
        {QStringLiteral("Backup/.Kalmo7.qmd.bak.*.tmp"), Kind::File,
         QStringLiteral("clsApp::BackupDB, shell::ReplaceFile")},
        {QStringLiteral("Backup/Kalmo7.qmd.bak-journal"), Kind::File,
         QStringLiteral("SQLite, reading a backup")},
    };
    // The automatic backups and what the program keeps beside them, one row of AutoBackupKinds each.
    names.append({QStringLiteral("AutoBackup"), Kind::Folder, QStringLiteral("app/clsApp, app/ZgnRecovery")});
    names += autoBackupNames();
    // What tells the folder her data were kept aside in from another one at its path, whatever numbers
    // a mount gives it.
    names.append({QStringLiteral("AutoBackup/.Kalmora-Ordnerkennung"), Kind::File,
                  QStringLiteral("app/KeptAsideOffers")});
    names += QList<Name>{
        // The text banks: the delivered one under the name it has in every data folder.
        {QStringLiteral("Texte"), Kind::Folder, QStringLiteral("app/clsApp, textbank")},
        {QStringLiteral("Texte/Kalmora-Text-DB-7.qmt"), Kind::File,
         QStringLiteral("core/DeliveredTextDb, dblib (clsDBTxtData, basDBSchema), textbank import")},
        {QStringLiteral("Texte/Kalmora-Text-DB-7.qmt-journal"), Kind::File,
         QStringLiteral("SQLite; clsApp (leftover journals)")},
        {QStringLiteral("Texte/.Kalmora-Text-DB-7.qmt.*.tmp"), Kind::File,
         QStringLiteral("clsApp::CompactTxtDB, shell::ReplaceFile")},
        {QStringLiteral("Texte/.Kalmora-Text-DB-7.qmt.*.tmp-journal"), Kind::File,
         QStringLiteral("SQLite, writing the compacted copy")},
    };
    return names;
}

} // namespace

const QList<Name>& All()
{
    static const QList<Name> names = allNames();
    return names;
}

QStringList TempTargetsIn(const QString& folder)
{
    static const QRegularExpression temporary(QStringLiteral("^\\.(.+)\\.\\*\\.tmp$"));
    const QString prefix = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    QStringList targets;
    for (const Name& name : All()) {
        if (name.kind != Kind::File || !name.path.startsWith(prefix))
            continue;
        const QString inFolder = name.path.mid(prefix.size());
        const QRegularExpressionMatch match = temporary.match(inFolder);
        if (!inFolder.contains(QLatin1Char('/')) && match.hasMatch())
            targets << match.captured(1);
    }
    return targets;
}

} // namespace DataFolderNames
