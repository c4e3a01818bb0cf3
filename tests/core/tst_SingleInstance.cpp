#include "core/mod_Main.h"
#include "support/GroupMember.h"
#include "support/LockFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using mod_Main::InstanceLock;
using mod_Main::InstanceLockHolder;

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { mod_Main::ReleaseSingleInstance(); }

    // What a start finds in the lock's place decides: a lock of this computer's name and start whose
    // program has ended is this computer's leftover and goes; a running program of this computer (of
    // any account) holds the folder; every other lock is asked about and stays as it is.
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
        QTest::newRow("this computer, other start")
            << lockLines(ended, here, OtherBoot, QStringLiteral("anna")) << InstanceLock::HeldHereBefore
            << here << "anna";
        QTest::newRow("this computer, start not named")
            << QByteArray::number(ended) + "\nKalmora72\n" + here.toUtf8() + '\n'
            << InstanceLock::HeldHereBefore << here << "";
        QTest::newRow("this computer, this start, running process")
            << lockLines(1, here, thisBoot, QStringLiteral("anna")) << InstanceLock::HeldHere << here
            << "anna";
        QTest::newRow("empty lock") << QByteArray() << InstanceLock::LeftOver << ""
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
        QCOMPARE(lines.value(5), QByteArray(::getpwuid(::geteuid())->pw_name));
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

    // In a data folder the accounts of its group share, the lock is the group's and writable for it,
    // whatever the account's umask; elsewhere it is the account's own. Others may not read it.
    void lockModeFollowsTheFolder_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("folderGroup"); // -1: the account's own
        QTest::addColumn<int>("lockMode");
        QTest::newRow("own folder") << 0755 << -1 << 0640;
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
            QSKIP("Only the administrator can make the test one of another group and give it the folder.");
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
        if (folderMode & S_IWGRP)
            QCOMPARE(lockStat.st_gid, folderStat.st_gid);
    }
};

KALMORA_TEST_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
