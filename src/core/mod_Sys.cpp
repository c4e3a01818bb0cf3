/*
 * Clicks, free space and removable drives are passed on to the forms and shell layers, while right
 * clicks on hooked boxes are handled here. Hooking puts one shared event filter on each box; when
 * the right button is released, the filter searches the application's widgets for the two subject
 * windows and pops up their menu at the mouse. Unhooking has to take off that same filter object,
 * which is why both go through filter().
 */
#include "core/mod_Sys.h"

#include "platform/forms/Ui.h"
#include "platform/shell/Drives.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace mod_Sys {

namespace {

void showFaecherKombMenus(const QPoint& globalPos)
{
    for (QWidget* w : QApplication::allWidgets()) {
        const QString name = w->objectName();
        if (name != QLatin1String("frmKlaFas") && name != QLatin1String("frmEinstFas"))
            continue;
        if (QMenu* menu = w->findChild<QMenu*>(QStringLiteral("mnuFaecherKomb")))
            menu->popup(globalPos);
    }
}

// Stands in for the subject boxes' window procedure.
class FachTextboxFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ContextMenu:
            // A right click brings the window's menu, never the box's own; the menu key still does.
            return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
        case QEvent::MouseButtonRelease: {
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::RightButton)
                return false;
            showFaecherKombMenus(me->globalPosition().toPoint());
            // True ends the event here, so the box never sees the release of the right button;
            // other buttons pass through untouched.
            return true;
        }
        default:
            return false;
        }
    }
};

FachTextboxFilter* filter()
{
    static FachTextboxFilter* f = new FachTextboxFilter; // lives for the run, like a window procedure
    return f;
}

} // namespace

void PostClick(QWidget* hwnd)
{
    forms::PostClick(hwnd);
}

double GetDiskFreeKB(const QString& vDrive)
{
    QString path = vDrive;
#ifdef Q_OS_WIN
    // A bare letter such as "C" becomes "C:/"; a longer path goes on unchanged.
    if (path.size() == 1 && path.at(0).isLetter())
        path += QStringLiteral(":/");
#endif
    return shell::FreeSpaceKB(path);
}

Collection<QString> GetRemovableDrives(const shell::Drives& drives)
{
    Collection<QString> removable;
    for (const QString& root : drives.Removable())
        removable.Add(root);
    return removable;
}

void HookFachTextboxes(const QList<QWidget*>& boxes)
{
    for (QWidget* box : boxes) {
        if (box) {
            // However often a box is hooked, it holds the filter once, so a single unhook frees
            // it.
            box->removeEventFilter(filter());
            box->installEventFilter(filter());
        }
    }
}

void UnhookFachTextboxes(const QList<QWidget*>& boxes)
{
    for (QWidget* box : boxes) {
        if (box)
            box->removeEventFilter(filter());
    }
}

} // namespace mod_Sys
