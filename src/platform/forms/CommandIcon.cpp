#include "platform/forms/CommandIcon.h"

#include <QFile>
#include <QSize>
#include <QStringList>

namespace forms {

namespace {

// Where the program's resources hold its theme; Qt searches this folder for themes on every platform.
const QString OwnThemeFolder = QStringLiteral(":/icons");

// A desktop that names no theme leaves Qt with none, or with "hicolor", which holds programs' own
// icons and no command pictures: there the program's own theme is the theme.
void useOwnThemeWhereNoneIsNamed()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    if (!paths.contains(OwnThemeFolder)) {
        paths << OwnThemeFolder;
        QIcon::setThemeSearchPaths(paths);
    }
    const QString desktop = QIcon::themeName();
    if (desktop.isEmpty() || desktop == QLatin1String("hicolor"))
        QIcon::setThemeName(OwnIconTheme());
}

// The program's own picture where the desktop's theme lacks one.
QIcon ownIcon(const QString& name)
{
    QIcon icon;
    for (const int size : {16, 24}) {
        const QString file = QStringLiteral("%1/%2/%3x%3/actions/%4.png")
                                 .arg(OwnThemeFolder, OwnIconTheme())
                                 .arg(size)
                                 .arg(name);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

} // namespace

QString OwnIconTheme()
{
    return QStringLiteral("Kalmora");
}

QIcon CommandIcon(const QString& name)
{
    useOwnThemeWhereNoneIsNamed();
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull())
        return themed;
    return ownIcon(name);
}

} // namespace forms
