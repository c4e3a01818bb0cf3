#include "platform/base/DataFolderNames.h"

namespace DataFolderNames {

QString Name::Example() const
{
    QString example = path;
    // A date where a backup has its date, an id where a temporary has its id, a name elsewhere.
    example.replace(QLatin1String("Kalmo7_*"), QLatin1String("Kalmo7_2025-03-14_08-15-00"));
    example.replace(QLatin1String("-mj*"), QLatin1String("-mj0A1B2C3D"));
    example.replace(QLatin1String(".*.tmp"), QLatin1String(".1a2b3c4d.tmp"));
    return example.replace(QLatin1Char('*'), QLatin1String("Eigene"));
}

const QList<Name>& All()
{
    static const QList<Name> names = {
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
         QStringLiteral("clsApp::writeDbCopy, shell::ReplaceFile")},
        {QStringLiteral(".Kalmo7.qmd.*.tmp-journal"), Kind::File, QStringLiteral("SQLite, writing the copy")},
        // The one running program's lock.
        {QStringLiteral("Kalmora72.lock"), Kind::File, QStringLiteral("core/SingleInstance")},
        // What a start makes beside it while it takes a leftover lock over.
        {QStringLiteral("Kalmora72.lock.uebernahme"), Kind::File, QStringLiteral("core/SingleInstance")},
        // The spelling settings the group shares.
        {QStringLiteral("Azspell.ini"), Kind::File, QStringLiteral("program/StartUp, platform/spell")},
        // The backup folder of the options and its one backup.
        {QStringLiteral("Backup"), Kind::Folder,
         QStringLiteral("classes/dlg_Backup (FolderShare::MakePath)")},
        {QStringLiteral("Backup/Kalmo7.qmd.bak"), Kind::File,
         QStringLiteral("clsApp::BackupDB; ZgnRecovery (restore)")},
        {QStringLiteral("Backup/.Kalmo7.qmd.bak.*.tmp"), Kind::File,
         QStringLiteral("clsApp::BackupDB, shell::ReplaceFile")},
        {QStringLiteral("Backup/Kalmo7.qmd.bak-journal"), Kind::File,
         QStringLiteral("SQLite, reading a backup")},
        // The automatic backups at start, and a damaged database kept aside before a restore.
        {QStringLiteral("AutoBackup"), Kind::Folder, QStringLiteral("app/clsApp, app/ZgnRecovery")},
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.bak"), Kind::File,
         QStringLiteral("clsApp::autoBackupAtStart, ZgnRecovery")},
        {QStringLiteral("AutoBackup/.Kalmo7_*.qmd.bak.*.tmp"), Kind::File,
         QStringLiteral("shell::ReplaceFile")},
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.defekt"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace")},
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.defekt-journal"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace")},
        // The text banks.
        {QStringLiteral("Texte"), Kind::Folder, QStringLiteral("app/clsApp, textbank")},
        {QStringLiteral("Texte/*.qmt"), Kind::File,
         QStringLiteral("dblib (clsDBTxtData, basDBSchema), textbank import")},
        {QStringLiteral("Texte/*.qmt-journal"), Kind::File,
         QStringLiteral("SQLite; clsApp (leftover journals)")},
        {QStringLiteral("Texte/.*.qmt.*.tmp"), Kind::File,
         QStringLiteral("clsApp::CompactTxtDB, shell::ReplaceFile")},
    };
    return names;
}

} // namespace DataFolderNames
