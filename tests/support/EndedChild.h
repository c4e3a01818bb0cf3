#pragma once

#include "support/AccountStart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <csignal>

// The test program started again as a child ("--child …") in a home of its own, to be ended as the
// desktop ends a program: Start waits for its "bereit", End sends the signal and waits for its end.
//   EndedChild child(dir.filePath("home"));
//   QVERIFY2(child.Start({"fenster", data, row}), child.Err().constData());
//   QVERIFY2(child.End(SIGTERM), child.Err().constData());   // ended normally, "beendet" said
// A child that takes steps on its input is told them a line each (Tell); one run under another program
// (strace) is started through it (Through).
class EndedChild {
public:
    explicit EndedChild(const QString& home)
    {
        m_process.setProcessEnvironment(AccountStart::HomeEnvironment(home));
    }
    QProcess& Process() { return m_process; }
    qint64 Pid() const { return m_process.processId(); }

    // The program and its arguments that start the child in its place and run it (a tracer); signals go to
    // that program then.
    void Through(const QStringList& program) { m_through = program; }

    // Starts "--child args" and waits for "bereit" (or one of the other words said instead).
    bool Start(const QStringList& args, const QList<QByteArray>& orSaid = {})
    {
        const QStringList child =
            QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--child")} + args;
        const QStringList command = m_through + child;
        m_process.start(command.first(), command.mid(1));
        if (!m_process.waitForStarted())
            return false;
        const auto said = [&] {
            for (const QByteArray& word : orSaid)
                if (m_out.contains(word))
                    return true;
            return m_out.contains("bereit");
        };
        while (!said() && m_process.waitForReadyRead(120000))
            m_out += m_process.readAllStandardOutput();
        if (!m_out.contains("bereit"))
            m_err += m_process.readAllStandardError();
        return m_out.contains("bereit");
    }
    // Sends the signal (none for 0) and waits for the end: true where the program ended normally with 0,
    // having said "beendet".
    bool End(int signal)
    {
        if (signal > 0 && ::kill(pid_t(m_process.processId()), signal) != 0)
            return false;
        const bool ended = m_process.waitForFinished(120000);
        m_out += m_process.readAllStandardOutput();
        m_err += m_process.readAllStandardError();
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 &&
               m_out.contains("beendet");
    }
    // Writes the line to the child's input and waits for word on its output after it.
    bool Tell(const QByteArray& line, const QByteArray& word)
    {
        const qsizetype from = m_out.size();
        if (m_process.write(line + '\n') < 0)
            return false;
        while (m_out.indexOf(word, from) < 0 && m_process.waitForReadyRead(120000))
            m_out += m_process.readAllStandardOutput();
        return m_out.indexOf(word, from) >= 0;
    }
    const QByteArray& Out() const { return m_out; }
    const QByteArray& Err() const { return m_err; }

private:
    QProcess m_process;
    QStringList m_through;
    QByteArray m_out;
    QByteArray m_err;
};
