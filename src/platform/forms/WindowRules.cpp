#include "platform/forms/WindowRules.h"

#include "platform/forms/AppRules.h"
#include "platform/forms/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

// A window shown and not yet reported by the window system with its frame.
const char* const AwaitsFrame = "kalmoraAwaitsFrame";

class WindowRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // The window system's reports on a window reach its QWindow.
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) {
            if (watched->isWindowType())
                fitOnceFramed(*static_cast<QWindow*>(watched));
            return false;
        }
        if (event->spontaneous() || (type != QEvent::Show && type != QEvent::Hide))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || !isFramedWindow(*widget))
            return false;
        // Before the window reaches the screen; one that lies inside its screen keeps the place its
        // own code gave it.
        if (type == QEvent::Show) {
            ScrollWhenTooLarge(*widget);
            FitOnScreen(*widget);
            if (QWindow* handle = widget->windowHandle())
                handle->setProperty(AwaitsFrame, true);
        } else {
            if (QWindow* handle = widget->windowHandle())
                handle->setProperty(AwaitsFrame, QVariant());
            if (widget->isModal() || widget->windowModality() != Qt::NonModal)
                giveActivationBack(*widget);
        }
        return false;
    }

private:
    // Windows the user places and closes; menus, tool tips and splash screens place themselves.
    static bool isFramedWindow(const QWidget& w)
    {
        switch (w.windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            return true;
        default:
            return false;
        }
    }

    // A window manager frames a window only once it is shown, and may put it where it likes: its
    // place was reckoned with a frame guessed from other windows, or none. At the window system's
    // first report on the framed window once it is on the screen (its place, size or exposure) the
    // window is fitted again, its whole frame now known; later moves are the user's. Before it is on
    // the screen the margins that X11 reports may be those of a frame the window manager has not yet
    // sized, nor put the window in its place in (seen: 0,0,2,25 for 1,20,1,5): a fit by them put the
    // title bar above the screen.
    static void fitOnceFramed(QWindow& handle)
    {
        if (!handle.property(AwaitsFrame).toBool() || !handle.isExposed())
            return;
        QWidget* widget = QWidget::find(handle.winId());
        if (!widget || widget->windowHandle() != &handle) {
            handle.setProperty(AwaitsFrame, QVariant());
            return;
        }
        if (!(widget->windowFlags() & Qt::FramelessWindowHint) && handle.frameMargins().isNull())
            return;
        handle.setProperty(AwaitsFrame, QVariant());
        // Once the widget has taken the window's new place and size from the report.
        QMetaObject::invokeMethod(
            widget,
            [widget] {
                if (widget->isVisible())
                    FitOnScreen(*widget);
            },
            Qt::QueuedConnection);
    }

    // The closed window was on top: the modal window still open under it takes over, else the
    // window it was opened over. Only while the program has the activation, so a dialog closed by
    // the program while the user works in another program takes nothing from that program.
    static void giveActivationBack(const QWidget& closed)
    {
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            return;
        QWidget* next = QApplication::activeModalWidget();
        if (!next && closed.parentWidget())
            next = closed.parentWidget()->window();
        if (!next || next == &closed || !next->isVisible() || next->isMinimized())
            return;
        next->activateWindow();
    }
};

const char* const RulesName = "kalmoraWindowRules";

} // namespace

void InstallWindowRules()
{
    InstallAppRules<WindowRules>(RulesName);
}

} // namespace forms
