#include "app/mod_Main.h"
#include "platform/base/Accounts.h"
#include "platform/spell/SpellSettingsFile.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/LockFiles.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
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
//   save <data folder> <count>: saveLoop.
int childMain(int argc, char** argv)
{
    const QByteArray mode = argc > 3 ? QByteArray(argv[2]) : QByteArray();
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
