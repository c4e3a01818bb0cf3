#pragma once

#include <QObject>

class QMainWindow;

// F10 and a lone Alt (pressed and released with no other key or click between) put the keyboard on
// the main window's menu bar from anywhere in the window, the report's text fields included: the
// first menu that can be used opens, and the arrow keys go on from there to "Schüler" and the
// others. A teacher without a mouse reaches every command. Where the style already takes a lone Alt
// to the menu bar, that is left as it is.
class MenuBarKeys : public QObject {
public:
    // Watches the keys of the whole application for those that reach the window.
    explicit MenuBarKeys(QMainWindow& window);
    ~MenuBarKeys() override;

    // Opens the first menu of the bar that is shown and enabled; false when there is none.
    bool ActivateMenuBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMenuBarActive() const;

    QMainWindow& m_window;
    // Alt went down in the window, and nothing else happened since.
    bool m_altAlone = false;
};
