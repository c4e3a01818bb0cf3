#include "platform/shell/Mail.h"

#include "platform/base/KalmoError.h"

#include <QFileInfo>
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

QStringList MailArguments(const QString& subject, const QString& body, const QStringList& attachments)
{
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
    return args;
}

} // namespace shell
