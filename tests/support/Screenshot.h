#pragma once

#include <QDir>
#include <QWidget>

// Saves a picture of a window as "<name>.png" into the folder named by KALMORA_SHOTS, so a
// developer can look at the dialogs a test drove; without that variable it does nothing.
inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("KALMORA_SHOTS");
    if (dir.isEmpty() || !window)
        return;
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
