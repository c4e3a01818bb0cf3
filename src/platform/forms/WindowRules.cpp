#include "platform/forms/WindowRules.h"

#include "platform/forms/AppRules.h"
#include "platform/forms/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace forms {

namespace {

class WindowRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->spontaneous() || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || !isFramedWindow(*widget))
            return false;
        // Before the window reaches the screen; one that lies inside its screen keeps the place its
        // own code gave it.
        if (event->type() == QEvent::Show) {
            ScrollWhenTooLarge(*widget);
            FitOnScreen(*widget);
        } else if (widget->isModal() || widget->windowModality() != Qt::NonModal)
            giveActivationBack(*widget);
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
