#include "platform/forms/EndOfWindows.h"

#include "platform/base/KalmoError.h"
#include "platform/forms/ProgressPump.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QScopedValueRollback>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace forms {

namespace {

// The dialogs a test's driver runs right now.
int driven = 0;

// A drag on its way: its object lives from the press that began it until its loop returned.
bool dragging()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWidget* w) { return w->findChild<QDrag*>() != nullptr; });
}

} // namespace

EndOfWindows::DrivenLoop::DrivenLoop()
{
    ++driven;
}

EndOfWindows::DrivenLoop::~DrivenLoop()
{
    --driven;
}

bool EndOfWindows::AtOutermostLoop(bool loopWaits)
{
    if (driven > 0)
        return false;
    const int level = QThread::currentThread()->loopLevel();
    return level == 0 || (level == 1 && loopWaits);
}

bool EndOfWindows::Step(bool loopWaits)
{
    // A round that a window's store lets run finds that close on its way: it goes on first.
    if (m_closing)
        return false;
    const bool pumping = ProgressPump::IsPumping();
    if (!pumping && CloseInnermost())
        return false;
    const bool free = !pumping && !QApplication::activePopupWidget() && !QApplication::activeModalWidget() &&
                      AtOutermostLoop(loopWaits);
    // Nothing left to close, and the loop not free: a step is on its way (one that lets the loop run, or
    // waits in a loop of its own), and the end waits for it, with no limit.
    if (!free)
        ++m_roundsWaited;
    return free;
}

bool EndOfWindows::CloseInnermost()
{
    if (m_closing)
        return false;
    const QScopedValueRollback closing(m_closing, true);
    // A popup (a button's menu, a combo box's list) runs its loop above any dialog: it goes first, as
    // if she clicked beside it, and the menu's exec() returns no choice.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        close(popup);
        return true;
    }
    // A drag runs a loop of its own in the window system's plugin; it ends as if she pressed Escape.
    if (dragging()) {
        QDrag::cancel();
        return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    const QPointer<QWidget> window(modal);
    storeOf(modal);
    // A window whose store closed it has given its answer already.
    if (window && window->isVisible())
        close(window);
    return true;
}

void EndOfWindows::close(QWidget* window)
{
    const QPointer<QWidget> guard(window);
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
    // Nobody is there to answer it again: a window that refused to go (its question got the answer
    // that loses nothing, which was to stay) is hidden, and a dialog's exec() returns as rejected.
    if (guard && guard->isVisible())
        guard->hide();
}

void EndOfWindows::StoreOpenWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            storeOf(w);
    }
}

void EndOfWindows::Add(const QString& title, const QList<TypedPart>& parts)
{
    if (!parts.isEmpty())
        m_typed.append({title, parts});
}

void EndOfWindows::storeOf(QWidget* window)
{
    // Asked once: a window that stays open after its close holds nothing unstored any more.
    auto* keeps = dynamic_cast<KeepsTyped*>(window);
    if (!keeps || std::any_of(m_asked.cbegin(), m_asked.cend(),
                              [window](const QPointer<QWidget>& asked) { return asked == window; }))
        return;
    m_asked.append(window);
    const QString title = window->windowTitle();
    try {
        Add(title, keeps->StoreAtEnd());
    } catch (...) {
        // Nobody is there to read a report, and the end goes on: the session's log gets it.
        std::fprintf(stderr, "%s: %s\n", qPrintable(title),
                     qPrintable(KalmoError::FromCurrentException().Description()));
        std::fflush(stderr);
    }
}

} // namespace forms
