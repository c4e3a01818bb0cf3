#include "platform/forms/ScreenFit.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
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
    if (isOnScreen(&window) && !window.windowHandle()->frameMargins().isNull())
        return window.windowHandle()->frameMargins();
    // Before the window manager has framed the window (until a moment after it shows) its own frame
    // is not known.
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
    // Once the window system has made the window and knows its frame, the frame is known whole: it
    // must lie in the area. It is reckoned from the inside, which the window system reports as it is,
    // and placed by it: the frame's corner as the window says it (pos, move) goes by a frame that the
    // window took before the window manager framed it, and a move by it put the inside at the
    // screen's corner and the title bar above the screen.
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull()) {
        const QMargins margins = handle->frameMargins();
        const QRect frame = window.geometry().marginsAdded(margins);
        if (area.contains(frame))
            return;
        QRect placed = FitFrame(frame, area).marginsRemoved(margins);
        placed.setSize(placed.size().expandedTo(window.minimumSize()));
        window.setGeometry(placed);
        return;
    }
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

void ScrollWhenTooLarge(QWidget& window)
{
    static const char* const ScrollName = "scrScreenFit";
    QLayout* layout = window.layout();
    // A message box wraps its text and sizes itself to the screen as it shows, after this rule ran:
    // before that its text counts as one long line, which would put the box into a scroll area of
    // nearly no size.
    if (!window.isWindow() || !layout || qobject_cast<QMainWindow*>(&window) ||
        qobject_cast<QMessageBox*>(&window) ||
        window.findChild<QScrollArea*>(QString::fromLatin1(ScrollName), Qt::FindDirectChildrenOnly))
        return;
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    const QSize room = area.size().shrunkBy(FrameMargins(window));
    layout->activate();
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    if (least.width() <= room.width() && least.height() <= room.height())
        return;
    // The layout moves with all its fields onto the scrolled content; the dialog keeps its size
    // where the screen has room for it and may now shrink below it.
    const QSize wanted = window.size();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrScreenFitContent"));
    content->setLayout(layout);
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QString::fromLatin1(ScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area is no field of the dialog: it takes neither the first focus nor a tab stop. It
    // still scrolls the field that gets the focus into sight.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window.setMinimumSize(QSize(0, 0));
    window.setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Room for the scroll bar, so that scrolling one way does not bring a bar the other way.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    window.resize(wanted
                      .grownBy(QMargins(0, 0, least.height() > room.height() ? bar : 0,
                                        least.width() > room.width() ? bar : 0))
                      .boundedTo(room));
}

} // namespace forms
