#pragma once

#include <QObject>
#include <QString>

// A control of a window by its object name. A test cannot go on without it, so a missing one ends
// the run with the name.
template <typename T> T* Child(QObject& window, const QString& name)
{
    auto* c = window.findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}
