#pragma once

#include "core/mod_Main.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// What the lock tests write and read: whole files, a process that has ended, the lines of a lock file
// as the program writes them, and a file lock held by another process.

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path + f.errorString()));
    QCOMPARE(f.write(bytes), bytes.size());
}

// An account as the lock names it: its name, or its number where the computer knows no name for it.
inline QString AccountNameOf(uid_t uid)
{
    return mod_Main::AccountName(uid);
}

// A process that has ended, as a program that crashed.
inline qint64 endedPid()
{
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    gone.waitForStarted();
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}

// A start of this computer other than the running one.
inline const QByteArray OtherBoot = "1c9b7e2a-0d3f-4a51-9e7c-5b2f8d6a4e10";

// Another computer's name: "vm", or where this computer is so called, "schul-pc-07".
inline QString OtherComputer()
{
    return QSysInfo::machineHostName() == QLatin1String("vm") ? QStringLiteral("schul-pc-07")
                                                              : QStringLiteral("vm");
}

// The lines of a lock: process, program, computer, machine id (this computer's, as on every computer
// cloned from its image), start, account.
inline QByteArray lockLines(qint64 pid, const QString& host, const QByteArray& boot, const QString& account)
{
    return QByteArray::number(pid) + "\nKalmora72\n" + host.toUtf8() + '\n' + QSysInfo::machineUniqueId() +
           '\n' + boot + '\n' + account.toUtf8() + '\n';
}

// The child side of FileLockHolder ("--child halten <file>"): takes the file lock of the file, says
// "gesperrt" and holds it until its input ends.
inline int HoldFileLockChild(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return 1;
    std::puts("gesperrt");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin))
        ;
    return 0;
}

// The file lock of a lock file, held by another process of the test program as a program running
// on another computer or under another account holds it; given up when this goes. The test's child
// main runs HoldFileLockChild for the mode "halten".
class FileLockHolder {
public:
    explicit FileLockHolder(const QString& path)
    {
        mChild.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), QStringLiteral("halten"), path});
        while (mChild.waitForReadyRead(30000) && !mChild.canReadLine())
            ;
        mHolds = mChild.readLine().trimmed() == "gesperrt";
    }
    ~FileLockHolder()
    {
        mChild.closeWriteChannel();
        mChild.waitForFinished();
    }
    bool Holds() const { return mHolds; }
    qint64 Pid() const { return mChild.processId(); }

private:
    QProcess mChild;
    bool mHolds = false;
};

#ifdef KALMORA_PRELOAD_SHIM
// The environment of a child process with the test stand-ins for file calls preloaded; a
// sanitized build lets them come before its runtime.
inline QProcessEnvironment PreloadedEnvironment(QProcessEnvironment env)
{
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KALMORA_PRELOAD_SHIM));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    return env;
}
#endif
