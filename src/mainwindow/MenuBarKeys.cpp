#include "mainwindow/MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

MenuBarKeys::MenuBarKeys(QMainWindow& window) : m_window(window) {}

bool MenuBarKeys::ActivateMenuBar()
{
    QMenuBar* bar = m_window.menuBar();
    for (QAction* top : bar->actions()) {
        if (top->menu() && top->isVisible() && top->isEnabled()) {
            bar->setActiveAction(top);
            return true;
        }
    }
    return false;
}

bool MenuBarKeys::isMenuBarActive() const
{
    const QMenuBar* bar = m_window.menuBar();
    return bar->hasFocus() || bar->activeAction() || QApplication::activePopupWidget();
}

bool MenuBarKeys::Filter(QObject* watched, QEvent* event)
{
    // A key travels through the window system's window and up the widgets; the widgets tell where
    // it is typed.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool inWindow = widget->window() == &m_window;
        if (key->key() == Qt::Key_Alt) {
            // Alt with Shift or Ctrl held is the start of another combination, and Alt pressed on
            // the menu bar is the style's own way back.
            const bool alone = (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == 0;
            if (!key->isAutoRepeat() && event->type() == QEvent::KeyPress)
                m_altAlone = inWindow && alone && !isMenuBarActive();
            return false;
        }
        m_altAlone = false;
        // F10 reaches the bar before any field sees it; while no menu can be used it goes on.
        if (inWindow && event->type() == QEvent::KeyPress && key->key() == Qt::Key_F10 &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !isMenuBarActive())
            return ActivateMenuBar();
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt || key->isAutoRepeat() || !m_altAlone)
            return false;
        m_altAlone = false;
        // A style that takes Alt to the bar has done so by now.
        if (widget->window() == &m_window && !isMenuBarActive())
            ActivateMenuBar();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        m_altAlone = false;
        return false;
    default:
        return false;
    }
}
