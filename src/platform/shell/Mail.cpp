#include "platform/shell/Mail.h"

#include "platform/base/KalmoError.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace shell {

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
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString& file : attachments) {
        const QFileInfo info(file);
        if (!info.isFile())
            throw KalmoError(
                KalmoError::FileNotFound,
                QStringLiteral("Die Datei „%1“ für den E-Mail-Anhang wurde nicht gefunden.").arg(file));
        args << QStringLiteral("--attach") << info.absoluteFilePath();
    }
    if (!QProcess::startDetached(program, args))
        throw KalmoError(NoMailProgram, QStringLiteral("Das E-Mail-Programm konnte nicht gestartet werden."));
}

} // namespace shell
