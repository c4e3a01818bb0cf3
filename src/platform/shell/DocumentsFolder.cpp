#include "platform/shell/DocumentsFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace shell {

namespace {

// More than the file of a desktop's folders ever holds.
constexpr qint64 MaxUserDirs = 64 * 1024;

// The value of a line „XDG_DOCUMENTS_DIR="$HOME/Dokumente"“ as a folder: „$HOME“ at its start is her
// home, anything else must be a whole path; empty for a value that names none.
QString folderOf(QString value, const QString& home)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    QString plain;
    const QString homeWord = QStringLiteral("$HOME");
    if (value == homeWord || value.startsWith(homeWord + QLatin1Char('/'))) {
        plain = home;
        value = value.mid(homeWord.size());
    }
    // The shell's escapes that the file's writer may use inside the quotes.
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
            ++i;
        plain += value.at(i);
    }
    return QDir::isAbsolutePath(plain) ? QDir::cleanPath(plain) : QString();
}

} // namespace

QString DocumentsFolder()
{
    const QString home = QDir::homePath();
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/user-dirs.dirs"));
    QString folder;
    if (file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.read(MaxUserDirs));
        // As the shell reads the file: the last line that sets the name holds.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            const QString key = QStringLiteral("XDG_DOCUMENTS_DIR=");
            if (trimmed.startsWith(key))
                folder = folderOf(trimmed.mid(key.size()), home);
        }
    }
    return folder.isEmpty() ? home : folder;
}

} // namespace shell
