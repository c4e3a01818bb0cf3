#include "platform/shell/Mail.h"

#include "platform/base/KalmoError.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace shell {

namespace {

// Whether the ended helper handed the message on.
bool handedOn(const QProcess& process)
{
    return process.error() != QProcess::FailedToStart && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

QString MailProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

void RequireMailProgram()
{
    if (MailProgram().isEmpty())
        throw KalmoError(
            NoMailProgram,
            QStringLiteral("Auf diesem Rechner wurde kein E-Mail-Programm gefunden (xdg-email fehlt).\n"
                           "» Versenden Sie die Datei mit Ihrem E-Mail-Programm von Hand."));
}

void ComposeMail(const QString& subject, const QString& body, const QStringList& attachments,
                 const std::function<void()>& lateFailure, std::chrono::milliseconds answerTime)
{
    RequireMailProgram();
    const QString program = MailProgram();
    // xdg-email refuses "--subject" or "--body" with an empty text and then shows no mail at all;
    // an empty subject or body is simply left out.
    QStringList args{QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    // A mail text has one line end, LF: a CR LF would reach the mail as two line breaks.
    QString text = body;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty())
        args << QStringLiteral("--body") << text;
    for (const QString& file : attachments) {
        const QFileInfo info(file);
        if (!info.isFile())
            throw KalmoError(
                KalmoError::FileNotFound,
                QStringLiteral("Die Datei „%1“ für den E-Mail-Anhang wurde nicht gefunden.").arg(file));
        args << QStringLiteral("--attach") << info.absoluteFilePath();
    }
    // xdg-email hands the message on and ends at once, or ends with a failure when no mail program
    // takes it. A mail program that it runs in the foreground keeps it running: that one has the
    // message and runs on its own, without a pipe to this program. The wait runs the event loop, so
    // the window stays painted; no input reaches it until the answer is there.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(args);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    {
        QEventLoop wait;
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, &wait, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
        QObject::connect(process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
        process->start();
        answer.start(answerTime);
        if (process->state() != QProcess::NotRunning)
            wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() != QProcess::NotRunning) {
        // The helper stays with a mail program in the foreground; its failure still counts, later.
        QObject::connect(process, &QProcess::finished, process, [process, lateFailure] {
            if (!handedOn(*process) && lateFailure)
                lateFailure();
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, lateFailure](QProcess::ProcessError e) {
                             if (e != QProcess::FailedToStart)
                                 return;
                             if (lateFailure)
                                 lateFailure();
                             process->deleteLater();
                         });
        return;
    }
    const bool started = process->error() != QProcess::FailedToStart;
    const bool taken = handedOn(*process);
    delete process;
    if (!started)
        throw KalmoError(NoMailProgram, QStringLiteral("Das E-Mail-Programm konnte nicht gestartet werden."));
    if (!taken)
        throw KalmoError(NoMailProgram, QStringLiteral("Kein E-Mail-Programm hat die Nachricht übernommen."));
}

} // namespace shell
