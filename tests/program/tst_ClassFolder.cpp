#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "platform/ado/Connection.h"
#include "platform/base/Accounts.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/ColleaguesChild.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/FreePages.h"
#include "support/GroupMember.h"
#include "support/LockFiles.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/ScreenSize.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// A class folder (root:klasse 3770, whose sticky bit keeps each file its owner's) in use by two teachers of
// the class's group: whoever's the database is (one of them, or the administrator's after he copied it in),
// a member who may write it restores and compacts it, the file keeping its owner, group and mode; a kill
// during either leaves a whole file at the next start; one she may only read names who can act. Each start is
// one of an ordinary account of the group, in a child process of its own, every box it shows read as she
// reads it.

namespace {

// The teachers' laptop screen: the boxes are looked at as they show there.
const bool onLaptopScreen = UseScreenSize(1366, 768);

// A group and accounts made up of numbers alone, so the machine's list of accounts stays as it was.
constexpr gid_t Klasse = 4245;
constexpr uid_t Teacher = 5041;
constexpr uid_t Colleague = 5042;
constexpr uid_t Administrator = 0;

const QString DbName = QStringLiteral("Kalmo7.qmd");

// The program started in the data folder and one step of hers there, then the classes she sees and a class
// stored, the program ended. On the output what the step did, "Klassen: <names>", "gespeichert" where the
// store took, and each system-error report; the boxes on the error output
// (ColleaguesChild::ToldOnErrorOutput). step:
//   day: her working day, started with the check and the automatic backup, which compacts the database;
//   restore: Extras → Daten wiederherstellen… with the backup, said "wiederhergestellt: <where her data of
//   before went>";
//   compact: Extras → Datenbank komprimieren, said "komprimiert";
//   readonly: says "läuft" and waits for a line on its input (meanwhile her right to change the database is
//   taken), then restores and compacts as above, and stores nothing.
// killAt: during the step the program is killed at that write into the database file (FileCallShim).
int memberDay(int argc, char** argv, const QString& step, const QString& data, const QString& klass,
              const QString& backup, int killAt)
{
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    QStringList out;
    {
        ErrorCatcher errors(ColleaguesChild::ToldOnErrorOutput);
        ProgramRun run;
        if (step == QLatin1String("day"))
            RegistryFiles::StartOnWithChecks(data);
        else
            RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        if (run.Start()) {
            clsApp* program = mod_Main::gobjApp;
            const bool readOnly = step == QLatin1String("readonly");
            if (readOnly) {
                std::puts("läuft");
                std::fflush(stdout);
                char line[16];
                if (!std::fgets(line, sizeof line, stdin))
                    return 1;
            }
            if (killAt > 0) {
                qputenv("KALMORA_KILL_AT_WRITE", QByteArray::number(killAt));
                qputenv("KALMORA_KILL_WRITING", QFile::encodeName(QDir(data).filePath(DbName)));
            }
            QString kept;
            if ((step == QLatin1String("restore") || readOnly) && program->RebuildZgnDB(backup, &kept))
                out << QStringLiteral("wiederhergestellt: ") + kept;
            if ((step == QLatin1String("compact") || readOnly) && program->CompactZgnDB()) {
                program->ConnectZgnDB();
                out << QStringLiteral("komprimiert");
            }
            qunsetenv("KALMORA_KILL_WRITING");
            ColleaguesChild::ClassesAndAStore(run, klass, !readOnly, out);
        }
        for (const QString& place : errors.Places())
            out << QStringLiteral("Systemfehler in ") + place;
    }
    return ColleaguesChild::SayDay(out);
}

// The test program as a child process ("--child <step> <data folder> <class> [<backup> [<kill at>]]"):
// memberDay.
int childMain(int argc, char** argv)
{
    const auto arg = [&](int i) { return argc > i ? QString::fromLocal8Bit(argv[i]) : QString(); };
    if (argc < 5)
        return 200;
    return memberDay(argc, argv, arg(2), arg(3), arg(4), arg(5), arg(6).toInt());
}

// What a child said, with the classes its day saw, as "Klassen: …" said them, and whether no box and no
// output is a service report.
struct ChildRun : ColleaguesChild::Said {
    QString Classes() const
    {
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Klassen: ")))
                return line.mid(9);
        return {};
    }
    bool NoServiceReport() const { return !Shown().contains(QStringLiteral("Systemfehler")); }
};

// Starts the child with its arguments as the account uid of the group, in home (its temporary files there
// too), with the test's stand-ins for file calls and the faults named in faults (FileCallShim).
void startAs(QProcess& child, uid_t uid, const QString& home, const QStringList& arguments,
             const QMap<QString, QString>& faults = {})
{
    QProcessEnvironment env = PreloadedEnvironment(AccountStart::HomeEnvironment(home));
    env.insert(QStringLiteral("TMPDIR"), home);
    // Its own screen of the same size (the test's description of it is the test's own file).
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([uid] {
        const gid_t groups[] = {Klasse};
        if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(97);
    });
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
}

ChildRun ended(QProcess& child, uid_t uid)
{
    return {ColleaguesChild::Ended(child, uid)};
}

ChildRun runAs(uid_t uid, const QString& home, const QStringList& arguments)
{
    QProcess child;
    startAs(child, uid, home, arguments);
    return ended(child, uid);
}

// Every file of folder and its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, DamagedFile::Read(QDir(folder).filePath(name)));
    return files;
}

// What a file is: its number, owner, group and mode.
struct FileIs {
    ino_t ino = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    bool operator==(const FileIs& o) const
    {
        return ino == o.ino && uid == o.uid && gid == o.gid && mode == o.mode;
    }
};

FileIs fileIs(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

// Looked at as a member of the group, which the database is shared with.
QString classesIn(const QString& db)
{
    ado::Connection look = ado::Connection::OpenToLook(db);
    return DamagedFile::Column(look, QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas ORDER BY 1"))
        .join(QLatin1Char(','));
}

bool integrityOk(const QString& db)
{
    ado::Connection look = ado::Connection::OpenToLook(db);
    return look.ExecuteScalar(QStringLiteral("PRAGMA integrity_check")).toString() == QStringLiteral("ok");
}

// The box said as it shows on her screen, saved as name (Screenshot.h).
void shown(const QString& text, const QString& name)
{
    const forms::ScopedAnswerer shownAs([&name](QDialog& d) { SaveScreenshot(&d, name); });
    forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation);
}

} // namespace

class TestClassFolder : public QObject {
    Q_OBJECT

    // The class folder "root:klasse" 3770 below the test's folder, and a home for each teacher.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    QMap<uid_t, QString> m_homes;

    QString db() const { return m_data + DbName; }
    QString autoDir() const { return m_data + QStringLiteral("AutoBackup/"); }
    ChildRun day(uid_t uid, const QString& klass)
    {
        return runAs(uid, m_homes.value(uid), {QStringLiteral("day"), m_data, klass});
    }

    // The class folder with the database whose owner is owner, holding the classes „1a“ and „1b“, and an
    // automatic backup holding „1a“ alone; answers that backup. The administrator's is one of a teacher's
    // that he copied into the folder as the README's checklist has him do (cp, chgrp, chmod g+rwX): root's,
    // the group's, 0660.
    QString classFolderOf(uid_t owner)
    {
        m_data = AccountStart::MakeGroupFolder(m_dir->path(), Klasse);
        for (const uid_t uid : {Teacher, Colleague})
            m_homes.insert(uid, AccountStart::MakeHome(m_dir->path(), uid));
        if (m_data.isEmpty() || m_homes.value(Teacher).isEmpty() || m_homes.value(Colleague).isEmpty() ||
            ::chmod(QFile::encodeName(m_data).constData(), 03770) != 0)
            return {};
        const uid_t first = owner == Administrator ? Colleague : owner;
        for (const QString& klass : {QStringLiteral("1a"), QStringLiteral("1b")}) {
            const ChildRun run = day(first, klass);
            if (!run.ended || !run.Stored() || !run.NoServiceReport()) {
                qWarning("%s", qPrintable(run.Shown()));
                return {};
            }
        }
        if (owner == Administrator) {
            const QByteArray path = QFile::encodeName(db());
            const QString his = m_dir->path() + QStringLiteral("/seine.qmd");
            if (!QFile::rename(db(), his) || !QFile::copy(his, db()) ||
                ::chown(path.constData(), 0, Klasse) != 0 || ::chmod(path.constData(), 0660) != 0)
                return {};
        }
        if (!JoinGroup(Klasse))
            return {};
        for (const QString& name : QDir(autoDir()).entryList(QDir::Files, QDir::Name))
            if (name.endsWith(QStringLiteral(".qmd.bak")) &&
                classesIn(autoDir() + name) == QStringLiteral("1a"))
                return autoDir() + name;
        return {};
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(onLaptopScreen);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_homes.clear();
    }
    void cleanup() { m_dir.reset(); }

    void aMemberRestoresAndCompactsTheDatabase_data()
    {
        QTest::addColumn<uint>("owner");  // of the database
        QTest::addColumn<uint>("member"); // who restores and compacts it
        QTest::addColumn<uint>("other");  // who works on with it afterwards
        QTest::newRow("she restores and compacts his") << uint(Colleague) << uint(Teacher) << uint(Colleague);
        QTest::newRow("he restores and compacts hers") << uint(Teacher) << uint(Colleague) << uint(Teacher);
        QTest::newRow("a teacher restores and compacts the administrator's")
            << uint(Administrator) << uint(Teacher) << uint(Colleague);
    }

    // The database is another account's: the member restores a backup into it and compacts it, each in one
    // step that says nothing but its success, the file keeping its number, owner, group and mode; her data of
    // before are kept in the automatic-backup folder. The other teacher works on with it afterwards, and the
    // file is whole.
    void aMemberRestoresAndCompactsTheDatabase()
    {
        QFETCH(uint, owner);
        QFETCH(uint, member);
        QFETCH(uint, other);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a class's group, so "
                  "a member's restore and compaction of another account's database were not tried.");
        const QString backup = classFolderOf(owner);
        QVERIFY(!backup.isEmpty());
        const FileIs before = fileIs(db());
        QCOMPARE(before.uid, uid_t(owner));
        QCOMPARE(before.gid, Klasse);
        QCOMPARE(before.mode, mode_t(0660));
        const QStringList backupsBefore = QDir(autoDir()).entryList(QDir::Files);

        const ChildRun restored = runAs(member, m_homes.value(member),
                                        {QStringLiteral("restore"), m_data, QStringLiteral("2r"), backup});
        QVERIFY2(restored.ended && restored.NoServiceReport() && restored.boxes.isEmpty() &&
                     restored.out.contains(QStringLiteral("wiederhergestellt: ")) &&
                     restored.Classes() == QStringLiteral("1a") && restored.Stored(),
                 qPrintable(restored.Shown()));
        QVERIFY(fileIs(db()) == before);
        // Her data of before, kept where the sentence says.
        QStringList added = QDir(autoDir()).entryList(QDir::Files);
        for (const QString& name : backupsBefore)
            added.removeOne(name);
        QCOMPARE(added.size(), 1);
        QCOMPARE(classesIn(autoDir() + added.first()), QStringLiteral("1a,1b"));
        QVERIFY2(restored.out.contains(autoDir()), qPrintable(restored.out));

        QVERIFY(FreePages::Add(db()));
        const qint64 pagesBefore = FreePages::PagesOf(db());
        const ChildRun compacted =
            runAs(member, m_homes.value(member), {QStringLiteral("compact"), m_data, QStringLiteral("2k")});
        QVERIFY2(compacted.ended && compacted.NoServiceReport() && compacted.boxes.isEmpty() &&
                     compacted.out.startsWith(QStringLiteral("komprimiert\nKlassen: 1a,2r")) &&
                     compacted.Stored(),
                 qPrintable(compacted.Shown()));
        QVERIFY(fileIs(db()) == before);
        QVERIFY2(FreePages::PagesOf(db()) < pagesBefore - 400,
                 qPrintable(QString::number(FreePages::PagesOf(db()))));
        QVERIFY(integrityOk(db()));

        const ChildRun next = day(other, QStringLiteral("3a"));
        QVERIFY2(next.ended && next.NoServiceReport() && next.boxes.isEmpty() &&
                     next.Classes() == QStringLiteral("1a,2k,2r") && next.Stored(),
                 qPrintable(next.Shown()));
        const FileIs after = fileIs(db());
        QCOMPARE(after.uid, uid_t(owner));
        QCOMPARE(after.gid, Klasse);
        QCOMPARE(after.mode, mode_t(0660));
        QCOMPARE(classesIn(db()), QStringLiteral("1a,2k,2r,3a"));
        QVERIFY(integrityOk(db()));
    }

    void aKillDuringAStepInPlaceLeavesAWholeFile_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("killAt"); // the write into the database file the program is killed at
        QTest::addColumn<uint>("next");  // whose start comes next
        for (const QString& step : {QStringLiteral("restore"), QStringLiteral("compact")}) {
            QTest::addRow("%s, killed before its first page, her start next", qPrintable(step))
                << step << 1 << uint(Teacher);
            QTest::addRow("%s, killed after its second page, her start next", qPrintable(step))
                << step << 3 << uint(Teacher);
            QTest::addRow("%s, killed after its second page, his start next", qPrintable(step))
                << step << 3 << uint(Colleague);
        }
    }

    // His database, her restore into it or her compaction of it killed at a write into the file, her journal
    // of it beside it: the next start, hers or his, works on a whole file (her data of before, or the backup
    // she chose), stores, and shows no service report; the file stays his, the group's, 0660.
    void aKillDuringAStepInPlaceLeavesAWholeFile()
    {
        QFETCH(QString, step);
        QFETCH(int, killAt);
        QFETCH(uint, next);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a class's group, so "
                  "a member's restore or compaction killed part-way was not tried.");
        const QString backup = classFolderOf(Colleague);
        QVERIFY(!backup.isEmpty());
        if (step == QLatin1String("compact"))
            QVERIFY(FreePages::Add(db()));
        const FileIs before = fileIs(db());

        const ChildRun killed = runAs(Teacher, m_homes.value(Teacher),
                                      {step, m_data, QStringLiteral("2x"), backup, QString::number(killAt)});
        QVERIFY2(killed.ended && !killed.Opened(), qPrintable(killed.Shown()));
        const QString journal = db() + QStringLiteral("-journal");
        QVERIFY2(QFileInfo(journal).size() > 0, "no journal beside the file");
        QCOMPARE(fileIs(journal).uid, Teacher);
        QVERIFY(fileIs(db()) == before);

        const ChildRun day = this->day(next, QStringLiteral("4n"));
        QVERIFY2(day.ended && day.NoServiceReport() && day.Stored(), qPrintable(day.Shown()));
        QVERIFY2(day.Classes() == QStringLiteral("1a,1b") ||
                     (step == QLatin1String("restore") && day.Classes() == QStringLiteral("1a")),
                 qPrintable(day.Shown()));
        QVERIFY(integrityOk(db()));
        const FileIs after = fileIs(db());
        QCOMPARE(after.uid, Colleague);
        QCOMPARE(after.gid, Klasse);
        QCOMPARE(after.mode, mode_t(0660));
    }

    void aDatabaseSheMayOnlyReadNamesWhoCanAct_data()
    {
        QTest::addColumn<uint>("owner");
        QTest::addColumn<int>("mode"); // the database's, once her program runs
        QTest::addColumn<QString>("shot");
        QTest::newRow("a colleague's, the group's to read")
            << uint(Colleague) << 0640 << QStringLiteral("Kollege");
        QTest::newRow("the administrator's, everyone's to read")
            << uint(Administrator) << 0644 << QStringLiteral("Administrator");
    }

    // While her program runs on another account's database in the class folder, her right to change it is
    // taken (its mode now gives the group reading only). Her restore and her compaction are each refused in
    // one sentence naming the owner and whom to ask; nothing of hers is kept for them, so her automatic
    // backups stay as they were, the file stays byte for byte, and her data are read on.
    void aDatabaseSheMayOnlyReadNamesWhoCanAct()
    {
        QFETCH(uint, owner);
        QFETCH(int, mode);
        QFETCH(QString, shot);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as an ordinary account of a class's "
                  "group, so a database she may only read was not tried.");
        const QString backup = classFolderOf(owner);
        QVERIFY(!backup.isEmpty());

        QProcess child;
        startAs(child, Teacher, m_homes.value(Teacher),
                {QStringLiteral("readonly"), m_data, QStringLiteral("-"), backup});
        QVERIFY(child.waitForStarted());
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(120000);
        QCOMPARE(child.readLine().trimmed(), QByteArray("läuft"));
        const QMap<QString, QByteArray> backups = filesIn(autoDir());
        const QByteArray bytes = DamagedFile::Read(db());
        QCOMPARE(::chmod(QFile::encodeName(db()).constData(), mode_t(mode)), 0);
        child.write("weiter\n");
        const ChildRun run = ended(child, Teacher);

        QVERIFY2(run.ended && run.NoServiceReport() && run.Classes() == QStringLiteral("1a,1b") &&
                     !run.out.contains(QStringLiteral("wiederhergestellt")) &&
                     !run.out.contains(QStringLiteral("komprimiert")),
                 qPrintable(run.Shown()));
        QVERIFY2(run.boxes.size() == 2, qPrintable(run.Shown()));
        const QString account = QStringLiteral("dem Benutzerkonto „%1“ gehört").arg(Accounts::NameOf(owner));
        const QString whom =
            owner == Administrator
                ? QStringLiteral("» Bitten Sie Ihren Administrator, sie für Sie zum Ändern "
                                 "freizugeben")
                : QStringLiteral("» Bitten Sie die Person mit dem Benutzerkonto „%1“ oder Ihren "
                                 "Administrator, sie für Sie zum Ändern freizugeben")
                      .arg(Accounts::NameOf(owner));
        for (const QString& said : run.boxes)
            for (const QString& named : {account, whom, QStringLiteral("nur zum Lesen freigegeben")})
                QVERIFY2(said.contains(named), qPrintable(said));
        QVERIFY2(
            run.boxes.at(0).startsWith(QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt")),
            qPrintable(run.boxes.at(0)));
        QVERIFY2(run.boxes.at(1).startsWith(QStringLiteral("Die Zeugnisdatenbank wurde nicht komprimiert")),
                 qPrintable(run.boxes.at(1)));
        // Nothing promised of anyone's next start.
        for (const QString& said : run.boxes)
            QVERIFY2(!said.contains(QStringLiteral("Start")), qPrintable(said));
        QCOMPARE(filesIn(autoDir()), backups);
        QCOMPARE(DamagedFile::Read(db()), bytes);
        shown(run.boxes.at(0), QStringLiteral("Klassenordner_Wiederherstellen_nur_lesen_") + shot);
        shown(run.boxes.at(1), QStringLiteral("Klassenordner_Komprimieren_nur_lesen_") + shot);
    }

    // Her own database, whose replacement by the backup the folder refuses (a rename refused with EPERM, the
    // file still at her name): the sentence says the backup was not restored and her data are as they were,
    // never that another file was put at her name; the copy of her data kept for the attempt goes again, so
    // her automatic backups are as they were; her day goes on.
    void aRefusedReplacementSaysNoOtherFile()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as an ordinary account of a class's "
                  "group, so a refused replacement of her database was not tried.");
        const QString backup = classFolderOf(Teacher);
        QVERIFY(!backup.isEmpty());
        const QMap<QString, QByteArray> backups = filesIn(autoDir());

        QProcess child;
        startAs(child, Teacher, m_homes.value(Teacher),
                {QStringLiteral("restore"), m_data, QStringLiteral("2r"), backup},
                {{QStringLiteral("KALMORA_FAIL_UNDER"), m_data},
                 {QStringLiteral("KALMORA_FAIL_NAMES"), DbName},
                 {QStringLiteral("KALMORA_FAIL_RENAMEAT2"), QString::number(EPERM)}});
        const ChildRun run = ended(child, Teacher);
        QVERIFY2(run.ended && run.NoServiceReport() && run.Classes() == QStringLiteral("1a,1b") &&
                     !run.out.contains(QStringLiteral("wiederhergestellt")),
                 qPrintable(run.Shown()));
        QVERIFY2(run.boxes.size() == 1, qPrintable(run.Shown()));
        const QString said = run.boxes.first();
        QVERIFY2(said.startsWith(QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt")) &&
                     said.contains(QStringLiteral("Ihre Daten sind unverändert")) &&
                     !said.contains(QStringLiteral("andere Datei")) &&
                     !said.contains(QStringLiteral("Kopie davon")),
                 qPrintable(said));
        QCOMPARE(filesIn(autoDir()), backups);
        QVERIFY2(run.Stored(), qPrintable(run.Shown()));
        shown(said, QStringLiteral("Klassenordner_Wiederherstellen_Ersetzen_verweigert"));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestClassFolder, childMain)
#include "tst_ClassFolder.moc"
