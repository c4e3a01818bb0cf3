// Days of compactions, restores and stores in between with the data folder on a FAT stick reached
// through fusefat, and in a folder of the computer's own disk. That driver keeps, for each open file,
// where its directory entry lay when it was opened, and writes the file's size and first cluster
// there on every write: a write through a handle opened before a copy was put in the file's place
// lands in the entry of the copy, whose name then leads to the clusters freed with the old file. On
// every file system such a write is lost. So no copy takes the place of a file while a descriptor of
// the program is still open on it, and after every step both databases are whole, hold what was
// stored and keep their size.

#include "support/AccountStart.h"
#include "support/FuseStick.h"
#include "support/LockFiles.h"
#include "support/TestMain.h"
#include "support/WorkingDay.h"

#include "platform/ado/Connection.h"
#include "platform/base/KalmoError.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int childMain(int argc, char** argv)
{
    if (argc > 4 && QByteArray(argv[2]) == "workday")
        return WorkingDay::Child(argc, argv, QString::fromLocal8Bit(argv[3]),
                                 QString::fromLocal8Bit(argv[4]));
    if (argc > 3 && QByteArray(argv[2]) == "shared")
        return AccountStart::SharedFolderChild(argc, argv, QString::fromLocal8Bit(argv[3]));
    if (argc > 5 && QByteArray(argv[2]) == "rounds")
        return WorkingDay::RoundsChild(argc, argv, QString::fromLocal8Bit(argv[3]),
                                       QString::fromLocal8Bit(argv[4]), QByteArray(argv[5]).toInt());
    return 200;
}

// What a child's day said: its last line, and the lines of its error output that tell a fault (a
// descriptor open on a file a copy replaced, a look that found a file not as stored, a step not done,
// a service report), each with the step it came in.
struct Day {
    bool ended = false;
    QByteArray out;
    QStringList faults;
};

Day runChild(const QString& home, const QStringList& args, const QProcessEnvironment& faults = {})
{
    QProcessEnvironment env = PreloadedEnvironment(AccountStart::HomeEnvironment(home));
    for (const QString& name : faults.keys())
        env.insert(name, faults.value(name));
    QDir().mkpath(home);
    env.insert(QStringLiteral("TMPDIR"), home);
    env.insert(QStringLiteral("KALMORA_HELD_AT_REPLACE"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    Day day;
    day.ended = child.waitForFinished(240000);
    if (!day.ended) {
        child.kill();
        child.waitForFinished();
    }
    day.out = child.readAllStandardOutput().trimmed();
    QString step = QStringLiteral("Start");
    for (const QString& line :
         QString::fromLocal8Bit(child.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Schritt: ")))
            step = line.mid(9);
        else if (line.startsWith(QLatin1String("offen beim Ersetzen: ")) ||
                 line.startsWith(QLatin1String("Blick: ")) ||
                 line.startsWith(QLatin1String("nicht erledigt: ")) ||
                 line.startsWith(QLatin1String("Systemfehler: ")))
            day.faults << step + QStringLiteral(" | ") + line;
    }
    return day;
}

// SQLite's word on the database file, read through a connection of its own.
QString checkOf(const QString& file)
{
    try {
        ado::Connection conn;
        conn.Open(file, ado::Connection::OpenMode::ReadOnly);
        return conn.ExecuteScalar(QStringLiteral("PRAGMA quick_check")).toString();
    } catch (const KalmoError& e) {
        return e.Description();
    }
}

} // namespace

class TestFatStickDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noCopyReplacesAnOpenFile_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::newRow("FAT stick through fusefat") << true;
        QTest::newRow("folder on the computer's disk") << false;
    }
    void noCopyReplacesAnOpenFile()
    {
        QFETCH(bool, stick);
        QTemporaryDir dir;
        std::unique_ptr<FuseStick> fat;
        QString data = dir.filePath(QStringLiteral("Daten/"));
        if (stick) {
            fat = std::make_unique<FuseStick>(FuseStick::Kind::Fat, dir.filePath(QStringLiteral("stick.img")),
                                              dir.filePath(QStringLiteral("Stick")));
            if (!fat->Missing().isEmpty())
                QSKIP(qPrintable(fat->Missing()));
            data = dir.filePath(QStringLiteral("Stick/Kalmora/"));
        }
        const QString exchange = dir.filePath(QStringLiteral("Austausch/"));
        QVERIFY(QDir().mkpath(data) && QDir().mkpath(exchange));
        const QString home = dir.filePath(QStringLiteral("home"));

        // Rounds of stores, backups, compactions and restores; then a working day started anew on the
        // same folder (its start compacts and backs up the database, the spelling settings are
        // replaced, the newest automatic backup restored).
        const Day rounds = runChild(home, {QStringLiteral("rounds"), data, exchange, QStringLiteral("4")});
        QVERIFY(rounds.ended);
        QVERIFY2(rounds.faults.isEmpty(), qPrintable(rounds.faults.join(QLatin1Char('\n'))));
        QCOMPARE(rounds.out, QByteArray("fertig"));
        const Day day = runChild(home, {QStringLiteral("workday"), data, exchange});
        QVERIFY(day.ended);
        QVERIFY2(day.faults.isEmpty(), qPrintable(day.faults.join(QLatin1Char('\n'))));
        QCOMPARE(day.out, QByteArray("fertig"));
        QCOMPARE(checkOf(data + QStringLiteral("Kalmo7.qmd")), QStringLiteral("ok"));
        const QStringList banks = QDir(data + QStringLiteral("Texte")).entryList({QStringLiteral("*.qmt")});
        QVERIFY(!banks.isEmpty());
        for (const QString& bank : banks)
            QCOMPARE(checkOf(data + QStringLiteral("Texte/") + bank), QStringLiteral("ok"));
    }

    // The file system refuses to put the copy in the database's place once her connection was let go
    // for it (the compaction's and the restore's last step): the database stays as it was, and her
    // connection is made anew on it, so that the next store goes in.
    void aReplacementRefusedAfterLettingGoKeepsHerConnected()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        const QString exchange = dir.filePath(QStringLiteral("Austausch/"));
        QVERIFY(QDir().mkpath(data) && QDir().mkpath(exchange));
        const QString home = dir.filePath(QStringLiteral("home"));
        const Day first = runChild(home, {QStringLiteral("rounds"), data, exchange, QStringLiteral("1")});
        QVERIFY2(first.ended && first.out == "fertig", qPrintable(first.faults.join(QLatin1Char('\n'))));

        // Only renames onto the database and its backup fail: the automatic backup that the restore
        // keeps first still goes in, and so does the bank's compaction.
        QProcessEnvironment faults;
        faults.insert(QStringLiteral("KALMORA_FAIL_UNDER"), data);
        faults.insert(QStringLiteral("KALMORA_FAIL_NAMES"), QStringLiteral("Kalmo7.qmd"));
        faults.insert(QStringLiteral("KALMORA_FAIL_RENAME"), QString::number(EXDEV));
        const Day day =
            runChild(home, {QStringLiteral("rounds"), data, exchange, QStringLiteral("3")}, faults);
        QVERIFY(day.ended);
        QStringList unexpected;
        for (const QString& fault : day.faults) {
            // A step not done is said at the end of the day, with its name.
            const QString undone = fault.section(QStringLiteral("nicht erledigt: "), 1);
            if (!undone.startsWith(QLatin1String("Datensicherung")) &&
                !undone.startsWith(QLatin1String("komprimieren")) &&
                !undone.startsWith(QLatin1String("wiederherstellen")))
                unexpected << fault;
        }
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
        QVERIFY2(day.faults.filter(QStringLiteral("nicht erledigt: wiederherstellen 2")).size() == 1,
                 qPrintable(day.faults.join(QLatin1Char('\n'))));
        QCOMPARE(checkOf(data + QStringLiteral("Kalmo7.qmd")), QStringLiteral("ok"));
    }

    void aStickThatKeepsNoModesTakesBackupsAndCompactions_data()
    {
        QTest::addColumn<FuseStick::Kind>("kind");
        QTest::newRow("FAT16") << FuseStick::Kind::Fat;
        // fusefat reports no blocks at all for FAT32 (total 0, free 0): a disk that tells nothing of its
        // room, which is no full one.
        QTest::newRow("FAT32") << FuseStick::Kind::Fat32;
    }

    // Her data folder on a FAT stick, mounted for her account as the desktop mounts it: she owns every
    // file on it, and the driver answers a change of a file's mode or group with ENOSYS, since FAT keeps
    // neither. A medium that keeps no modes is no failing one: two starts with the automatic backup, a
    // backup and the compaction of both databases go through there, with no message.
    void aStickThatKeepsNoModesTakesBackupsAndCompactions()
    {
        QFETCH(FuseStick::Kind, kind);
        if (::geteuid() != 0)
            QSKIP("Not tried: mounting a stick for another account and starting the program as it needs the "
                  "administrator.");
        constexpr uid_t Teacher = 5001;
        QTemporaryDir dir;
        // Her account passes through the test's folder to the stick and her home.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
        FuseStick fat(kind, dir.filePath(QStringLiteral("stick.img")), dir.filePath(QStringLiteral("Stick")),
                      int(Teacher));
        if (!fat.Missing().isEmpty())
            QSKIP(qPrintable(fat.Missing()));
        const QString data = dir.filePath(QStringLiteral("Stick/Kalmora/"));
        QVERIFY(QDir().mkpath(data));
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        QCOMPARE(::chown(QFile::encodeName(home).constData(), Teacher, Teacher), 0);
        for (int start = 1; start <= 2; ++start) {
            QProcess child;
            QProcessEnvironment env = AccountStart::HomeEnvironment(home);
            env.insert(QStringLiteral("TMPDIR"), home);
            child.setProcessEnvironment(env);
            child.setChildProcessModifier([] {
                const gid_t groups[] = {Teacher};
                if (::setgroups(1, groups) != 0 || ::setgid(Teacher) != 0 || ::setuid(Teacher) != 0)
                    ::_exit(97);
            });
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("shared"), data});
            QVERIFY(child.waitForFinished(240000));
            QStringList told =
                QString::fromLocal8Bit(child.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
            // What tells a step refused or not done; the toolkit's own remarks, the first start's question
            // before it makes her database, the backup's question before it replaces the first day's and
            // its word that it is done tell none.
            told = told.filter(QRegularExpression(
                QStringLiteral("nicht|Fehler|fehlgeschlagen|abgebrochen|Systemfehler|beschädigt")));
            told.removeIf([](const QString& line) {
                return line.endsWith(QStringLiteral("Neue, leere Datenbank anlegen?"));
            });
            QVERIFY2(told.isEmpty(),
                     qPrintable(QStringLiteral("Start %1: ").arg(start) + told.join(QLatin1Char('\n'))));
            QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("fertig"));
            QCOMPARE(child.exitCode(), 0);
        }
        QVERIFY(!QDir(data + QStringLiteral("AutoBackup"))
                     .entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files)
                     .isEmpty());
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestFatStickDay, childMain)
#include "tst_FatStickDay.moc"
