#include "classes/ExchangeFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace ExchangeFolders {

QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

bool CanList(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Without its final "/": a file given as a folder must show as the file it is.
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.exists())
        return true;
    return info.isDir() && info.isReadable() && info.isExecutable() && QDir(folder).isReadable();
}

void MakeBlue(QLabel* label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
}

} // namespace ExchangeFolders
