/*
 * Runs the event loop in turns from inside a long operation and counts the turns under way across
 * all pumps.
 */
#include "platform/forms/ProgressPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

namespace forms {

namespace {
int pumping = 0;
}

ProgressPump::ProgressPump(int intervalMs) : m_intervalMs(intervalMs) {}

bool ProgressPump::Tick()
{
    if (m_last.isValid() && m_last.elapsed() < m_intervalMs)
        return false;
    // A count and not a flag: a Tick() nested in an event handler must not end the outer one's
    // pumping.
    ++pumping;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --pumping;
    m_last.start();
    return true;
}

bool ProgressPump::IsPumping()
{
    return pumping > 0;
}

void ProgressPump::Show(QWidget* widget)
{
    if (widget && widget->isVisible())
        widget->repaint();
    Tick();
}

} // namespace forms
