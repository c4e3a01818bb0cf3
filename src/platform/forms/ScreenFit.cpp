#include "platform/forms/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace forms {

namespace {

// The window a window belongs to: its parent's, else none.
const QWidget* ownerOf(const QWidget& window)
{
    const QWidget* parent = window.parentWidget();
    return parent ? parent->window() : nullptr;
}

bool isOnScreen(const QWidget* w)
{
    return w && w->isVisible() && w->windowHandle();
}

} // namespace

QRect FitFrame(const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return frame;
    const int w = std::min(frame.width(), area.width());
    const int h = std::min(frame.height(), area.height());
    const int x = std::clamp(frame.x(), area.left(), area.left() + area.width() - w);
    const int y = std::clamp(frame.y(), area.top(), area.top() + area.height() - h);
    return QRect(x, y, w, h);
}

QMargins FrameMargins(const QWidget& window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    if (isOnScreen(&window))
        return window.windowHandle()->frameMargins();
    // Before its first showing the window manager has not framed the window yet.
    for (const QWidget* other :
         {ownerOf(window), static_cast<const QWidget*>(QApplication::activeWindow())}) {
        if (isOnScreen(other) && other != &window && !(other->windowFlags() & Qt::FramelessWindowHint))
            return other->windowHandle()->frameMargins();
    }
    return QMargins();
}

QRect AvailableArea(const QWidget& window)
{
    const QScreen* screen = nullptr;
    if (const QWidget* owner = ownerOf(window); isOnScreen(owner))
        screen = owner->screen();
    if (!screen)
        screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitOnScreen(QWidget& window)
{
    if (!window.isWindow() || window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    const QMargins margins = FrameMargins(window);
    // The inside as the window has it, the frame around it as the window manager will draw it.
    // Before the window is shown its position may name the frame's corner or the inside's, so a
    // window whose inside lies in the area is left exactly as its own code placed it; its code
    // reckons the frame in (FrameMargins) where it places the window at an edge.
    const QRect inside = window.geometry();
    const QRect frame = inside.marginsAdded(margins);
    if (area.contains(inside) && frame.width() <= area.width() && frame.height() <= area.height())
        return;
    const QRect fit = FitFrame(frame, area);
    QRect placed = fit.marginsRemoved(margins);
    placed.setSize(placed.size().expandedTo(window.minimumSize()));
    window.setGeometry(placed);
}

} // namespace forms
