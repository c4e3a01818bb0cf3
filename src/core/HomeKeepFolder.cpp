#include "core/HomeKeepFolder.h"

#include "core/OwnFolder.h"

#include <QDir>

namespace HomeKeepFolder {

QString Path()
{
    return QDir::home().filePath(QStringLiteral("Kalmora-Sicherung")) + QLatin1Char('/');
}

QString Provide(QString* refusal)
{
    // Made as the program's own folders are: a link or another account's folder at its name is no
    // place for her data, and the folder is hers alone from its first moment, whatever the umask.
    const QString folder = Path();
    return OwnFolder::ProvideAsOwn(folder, refusal) ? folder : QString();
}

} // namespace HomeKeepFolder
