#include "platform/forms/CommandIcon.h"

#include <QStringList>

namespace forms {

namespace {

// Where the program's resources hold its theme; Qt searches this folder for themes on every platform.
const QString OwnThemeFolder = QStringLiteral(":/icons");

// The program's theme is the toolkit's fallback theme: a picture the desktop's theme lacks comes
// from it. Qt looks into the fallback only from a named theme, so a desktop that names none gets the
// freedesktop base theme "hicolor", which every theme inherits and which holds no command pictures.
// Qt reads a theme once and keeps it with the fallback of that moment: a picture looked up before
// (the icon of a message box at the start, before the main window is built) would leave the themes
// without the program's one, and every toolbar button without its picture. So the themes read so
// far are dropped once the fallback is set, and read again with it.
void useOwnThemeAsFallback()
{
    if (QIcon::fallbackThemeName() != OwnIconTheme()) {
        QStringList paths = QIcon::themeSearchPaths();
        if (!paths.contains(OwnThemeFolder))
            paths << OwnThemeFolder;
        QIcon::setFallbackThemeName(OwnIconTheme());
        QIcon::setThemeSearchPaths(paths);
    }
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
}

} // namespace

QString OwnIconTheme()
{
    return QStringLiteral("Kalmora");
}

QIcon CommandIcon(const QString& name)
{
    useOwnThemeAsFallback();
    return QIcon::fromTheme(name);
}

} // namespace forms
