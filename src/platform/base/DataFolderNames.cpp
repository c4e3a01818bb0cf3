#include "platform/base/DataFolderNames.h"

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
        // The automatic backups at start and a restore's copy of the database it replaces, and a damaged
        // database kept aside before a restore.
        {QStringLiteral("AutoBackup"), Kind::Folder, QStringLiteral("app/clsApp, app/ZgnRecovery")},
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.bak"), Kind::File,
         QStringLiteral("clsApp::autoBackupAtStart, ZgnRecovery")},
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.bak-journal"), Kind::File,
         QStringLiteral("SQLite, reading an automatic backup")},
        {QStringLiteral("AutoBackup/.Kalmo7_*.qmd.bak.*.tmp"), Kind::File,
         QStringLiteral("shell::ReplaceFile")},
        // What lay at her database's name when her „Ja“ to her kept data put them there: kept byte for byte
        // under a name of its own, which no rotation counts, with the journal that lay beside it.
        {QStringLiteral("AutoBackup/Kalmo7_*_ersetzt.qmd.bak"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace (AutoBackupKinds)")},
        {QStringLiteral("AutoBackup/.Kalmo7_*_ersetzt.qmd.bak.*.tmp"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace, shell::ReplaceFileByCopy")},
        {QStringLiteral("AutoBackup/.Kalmo7_*_ersetzt.qmd.bak-journal.*.tmp"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace, shell::ReplaceFileByCopy")},
        // Her database and its hot journal as they lay at a start, kept before the journal is rolled back:
        // a whole database only together, so no automatic backup, and outside the rotation.
        {QStringLiteral("AutoBackup/Kalmo7_*_beim-Start.qmd.bak"), Kind::File,
         QStringLiteral("clsApp (keepHotJournalAtStart, AutoBackupKinds)")},
        {QStringLiteral("AutoBackup/Kalmo7_*_beim-Start.qmd.bak-journal"), Kind::File,
         QStringLiteral("clsApp (keepHotJournalAtStart); SQLite, reading it for a restore")},
        {QStringLiteral("AutoBackup/.Kalmo7_*_beim-Start.qmd.bak.*.tmp"), Kind::File,
         QStringLiteral("clsApp (keepHotJournalAtStart), shell::ReplaceFileByCopy")},
        {QStringLiteral("AutoBackup/.Kalmo7_*_beim-Start.qmd.bak-journal.*.tmp"), Kind::File,
         QStringLiteral("clsApp (keepHotJournalAtStart), shell::ReplaceFileByCopy")},
        // Her journal kept with her data that only the program still held, where it rolls back into no
        // state she saw: under a name the engine never takes for a journal.
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.bak.journal"), Kind::File,
         QStringLiteral("clsApp::KeepWhatOnlyHerConnectionHolds")},
        {QStringLiteral("AutoBackup/.Kalmo7_*.qmd.bak.journal.*.tmp"), Kind::File,
         QStringLiteral("clsApp::KeepWhatOnlyHerConnectionHolds, shell::ReplaceFileByCopy")},
        // What tells the folder her data were kept aside in from another one at its path, whatever
        // numbers a mount gives it.
        {QStringLiteral("AutoBackup/.Kalmora-Ordnerkennung"), Kind::File,
         QStringLiteral("app/KeptAsideOffers")},
        // A journal met beside her database that would roll it into no state she saw, kept aside.
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd-journal.nicht-angewendet"), Kind::File,
         QStringLiteral("clsApp (a journal kept aside)")},
        {QStringLiteral("AutoBackup/.Kalmo7_*.qmd-journal.nicht-angewendet.*.tmp"), Kind::File,
         QStringLiteral("clsApp (a journal kept aside), shell::ReplaceFileByCopy")},
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.defekt"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace")},
        {QStringLiteral("AutoBackup/Kalmo7_*.qmd.defekt-journal"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace")},
        {QStringLiteral("AutoBackup/.Kalmo7_*.qmd.defekt.*.tmp"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace, shell::ReplaceFileByCopy")},
        {QStringLiteral("AutoBackup/.Kalmo7_*.qmd.defekt-journal.*.tmp"), Kind::File,
         QStringLiteral("ZgnRecovery::PutBackupInPlace, shell::ReplaceFileByCopy")},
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
