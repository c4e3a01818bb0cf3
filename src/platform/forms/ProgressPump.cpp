#include "platform/forms/ProgressPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

namespace forms {

ProgressPump::ProgressPump(int intervalMs) : m_intervalMs(intervalMs) {}

bool ProgressPump::Tick()
{
    if (m_last.isValid() && m_last.elapsed() < m_intervalMs)
        return false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_last.start();
    return true;
}

void ProgressPump::Show(QWidget* widget)
{
    if (widget && widget->isVisible())
        widget->repaint();
    Tick();
}

} // namespace forms
