#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

// What the lock tests write and read: whole files, a process that has ended, and the lines of a lock
// file as the program writes them.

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

// The lines of a lock: process, program, computer, machine id (this computer's, as on every computer
// cloned from its image), start, account.
inline QByteArray lockLines(qint64 pid, const QString& host, const QByteArray& boot, const QString& account)
{
    return QByteArray::number(pid) + "\nKalmora72\n" + host.toUtf8() + '\n' + QSysInfo::machineUniqueId() +
           '\n' + boot + '\n' + account.toUtf8() + '\n';
}
