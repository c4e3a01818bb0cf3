#include "core/SingleInstanceRetake.h"
#include "core/mod_Main.h"
#include "support/GroupMember.h"
#include "support/LockFiles.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using mod_Main::InstanceLock;
using mod_Main::InstanceLockHolder;

namespace {

// The test program as a child process ("--child <mode> <path>"):
//   halten <file>: holds the file lock of the file (FileLockHolder);
//   sperre <data folder>: says "bereit", then round after round takes the folder's lock when its
//                         input says "los" and says what came of it (the number of the InstanceLock),
//                         and gives up what it took when its input says "frei", saying "frei"; on
//                         "ja" it takes the lock and answers a question about it "Ja", as the start
//                         does, taking over what it was asked about; on "wer" it does the same and
//                         says also whose and since when (milliseconds) what stood in the way is, and
//                         what it is (LockEntry), separated by "|".
int childMain(int argc, char** argv)
{
    const QByteArray mode = argc > 3 ? QByteArray(argv[2]) : QByteArray();
    const QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (mode == "halten")
        return HoldFileLockChild(path);
    if (mode != "sperre")
        return 2;
    std::puts("bereit");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        if (qstrncmp(line, "los", 3) == 0) {
            std::printf("%d\n", int(mod_Main::TakeSingleInstance(path)));
        } else if (qstrncmp(line, "ja", 2) == 0 || qstrncmp(line, "wer", 3) == 0) {
            InstanceLockHolder holder;
            InstanceLock lock = mod_Main::TakeSingleInstance(path, &holder);
            while (lock == InstanceLock::EndedHere || lock == InstanceLock::HeldHereBefore ||
                   lock == InstanceLock::HeldElsewhere || lock == InstanceLock::LeftOver)
                lock = mod_Main::TakeOverSingleInstance(path, holder);
            if (line[0] == 'w')
                std::printf("%d|%s|%lld|%d\n", int(lock), holder.Owner.toUtf8().constData(),
                            holder.Since.toMSecsSinceEpoch(), int(holder.Entry));
            else
                std::printf("%d\n", int(lock));
        } else {
            mod_Main::ReleaseSingleInstance();
            std::puts("frei");
        }
        std::fflush(stdout);
    }
    return 0;
}

// An account the computer knows no name for, as an account of a share's server.
constexpr uid_t Nameless = 4242;

// Two teachers of a group that share a data folder, made up of numbers alone.
constexpr gid_t Kollegium = 4242;
constexpr uid_t Teacher = 5011;
constexpr uid_t Colleague = 5012;

// The environment of a start on a share without file locks: every flock fails there.
QProcessEnvironment withoutFileLocks(QProcessEnvironment env)
{
    env = PreloadedEnvironment(env);
    env.insert(QStringLiteral("KALMORA_NO_FLOCK"), QString::number(ENOLCK));
    return env;
}

// The next line the child says, without its line end; empty when it said nothing more.
QByteArray nextLine(QProcess& child)
{
    while (!child.canReadLine())
        if (!child.waitForReadyRead(30000))
            return {};
    return child.readLine().trimmed();
}

using PlantedEntries::Kind;

// Gives the entry at path (a link itself, not what it leads to) that modification time.
bool setModified(const QString& path, const QDateTime& when)
{
    const qint64 ms = when.toMSecsSinceEpoch();
    const timespec times[2] = {{time_t(ms / 1000), long(ms % 1000) * 1000000L},
                               {time_t(ms / 1000), long(ms % 1000) * 1000000L}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { mod_Main::ReleaseSingleInstance(); }

    // What a start finds in the lock's place decides: a lock of this computer's name and start whose
    // file lock is free is this computer's leftover and goes, whatever process it names (one reused
    // since the crash, process 1 written by a colleague); every other lock is asked about and stays
    // as it is.
    void lockInTheWay_data()
    {
        const QString here = QSysInfo::machineHostName();
        const QByteArray thisBoot = QSysInfo::bootUniqueId();
        const qint64 ended = endedPid();
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<InstanceLock>("expected");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("account");
        QTest::newRow("cloned computer, other start")
            << lockLines(1, QStringLiteral("schul-pc-07"), OtherBoot, QStringLiteral("anna"))
            << InstanceLock::HeldElsewhere << "schul-pc-07"
            << "anna";
        QTest::newRow("cloned computer, same start id, ended process")
            << lockLines(ended, QStringLiteral("schul-pc-07"), thisBoot, QStringLiteral("anna"))
            << InstanceLock::HeldElsewhere << "schul-pc-07"
            << "anna";
        QTest::newRow("this computer, this start, ended process")
            << lockLines(ended, here, thisBoot, QStringLiteral("anna")) << InstanceLock::Taken << ""
            << "";
        // A lock of this computer is named by the account that owns it, whatever name it holds (or
        // none): every account may write any name into a file of its own.
        QTest::newRow("this computer, other start")
            << lockLines(ended, here, OtherBoot, QStringLiteral("anna")) << InstanceLock::HeldHereBefore
            << here << AccountNameOf(::geteuid());
        QTest::newRow("this computer, start not named")
            << QByteArray::number(ended) + "\nKalmora72\n" + here.toUtf8() + '\n'
            << InstanceLock::HeldHereBefore << here << AccountNameOf(::geteuid());
        QTest::newRow("this computer, this start, process 1")
            << lockLines(1, here, thisBoot, QStringLiteral("anna")) << InstanceLock::Taken << ""
            << "";
        QTest::newRow("this computer, this start, this very process")
            << lockLines(QCoreApplication::applicationPid(), here, thisBoot, QStringLiteral("anna"))
            << InstanceLock::Taken << ""
            << "";
        QTest::newRow("empty lock") << QByteArray() << InstanceLock::LeftOver << ""
                                    << AccountNameOf(::geteuid());
        // A program that could not remove its lock at its end (a colleague's, taken over in place)
        // left it naming no process: no program holds it, wherever and whenever it ran.
        QTest::newRow("program ended, this computer, other start")
            << lockLines(0, here, OtherBoot, QStringLiteral("anna")) << InstanceLock::Taken << ""
            << "";
        QTest::newRow("program ended, other computer")
            << lockLines(0, QStringLiteral("schul-pc-07"), OtherBoot, QStringLiteral("anna"))
            << InstanceLock::Taken << ""
            << "";
    }
    void lockInTheWay()
    {
        QFETCH(QByteArray, content);
        QFETCH(InstanceLock, expected);
        QFETCH(QString, host);
        QFETCH(QString, account);
        QTemporaryDir data;
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        writeBytes(lock, content);
        InstanceLockHolder holder;
        QCOMPARE(mod_Main::TakeSingleInstance(data.path(), &holder), expected);
        if (expected == InstanceLock::Taken) {
            QCOMPARE(fileBytes(lock).split('\n').value(0).toLongLong(), QCoreApplication::applicationPid());
            return;
        }
        QCOMPARE(fileBytes(lock), content);
        QCOMPARE(holder.Host, host);
        QCOMPARE(holder.Account, account);
        QCOMPARE(holder.Since, QFileInfo(lock).lastModified());
    }

    // The lock names process, program, computer, start and account; its file lock is held while the
    // program runs; the end removes it, but never a lock another computer put in its place.
    void ownLockNamesItsHolder()
    {
        QTemporaryDir data;
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        QCOMPARE(mod_Main::TakeSingleInstance(data.path()), InstanceLock::Taken);
        const QList<QByteArray> lines = fileBytes(lock).split('\n');
        QCOMPARE(lines.value(0).toLongLong(), QCoreApplication::applicationPid());
        QCOMPARE(lines.value(1), QByteArray("Kalmora72"));
        QCOMPARE(QString::fromUtf8(lines.value(2)), QSysInfo::machineHostName());
        QCOMPARE(lines.value(4), QSysInfo::bootUniqueId());
        QCOMPARE(QString::fromUtf8(lines.value(5)), AccountNameOf(::geteuid()));
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), -1);
        ::close(fd);
        // A second start of this computer finds it running.
        QCOMPARE(mod_Main::TakeSingleInstance(data.path()), InstanceLock::HeldHere);

        mod_Main::ReleaseSingleInstance();
        QVERIFY(!QFile::exists(lock));
        QCOMPARE(mod_Main::TakeSingleInstance(data.path()), InstanceLock::Taken);
        QVERIFY(QFile::remove(lock));
        const QByteArray theirs =
            lockLines(1, QStringLiteral("schul-pc-07"), OtherBoot, QStringLiteral("anna"));
        writeBytes(lock, theirs);
        mod_Main::ReleaseSingleInstance();
        QCOMPARE(fileBytes(lock), theirs);
    }

    // An account the computer knows no name for (of a share's server, of a container) is named by its
    // number: the lock's own test, run as such an account, finds it so.
    void ownLockNamesAnAccountWithoutName()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can run the test as an account without a name: not tried.");
        if (::getpwuid(Nameless))
            QSKIP("Account 4242 has a name on this computer: an account without one not tried.");
        QProcess test;
        test.setProcessChannelMode(QProcess::MergedChannels);
        test.setChildProcessModifier([] {
            if (::setgid(Nameless) != 0 || ::setuid(Nameless) != 0)
                ::_exit(97);
        });
        test.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ownLockNamesItsHolder")});
        QVERIFY(test.waitForFinished(60000));
        const QByteArray said = test.readAll();
        QVERIFY2(test.exitStatus() == QProcess::NormalExit && test.exitCode() == 0, said.constData());
        QVERIFY2(said.contains("PASS   : TestSingleInstance::ownLockNamesItsHolder()"), said.constData());
    }

    // Where the file lock cannot be tried (a share without file locks), the process number is all
    // there is: one running on this computer in this start holds the folder. Every other lock is
    // asked about and stays as it is, a leftover of this computer too: with no file lock to hold while
    // it goes, a start removing it by its name might remove the lock another start just made.
    void withoutFileLocksTheProcessNumberCounts_data()
    {
        const QString here = QSysInfo::machineHostName();
        const QByteArray thisBoot = QSysInfo::bootUniqueId();
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<InstanceLock>("expected");
        QTest::newRow("this computer, this start, running process")
            << lockLines(1, here, thisBoot, QStringLiteral("anna")) << InstanceLock::HeldHere;
        QTest::newRow("this computer, this start, ended process")
            << lockLines(endedPid(), here, thisBoot, QStringLiteral("anna")) << InstanceLock::EndedHere;
        QTest::newRow("this computer, other start")
            << lockLines(1, here, OtherBoot, QStringLiteral("anna")) << InstanceLock::HeldHereBefore;
        QTest::newRow("other computer")
            << lockLines(1, OtherComputer(), thisBoot, QStringLiteral("anna")) << InstanceLock::HeldElsewhere;
    }
    void withoutFileLocksTheProcessNumberCounts()
    {
        QFETCH(QByteArray, content);
        QFETCH(InstanceLock, expected);
        QTemporaryDir data;
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        writeBytes(lock, content);
        QProcess start;
        start.setProcessEnvironment(withoutFileLocks(QProcessEnvironment::systemEnvironment()));
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sperre"), data.path()});
        QCOMPARE(nextLine(start), QByteArray("bereit"));
        start.write("los\n");
        QCOMPARE(nextLine(start), QByteArray::number(int(expected)));
        start.closeWriteChannel();
        QVERIFY(start.waitForFinished());
        QCOMPARE(fileBytes(lock), content);
    }

    // Taking the folder back after its medium seemed gone keeps the lock where its file never went
    // (a share that hiccupped): the very file stays, held, and a start at the same time is refused
    // throughout. Where the file went away and the lock that came back names this run, that one is
    // taken over, and the file of before is not touched.
    void retakeKeepsTheLockThatStayed_data()
    {
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("folder never went away") << false;
        QTest::newRow("lock file gone, this run's lock back") << true;
    }
    void retakeKeepsTheLockThatStayed()
    {
        QFETCH(bool, fileGone);
        QTemporaryDir data;
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        QCOMPARE(mod_Main::TakeSingleInstance(data.path()), InstanceLock::Taken);
        const QByteArray lines = fileBytes(lock);
        const QString before = data.filePath(QStringLiteral("vorher.lock"));
        if (fileGone) {
            QVERIFY(QFile::rename(lock, before));
            writeBytes(lock, lines);
        }
        // The file at the lock's place now, open, to tell whether it is removed.
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        struct stat was {};
        QCOMPARE(::fstat(fd, &was), 0);

        QProcess start;
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sperre"), data.path()});
        QCOMPARE(nextLine(start), QByteArray("bereit"));
        constexpr int Rounds = 40;
        for (int i = 0; i < Rounds; ++i)
            start.write("los\n");
        QList<InstanceLock> retaken;
        for (int i = 0; i < Rounds; ++i)
            retaken << mod_Main::RetakeSingleInstance(data.path());
        QList<QByteArray> refused;
        for (int i = 0; i < Rounds; ++i)
            refused << nextLine(start);
        start.closeWriteChannel();
        QVERIFY(start.waitForFinished());

        QCOMPARE(retaken, QList<InstanceLock>(Rounds, InstanceLock::Taken));
        QCOMPARE(refused, QList<QByteArray>(Rounds, QByteArray::number(int(InstanceLock::HeldHere))));
        struct stat now {};
        QCOMPARE(::stat(QFile::encodeName(lock).constData(), &now), 0);
        struct stat held {};
        QCOMPARE(::fstat(fd, &held), 0);
        ::close(fd);
        if (!fileGone) {
            QCOMPARE(now.st_ino, was.st_ino);
            QCOMPARE(held.st_nlink, nlink_t(1));
            QCOMPARE(fileBytes(lock), lines);
        } else {
            QCOMPARE(fileBytes(before), lines);
        }
    }

    // A take-over removes only the lock the question showed; one that changed meanwhile stays and
    // is named with its new holder.
    void takeOverOnlyWhatWasShown()
    {
        QTemporaryDir data;
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        writeBytes(lock, lockLines(1, QStringLiteral("schul-pc-07"), OtherBoot, QStringLiteral("anna")));
        InstanceLockHolder holder;
        QCOMPARE(mod_Main::TakeSingleInstance(data.path(), &holder), InstanceLock::HeldElsewhere);
        const QByteArray now =
            lockLines(4711, QStringLiteral("schul-pc-08"), OtherBoot, QStringLiteral("ben"));
        QVERIFY(QFile::remove(lock));
        writeBytes(lock, now);
        QCOMPARE(mod_Main::TakeOverSingleInstance(data.path(), holder), InstanceLock::HeldElsewhere);
        QCOMPARE(fileBytes(lock), now);
        QCOMPARE(holder.Host, QStringLiteral("schul-pc-08"));
        QCOMPARE(holder.Account, QStringLiteral("ben"));
        QCOMPARE(mod_Main::TakeOverSingleInstance(data.path(), holder), InstanceLock::Taken);
        QCOMPARE(fileBytes(lock).split('\n').value(0).toLongLong(), QCoreApplication::applicationPid());
    }

    // A held file lock is a running program, whatever computer and account its lines name: it is
    // named, never judged a leftover and never taken over. Whose program it is on this computer, the
    // lock file's owner says: a colleague's lock that names this account is his program, not hers,
    // and one of hers that names another account is hers.
    void heldFileLockIsARunningProgram_data()
    {
        const QString here = QSysInfo::machineHostName();
        const QString self = AccountNameOf(::geteuid());
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("owner"); // -1: this account
        QTest::addColumn<InstanceLock>("expected");
        QTest::addColumn<QString>("account");
        QTest::newRow("other computer") << lockLines(4711, OtherComputer(), OtherBoot, QStringLiteral("anna"))
                                        << -1 << InstanceLock::Running << "anna";
        QTest::newRow("this computer, other account, ended process")
            << lockLines(endedPid(), here, QSysInfo::bootUniqueId(), QStringLiteral("anna")) << int(Nameless)
            << InstanceLock::Running << AccountNameOf(Nameless);
        QTest::newRow("this computer, other account's lock naming this account")
            << lockLines(endedPid(), here, QSysInfo::bootUniqueId(), self) << int(Nameless)
            << InstanceLock::Running << AccountNameOf(Nameless);
        QTest::newRow("this computer, this account's lock naming another account")
            << lockLines(endedPid(), here, QSysInfo::bootUniqueId(), QStringLiteral("anna")) << -1
            << InstanceLock::HeldHere << self;
        QTest::newRow("this computer, this account, other start")
            << lockLines(endedPid(), here, OtherBoot, self) << -1 << InstanceLock::HeldHere << self;
    }
    void heldFileLockIsARunningProgram()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, owner);
        QFETCH(InstanceLock, expected);
        QFETCH(QString, account);
        QTemporaryDir data;
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        writeBytes(lock, content);
        if (owner >= 0 && ::chown(QFile::encodeName(lock).constData(), uid_t(owner), gid_t(-1)) != 0)
            QSKIP("Only the administrator can give a lock to another account; that was not tried.");
        const FileLockHolder running(lock);
        QVERIFY(running.Holds());
        InstanceLockHolder holder;
        QCOMPARE(mod_Main::TakeSingleInstance(data.path(), &holder), expected);
        const QList<QByteArray> lines = content.split('\n');
        QCOMPARE(holder.Host, QString::fromUtf8(lines.at(2)));
        QCOMPARE(holder.Account, account);
        QCOMPARE(mod_Main::TakeOverSingleInstance(data.path(), holder), expected);
        QCOMPARE(fileBytes(lock), content);
    }

    // Four starts at once against one leftover of this computer, round after round: one of them
    // takes the folder and the others find it held, never two; also where removing a file takes as
    // long as on a network share. On a share without file locks none takes it without a question:
    // each asks, and the leftover stays; when each is answered "Ja", exactly one takes the folder over
    // and the others find it held. The starts run as an ordinary account where the test may start one.
    // A colleague's leftover in a group folder with the sticky bit (his, the group's to write, not
    // theirs to remove) is taken over in place, once: it stays his file.
    void startsAtOnceTakeALeftoverOnce_data()
    {
        QTest::addColumn<bool>("slowUnlink");
        QTest::addColumn<bool>("fileLocks");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("leftTakeOver"); // a take-over file of the starts' account left by a crash
        QTest::addColumn<bool>("colleagues");   // the leftover a colleague's in a sticky group folder
        QTest::newRow("local disk") << false << true << false << false << false;
        QTest::newRow("slow unlink, as on a share") << true << true << false << false << false;
        QTest::newRow("share without file locks") << false << false << false << false << false;
        QTest::newRow("share without file locks, slow unlink") << true << false << false << false << false;
        QTest::newRow("share without file locks, each answers Ja")
            << false << false << true << false << false;
        QTest::newRow("share without file locks, slow unlink, each answers Ja")
            << true << false << true << false << false;
        QTest::newRow("slow unlink, take-over file left") << true << true << false << true << false;
        QTest::newRow("share without file locks, slow unlink, each answers Ja, take-over file left")
            << true << false << true << true << false;
        QTest::newRow("a colleague's leftover in a sticky group folder")
            << false << true << false << false << true;
        QTest::newRow("a colleague's leftover in a sticky group folder, slow unlink, take-over file left")
            << true << true << false << true << true;
    }
    void startsAtOnceTakeALeftoverOnce()
    {
        QFETCH(bool, slowUnlink);
        QFETCH(bool, fileLocks);
        QFETCH(bool, yes);
        QFETCH(bool, leftTakeOver);
        QFETCH(bool, colleagues);
        // 300 rounds by hand: KALMORA_LOCK_RACE_ROUNDS=300.
        const int rounds = qEnvironmentVariableIsSet("KALMORA_LOCK_RACE_ROUNDS")
                               ? qEnvironmentVariableIntValue("KALMORA_LOCK_RACE_ROUNDS")
                               : 40;
        const bool asNobody = ::geteuid() == 0;
        if (colleagues && !asNobody)
            QSKIP("Not the administrator: a colleague's leftover in a group folder was not tried.");
        // The starts' account, and in the group folder her colleague and their group.
        const uid_t starter = colleagues ? Teacher : 65534;
        QTemporaryDir data;
        if (colleagues) {
            QCOMPARE(::chown(QFile::encodeName(data.path()).constData(), 0, Kollegium), 0);
            QCOMPARE(::chmod(QFile::encodeName(data.path()).constData(), 03770), 0);
        } else if (asNobody) {
            QCOMPARE(::chmod(QFile::encodeName(data.path()).constData(), 0777), 0);
        }
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        const QByteArray leftover = lockLines(endedPid(), QSysInfo::machineHostName(),
                                              QSysInfo::bootUniqueId(), QStringLiteral("anna"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (slowUnlink) {
            env = PreloadedEnvironment(env);
            env.insert(QStringLiteral("KALMORA_SLOW_UNLINK"), QStringLiteral("1"));
        }
        if (!fileLocks)
            env = withoutFileLocks(env);
        const QByteArray taken = QByteArray::number(int(InstanceLock::Taken));
        const QByteArray held = QByteArray::number(int(InstanceLock::HeldHere));
        const QByteArray asked = QByteArray::number(int(InstanceLock::EndedHere));
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < 4; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            QProcess& start = *starts.back();
            start.setProcessEnvironment(env);
            if (asNobody)
                start.setChildProcessModifier([starter, colleagues] {
                    const gid_t groups[] = {Kollegium};
                    if ((colleagues && ::setgroups(1, groups) != 0) || ::setgid(starter) != 0 ||
                        ::setuid(starter) != 0)
                        ::_exit(97);
                });
            start.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("sperre"), data.path()});
        }
        for (auto& start : starts)
            QCOMPARE(nextLine(*start), QByteArray("bereit"));
        QStringList wrong;
        const QString takeOver = mod_Main::SingleInstanceTakeOverFile(data.path());
        for (int round = 0; round < rounds; ++round) {
            QFile::remove(lock);
            writeBytes(lock, leftover);
            if (colleagues) {
                QCOMPARE(::chown(QFile::encodeName(lock).constData(), Colleague, Kollegium), 0);
                QCOMPARE(::chmod(QFile::encodeName(lock).constData(), 0660), 0);
            }
            if (leftTakeOver) {
                writeBytes(takeOver,
                           lockLines(endedPid(), QSysInfo::machineHostName(), QSysInfo::bootUniqueId(),
                                     AccountNameOf(asNobody ? starter : ::geteuid())));
                if (asNobody)
                    QCOMPARE(::chown(QFile::encodeName(takeOver).constData(), starter, starter), 0);
            }
            // All four at once: each write goes out right away, not when the test next waits on it.
            for (auto& start : starts) {
                start->write(yes ? "ja\n" : "los\n");
                start->waitForBytesWritten();
            }
            QList<QByteArray> said;
            for (auto& start : starts)
                said << nextLine(*start);
            struct stat st {};
            const bool right =
                fileLocks || yes
                    ? said.count(taken) == 1 && said.count(held) == 3 && !QFileInfo::exists(takeOver) &&
                          (!colleagues ||
                           (::stat(QFile::encodeName(lock).constData(), &st) == 0 && st.st_uid == Colleague))
                    : said.count(asked) == 4 && fileBytes(lock) == leftover;
            if (!right)
                wrong << QStringLiteral("Runde %1: %2").arg(round).arg(QString::fromLatin1(said.join(' ')));
            for (auto& start : starts)
                start->write("frei\n");
            for (auto& start : starts)
                QCOMPARE(nextLine(*start), QByteArray("frei"));
        }
        for (auto& start : starts) {
            start->closeWriteChannel();
            QVERIFY(start->waitForFinished());
        }
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QStringLiteral("%1 von %2 Runden: ").arg(wrong.size()).arg(rounds) +
                            wrong.join(QStringLiteral("; "))));
    }

    // The take-over file is judged by the lock's own rules. One that no running start can hold is
    // removed and the take-over goes on, where it is this account's own: from an earlier start of the
    // computer (a power cut during a take-over), without lines and ten minutes old, an hour old naming
    // a process that is no start of this program. Another account's stays
    // and is told with its owner, since when it lies there and what it is: bytes a colleague put
    // there, a link. With file locks and without (where only the lines and the age tell).
    void takeOverFileNoStartHolds_data()
    {
        const QString here = QSysInfo::machineHostName();
        const QByteArray thisBoot = QSysInfo::bootUniqueId();
        const QString self = AccountNameOf(::geteuid());
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("minutesOld");
        QTest::addColumn<int>("owner"); // -1: this account
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("fileLocks");
        QTest::addColumn<InstanceLock>("expected");
        for (const bool fileLocks : {true, false}) {
            const QString without = fileLocks ? QString() : QStringLiteral(", without file locks");
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(name + without));
            };
            row("own, earlier start of this computer") << lockLines(endedPid(), here, OtherBoot, self) << 0
                                                       << -1 << false << fileLocks << InstanceLock::Taken;
            row("own, empty, ten minutes old")
                << QByteArray() << 10 << -1 << false << fileLocks << InstanceLock::Taken;
            // Process 1 runs, and is no start of this program.
            row("own, an hour old, naming another process") << lockLines(1, here, thisBoot, self) << 60 << -1
                                                            << false << fileLocks << InstanceLock::Taken;
            row("five bytes of another account") << QByteArray("hallo") << 0 << int(Nameless) << false
                                                 << fileLocks << InstanceLock::TakeOverFileLeft;
            row("link of another account")
                << QByteArray() << 0 << int(Nameless) << true << fileLocks << InstanceLock::TakeOverFileLeft;
        }
    }
    void takeOverFileNoStartHolds()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, minutesOld);
        QFETCH(int, owner);
        QFETCH(bool, link);
        QFETCH(bool, fileLocks);
        QFETCH(InstanceLock, expected);
        QTemporaryDir data;
        const PlantedEntries::Outside outside;
        const PlantedEntries::OutsideSnapshot before(outside.Path());
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        // A leftover of this computer: taken without a question where file locks work, else asked
        // about and answered "Ja".
        const QByteArray leftover = lockLines(endedPid(), QSysInfo::machineHostName(),
                                              QSysInfo::bootUniqueId(), AccountNameOf(::geteuid()));
        writeBytes(lock, leftover);
        const QString takeOver = mod_Main::SingleInstanceTakeOverFile(data.path());
        if (link) {
            const QString why = PlantedEntries::Plant(Kind::LinkToOutsideFile, data.path(),
                                                      QFileInfo(takeOver).fileName(), outside);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else {
            writeBytes(takeOver, content);
        }
        const QDateTime since = QDateTime::currentDateTime().addSecs(-60 * minutesOld);
        QVERIFY(setModified(takeOver, since));
        if (owner >= 0 && ::lchown(QFile::encodeName(takeOver).constData(), uid_t(owner), gid_t(owner)) != 0)
            QSKIP("Only the administrator can give a take-over file to another account; that was not tried.");
        QProcess start;
        start.setProcessEnvironment(fileLocks ? QProcessEnvironment::systemEnvironment()
                                              : withoutFileLocks(QProcessEnvironment::systemEnvironment()));
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sperre"), data.path()});
        QCOMPARE(nextLine(start), QByteArray("bereit"));
        start.write("wer\n");
        const QList<QByteArray> said = nextLine(start).split('|');
        const qint64 pid = start.processId();
        QCOMPARE(said.value(0), QByteArray::number(int(expected)));
        if (expected == InstanceLock::Taken) {
            QCOMPARE(fileBytes(lock).split('\n').value(0).toLongLong(), pid);
            QVERIFY(!QFileInfo::exists(takeOver) && !QFileInfo(takeOver).isSymLink());
        } else {
            QCOMPARE(QString::fromUtf8(said.value(1)), AccountNameOf(uid_t(owner)));
            QCOMPARE(said.value(2).toLongLong(), since.toMSecsSinceEpoch());
            QCOMPARE(said.value(3).toInt(),
                     int(link ? mod_Main::LockEntry::Link : mod_Main::LockEntry::LockFile));
            QCOMPARE(fileBytes(lock), leftover);
            QVERIFY(link ? PlantedEntries::Stays(Kind::LinkToOutsideFile, takeOver)
                         : fileBytes(takeOver) == content);
        }
        start.closeWriteChannel();
        QVERIFY(start.waitForFinished());
        QCOMPARE(before.Changes(), QStringList());
    }

    // A take-over file that a running start holds is a take-over at work, and stays: its file lock held,
    // or where file locks cannot be tried, its lines naming a running start of this program on this
    // computer. The start waits a moment and says so, naming the account.
    void takeOverFileOfARunningStartStays_data()
    {
        QTest::addColumn<bool>("fileLocks");
        QTest::newRow("file lock held") << true;
        QTest::newRow("without file locks, a start of this program runs") << false;
    }
    void takeOverFileOfARunningStartStays()
    {
        QFETCH(bool, fileLocks);
        QTemporaryDir data;
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        const QByteArray leftover = lockLines(endedPid(), QSysInfo::machineHostName(),
                                              QSysInfo::bootUniqueId(), AccountNameOf(::geteuid()));
        writeBytes(lock, leftover);
        const QString takeOver = mod_Main::SingleInstanceTakeOverFile(data.path());
        writeBytes(takeOver, QByteArray());
        // The start at work: a process of this program holding the file's file lock.
        const FileLockHolder atWork(takeOver);
        QVERIFY(atWork.Holds());
        const QByteArray lines = lockLines(atWork.Pid(), QSysInfo::machineHostName(),
                                           QSysInfo::bootUniqueId(), AccountNameOf(::geteuid()));
        writeBytes(takeOver, lines);
        QProcess start;
        start.setProcessEnvironment(fileLocks ? QProcessEnvironment::systemEnvironment()
                                              : withoutFileLocks(QProcessEnvironment::systemEnvironment()));
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sperre"), data.path()});
        QCOMPARE(nextLine(start), QByteArray("bereit"));
        start.write("wer\n");
        const QList<QByteArray> said = nextLine(start).split('|');
        QCOMPARE(said.value(0), QByteArray::number(int(InstanceLock::TakingOver)));
        QCOMPARE(QString::fromUtf8(said.value(1)), AccountNameOf(::geteuid()));
        start.closeWriteChannel();
        QVERIFY(start.waitForFinished());
        QCOMPARE(fileBytes(takeOver), lines);
        QCOMPARE(fileBytes(lock), leftover);
    }

    // Another account's lock that this account may not read tells nothing but whose it is: it is
    // neither judged a leftover nor said to be a lock that cannot be made; one it may read but neither
    // remove (a folder with the sticky bit) nor write stays. One it may write there is taken over in
    // place: it stays the other account's file, and at the end, which cannot remove it, its lines
    // name no process. The start runs as "nobody".
    void lockOfAnotherAccountThisOneCannotUse_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("lockMode");
        QTest::addColumn<InstanceLock>("expected");
        QTest::newRow("lock for its owner alone") << 0777 << 0600 << InstanceLock::Unreadable;
        QTest::newRow("leftover in a folder with the sticky bit")
            << 01777 << 0644 << InstanceLock::NotRemoved;
        QTest::newRow("leftover in a folder with the sticky bit, writable")
            << 01777 << 0666 << InstanceLock::Taken;
    }
    void lockOfAnotherAccountThisOneCannotUse()
    {
        QFETCH(int, folderMode);
        QFETCH(int, lockMode);
        QFETCH(InstanceLock, expected);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: a start as another account on a lock of a third was not tried.");
        QTemporaryDir data;
        QCOMPARE(::chmod(QFile::encodeName(data.path()).constData(), mode_t(folderMode)), 0);
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        const QByteArray content = lockLines(endedPid(), QSysInfo::machineHostName(),
                                             QSysInfo::bootUniqueId(), QStringLiteral("anna"));
        writeBytes(lock, content);
        QCOMPARE(::chown(QFile::encodeName(lock).constData(), Nameless, Nameless), 0);
        QCOMPARE(::chmod(QFile::encodeName(lock).constData(), mode_t(lockMode)), 0);
        QProcess start;
        start.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(97);
        });
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sperre"), data.path()});
        QCOMPARE(nextLine(start), QByteArray("bereit"));
        start.write("los\n");
        QCOMPARE(nextLine(start), QByteArray::number(int(expected)));
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(lock).constData(), &before), 0);
        if (expected == InstanceLock::Taken) {
            const QList<QByteArray> lines = fileBytes(lock).split('\n');
            QCOMPARE(lines.value(0).toLongLong(), start.processId());
            QCOMPARE(QString::fromUtf8(lines.value(5)), AccountNameOf(65534));
            start.write("frei\n");
            QCOMPARE(nextLine(start), QByteArray("frei"));
        }
        start.closeWriteChannel();
        QVERIFY(start.waitForFinished());
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(lock).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, Nameless);
        if (expected == InstanceLock::Taken)
            QCOMPARE(fileBytes(lock).split('\n').value(0), QByteArray("0"));
        else
            QCOMPARE(fileBytes(lock), content);
    }

    // Only a regular file is a lock: a link in its place is not followed (nothing outside the folder
    // is read or locked), a FIFO not waited for, a folder not entered; none is any program's lock.
    // What it is and whose (by name, or by number for an account without one) is told, to name it.
    void onlyARegularFileIsALock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<mod_Main::LockEntry>("entry");
        QTest::addColumn<int>("owner"); // -1: this account
        for (const Kind kind :
             {Kind::LinkToOutsideFile, Kind::DanglingLink, Kind::LinkToDevice, Kind::Fifo, Kind::Folder})
            QTest::newRow(qPrintable(PlantedEntries::NameOf(kind)))
                << int(kind)
                << (kind == Kind::Fifo     ? mod_Main::LockEntry::Special
                    : kind == Kind::Folder ? mod_Main::LockEntry::Folder
                                           : mod_Main::LockEntry::Link)
                << -1;
        QTest::newRow("link of an account without a name")
            << int(Kind::LinkToOutsideFile) << mod_Main::LockEntry::Link << int(Nameless);
        QTest::newRow("FIFO of another account") << int(Kind::Fifo) << mod_Main::LockEntry::Special << 65534;
    }
    void onlyARegularFileIsALock()
    {
        QFETCH(int, kind);
        QFETCH(mod_Main::LockEntry, entry);
        QFETCH(int, owner);
        QTemporaryDir data;
        const PlantedEntries::Outside outside;
        // The link leads to a lock outside the folder.
        QVERIFY(outside.WriteLetter(lockLines(endedPid(), QSysInfo::machineHostName(),
                                              QSysInfo::bootUniqueId(), QStringLiteral("anna"))));
        const PlantedEntries::OutsideSnapshot before(outside.Path());
        const QString lock = mod_Main::SingleInstanceLockFile(data.path());
        const QString why =
            PlantedEntries::Plant(Kind(kind), data.path(), QFileInfo(lock).fileName(), outside);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        if (owner >= 0 && ::lchown(QFile::encodeName(lock).constData(), uid_t(owner), gid_t(-1)) != 0)
            QSKIP("Only the administrator can give an entry to another account; that was not tried.");
        InstanceLockHolder holder;
        QCOMPARE(mod_Main::TakeSingleInstance(data.path(), &holder), InstanceLock::NotALockFile);
        QCOMPARE(holder.Host, QString());
        QCOMPARE(holder.Entry, entry);
        QCOMPARE(holder.Account, AccountNameOf(owner >= 0 ? uid_t(owner) : ::geteuid()));
        QCOMPARE(holder.ThisAccount, owner < 0);
        QCOMPARE(before.Changes(), QStringList());
        QVERIFY(PlantedEntries::Stays(Kind(kind), lock));
    }

    // In a data folder the accounts of its group share, the lock is the group's and writable for it,
    // whatever the account's umask; elsewhere, and in a folder that others may write whatever its
    // group, it is the account's alone. Others may not read it.
    void lockModeFollowsTheFolder_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("folderGroup"); // -1: the account's own
        QTest::addColumn<int>("lockMode");
        QTest::newRow("own folder") << 0755 << -1 << 0600;
        QTest::newRow("own folder others may write") << 01777 << -1 << 0600;
        QTest::newRow("group folder, setgid") << 02775 << -1 << 0660;
        QTest::newRow("group folder of another group") << 0775 << 4242 << 0660;
    }
    void lockModeFollowsTheFolder()
    {
        QFETCH(int, folderMode);
        QFETCH(int, folderGroup);
        QFETCH(int, lockMode);
        QTemporaryDir data;
        const QByteArray folder = QFile::encodeName(data.path());
        if (folderGroup >= 0 && (!JoinGroup(gid_t(folderGroup)) ||
                                 ::chown(folder.constData(), uid_t(-1), gid_t(folderGroup)) != 0))
            QSKIP("Not the administrator: the folder could not be given another group, so the lock's mode in "
                  "a folder of another group was not tried.");
        QCOMPARE(::chmod(folder.constData(), mode_t(folderMode)), 0);
        const mode_t before = ::umask(022);
        const InstanceLock taken = mod_Main::TakeSingleInstance(data.path());
        ::umask(before);
        QCOMPARE(taken, InstanceLock::Taken);
        struct stat folderStat {};
        struct stat lockStat {};
        QCOMPARE(::stat(folder.constData(), &folderStat), 0);
        QCOMPARE(
            ::stat(QFile::encodeName(mod_Main::SingleInstanceLockFile(data.path())).constData(), &lockStat),
            0);
        QCOMPARE(int(lockStat.st_mode & 07777), lockMode);
        if ((folderMode & S_IWGRP) && !(folderMode & S_IWOTH))
            QCOMPARE(lockStat.st_gid, folderStat.st_gid);
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestSingleInstance, childMain)
#include "tst_SingleInstance.moc"
