/*
 * Packs the wheel events of one watched widget into message numbers and lets listeners of Before
 * veto them. Hook installs this object as the widget's event filter, and eventFilter builds the
 * values, raises Before and reads the message number back. That number alone decides whether the
 * widget still gets the event.
 */
#include "core/clsMsgHookMWheel.h"

#include <QAbstractScrollArea>
#include <QWheelEvent>
#include <QWidget>

namespace {

// The key and button bits of the wheel message.
quint32 keyState(const QWheelEvent* e)
{
    quint32 keys = 0;
    if (e->buttons() & Qt::LeftButton)
        keys |= 0x0001;
    if (e->buttons() & Qt::RightButton)
        keys |= 0x0002;
    if (e->modifiers() & Qt::ShiftModifier)
        keys |= 0x0004;
    if (e->modifiers() & Qt::ControlModifier)
        keys |= 0x0008;
    if (e->buttons() & Qt::MiddleButton)
        keys |= 0x0010;
    return keys;
}

} // namespace

clsMsgHookMWheel::clsMsgHookMWheel(QObject* parent) : QObject(parent) {}

clsMsgHookMWheel::~clsMsgHookMWheel()
{
    unhook();
}

void clsMsgHookMWheel::Hook(QWidget* hwnd)
{
    // Runs before the null check, so a null hwnd just ends the watching.
    unhook();
    if (!hwnd)
        return;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(hwnd))
        m_watched = area->viewport();
    else
        m_watched = hwnd;
    m_watched->installEventFilter(this);
}

void clsMsgHookMWheel::unhook()
{
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = nullptr;
}

void clsMsgHookMWheel::RaiseBefore(int* uMsg, qint32* wParam, qint32* lParam, qint32* retVal)
{
    Q_EMIT Before(uMsg, wParam, lParam, retVal);
}

bool clsMsgHookMWheel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_watched || event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    if (delta == 0)
        return false; // a sideways turn is another message
    const QPoint pos = wheel->globalPosition().toPoint();
    int uMsg = WM_MOUSEWHEEL;
    // The unsigned casts keep a negative turn's bits: -120 with the left button held gives
    // 0xFF880001.
    qint32 wParam = qint32((quint32(quint16(qint16(qBound(-32768, delta, 32767)))) << 16) | keyState(wheel));
    qint32 lParam = qint32((quint32(quint16(qint16(pos.y()))) << 16) | quint16(qint16(pos.x())));
    qint32 retVal = 0;
    RaiseBefore(&uMsg, &wParam, &lParam, &retVal);
    if (uMsg == 0) {
        // Returning true withholds the event from the widget; accepting it also stops Qt from
        // offering it to the parents.
        event->accept();
        return true;
    }
    return false;
}
