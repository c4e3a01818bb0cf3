#pragma once

#include <QDateTime>
#include <functional>

// The time now for code that names what it makes after it (an automatic backup's file name): the
// wall clock in the program. A test gives the object it makes a clock of its own, so that the name of
// "this very second" is one it knows, however long the machine takes.
using Clock = std::function<QDateTime()>;

// The wall clock, in local time.
inline QDateTime WallClock()
{
    return QDateTime::currentDateTime();
}
