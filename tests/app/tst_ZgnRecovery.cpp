#include "app/ZgnRecovery.h"
#include "dblib/basDBSchema.h"
#include "platform/base/Accounts.h"
#include "platform/base/KalmoError.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeText(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Dies ist keine Datenbank.\n");
}

void makeDb(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    basDBSchema::CreateZgnDB(path);
}

} // namespace

// What the start finds, without a question asked: each path of the recovery on its own.
class TestZgnRecovery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A stick not plugged in is asked about only where a medium can be away.
    void aMissingDatabaseAsksForTheStickOnlyWhereMediaAreMounted_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("stick");
        QTest::newRow("a stick the desktop mounted") << "/media/lehrerin/STICK/Kalmora/" << true;
        QTest::newRow("a stick below /run/media") << "/run/media/lehrerin/STICK/" << true;
        QTest::newRow("a medium the administrator mounted") << "/mnt/usb/Kalmora/" << true;
        QTest::newRow("a folder of her home") << "/home/lehrerin/Kalmora/" << false;
        QTest::newRow("a group folder on the school server") << "/srv/kollegium/Klasse3b/" << false;
        QTest::newRow("a folder only named so") << "/mediathek/Kalmora/" << false;
    }
    void aMissingDatabaseAsksForTheStickOnlyWhereMediaAreMounted()
    {
        QFETCH(QString, data);
        QFETCH(bool, stick);
        const ZgnRecovery recovery(data, data + QStringLiteral("AutoBackup"), data + QStringLiteral("Backup"),
                                   nullptr);
        const QString asked = recovery.NoDatabaseQuestion();
        QVERIFY2(
            asked.startsWith(QStringLiteral("Im Datenordner '%1' gibt es keine Zeugnisdatenbank.").arg(data)),
            qPrintable(asked));
        QCOMPARE(asked.contains(QStringLiteral("USB-Stick")), stick);
        QVERIFY(asked.endsWith(QStringLiteral("Neue, leere Datenbank anlegen?")));
    }

    void findsDatabaseAndBackupToOffer_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("autoFolder");
        QTest::addColumn<QStringList>("soundBackups");
        QTest::addColumn<QStringList>("damagedBackups");
        QTest::addColumn<int>("health");
        QTest::addColumn<QString>("offered");
        const QString inData = QStringLiteral("Daten/AutoBackup");
        const QString onStick = QStringLiteral("Stick/AutoBackup");
        const QString autoOld = QStringLiteral("Daten/AutoBackup/Kalmo7_2024-01-02_08-00-00.qmd.bak");
        const QString autoNew = QStringLiteral("Daten/AutoBackup/Kalmo7_2024-03-04_08-00-00.qmd.bak");
        const QString stick = QStringLiteral("Stick/AutoBackup/Kalmo7_2024-03-04_08-00-00.qmd.bak");
        const QString manual = QStringLiteral("Daten/Backup/Kalmo7.qmd.bak");
        QTest::newRow("sound") << "sound" << inData << QStringList{autoOld} << QStringList()
                               << int(ZgnDBHealth::Sound) << "";
        QTest::newRow("missing, backups only outside the data folder")
            << "missing" << onStick << QStringList{stick} << QStringList() << int(ZgnDBHealth::Missing) << "";
        QTest::newRow("missing, backup in the data folder")
            << "missing" << onStick << QStringList{stick, manual} << QStringList()
            << int(ZgnDBHealth::Missing) << manual;
        QTest::newRow("damaged, newest backup on the stick")
            << "damaged" << onStick << QStringList{stick, manual} << QStringList()
            << int(ZgnDBHealth::Damaged) << stick;
        QTest::newRow("damaged, newer backup damaged too")
            << "damaged" << inData << QStringList{autoOld} << QStringList{autoNew}
            << int(ZgnDBHealth::Damaged) << autoOld;
        QTest::newRow("damaged, no sound backup") << "damaged" << inData << QStringList()
                                                  << QStringList{autoNew} << int(ZgnDBHealth::Damaged) << "";
        // What the program keeps there besides: her data kept aside are offered; what lay at her name before
        // a restore (perhaps another's database) and her file as it lay at a start are not, however new.
        const QString keptAside =
            QStringLiteral("Daten/AutoBackup/Kalmo7_2024-02-03_08-00-00_gesichert.qmd.bak");
        QTest::newRow("damaged, her data kept aside newer than the backup")
            << "damaged" << inData << QStringList{autoOld, keptAside} << QStringList()
            << int(ZgnDBHealth::Damaged) << keptAside;
        QTest::newRow("damaged, newer files of other kinds")
            << "damaged" << inData
            << QStringList{autoOld,
                           QStringLiteral("Daten/AutoBackup/Kalmo7_2024-05-06_08-00-00_ersetzt.qmd.bak"),
                           QStringLiteral("Daten/AutoBackup/Kalmo7_2024-05-06_08-00-01_beim-Start.qmd.bak")}
            << QStringList() << int(ZgnDBHealth::Damaged) << autoOld;
        QTest::newRow("foreign") << "foreign" << inData << QStringList{manual} << QStringList()
                                 << int(ZgnDBHealth::Foreign) << manual;
    }
    void findsDatabaseAndBackupToOffer()
    {
        QFETCH(QString, database);
        QFETCH(QString, autoFolder);
        QFETCH(QStringList, soundBackups);
        QFETCH(QStringList, damagedBackups);
        QFETCH(int, health);
        QFETCH(QString, offered);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        const QString db = data + QStringLiteral("Kalmo7.qmd");
        if (database == QLatin1String("sound"))
            makeDb(db);
        else if (database == QLatin1String("damaged"))
            writeText(db);
        else if (database == QLatin1String("foreign"))
            basDBSchema::CreateTxtDB(db);
        for (const QString& b : soundBackups)
            makeDb(root.filePath(b));
        for (const QString& b : damagedBackups)
            writeText(root.filePath(b));
        // A manual backup counts by its file's time: here the oldest of all.
        QFile manual(data + QStringLiteral("Backup/Kalmo7.qmd.bak"));
        if (manual.open(QIODevice::ReadWrite))
            QVERIFY(manual.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)),
                                       QFileDevice::FileModificationTime));

        const ZgnRecovery recovery(data, root.filePath(autoFolder), data + QStringLiteral("Backup"), nullptr);
        const ZgnRecovery::Finding found = recovery.Look();
        QCOMPARE(int(found.health), health);
        QCOMPARE(found.backup ? found.backup->path : QString(),
                 offered.isEmpty() ? QString() : root.filePath(offered));
    }

    // Another account put something under the database journal's name in the data folder: starting
    // empty or restoring removes only her own journal; what was planted stays (a journal left would
    // be applied to the new database, so nothing is put in place), and she is told why.
    void plantedJournalStays_data()
    {
        using PlantedEntries::Kind;
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("restore"); // else: start with an empty database
        for (const Kind kind :
             {Kind::LinkToOutsideFile, Kind::DanglingLink, Kind::Fifo, Kind::Folder, Kind::OtherAccountFile})
            for (const bool restore : {false, true})
                QTest::addRow("%s, %s", qPrintable(PlantedEntries::NameOf(kind)),
                              restore ? "restore" : "start empty")
                    << int(kind) << restore;
    }
    void plantedJournalStays()
    {
        QFETCH(int, kind);
        QFETCH(bool, restore);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        const PlantedEntries::Outside home;
        const QString journal = QStringLiteral("Kalmo7.qmd-journal");
        const QString why = PlantedEntries::Plant(PlantedEntries::Kind(kind), data, journal, home);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const PlantedEntries::OutsideSnapshot before(home.Path());
        const QString backup = root.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        makeDb(backup);
        bool copied = false;
        const ZgnRecovery recovery(data, data + QStringLiteral("AutoBackup"), data + QStringLiteral("Backup"),
                                   [&](const QString&, const QString&) { copied = true; });
        QString refusal;
        try {
            if (restore)
                recovery.PutBackupInPlace(backup);
            else
                recovery.StartEmpty();
        } catch (const KalmoError& e) {
            refusal = e.Description();
        }
        // Starting empty, the journal is what cannot go; restoring, it is what is not kept aside, said
        // before anything is copied, with its owner.
        if (restore)
            QVERIFY2(refusal.contains(QStringLiteral("„Kalmo7.qmd-journal“")) &&
                         refusal.contains(QStringLiteral("Benutzerkonto")),
                     qPrintable(refusal));
        else
            QVERIFY2(
                refusal.startsWith(QStringLiteral("Die Datei „Kalmo7.qmd-journal“ im Datenordner wurde nicht "
                                                  "gelöscht, weil ")),
                qPrintable(refusal));
        QVERIFY(PlantedEntries::Stays(PlantedEntries::Kind(kind), data + journal));
        QVERIFY(!copied);
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("Kalmo7.qmd")));
        QCOMPARE(before.Changes(), QStringList());
    }

    // The automatic backup chosen bears this very second's name: the data kept aside before the
    // restore go under another name, and the backup put in place is the one chosen.
    void backupOfThisSecondIsNotReplacedByWhatIsKept()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("Daten/"));
        makeDb(data + QStringLiteral("Kalmo7.qmd"));
        QStringList copies;
        // The restore runs in the very second the backup chosen bears, however long it takes.
        const QDateTime now(QDate(2014, 9, 25), QTime(14, 3, 7));
        const ZgnRecovery recovery(
            data, data + QStringLiteral("AutoBackup"), data + QStringLiteral("Backup"),
            [&](const QString& from, const QString& to) { copies << from + u'>' + to; },
            [now] { return now; });
        const QString chosen = data + QStringLiteral("AutoBackup/") + ZgnRecovery::AutoBackupFileName(now);
        makeDb(chosen);
        recovery.PutBackupInPlace(chosen);
        QCOMPARE(copies.size(), 2);
        QVERIFY2(!copies.first().endsWith(u'>' + chosen), qPrintable(copies.first()));
        QCOMPARE(copies.last(), chosen + u'>' + data + QStringLiteral("Kalmo7.qmd"));
    }

    // A colleague of the group empties or damages the database and puts a link to the teacher's private
    // file (or a FIFO) at the journal's name or at the database's own: the restore keeps nothing aside
    // through it. It is refused in one sentence naming the entry and its owner, nothing lands in the
    // group's backup folder, nothing is put in place, and the private file is copied nowhere.
    void restoreCopiesNothingOfAColleaguesEntry_data()
    {
        QTest::addColumn<QString>("database"); // "empty" (0 bytes), "damaged", or planted at its name
        QTest::addColumn<QString>("at");       // the name the colleague planted at
        QTest::addColumn<QString>("plant");    // "link" to her private file, or "fifo"
        const QString journal = QStringLiteral("Kalmo7.qmd-journal");
        const QString db = QStringLiteral("Kalmo7.qmd");
        QTest::newRow("empty database, link at the journal") << "empty" << journal << "link";
        QTest::newRow("damaged database, link at the journal") << "damaged" << journal << "link";
        QTest::newRow("empty database, FIFO at the journal") << "empty" << journal << "fifo";
        QTest::newRow("damaged database, FIFO at the journal") << "damaged" << journal << "fifo";
        QTest::newRow("link at the database") << "" << db << "link";
        QTest::newRow("FIFO at the database") << "" << db << "fifo";
    }
    void restoreCopiesNothingOfAColleaguesEntry()
    {
        QFETCH(QString, database);
        QFETCH(QString, at);
        QFETCH(QString, plant);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make an entry of another account.");
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        const QString db = data + QStringLiteral("Kalmo7.qmd");
        if (database == QLatin1String("empty"))
            QVERIFY(QFile(db).open(QIODevice::WriteOnly));
        else if (database == QLatin1String("damaged"))
            writeText(db);
        // Her private file, for her alone.
        QTemporaryDir home;
        const QString privat = home.filePath(QStringLiteral("privat.txt"));
        const QByteArray secret = QByteArrayLiteral("Nur fuer mich: Notizen zu Elterngespraechen");
        {
            QFile f(privat);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(secret);
        }
        QVERIFY(QFile::setPermissions(privat, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString planted = data + at;
        const QByteArray native = QFile::encodeName(planted);
        if (plant == QLatin1String("link"))
            QVERIFY(QFile::link(privat, planted));
        else
            QCOMPARE(::mkfifo(native.constData(), 0666), 0);
        QCOMPARE(::lchown(native.constData(), PlantedEntries::OtherAccount, PlantedEntries::OtherAccount), 0);
        const QString backup = root.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        makeDb(backup);
        bool copied = false;
        const ZgnRecovery recovery(data, data + QStringLiteral("AutoBackup"), data + QStringLiteral("Backup"),
                                   [&](const QString&, const QString&) { copied = true; });
        QString refusal;
        try {
            recovery.PutBackupInPlace(backup);
        } catch (const KalmoError& e) {
            refusal = e.Description();
        }
        // Her private file is copied nowhere in the data folder.
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !f.exists());
            QVERIFY2(!f.readAll().contains(secret), qPrintable(f.fileName()));
        }
        QVERIFY2(
            refusal.contains(QStringLiteral("„%1“").arg(at)) &&
                refusal.contains(QStringLiteral("„%1“").arg(Accounts::NameOf(PlantedEntries::OtherAccount))),
            qPrintable(refusal));
        QVERIFY(!refusal.contains(QLatin1Char('\n')) && refusal.endsWith(QLatin1Char('.')));
        QCOMPARE(recovery.PlantedEntry(), refusal);
        QVERIFY(!copied);
        QVERIFY(!QDir(data + QStringLiteral("AutoBackup")).exists());
        QVERIFY(QFileInfo(planted).isSymLink() || plant == QLatin1String("fifo"));
    }
};

KALMORA_TEST_MAIN(TestZgnRecovery)
#include "tst_ZgnRecovery.moc"
