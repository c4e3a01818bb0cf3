/*
 * Turns a help topic into a local HTML page and opens it. Each call looks at the disk again: first
 * for the folder, then for the topic's page, then for the start page. An empty string means "not
 * found" at each stage, and only the last stage tells the user.
 */
#include "platform/forms/Help.h"

#include "platform/forms/MsgBox.h"
#include "platform/shell/OpenDocument.h"
#include "platform/shell/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace forms {

const char* const NoHelpText = "Die Hilfeseiten sind nicht Teil dieser Ausgabe von Kalmora.";

QString HelpFolder()
{
    const QString name = QStringLiteral("help");
    QStringList candidates{QDir(shell::ProgramFolder()).filePath(name)};
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        candidates.append(QDir(dir).filePath(name));
    // The first existing folder wins, so the program folder goes before the data locations; later
    // ones are not tried even if it lacks the page.
    for (const QString& dir : candidates) {
        if (QFileInfo(dir).isDir())
            return QDir::cleanPath(dir);
    }
    return QString();
}

QString HelpPage(const QString& topic)
{
    const QString folder = HelpFolder();
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    // A topic names a page of the folder, nothing outside it.
    const bool plainName = !topic.isEmpty() && !topic.contains(QLatin1Char('/')) &&
                           !topic.contains(QLatin1Char('\\')) && topic != QLatin1String("..");
    // A topic "a/b" skips this lookup and gets the start page.
    if (plainName) {
        const QString page = dir.filePath(topic + QStringLiteral(".html"));
        if (QFileInfo(page).isFile())
            return page;
    }
    const QString index = dir.filePath(QStringLiteral("index.html"));
    // Also empty when the folder exists without a start page, so the message appears then too.
    return QFileInfo(index).isFile() ? index : QString();
}

bool ShowHelp(const QString& topic)
{
    const QString page = HelpPage(topic);
    if (page.isEmpty()) {
        // A help command that does nothing leaves the teacher wondering whether it was heard.
        MsgBox(QString::fromUtf8(NoHelpText), Buttons::OKOnly, Icon::Information, QStringLiteral("Hilfe"));
        return false;
    }
    return shell::OpenDocument(QUrl::fromLocalFile(page));
}

} // namespace forms
