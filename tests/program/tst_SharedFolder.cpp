#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Accounts.h"
#include "platform/print/PrinterList.h"
#include "platform/spell/SpellSettingsFile.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/ColleaguesChild.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/FreePages.h"
#include "support/GroupMember.h"
#include "support/LockFiles.h"
#include "support/PlantedEntries.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// A data folder that other accounts write: what they plant there is neither followed, read nor
// removed, and what the program makes there is never open to accounts outside the folder's group.

namespace {

// A group and accounts made up of numbers alone, so the machine's list of accounts stays as it was.
constexpr gid_t Kollegium = 4242;
constexpr uid_t Nobody = 65534;
constexpr uid_t Teacher = 5011;
constexpr uid_t Colleague = 5012;

// What the swapping colleague's own settings file holds.
const QByteArray ColleaguesSettings("[Optionen]\nOptionen=3\n");

// The colleague's loop: his own settings file (the group's to change, as the program makes it) and a
// link to the teacher's file take turns under the settings file's name, each put there in one step,
// until the parent ends him (or two minutes are up).
int swapLoop(const QByteArray& folder, const QByteArray& letter)
{
    const QByteArray ini = folder + "/Azspell.ini";
    const QByteArray own = folder + "/.seine";
    const QByteArray link = folder + "/.verknuepfung";
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 120000) {
        const int fd = ::open(own.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0660);
        if (fd < 0 || ::write(fd, ColleaguesSettings.constData(), size_t(ColleaguesSettings.size())) < 0 ||
            ::fchmod(fd, 0660) != 0 || ::close(fd) != 0 || ::rename(own.constData(), ini.constData()) != 0)
            return 1;
        ::unlink(link.constData());
        if (::symlink(letter.constData(), link.constData()) != 0 ||
            ::rename(link.constData(), ini.constData()) != 0)
            return 2;
    }
    return 0;
}

// The teacher's saves of her spelling settings while the colleague swaps: how many were stored, and
// each different sentence of a refused one, a line each, on the output.
int saveLoop(const QString& folder, int saves)
{
    const QString ini = QDir(folder).filePath(QStringLiteral("Azspell.ini"));
    SpellSettingsFile::Values values;
    values.hasOptions = true;
    values.options = 17;
    int stored = 0;
    QStringList said;
    for (int i = 0; i < saves; ++i) {
        const QString why = SpellSettingsFile::Write(ini, values);
        if (why.isEmpty())
            ++stored;
        else if (!said.contains(why))
            said << why;
    }
    std::printf("%d\n%s\n", stored, said.join(QLatin1Char('\n')).toUtf8().constData());
    return 0;
}

// Her working day in the data folder: the program started with its check and automatic backup, the classes
// she sees, a class of hers stored, the program ended. The boxes said go to the error output, a line each
// ("Meldung: <text>");
// on the output "Klassen: <names>", "gespeichert" where the store took, and each system-error report.
// ownSettings: her settings are those of her home, kept from one day to the next, not a new run's.
int workingDay(int argc, char** argv, const QString& dataFolder, const QString& klass,
               bool ownSettings = false)
{
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    QStringList out;
    {
        ErrorCatcher errors(ColleaguesChild::ToldOnErrorOutput);
        const QByteArray homeSettings = qgetenv("XDG_CONFIG_HOME");
        ProgramRun run;
        if (ownSettings)
            qputenv("XDG_CONFIG_HOME", homeSettings);
        RegistryFiles::StartOnWithChecks(dataFolder);
        if (run.Start())
            ColleaguesChild::ClassesAndAStore(run, klass, true, out);
        for (const QString& place : errors.Places())
            out << QStringLiteral("Systemfehler in ") + place;
    }
    return ColleaguesChild::SayDay(out);
}

// His program started in the data folder, running: says "läuft" on the output once its main window is
// open, and runs until it is killed (the boxes said go to the error output, as in workingDay).
int runningProgram(int argc, char** argv, const QString& dataFolder)
{
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    ErrorCatcher errors(ColleaguesChild::ToldOnErrorOutput);
    ProgramRun run;
    RegistryFiles::StartOnWithChecks(dataFolder);
    if (!run.Start())
        return 1;
    std::puts("läuft");
    std::fflush(stdout);
    char line[16];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
}

// Another account's start in its own home, its temporary files there too.
QProcessEnvironment homeEnvironment(const QString& home)
{
    QProcessEnvironment env = AccountStart::HomeEnvironment(home);
    env.insert(QStringLiteral("TMPDIR"), home);
    return env;
}

// The test program as a child process ("--child <mode> <path>"):
//   shared <data folder>: AccountStart::SharedFolderChild;
//   open <file>:      opens the file for reading; exits with the system's error code (0: it opened).
//   swap <data folder> <file>: swapLoop;
//   save <data folder> <count>: saveLoop;
//   killed <file>:    ColleaguesChild::KilledStore;
//   day <data folder> <class>: workingDay;
//   ownday <data folder> <class>: workingDay in her home's own settings;
//   runs <data folder>: runningProgram.
int childMain(int argc, char** argv)
{
    const QByteArray mode = argc > 3 ? QByteArray(argv[2]) : QByteArray();
    if (mode == "runs")
        return runningProgram(argc, argv, QString::fromLocal8Bit(argv[3]));
    if (mode == "killed")
        return ColleaguesChild::KilledStore(QString::fromLocal8Bit(argv[3]));
    if ((mode == "day" || mode == "ownday") && argc > 4)
        return workingDay(argc, argv, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                          mode == "ownday");
    if (mode == "swap" && argc > 4)
        return swapLoop(argv[3], argv[4]);
    if (mode == "save" && argc > 4)
        return saveLoop(QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
    if (mode == "shared")
        return AccountStart::SharedFolderChild(argc, argv, QString::fromLocal8Bit(argv[3]));
    if (mode == "open") {
        const int fd = ::open(argv[3], O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
        return errno;
    }
    return 200;
}

// Runs the "shared" child on the data folder as the account that prepare makes of it (none: this
// one); the child's error output when it did not end with "fertig", which it must within two
// minutes (a start that waits on something planted is killed).
QString runShared(const QString& data, const QString& home, std::function<void()> prepare = nullptr)
{
    QProcess child;
    child.setProcessEnvironment(homeEnvironment(home));
    if (prepare)
        child.setChildProcessModifier(prepare);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("shared"), data});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("hängt: ") + QString::fromLocal8Bit(child.readAllStandardError());
    }
    if (child.exitCode() == 0 && child.readAllStandardOutput().trimmed() == "fertig")
        return {};
    return QString::fromLocal8Bit(child.readAllStandardError());
}

// Runs the child in mode with its arguments as the account uid of the group, in home; what it printed on
// its output and on its error output. A child that does not end within two minutes is killed.
struct ChildRun {
    QString out;
    QString told;
    bool ended = false;
};
// Starts the child in mode with its arguments as the account uid of the group, in home, with the umask
// mask (-1: the test's own).
void startAs(QProcess& child, uid_t uid, const QString& home, const QStringList& arguments, int mask = -1)
{
    child.setProcessEnvironment(homeEnvironment(home));
    child.setChildProcessModifier([uid, mask] {
        const gid_t groups[] = {Kollegium};
        if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(97);
        if (mask >= 0)
            ::umask(mode_t(mask));
    });
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
}

ChildRun runAs(uid_t uid, const QString& home, const QStringList& arguments, int mask = -1)
{
    QProcess child;
    startAs(child, uid, home, arguments, mask);
    ChildRun run;
    run.ended = child.waitForFinished(120000);
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    run.told = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    return run;
}

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Another account plants a link to the teacher's home as an old send, FIFOs and a link to a
    // device under the names of journals and a link as a leftover temporary; then the teacher's
    // program, her own account, works in the folder: the start goes on (it does not wait), her
    // home stays as it was, and what was planted stays.
    void plantedEntriesChangeNothingOutside()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as a teacher's account in a folder "
                  "where another account planted links and FIFOs.");
        using PlantedEntries::Kind;
        QTemporaryDir shared;
        QTemporaryDir home;
        const PlantedEntries::Outside teacher;
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        QVERIFY(teacher.HandTo(Teacher, Teacher));
        QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), Teacher, Teacher), 0);
        const QList<std::pair<Kind, QString>> planted{
            {Kind::LinkToOutsideFolder, QStringLiteral("TempVersand/2000-01-01_00-00-00")},
            {Kind::Fifo, QStringLiteral("Kalmo7.qmd-mj0000009AA")},
            {Kind::LinkToDevice, QStringLiteral("Kalmo7.qmd-mj1234569BC")},
            {Kind::LinkToOutsideFile, QStringLiteral(".Kalmo7.qmd.1a2b3c4d.tmp")}};
        for (const auto& [kind, name] : planted) {
            const QString why = PlantedEntries::Plant(kind, data, name, teacher);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // The folder of sends is the group's, as the program makes it.
        const QByteArray sends = QFile::encodeName(data + QStringLiteral("TempVersand"));
        QCOMPARE(::chown(sends.constData(), 0, Kollegium), 0);
        QCOMPARE(::chmod(sends.constData(), 02775), 0);
        const PlantedEntries::OutsideSnapshot before(teacher.Path());

        const QString failed = runShared(data, home.path(), [] {
            const gid_t groups[] = {Kollegium};
            if (::setgroups(1, groups) != 0 || ::setgid(Teacher) != 0 || ::setuid(Teacher) != 0)
                ::_exit(97);
        });
        // A start that waited on the FIFO is released, so the folders can go.
        const QString fifo = data + planted.at(1).second;
        if (const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
            ::close(fd);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(before.Changes(), QStringList());
        for (const auto& [kind, name] : planted)
            QVERIFY2(PlantedEntries::Stays(kind, data + name), qPrintable(name));
    }

    // Her automatic-backup folder takes no writes of hers (500, as an ordinary account): each start says
    // in one sentence, with the folder, why no automatic backup was made, and goes on to her day; no
    // service report.
    void aBackupFolderWithoutHerWriteRightIsOneSentence()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as an ordinary account whose "
                  "automatic-backup folder takes no writes.");
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(data) && QDir().mkpath(home));
        for (const QString& own : {data, home})
            QCOMPARE(::chown(QFile::encodeName(own).constData(), Teacher, Teacher), 0);
        const auto start = [&](QString& told) {
            QProcess child;
            child.setProcessEnvironment(homeEnvironment(home));
            child.setChildProcessModifier([] {
                const gid_t groups[] = {Teacher};
                if (::setgroups(1, groups) != 0 || ::setgid(Teacher) != 0 || ::setuid(Teacher) != 0)
                    ::_exit(97);
            });
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("shared"), data});
            QVERIFY(child.waitForFinished(120000));
            told = QString::fromLocal8Bit(child.readAllStandardError());
            QVERIFY2(child.readAllStandardOutput().trimmed() == "fertig", qPrintable(told));
        };
        QString told;
        start(told);
        const QString autoDir = data + QStringLiteral("AutoBackup");
        QVERIFY(QFileInfo(autoDir).isDir());
        QCOMPARE(::chmod(QFile::encodeName(autoDir).constData(), 0500), 0);
        start(told);
        const QStringList said =
            told.split(QLatin1Char('\n')).filter(QStringLiteral("automatische Datensicherung"));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QStringLiteral("Schreibrechte für den Ordner '%1'").arg(autoDir)) &&
                     !said.first().contains(QStringLiteral("Administrator")),
                 qPrintable(told));
    }

    // A colleague of the group swaps the spelling settings file, in a loop, between a file of his and a
    // link to a file of the teacher's outside the folder (hers alone, 0600), while she saves her
    // settings many times: her file is neither written nor given another mode or group, and each
    // save that is refused says one sentence why.
    void swappedSettingsFileChangesNothingOutside()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: no colleague's account swapped the settings file while the teacher "
                  "saved, so writing through a link put there meanwhile was not tried.");
        QTemporaryDir shared;
        QTemporaryDir home;
        const PlantedEntries::Outside teacher;
        QVERIFY(teacher.WriteLetter("Mein Brief"));
        QVERIFY(teacher.HandTo(Teacher, Teacher));
        QCOMPARE(::chmod(QFile::encodeName(teacher.Letter()).constData(), 0600), 0);
        QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), Teacher, Teacher), 0);
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        const PlantedEntries::OutsideSnapshot before(teacher.Path());
        const auto as = [](uid_t uid) {
            return [uid] {
                const gid_t groups[] = {Kollegium};
                if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                    ::_exit(97);
            };
        };

        QProcess colleague;
        colleague.setChildProcessModifier(as(Colleague));
        colleague.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("swap"), data, teacher.Letter()});
        QVERIFY(colleague.waitForStarted());
        // His first swap is in place before she saves.
        for (int i = 0; i < 500 && !QFileInfo::exists(data + QStringLiteral("Azspell.ini")); ++i)
            QThread::msleep(10);
        QProcess saving;
        saving.setProcessEnvironment(homeEnvironment(home.path()));
        saving.setChildProcessModifier(as(Teacher));
        saving.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), QStringLiteral("save"), data, QStringLiteral("3000")});
        const bool saved = saving.waitForFinished(120000);
        colleague.kill();
        colleague.waitForFinished();
        QVERIFY(saved);
        QCOMPARE(saving.exitCode(), 0);
        QCOMPARE(colleague.exitStatus(), QProcess::CrashExit); // swapping until ended

        QCOMPARE(before.Changes(), QStringList());
        const QStringList said =
            QString::fromUtf8(saving.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        qInfo("%s of 3000 saves stored while the file was swapped", qPrintable(said.first()));
        const QStringList sentences{
            QStringLiteral("Im Ordner '%1' liegt unter dem Namen „Azspell.ini“ keine Datei, sondern eine "
                           "Verknüpfung, die dem Benutzerkonto „%2“ gehört.")
                .arg(QDir::cleanPath(data), Accounts::NameOf(Colleague)),
            QStringLiteral("Die Datei „Azspell.ini“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört, "
                           "und wird nicht ersetzt.")
                .arg(Accounts::NameOf(Colleague)),
            QStringLiteral("Die Datei „Azspell.ini“ wurde während des Speicherns von einem anderen Programm "
                           "ersetzt und wird nicht überschrieben; speichern Sie noch einmal.")};
        for (const QString& sentence : said.mid(1))
            QVERIFY2(sentences.contains(sentence), qPrintable(sentence));
    }

    // Each open of the spelling settings file meets a link that no look before or after it sees (the
    // stand-ins put it there for the open alone): what a save says of the entry is what one look saw,
    // never the kind the open met with the owner and kind of the file looked at, and nothing is
    // written through the link.
    void linkMetOnlyByTheOpenIsSaidAsOneLookSawIt()
    {
        QTemporaryDir data;
        QTemporaryDir home;
        QTemporaryDir outside;
        const QString ini = data.filePath(QStringLiteral("Azspell.ini"));
        const QString letter = outside.filePath(QStringLiteral("Brief.txt"));
        for (const QString& file : {ini, letter}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("[Optionen]\nOptionen=3\n") > 0);
        }
        QProcessEnvironment env = PreloadedEnvironment(homeEnvironment(home.path()));
        env.insert(QStringLiteral("KALMORA_SWAP_AT_OPEN"), QStringLiteral("Azspell.ini"));
        env.insert(QStringLiteral("KALMORA_SWAP_LINK"), letter);
        QProcess saving;
        saving.setProcessEnvironment(env);
        saving.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), QStringLiteral("save"), data.path(), QStringLiteral("5")});
        QVERIFY(saving.waitForFinished(60000));
        QCOMPARE(saving.exitCode(), 0);
        const QStringList said =
            QString::fromUtf8(saving.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(said.first(), QStringLiteral("0"));
        QCOMPARE(said.mid(1), QStringList{QStringLiteral("Die Datei „Azspell.ini“ wurde während des "
                                                         "Speicherns von einem anderen Programm ersetzt und "
                                                         "wird nicht überschrieben; speichern Sie noch "
                                                         "einmal.")});
        QFile f(letter);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Optionen]\nOptionen=3\n"));
    }

    void aColleaguesJournalNeverLocksHerOut_data()
    {
        QTest::addColumn<int>("mode"); // of his journal
        QTest::newRow("his journal, the group's to write") << 0660;
        QTest::newRow("his journal, not hers to write") << 0644;
    }

    // Two teachers of the group share a data folder "root:kollegium" 3770, whose sticky bit keeps each file
    // to its owner. His store is broken off (a writer of his killed inside a transaction), and his journal
    // stays beside the shared database. Her start works and no system-error report is shown: where she
    // may write his journal, the rollback is finished without removing it, its bytes are kept once, and her
    // store works; where she may not, her data open as they were last stored, one sentence names the file,
    // its owner and who can remove it, and a store is refused in that sentence, the file and the journal
    // byte for byte as they lay.
    void aColleaguesJournalNeverLocksHerOut()
    {
        QFETCH(int, mode);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data "
                  "folder, so a colleague's journal left in it was not tried.");
        QTemporaryDir shared;
        QTemporaryDir herHome;
        QCOMPARE(::chown(QFile::encodeName(herHome.path()).constData(), Teacher, Teacher), 0);
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 03770), 0);
        const ChildRun first =
            runAs(Teacher, herHome.path(), {QStringLiteral("day"), data, QStringLiteral("1a")});
        QVERIFY2(first.ended && first.out.endsWith(QStringLiteral("gespeichert")),
                 qPrintable(first.out + first.told));
        const QString db = data + QStringLiteral("Kalmo7.qmd");
        const QString journal = db + QStringLiteral("-journal");
        QVERIFY(!QFileInfo::exists(journal));

        QTemporaryDir hisHome;
        QCOMPARE(::chown(QFile::encodeName(hisHome.path()).constData(), Colleague, Colleague), 0);
        const ChildRun killed = runAs(Colleague, hisHome.path(), {QStringLiteral("killed"), db});
        QVERIFY2(killed.ended && killed.out.isEmpty(), qPrintable(killed.out + killed.told));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(journal).constData(), &st), 0);
        QCOMPARE(st.st_uid, Colleague);
        QCOMPARE(::chmod(QFile::encodeName(journal).constData(), mode_t(mode)), 0);
        const QByteArray fileBefore = DamagedFile::Read(db);
        const QByteArray journalBefore = DamagedFile::Read(journal);
        QVERIFY(!journalBefore.isEmpty() && journalBefore.at(0) != '\0');

        const ChildRun day =
            runAs(Teacher, herHome.path(), {QStringLiteral("day"), data, QStringLiteral("1b")});
        QVERIFY2(day.ended, qPrintable(day.told));
        QVERIFY2(!day.out.contains(QStringLiteral("Systemfehler")), qPrintable(day.out + day.told));
        // Her data as she stored them last, nothing of his store broken off.
        QVERIFY2(day.out.section(QLatin1Char('\n'), 0, 0) == QStringLiteral("Klassen: 1a"),
                 qPrintable(day.out + day.told));
        QStringList told;
        for (const QString& line : day.told.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Meldung: ")))
                told << line.mid(9);
        const QString autoDir = data + QStringLiteral("AutoBackup/");
        if (mode == 0660) {
            QVERIFY2(day.out.endsWith(QStringLiteral("gespeichert")) && told.isEmpty(),
                     qPrintable(day.out + day.told));
            // Looked at as a member of the group, which the database is shared with.
            QVERIFY(JoinGroup(Kollegium));
            ado::Connection look = ado::Connection::OpenToLook(db);
            QCOMPARE(
                DamagedFile::Column(look, QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas ORDER BY 1")),
                (QStringList{QStringLiteral("1a"), QStringLiteral("1b")}));
            QVERIFY(look.IsWhole());
            // His journal stays, finished: no journal to roll back any more.
            QCOMPARE(::stat(QFile::encodeName(journal).constData(), &st), 0);
            QCOMPARE(st.st_uid, Colleague);
            const QByteArray journalAfter = DamagedFile::Read(journal);
            QVERIFY(journalAfter.isEmpty() || journalAfter.at(0) == '\0');
            // Its bytes kept once.
            int keptCopies = 0;
            for (const QString& name : QDir(autoDir).entryList(QDir::Files))
                keptCopies += DamagedFile::Read(autoDir + name) == journalBefore ? 1 : 0;
            QCOMPARE(keptCopies, 1);
            return;
        }
        // One sentence at the start, and the store refused in it: no class stored, nothing changed.
        QVERIFY2(!day.out.contains(QStringLiteral("gespeichert")), qPrintable(day.out + day.told));
        QVERIFY2(told.size() == 2 && told.at(1) == told.at(0), qPrintable(day.told));
        const QString said = told.first();
        for (const QString& named : {QStringLiteral("„Kalmo7.qmd-journal“"), Accounts::NameOf(Colleague),
                                     QStringLiteral("Administrator")})
            QVERIFY2(said.contains(named), qPrintable(said));
        QCOMPARE(DamagedFile::Read(db), fileBefore);
        QCOMPARE(DamagedFile::Read(journal), journalBefore);
    }

    void aColleaguesCrashLocksNobodyOut_data()
    {
        QTest::addColumn<uint>("crashed"); // whose program is killed
        QTest::addColumn<uint>("other");
        QTest::addColumn<int>("mask"); // of both
        QTest::newRow("his program killed, umask 022") << uint(Colleague) << uint(Teacher) << 022;
        QTest::newRow("her program killed, umask 007") << uint(Teacher) << uint(Colleague) << 007;
    }

    // Two teachers of the group share a data folder "root:kollegium" 3770. While his program runs, her
    // start is refused and his lock stays as it is. His whole program killed (SIGKILL) leaves his lock,
    // the group's to write: her start takes it over in place (his file still, never removed) and her
    // day goes on as usual; her end leaves it naming no process. His next start takes it without a word.
    // Both ways round.
    void aColleaguesCrashLocksNobodyOut()
    {
        QFETCH(uint, crashed);
        QFETCH(uint, other);
        QFETCH(int, mask);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data folder, so a colleague's killed program was not tried.");
        QTemporaryDir shared;
        QTemporaryDir crashedHome;
        QTemporaryDir otherHome;
        QCOMPARE(::chown(QFile::encodeName(crashedHome.path()).constData(), crashed, crashed), 0);
        QCOMPARE(::chown(QFile::encodeName(otherHome.path()).constData(), other, other), 0);
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 03770), 0);
        const QByteArray lock = QFile::encodeName(mod_Main::SingleInstanceLockFile(data));
        const ChildRun first =
            runAs(crashed, crashedHome.path(), {QStringLiteral("day"), data, QStringLiteral("1a")}, mask);
        QVERIFY2(first.ended && first.out.endsWith(QStringLiteral("gespeichert")),
                 qPrintable(first.out + first.told));

        QProcess running;
        startAs(running, crashed, crashedHome.path(), {QStringLiteral("runs"), data}, mask);
        QVERIFY(running.waitForStarted());
        while (!running.canReadLine() && running.state() == QProcess::Running)
            running.waitForReadyRead(120000);
        QVERIFY2(running.readLine().trimmed() == "läuft", running.readAllStandardError().constData());
        struct stat his {};
        QCOMPARE(::stat(lock.constData(), &his), 0);
        QCOMPARE(his.st_uid, uid_t(crashed));
        QCOMPARE(int(his.st_mode & 0777), 0660);
        const QByteArray hisLines = DamagedFile::Read(QFile::decodeName(lock));

        // A held lock is a running program: never taken over.
        const ChildRun refused =
            runAs(other, otherHome.path(), {QStringLiteral("day"), data, QStringLiteral("1b")}, mask);
        QVERIFY2(refused.ended && !refused.out.contains(QStringLiteral("Klassen")) &&
                     refused.told.contains(QStringLiteral("Kalmora läuft mit dem Datenordner")),
                 qPrintable(refused.out + refused.told));
        QCOMPARE(DamagedFile::Read(QFile::decodeName(lock)), hisLines);

        running.kill();
        QVERIFY(running.waitForFinished());
        // The start's check compacts the database into itself, since the sticky bit keeps his file from
        // being replaced by a copy of hers: it stays his, said with no word, and her day goes on.
        const QByteArray db = QFile::encodeName(data + QStringLiteral("Kalmo7.qmd"));
        struct stat dbBefore {};
        QCOMPARE(::stat(db.constData(), &dbBefore), 0);
        const ChildRun day =
            runAs(other, otherHome.path(), {QStringLiteral("day"), data, QStringLiteral("1b")}, mask);
        QVERIFY2(day.ended && day.out == QStringLiteral("Klassen: 1a\ngespeichert") &&
                     !day.told.contains(QStringLiteral("Sperrdatei")) &&
                     !day.told.contains(QStringLiteral("komprimiert")),
                 qPrintable(day.out + day.told));
        struct stat dbAfter {};
        QCOMPARE(::stat(db.constData(), &dbAfter), 0);
        QCOMPARE(dbAfter.st_ino, dbBefore.st_ino);
        QCOMPARE(dbAfter.st_uid, uid_t(crashed));
        struct stat after {};
        QCOMPARE(::stat(lock.constData(), &after), 0);
        QCOMPARE(after.st_ino, his.st_ino);
        QCOMPARE(after.st_uid, uid_t(crashed));
        QCOMPARE(DamagedFile::Read(QFile::decodeName(lock)).split('\n').value(0), QByteArray("0"));

        const ChildRun his2 =
            runAs(crashed, crashedHome.path(), {QStringLiteral("day"), data, QStringLiteral("1c")}, mask);
        QVERIFY2(his2.ended && his2.out == QStringLiteral("Klassen: 1a,1b\ngespeichert") &&
                     !his2.told.contains(QStringLiteral("Sperrdatei")),
                 qPrintable(his2.out + his2.told));
        QVERIFY(!QFileInfo::exists(QFile::decodeName(lock)));
    }

    // Two teachers of the group share a data folder "root:kollegium" 3770, whose sticky bit keeps his
    // database his: her start's check compacts it into itself, without a word, and it stays his file (its
    // number, owner, group and mode); so does her next start, and his next start works on with it.
    void herStartCompactsHisDatabaseInPlace()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as two accounts of a group sharing a "
                  "data folder, so her start's compaction of his database was not tried.");
        QTemporaryDir shared;
        QTemporaryDir herHome;
        QTemporaryDir hisHome;
        QCOMPARE(::chown(QFile::encodeName(herHome.path()).constData(), Teacher, Teacher), 0);
        QCOMPARE(::chown(QFile::encodeName(hisHome.path()).constData(), Colleague, Colleague), 0);
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 03770), 0);
        const QString db = data + QStringLiteral("Kalmo7.qmd");
        // Her day in the folder: stored, no box.
        const auto herDay = [&](const QString& klass) {
            const ChildRun day = runAs(Teacher, herHome.path(), {QStringLiteral("ownday"), data, klass});
            return day.ended && day.out.endsWith(QStringLiteral("gespeichert")) &&
                   !day.out.contains(QStringLiteral("Systemfehler")) &&
                   !day.told.contains(QStringLiteral("Meldung: "));
        };
        const ChildRun his =
            runAs(Colleague, hisHome.path(), {QStringLiteral("day"), data, QStringLiteral("1a")});
        QVERIFY2(his.ended && his.out.endsWith(QStringLiteral("gespeichert")),
                 qPrintable(his.out + his.told));
        QVERIFY(JoinGroup(Kollegium));
        QVERIFY(FreePages::Add(db));
        const qint64 pages = FreePages::PagesOf(db);
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(db).constData(), &before), 0);

        QVERIFY(herDay(QStringLiteral("1b")));
        QVERIFY2(FreePages::PagesOf(db) < pages - 400, qPrintable(QString::number(FreePages::PagesOf(db))));
        QVERIFY(herDay(QStringLiteral("1c")));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(db).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, Colleague);
        QCOMPARE(after.st_gid, Kollegium);
        QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);

        const ChildRun next =
            runAs(Colleague, hisHome.path(), {QStringLiteral("day"), data, QStringLiteral("1d")});
        QVERIFY2(next.ended && next.out == QStringLiteral("Klassen: 1a,1b,1c\ngespeichert"),
                 qPrintable(next.out + next.told));
    }

    // Three accounts of the group, with the umasks 022, 000 and 077, work one after the other in a
    // data folder "root:kollegium" with mode 2775 (readable for everyone, as the folder was once
    // set up): nothing the program made there gives others a right to a file or the write of a
    // folder, and an account outside the group opens neither the database, nor a backup, nor a
    // text bank.
    void accountsOutsideTheGroupReadNothing()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as accounts of a group, so what "
                  "accounts outside it may read in a shared folder was not tried.");
        struct Account {
            uid_t uid;
            mode_t umask;
        };
        const QList<Account> accounts{{5001, 022}, {5002, 000}, {5003, 077}};
        QTemporaryDir shared;
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        for (const Account& account : accounts) {
            QTemporaryDir home;
            QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), account.uid, account.uid), 0);
            const QString failed = runShared(data, home.path(), [account] {
                const gid_t groups[] = {Kollegium};
                if (::setgroups(1, groups) != 0 || ::setgid(account.uid) != 0 || ::setuid(account.uid) != 0)
                    ::_exit(97);
                ::umask(account.umask);
            });
            QVERIFY2(failed.isEmpty(),
                     qPrintable(QStringLiteral("Konto %1: %2").arg(account.uid).arg(failed)));
        }

        QStringList pupilsData;
        QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
            const mode_t others = S_ISDIR(st.st_mode) ? S_IWOTH : S_IRWXO;
            QVERIFY2((st.st_mode & others) == 0,
                     qPrintable(QStringLiteral("%1: %2").arg(path).arg(st.st_mode & 07777, 0, 8)));
            if (path.endsWith(QStringLiteral(".qmd")) || path.endsWith(QStringLiteral(".bak")) ||
                path.endsWith(QStringLiteral(".qmt")))
                pupilsData << path;
        }
        QVERIFY2(pupilsData.size() >= 4, qPrintable(pupilsData.join(QLatin1Char(' '))));
        for (const QString& file : pupilsData) {
            QProcess other;
            other.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                    ::_exit(97);
            });
            other.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("open"), file});
            QVERIFY(other.waitForFinished(60000));
            QVERIFY2(other.exitCode() == EACCES,
                     qPrintable(QStringLiteral("%1: %2").arg(file).arg(other.exitCode())));
        }
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestSharedFolder, childMain)
#include "tst_SharedFolder.moc"
