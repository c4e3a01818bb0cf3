#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSystem.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Accounts.h"
#include "platform/print/PrinterList.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/AnotherProgram.h"
#include "support/ColleaguesChild.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/FixedDrives.h"
#include "support/GroupMember.h"
#include "support/LockFiles.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// What a colleague leaves at her database's name in the group's folder (root:kollegium 3770, whose sticky bit
// keeps each file to its owner), and what her start and his make of it: each start as an ordinary account of
// the group, in a child process of its own, every box it shows read as she reads it.

namespace {

// A group and accounts made up of numbers alone, so the machine's list of accounts stays as it was.
constexpr gid_t Kollegium = 4243;
constexpr uid_t Teacher = 5021;
constexpr uid_t Colleague = 5022;

const QString DbName = QStringLiteral("Kalmo7.qmd");

// A working day in the data folder: the program started with its check and automatic backup, the classes
// she sees, a class stored, the program ended. On the output "Klassen: <names>", "gespeichert" where the
// store took, and each system-error report; the boxes on the error output
// (ColleaguesChild::ToldOnErrorOutput). temp, where given: the temporary folder of the run (TMPDIR) from its
// start on; cache: her own folder's (XDG_CACHE_HOME).
int workingDay(int argc, char** argv, const QString& dataFolder, const QString& klass, const QString& temp,
               const QString& cache)
{
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    QStringList out;
    {
        ErrorCatcher errors(ColleaguesChild::ToldOnErrorOutput);
        ProgramRun run;
        if (!temp.isEmpty())
            qputenv("TMPDIR", QFile::encodeName(temp));
        if (!cache.isEmpty())
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        RegistryFiles::StartOnWithChecks(dataFolder);
        if (run.Start())
            ColleaguesChild::ClassesAndAStore(run, klass, true, out);
        for (const QString& place : errors.Places())
            out << QStringLiteral("Systemfehler in ") + place;
    }
    return ColleaguesChild::SayDay(out);
}

// Her start on the data folder, the database judged and opened as the program's start does it (without its
// windows, and without the check and backup a working day adds), and one store: a class added. On the output
// "gespeichert" where the store took, and each system-error report; the boxes on the error output
// (ColleaguesChild::ToldOnErrorOutput).
int startAndStore(int argc, char** argv, const QString& dataFolder, const QString& klass)
{
    QApplication app(argc, argv);
    mod_Main::PrepareApplication();
    QStringList out;
    {
        ErrorCatcher errors(ColleaguesChild::ToldOnErrorOutput);
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"),
                             dataFolder);
        mod_Main::gobjSystem = new clsSystem();
        mod_Main::gobjApp = new clsApp(TestDrives());
        mod_Main::gobjApp->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
        mod_Main::gobjApp->InitData();
        if (!mod_Main::gobjApp->IsFailed() &&
            mod_Main::gobjApp->ZgnData()->KlasOpen()->AddNewByDef(1, 1, klass, 20102011, 0) > 0)
            out << QStringLiteral("gespeichert");
        for (const QString& place : errors.Places())
            out << QStringLiteral("Systemfehler in ") + place;
    }
    std::puts(qPrintable(out.join(QLatin1Char('\n'))));
    std::fflush(stdout);
    // What the start holds is let go with the process, as a kill lets it go.
    ::_exit(0);
}

// The test program as a child process ("--child <mode> …"):
//   day <data folder> <class> [<temporary folder> [<own folder>]]: workingDay;
//   store <data folder> <class>: startAndStore;
//   killed <file>, walkilled <file>: ColleaguesChild::KilledStore;
//   stores <file>: ColleaguesChild::StoresUntilKilled.
int childMain(int argc, char** argv)
{
    const QByteArray mode = argc > 3 ? QByteArray(argv[2]) : QByteArray();
    const auto arg = [&](int i) { return argc > i ? QString::fromLocal8Bit(argv[i]) : QString(); };
    if (mode == "day" && argc > 4)
        return workingDay(argc, argv, arg(3), arg(4), arg(5), arg(6));
    if (mode == "store" && argc > 4)
        return startAndStore(argc, argv, arg(3), arg(4));
    if (mode == "killed" || mode == "walkilled")
        return ColleaguesChild::KilledStore(arg(3), mode == "walkilled");
    if (mode == "stores")
        return ColleaguesChild::StoresUntilKilled(arg(3));
    return 200;
}

// What a child said.
using ChildRun = ColleaguesChild::Said;

// Runs the child with its arguments as the account uid of the group, in home (its temporary files there too);
// adjust, where given, changes its environment.
ChildRun runAs(uid_t uid, const QString& home, const QStringList& arguments,
               const std::function<void(QProcessEnvironment&)>& adjust = {})
{
    QProcess child;
    QProcessEnvironment env = AccountStart::HomeEnvironment(home);
    env.insert(QStringLiteral("TMPDIR"), home);
    if (adjust)
        adjust(env);
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([uid] {
        const gid_t groups[] = {Kollegium};
        if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(97);
    });
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    return ColleaguesChild::Ended(child, uid);
}

// No box is a service report.
bool noServiceReport(const ChildRun& run)
{
    if (run.out.contains(QStringLiteral("Systemfehler")))
        return false;
    for (const QString& box : run.boxes)
        if (box.contains(QStringLiteral("Systemfehler")))
            return false;
    return true;
}

// Every file below folder (with its path inside it) and its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), DamagedFile::Read(path));
    }
    return files;
}

bool integrityOk(const QString& db)
{
    ado::Connection look = ado::Connection::OpenToLook(db);
    return look.ExecuteScalar(QStringLiteral("PRAGMA integrity_check")).toString() == QStringLiteral("ok");
}

} // namespace

class TestColleaguesFilesAtStart : public QObject {
    Q_OBJECT

    // The group's folder "root:kollegium" 3770 below the test's folder, and a home for each teacher; her
    // first day stored in it (class „1a“), with its automatic backup.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    QString m_herHome;
    QString m_hisHome;

    // The group's folder and the homes, nothing in them yet.
    bool groupFolder()
    {
        m_data = AccountStart::MakeGroupFolder(m_dir->path(), Kollegium);
        m_herHome = AccountStart::MakeHome(m_dir->path(), Teacher);
        m_hisHome = AccountStart::MakeHome(m_dir->path(), Colleague);
        return !m_data.isEmpty() && !m_herHome.isEmpty() && !m_hisHome.isEmpty() &&
               ::chmod(QFile::encodeName(m_data).constData(), 03770) == 0;
    }
    bool herFirstDay()
    {
        if (!groupFolder())
            return false;
        const ChildRun first =
            runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("1a")});
        // A chosen folder without a database is asked about, and „Ja“ makes it.
        return first.ended && first.Stored() && noServiceReport(first);
    }
    QString db() const { return m_data + DbName; }

    // His own report-card database in a data folder of his home, with his store broken off in it (wal: in a
    // write-ahead log); the folder.
    QString hisBrokenStore(bool wal)
    {
        const QString his = m_hisHome + QStringLiteral("/Daten/");
        if (!QDir().mkpath(his) || ::chown(QFile::encodeName(his).constData(), Colleague, Colleague) != 0)
            return {};
        const ChildRun day = runAs(Colleague, m_hisHome, {QStringLiteral("day"), his, QStringLiteral("4c")});
        if (!day.ended || !day.Stored())
            return {};
        const ChildRun killed =
            runAs(Colleague, m_hisHome,
                  {wal ? QStringLiteral("walkilled") : QStringLiteral("killed"), his + DbName});
        return killed.ended && killed.out.isEmpty() ? his : QString();
    }

    // Puts his file from (his) beside her database as name, his still, with mode and the group's, as the
    // program makes a file in the group's folder.
    bool besideHers(const QString& from, const QString& name, mode_t mode)
    {
        const QByteArray to = QFile::encodeName(m_data + name);
        return QFile::rename(from, m_data + name) && ::chown(to.constData(), Colleague, Kollegium) == 0 &&
               ::chmod(to.constData(), mode) == 0;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    // Her database damaged (hers, 0660, in the group's folder), a whole backup of hers in the
    // automatic-backup folder. His start says in one sentence that only her account, named, or the
    // administrator can put a backup in its place, shows no service report, ends and leaves her folder byte
    // for byte; her next start offers the backup, and „Ja“ puts it in place: her file whole again, her day
    // goes on.
    void herDamagedFileIsHersToRestore()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data "
                  "folder, so a colleague's start on her damaged database was not tried.");
        QVERIFY(herFirstDay());
        const QString autoDir = m_data + QStringLiteral("AutoBackup/");
        const QStringList autoBackups = QDir(autoDir).entryList(QDir::Files);
        QVERIFY2(autoBackups.size() == 1, qPrintable(autoBackups.join(QLatin1Char(' '))));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(db()).constData(), &st), 0);
        QCOMPARE(st.st_uid, Teacher);
        QCOMPARE(int(st.st_mode & 0777), 0660);
        QVERIFY(DamagedFile::CutChainShort(db()));
        const QMap<QString, QByteArray> before = filesBelow(m_data);

        const ChildRun his =
            runAs(Colleague, m_hisHome, {QStringLiteral("day"), m_data, QStringLiteral("2b")});
        QVERIFY2(his.ended && noServiceReport(his) && !his.Opened(), qPrintable(his.Shown()));
        QVERIFY2(his.boxes.size() == 1, qPrintable(his.Shown()));
        const QString said = his.boxes.first();
        for (const QString& named :
             {QStringLiteral("„%1“").arg(Accounts::NameOf(Teacher)), QStringLiteral("Administrator"),
              QStringLiteral("beschädigt"), QStringLiteral("Datensicherung"), DbName})
            QVERIFY2(said.contains(named), qPrintable(said));
        QVERIFY2(!said.contains(Accounts::NameOf(Colleague)), qPrintable(said));
        QCOMPARE(filesBelow(m_data), before);

        const ChildRun hers =
            runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("2c")});
        QVERIFY2(hers.ended && noServiceReport(hers) && hers.Stored(), qPrintable(hers.Shown()));
        // Her data as the backup holds them (made at her first day's start, before „1a“ was stored).
        QVERIFY(JoinGroup(Kollegium));
        QStringList backedUp;
        {
            ado::Connection backup = ado::Connection::OpenToLook(autoDir + autoBackups.first());
            backedUp = DamagedFile::Column(
                backup, QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas ORDER BY 1"));
        }
        QVERIFY2(hers.out.startsWith(QStringLiteral("Klassen: %1\n").arg(backedUp.join(QLatin1Char(',')))),
                 qPrintable(hers.Shown()));
        QVERIFY2(!hers.boxes.isEmpty() &&
                     hers.boxes.first().contains(QStringLiteral("wiederhergestellt werden?")),
                 qPrintable(hers.Shown()));
        QVERIFY(integrityOk(db()));
    }

    // Her whole database, shared with the group for reading only (0644, as another program's umask leaves
    // it). His start says in one sentence that it is hers, shared with him for reading only, and that her
    // account or the administrator can share it for changing; no service report, her folder byte for byte.
    void herDatabaseSharedForReadingNamesWhoCanShareIt()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data folder, so a colleague's start on her database shared for reading only was not "
                  "tried.");
        QVERIFY(herFirstDay());
        QCOMPARE(::chmod(QFile::encodeName(db()).constData(), 0644), 0);
        const QMap<QString, QByteArray> before = filesBelow(m_data);

        const ChildRun his =
            runAs(Colleague, m_hisHome, {QStringLiteral("day"), m_data, QStringLiteral("2b")});
        QVERIFY2(his.ended && noServiceReport(his) && !his.Opened(), qPrintable(his.Shown()));
        QVERIFY2(his.boxes.size() == 1, qPrintable(his.Shown()));
        const QString hers = QStringLiteral("„%1“").arg(Accounts::NameOf(Teacher));
        for (const QString& said :
             {QStringLiteral("nur lesen, nicht ändern, denn sie gehört dem Benutzerkonto %1").arg(hers),
              QStringLiteral("» Bitten Sie die Person mit dem Benutzerkonto %1 oder Ihren Administrator, sie "
                             "für Sie zum Ändern freizugeben")
                  .arg(hers)})
            QVERIFY2(his.boxes.first().contains(said), qPrintable(his.Shown()));
        QCOMPARE(filesBelow(m_data), before);
    }

    void aJournalOfAnotherDatabaseNeverReachesHerFile_data()
    {
        QTest::addColumn<bool>("wal");        // his write-ahead log instead of his journal
        QTest::addColumn<bool>("index");      // the log's index beside it too
        QTest::addColumn<int>("mode");        // of his files
        QTest::addColumn<bool>("emptied");    // kept and emptied in place, since she may write it
        QTest::addColumn<bool>("journalToo"); // his journal of another store beside his log
        QTest::newRow("his journal, not hers to write") << false << false << 0644 << false << false;
        QTest::newRow("his journal, the group's to write") << false << false << 0660 << true << false;
        QTest::newRow("his log, the group's to write") << true << false << 0660 << true << false;
        QTest::newRow("his log and its index, the group's to write") << true << true << 0660 << true << false;
        QTest::newRow("his journal and his log, neither hers to write")
            << true << false << 0644 << false << true;
    }

    // Beside her whole database in the group's folder lies his journal of another database (his own, broken
    // off), or his write-ahead log of one, which she may not remove. Her start opens her data as they lie,
    // without a service report and without a word of damage. Where she may write his file, it is kept in the
    // automatic-backup folder and emptied in place, said in one sentence naming it and him, and her day goes
    // on; where she may not, each store is refused in one sentence naming the file, its owner and who can
    // remove it, and her file and his stay byte for byte. Once he removed his file, her next start works as
    // every day.
    void aJournalOfAnotherDatabaseNeverReachesHerFile()
    {
        QFETCH(bool, wal);
        QFETCH(bool, index);
        QFETCH(int, mode);
        QFETCH(bool, emptied);
        QFETCH(bool, journalToo);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data "
                  "folder, so a colleague's journal of another database beside hers was not tried.");
        QVERIFY(herFirstDay());
        QStringList endings;
        if (journalToo) {
            // His journal of a store broken off in his database, and the log of a later one.
            const QString his = hisBrokenStore(false);
            QVERIFY(!his.isEmpty());
            QVERIFY(besideHers(his + DbName + QStringLiteral("-journal"), DbName + QStringLiteral("-journal"),
                               mode_t(mode)));
            endings << QStringLiteral("-journal");
        }
        const QString his = hisBrokenStore(wal);
        QVERIFY(!his.isEmpty());
        const QStringList hisEndings = wal ? index
                                                 ? QStringList{QStringLiteral("-wal"), QStringLiteral("-shm")}
                                                 : QStringList{QStringLiteral("-wal")}
                                           : QStringList{QStringLiteral("-journal")};
        for (const QString& ending : hisEndings) {
            QVERIFY2(QFileInfo(his + DbName + ending).size() > 0, qPrintable(ending));
            QVERIFY(besideHers(his + DbName + ending, DbName + ending, mode_t(mode)));
        }
        endings << hisEndings;
        const QByteArray fileBefore = DamagedFile::Read(db());
        const QMap<QString, QByteArray> before = filesBelow(m_data);

        const ChildRun day = runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("1b")});
        QVERIFY2(day.ended && noServiceReport(day), qPrintable(day.Shown()));
        QVERIFY2(day.out.section(QLatin1Char('\n'), 0, 0) == QStringLiteral("Klassen: 1a"),
                 qPrintable(day.Shown()));
        if (emptied) {
            QVERIFY2(day.Stored() && day.boxes.size() == 1, qPrintable(day.Shown()));
            for (const QString& named :
                 {QStringLiteral("„%1%2“").arg(DbName, endings.first()),
                  QStringLiteral("„%1“").arg(Accounts::NameOf(Colleague)), QStringLiteral("geleert")})
                QVERIFY2(day.boxes.first().contains(named), qPrintable(day.Shown()));
            // His log or journal is kept whole, and nothing of it is left at her name; an index stays as it
            // lay.
            const QMap<QString, QByteArray> after = filesBelow(m_data);
            QVERIFY(after.values().contains(before.value(DbName + endings.first())));
            QCOMPARE(after.value(DbName + endings.first()), QByteArray());
            if (index)
                QCOMPARE(after.value(DbName + QStringLiteral("-shm")),
                         before.value(DbName + QStringLiteral("-shm")));
            QVERIFY(integrityOk(db()));
            return;
        }
        QVERIFY2(!day.Stored(), qPrintable(day.Shown()));
        // One sentence at the start, and the store refused in it.
        // One sentence at the start, and the store refused in it.
        QVERIFY2(day.boxes.size() == 2, qPrintable(day.Shown()));
        if (!journalToo)
            QCOMPARE(day.boxes.at(1), day.boxes.at(0));
        for (const QString& box : day.boxes) {
            for (const QString& named :
                 {QStringLiteral("„%1“").arg(Accounts::NameOf(Colleague)), QStringLiteral("Administrator")})
                QVERIFY2(box.contains(named), qPrintable(box));
            // Each file that blocks is named, with its owner.
            for (const QString& ending : endings)
                QVERIFY2(box.contains(QStringLiteral("„%1%2“").arg(DbName, ending)), qPrintable(box));
        }
        const QString said = day.boxes.first();
        QVERIFY2(!said.contains(QStringLiteral("beschädigt")), qPrintable(said));
        QCOMPARE(DamagedFile::Read(db()), fileBefore);
        // Nothing of hers written anywhere in the folder, his files as they lay.
        const QMap<QString, QByteArray> after = filesBelow(m_data);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));

        // He removes his files (as the administrator would): her next day goes on as every day.
        for (const QString& ending : endings)
            QVERIFY(QFile::remove(m_data + DbName + ending));
        const ChildRun next =
            runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("1c")});
        QVERIFY2(next.ended && noServiceReport(next) && next.boxes.isEmpty() &&
                     next.out == QStringLiteral("Klassen: 1a\ngespeichert"),
                 qPrintable(next.Shown()));
        QVERIFY(JoinGroup(Kollegium));
        QVERIFY(integrityOk(db()));
    }

    void twoAccountsFilesOfOneDatabaseHaveAWayOn_data()
    {
        QTest::addColumn<bool>("hisFirst"); // his start (the companion's owner) before hers (the file's)
        QTest::addColumn<int>("mode");      // of his companion
        QTest::addColumn<int>("fileMode");  // of her damaged file (0644: his start may only read it)
        QTest::addColumn<bool>("wal");      // his write-ahead log instead of his journal
        QTest::newRow("his start first, his journal not hers to write") << true << 0644 << 0660 << false;
        QTest::newRow("his start first, his journal the group's to write") << true << 0660 << 0660 << false;
        QTest::newRow("her start first, his journal not hers to write") << false << 0644 << 0660 << false;
        QTest::newRow("her start first, his journal the group's to write") << false << 0660 << 0660 << false;
        QTest::newRow("his start first, her file not his to write, his journal not hers to write")
            << true << 0644 << 0644 << false;
        QTest::newRow("her start first, her file not his to write, his journal not hers to write")
            << false << 0644 << 0644 << false;
        QTest::newRow("his start first, her file not his to write, his log not hers to write")
            << true << 0644 << 0644 << true;
    }

    // Her damaged database in the group's folder (the group's to write, or hers alone), his journal or log
    // (of his own database) beside it. Where she may write his journal, her start keeps it and empties it in
    // place, and puts her backup in place. Otherwise each start that cannot go on names the owner of the very
    // file that blocks it: hers names him while his companion lies there, his names her, once he moved his
    // companion aside (kept in the automatic-backup folder, said) — also where he may only read her file.
    // Whoever starts first, her second start at the latest puts her backup in place, and nothing of either is
    // lost.
    void twoAccountsFilesOfOneDatabaseHaveAWayOn()
    {
        QFETCH(bool, hisFirst);
        QFETCH(int, mode);
        QFETCH(int, fileMode);
        QFETCH(bool, wal);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data folder, so her damaged database with his journal beside it was not tried.");
        QVERIFY(herFirstDay());
        const QString his = hisBrokenStore(wal);
        QVERIFY(!his.isEmpty());
        const QString ending = wal ? QStringLiteral("-wal") : QStringLiteral("-journal");
        const QByteArray journal = DamagedFile::Read(his + DbName + ending);
        QVERIFY(!journal.isEmpty());
        QVERIFY(DamagedFile::CutChainShort(db()));
        QCOMPARE(::chmod(QFile::encodeName(db()).constData(), mode_t(fileMode)), 0);
        const QByteArray damaged = DamagedFile::Read(db());
        QVERIFY(besideHers(his + DbName + ending, DbName + ending, mode_t(mode)));
        const QString her = QStringLiteral("„%1“").arg(Accounts::NameOf(Teacher));
        const QString him = QStringLiteral("„%1“").arg(Accounts::NameOf(Colleague));

        // Her start while his companion lies there: it ends naming him, and changes nothing.
        const auto herStartBlocked = [&] {
            const QMap<QString, QByteArray> before = filesBelow(m_data);
            const ChildRun hers =
                runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("2a")});
            QVERIFY2(hers.ended && noServiceReport(hers) && !hers.Opened(), qPrintable(hers.Shown()));
            QVERIFY2(hers.boxes.size() == 1 && hers.boxes.first().contains(him) &&
                         hers.boxes.first().contains(DbName + ending),
                     qPrintable(hers.Shown()));
            QCOMPARE(filesBelow(m_data), before);
        };
        if (!hisFirst && mode == 0660) {
            // Her start while his journal lies there, hers to write: his journal is kept and emptied (said,
            // naming him), her backup is put in place, and her day goes on; so does his start afterwards.
            const ChildRun hers =
                runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("2a")});
            QVERIFY2(hers.ended && noServiceReport(hers) && hers.Stored(), qPrintable(hers.Shown()));
            QVERIFY2(hers.boxes.first().contains(him) &&
                         hers.boxes.first().contains(QStringLiteral("geleert")),
                     qPrintable(hers.Shown()));
            bool kept = false;
            for (const QByteArray& bytes : filesBelow(m_data))
                kept = kept || bytes == journal;
            QVERIFY(kept);
            const ChildRun hisDay =
                runAs(Colleague, m_hisHome, {QStringLiteral("day"), m_data, QStringLiteral("2b")});
            QVERIFY2(hisDay.ended && noServiceReport(hisDay) && hisDay.Stored(), qPrintable(hisDay.Shown()));
            QVERIFY(JoinGroup(Kollegium));
            QVERIFY(integrityOk(db()));
            return;
        }
        if (!hisFirst)
            herStartBlocked();
        // His start: his companion goes aside, kept and said; the start ends naming her, the file's owner.
        const ChildRun hisStart =
            runAs(Colleague, m_hisHome, {QStringLiteral("day"), m_data, QStringLiteral("2b")});
        QVERIFY2(hisStart.ended && noServiceReport(hisStart) && !hisStart.Opened(),
                 qPrintable(hisStart.Shown()));
        const QString hisSaid = hisStart.boxes.join(QLatin1Char('|'));
        QVERIFY2(hisSaid.contains(QStringLiteral(".qmd%1.nicht-angewendet").arg(ending)) &&
                     hisSaid.contains(her),
                 qPrintable(hisSaid));
        QVERIFY2(!hisStart.boxes.last().contains(him), qPrintable(hisSaid));
        QVERIFY(!QFileInfo::exists(db() + ending));
        QCOMPARE(DamagedFile::Read(db()), damaged);
        bool kept = false;
        for (const QByteArray& bytes : filesBelow(m_data))
            kept = kept || bytes == journal;
        QVERIFY(kept);

        // Her next start offers her backup, and „Ja“ puts it in place: her day goes on.
        const ChildRun hers =
            runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("2c")});
        QVERIFY2(hers.ended && noServiceReport(hers) && hers.Stored(), qPrintable(hers.Shown()));
        bool damagedKept = false;
        for (const QByteArray& bytes : filesBelow(m_data))
            damagedKept = damagedKept || bytes == damaged;
        QVERIFY(damagedKept);
        QVERIFY(JoinGroup(Kollegium));
        QVERIFY(integrityOk(db()));
    }

    void aColleaguesFileThatHoldsNothingHasAWayOn_data()
    {
        QTest::addColumn<QString>("ending"); // of his file at her database's name
        QTest::addColumn<int>("mode");       // of his file
        QTest::addColumn<bool>("missing");   // her database not made yet: her first start
        QTest::newRow("his index alone beside her database, not hers to write")
            << QStringLiteral("-shm") << 0644 << false;
        QTest::newRow("her database missing, his empty journal the group's to write")
            << QStringLiteral("-journal") << 0660 << true;
        QTest::newRow("her database missing, his empty journal not hers to write")
            << QStringLiteral("-journal") << 0644 << true;
    }

    // His file at her database's name that holds nothing for it, which she may not remove: the index of a log
    // that is not there (another program of his left it), or an empty journal where her database is not made
    // yet. Her every start works, without a service report: „Ja“ makes the new database where there is none,
    // and her day goes on with a store; his file lies as it lay. Only where she may not even write his empty
    // journal, which the engine takes for the new database's own, is her store refused, in one sentence that
    // names the file and him; once he started the program, her next day goes on.
    void aColleaguesFileThatHoldsNothingHasAWayOn()
    {
        QFETCH(QString, ending);
        QFETCH(int, mode);
        QFETCH(bool, missing);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data folder, so a colleague's file that holds nothing at her database's name was not "
                  "tried.");
        QVERIFY(missing ? groupFolder() : herFirstDay());
        QByteArray his;
        if (ending == QLatin1String("-shm"))
            his = AnotherProgram::LeftBesideItsFile(m_hisHome + QStringLiteral("/andere.db")).shm;
        const QString file = db() + ending;
        QVERIFY(DamagedFile::Write(file, his));
        QCOMPARE(::chown(QFile::encodeName(file).constData(), Colleague, Kollegium), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);

        if (ending == QLatin1String("-journal") && mode == 0644) {
            const ChildRun refused =
                runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("2a")});
            QVERIFY2(refused.ended && noServiceReport(refused) &&
                         refused.out.startsWith(QStringLiteral("Klassen:")) && !refused.Stored(),
                     qPrintable(refused.Shown()));
            QVERIFY2(!refused.boxes.isEmpty(), qPrintable(refused.Shown()));
            for (const QString& box : refused.boxes.mid(1))
                QVERIFY2(box.contains(QStringLiteral("„%1“").arg(Accounts::NameOf(Colleague))) &&
                             box.contains(QStringLiteral("„%1%2“").arg(DbName, ending)),
                         qPrintable(refused.Shown()));
            const ChildRun hisDay =
                runAs(Colleague, m_hisHome, {QStringLiteral("day"), m_data, QStringLiteral("2b")});
            QVERIFY2(hisDay.ended && noServiceReport(hisDay) && hisDay.Stored(), qPrintable(hisDay.Shown()));
            const ChildRun day =
                runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, QStringLiteral("2c")});
            QVERIFY2(day.ended && noServiceReport(day) && day.Stored(), qPrintable(day.Shown()));
        } else {
            for (const QString& klass : {QStringLiteral("2a"), QStringLiteral("2b")}) {
                const ChildRun day = runAs(Teacher, m_herHome, {QStringLiteral("day"), m_data, klass});
                QVERIFY2(day.ended && noServiceReport(day) && day.Stored(), qPrintable(day.Shown()));
            }
            QCOMPARE(DamagedFile::Read(file), his);
        }
        QVERIFY(JoinGroup(Kollegium));
        QVERIFY(integrityOk(db()));
    }

    // His program killed at a random moment of his stores in their shared database, a hundred times: the
    // preloaded stand-ins end it right before its n-th rename, removal or flush in the folder, n drawn by a
    // generator of a fixed seed, and it leaves whatever journal it left there (his, the group's to write, not
    // hers to remove). After each kill her start (the start's judgement and opening of her database, without
    // the windows, startAndStore) opens her data and her store goes in, never refused, without a service
    // report, and the database passes the full check.
    void aColleagueKilledDuringHisStoresNeverRefusesHers()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data folder, so a colleague's program killed during his stores was not tried.");
        QVERIFY(herFirstDay());
        QVERIFY(JoinGroup(Kollegium));
        constexpr quint32 Seed = 20261218;
        QRandomGenerator steps(Seed);
        QElapsedTimer took;
        took.start();
        for (int round = 1; round <= 100; ++round) {
            const int step = int(steps.bounded(1, 41));
            const QString at =
                QStringLiteral("Runde %1 (Saat %2), vor Schritt %3: ").arg(round).arg(Seed).arg(step);
            const ChildRun his =
                runAs(Colleague, m_hisHome, {QStringLiteral("stores"), db()}, [&](QProcessEnvironment& env) {
                    env = PreloadedEnvironment(env);
                    env.insert(QStringLiteral("KALMORA_KILL_AT_STEP"), QString::number(step));
                    env.insert(QStringLiteral("KALMORA_KILL_UNDER"), QDir::cleanPath(m_data));
                });
            QVERIFY2(his.ended && his.code == 9, qPrintable(at + his.Shown()));
            const ChildRun hers = runAs(Teacher, m_herHome,
                                        {QStringLiteral("store"), m_data, QStringLiteral("R%1").arg(round)});
            QVERIFY2(hers.ended && noServiceReport(hers) && hers.Stored(), qPrintable(at + hers.Shown()));
            QVERIFY2(integrityOk(db()), qPrintable(at));
        }
        // Said, never judged: the machine may be busy.
        qInfo("100 Runden: %lld ms", took.elapsed());
    }

    void workCopiesGoWhereThereIsRoom_data()
    {
        QTest::addColumn<QString>("temp"); // „voll“: a full small disk; „zu“: a folder she may not write;
                                           // „fehlt“: none at all
        QTest::addColumn<bool>("ownFull"); // her own folder on the full disk too
        QTest::newRow("temporary folder full") << QStringLiteral("voll") << false;
        QTest::newRow("temporary folder not hers to write") << QStringLiteral("zu") << false;
        QTest::newRow("temporary folder missing") << QStringLiteral("fehlt") << false;
        QTest::newRow("temporary folder and her own folder full") << QStringLiteral("voll") << true;
    }

    // Her store broken off leaves her journal beside her file, and the temporary folder takes no work copy
    // (full, not hers to write, missing): the start's work copies go to her own folder, her store broken off
    // comes back, and her day goes on. Where her own folder takes nothing either, the start ends in one
    // sentence naming both folders and their causes, and her file and journal stay as they lay. No box names
    // the automatic-backup folder as unreachable or a work file of the program.
    void workCopiesGoWhereThereIsRoom()
    {
        QFETCH(QString, temp);
        QFETCH(bool, ownFull);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: no small disk was mounted as a full temporary folder, and the "
                  "program "
                  "was not started as an ordinary account, so work copies without room were not tried.");
        QVERIFY(herFirstDay());
        const ChildRun killed = runAs(Teacher, m_herHome, {QStringLiteral("killed"), db()});
        QVERIFY2(killed.ended && killed.out.isEmpty(), qPrintable(killed.Shown()));
        const QString journal = db() + QStringLiteral("-journal");
        QVERIFY(QFileInfo(journal).size() > 0);

        const QString disk = m_dir->path() + QStringLiteral("/klein");
        std::optional<SmallDisk> small;
        QString tempFolder = m_dir->path() + QStringLiteral("/tmp-") + temp;
        QString own;
        if (temp == QStringLiteral("voll") || ownFull) {
            small.emplace(disk, QStringLiteral("4m"));
            QVERIFY2(small->Mounted(), "no small disk mounted");
            QCOMPARE(::chmod(QFile::encodeName(disk).constData(), 01777), 0);
        }
        if (temp == QStringLiteral("voll"))
            tempFolder = disk;
        else if (temp == QStringLiteral("zu"))
            QVERIFY(QDir().mkpath(tempFolder) &&
                    ::chmod(QFile::encodeName(tempFolder).constData(), 0755) == 0);
        if (ownFull) {
            own = disk + QStringLiteral("/eigen");
            QVERIFY(QDir().mkpath(own) && ::chown(QFile::encodeName(own).constData(), Teacher, Teacher) == 0);
        }
        if (small)
            small->Fill();
        const QByteArray fileBefore = DamagedFile::Read(db());
        const QByteArray journalBefore = DamagedFile::Read(journal);

        QStringList args{QStringLiteral("day"), m_data, QStringLiteral("1b"), tempFolder};
        if (!own.isEmpty())
            args << own;
        const ChildRun day = runAs(Teacher, m_herHome, args);
        QVERIFY2(day.ended && noServiceReport(day), qPrintable(day.Shown()));
        for (const QString& box : day.boxes) {
            QVERIFY2(!box.contains(QStringLiteral("USB-Stick")) &&
                         !box.contains(QStringLiteral("nicht erreichbar")),
                     qPrintable(box));
            for (const QString& work :
                 {QStringLiteral("Stand.qmd"), QStringLiteral("Zurueck.qmd"), QStringLiteral("Protokoll.qmd"),
                  QStringLiteral("Arbeitskopie-"), QStringLiteral("Arbeit-")})
                QVERIFY2(!box.contains(work), qPrintable(box));
        }
        if (!ownFull) {
            // Her day as she stored it last, her store broken off rolled back.
            QVERIFY2(day.out == QStringLiteral("Klassen: 1a\ngespeichert"), qPrintable(day.Shown()));
            QVERIFY(!QFileInfo::exists(journal));
            QVERIFY(JoinGroup(Kollegium));
            QVERIFY(integrityOk(db()));
            return;
        }
        QVERIFY2(!day.Opened() && day.boxes.size() == 1, qPrintable(day.Shown()));
        const QString said = day.boxes.first();
        for (const QString& named : {tempFolder, own})
            QVERIFY2(said.contains(named), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("nicht genügend Speicherplatz")), qPrintable(said));
        QCOMPARE(DamagedFile::Read(db()), fileBefore);
        QCOMPARE(DamagedFile::Read(journal), journalBefore);
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestColleaguesFilesAtStart, childMain)
#include "tst_ColleaguesFilesAtStart.moc"
