#include "platform/shell/Mail.h"

#include "platform/base/KalmoError.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace shell {

namespace {
// How long xdg-email may take to answer before its mail program counts as having the message.
constexpr int MailAnswerMs = 8000;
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

void ComposeMail(const QString& subject, const QString& body, const QStringList& attachments)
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
    // message and runs on its own, without a pipe to this program.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(args);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        throw KalmoError(NoMailProgram, QStringLiteral("Das E-Mail-Programm konnte nicht gestartet werden."));
    }
    if (!process->waitForFinished(MailAnswerMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return;
    }
    const bool taken = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    if (!taken)
        throw KalmoError(NoMailProgram, QStringLiteral("Kein E-Mail-Programm hat die Nachricht übernommen."));
}

} // namespace shell
