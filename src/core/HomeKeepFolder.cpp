#include "core/HomeKeepFolder.h"

#include <QDir>
#include <QFile>

namespace HomeKeepFolder {

QString Path()
{
    return QDir::home().filePath(QStringLiteral("Kalmora-Sicherung")) + QLatin1Char('/');
}

QString Provide()
{
    const QString folder = Path();
    if (!QDir().mkpath(folder))
        return {};
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace HomeKeepFolder
