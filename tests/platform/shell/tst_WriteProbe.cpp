#include "platform/shell/WriteProbe.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/types.h>
#include <unistd.h>

namespace {

// An account that is not the one running the test, and the unprivileged account that probes.
constexpr uid_t OtherAccount = 4242;
constexpr uid_t Nobody = 65534;

// The probe in a child process as the account "nobody" ("--child probe <folder>"), its result as
// the exit code: the administrator who runs the tests may write every file, so only another
// account shows what a probe file of a third account does to it.
int childMain(int argc, char** argv)
{
    if (argc < 4 || qstrcmp(argv[2], "probe") != 0)
        return 90;
    if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
        return 91;
    return int(shell::ProbeWriteAccess(QString::fromLocal8Bit(argv[3])));
}

int probeAsAnotherAccount(const QString& folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("probe"), folder});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

} // namespace

class TestWriteProbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A probe file that another account left in a shared folder (its own, readable and writable by
    // it alone, as a crash or a start at the same moment leaves it) does not make the folder count
    // as unwritable; the probe leaves nothing of its own.
    void probeLeftByAnotherAccountBlocksNothing()
    {
        QTemporaryDir shared;
        QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::WriteOther | QFileDevice::ExeOther));
        const bool admin = ::geteuid() == 0;
        auto probe = [&] {
            return admin ? probeAsAnotherAccount(shared.path()) : int(shell::ProbeWriteAccess(shared.path()));
        };
        QCOMPARE(probe(), int(shell::WriteAccess::Writable));

        const QString left = shared.filePath(QStringLiteral(".schreibprobe.tmp"));
        {
            QFile f(left);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(100, '\0'));
        }
        if (admin) {
            QVERIFY(QFile::setPermissions(left, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(::chown(QFile::encodeName(left).constData(), OtherAccount, OtherAccount), 0);
        } else {
            // An account cannot give a file away: the leftover is one that it may not write.
            QVERIFY(QFile::setPermissions(left, QFileDevice::Permissions()));
        }
        QCOMPARE(probe(), int(shell::WriteAccess::Writable));
        QCOMPARE(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral(".schreibprobe.tmp")});
        if (!admin)
            QSKIP("Not the administrator: the probe ran as this account past a file it may not write; a "
                  "probe file of another account, probed by a third, was not tried.");
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestWriteProbe, childMain)
#include "tst_WriteProbe.moc"
