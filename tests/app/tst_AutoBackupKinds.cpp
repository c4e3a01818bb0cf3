#include "app/AutoBackupKinds.h"
#include "app/ZgnRecovery.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QSet>

// The names of what the program keeps in the automatic-backup folder: each kind's name is read back as
// that kind and moment, names of earlier versions keep their kind, and a name of no kind is none.
class TestAutoBackupKinds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesAreReadBackAsTheirKind()
    {
        const QDateTime at(QDate(2014, 9, 25), QTime(14, 3, 7));
        QSet<QString> names;
        for (const AutoBackupKinds::Row& row : AutoBackupKinds::All()) {
            const QString name = AutoBackupKinds::FileName(row.kind, at);
            QVERIFY2(name.startsWith(QStringLiteral("Kalmo7_2014-09-25_14-03-07")), qPrintable(name));
            names.insert(name);
            const std::optional<AutoBackupKinds::Named> read = AutoBackupKinds::Read(name);
            QVERIFY2(read.has_value(), qPrintable(name));
            QCOMPARE(int(read->kind), int(row.kind));
            QCOMPARE(read->made, at);
        }
        QCOMPARE(names.size(), AutoBackupKinds::All().size());
    }

    void namesAsTheProgramGaveThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind"); // -1: none of the program's
        using K = AutoBackupKinds::Kind;
        QTest::newRow("automatic backup") << "Kalmo7_2014-09-25_14-03-07.qmd.bak" << int(K::AutoBackup);
        QTest::newRow("kept aside") << "Kalmo7_2014-09-25_14-03-07_gesichert.qmd.bak" << int(K::KeptAside);
        QTest::newRow("kept aside, damaged")
            << "Kalmo7_2014-09-25_14-03-07_gesichert.qmd.defekt" << int(K::KeptAsideDamaged);
        QTest::newRow("replaced") << "Kalmo7_2014-09-25_14-03-07_ersetzt.qmd.bak" << int(K::Replaced);
        QTest::newRow("at a start") << "Kalmo7_2014-09-25_14-03-07_beim-Start.qmd.bak" << int(K::AtStart);
        QTest::newRow("journal aside")
            << "Kalmo7_2014-09-25_14-03-07.qmd-journal.nicht-angewendet" << int(K::JournalAside);
        QTest::newRow("damaged") << "Kalmo7_2014-09-25_14-03-07.qmd.defekt" << int(K::Damaged);
        // A stamp read as earlier versions read it: any character between the separators.
        QTest::newRow("stamp not a time") << "Kalmo7_2014-?9-25_14-03-07.qmd.bak" << int(K::AutoBackup);
        QTest::newRow("a journal of a backup") << "Kalmo7_2014-09-25_14-03-07.qmd.bak-journal" << -1;
        QTest::newRow("another ending") << "Kalmo7_2014-09-25_14-03-07_kopiert.qmd.bak" << -1;
        QTest::newRow("the manual backup") << "Kalmo7.qmd.bak" << -1;
        QTest::newRow("a date alone") << "Kalmo7_2018-01-01.qmd.bak" << -1;
        QTest::newRow("lower case") << "kalmo7_2014-09-25_14-03-07.qmd.bak" << -1;
        QTest::newRow("upper-case ending") << "Kalmo7_2014-09-25_14-03-07.QMD.BAK" << -1;
        QTest::newRow("a temporary") << ".Kalmo7_2014-09-25_14-03-07.qmd.bak.1a2b3c4d.tmp" << -1;
    }
    void namesAsTheProgramGaveThem()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        const std::optional<AutoBackupKinds::Named> read = AutoBackupKinds::Read(name);
        QCOMPARE(read ? int(read->kind) : -1, kind);
        // The names the functions of earlier callers tell apart are the table's.
        QCOMPARE(ZgnRecovery::IsAutoBackupName(name), kind == int(AutoBackupKinds::Kind::AutoBackup));
        QCOMPARE(ZgnRecovery::IsKeptAsideName(name), kind == int(AutoBackupKinds::Kind::KeptAside));
    }

    // Only automatic backups rotate: whatever else is kept there stays until she removes it. The start
    // offers her own data only; the restore lists what it puts back whole.
    void onlyAutomaticBackupsRotate()
    {
        for (const AutoBackupKinds::Row& row : AutoBackupKinds::All())
            QCOMPARE(row.rotated, row.kind == AutoBackupKinds::Kind::AutoBackup);
        using K = AutoBackupKinds::Kind;
        QVERIFY(!AutoBackupKinds::Of(K::Replaced).offeredAtStart);
        QVERIFY(!AutoBackupKinds::Of(K::AtStart).offeredAtStart);
        for (const K kind : {K::KeptAsideDamaged, K::JournalAside, K::Damaged})
            QVERIFY(!AutoBackupKinds::Of(kind).offeredAtStart && !AutoBackupKinds::Of(kind).listedForRestore);
    }
};

KALMORA_TEST_MAIN(TestAutoBackupKinds)
#include "tst_AutoBackupKinds.moc"
