#include "support/ScreenSize.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryFile>

bool UseScreenSize(int width, int height)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return false;
    // The offscreen platform reads its screens from a file named in its arguments; the file stays
    // while the program runs.
    static QTemporaryFile config(QDir::temp().filePath(QStringLiteral("kalmora_screen_XXXXXX.json")));
    if (!config.open())
        return false;
    config.resize(0);
    config.write(QStringLiteral(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    return true;
}
