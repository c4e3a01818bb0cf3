#include "app/mod_Main.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
int childMain(int argc, char** argv)
{
    const QByteArray mode = argc > 3 ? QByteArray(argv[2]) : QByteArray();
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
        constexpr uid_t Teacher = 5011;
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
