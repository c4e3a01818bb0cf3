#pragma once

class QEvent;
class QMainWindow;
class QObject;

// F10 and a lone Alt (pressed and released with no other key or click between) put the keyboard on
// the main window's menu bar from anywhere in the window, the report's text fields included: the
// first menu that can be used is reached, and the arrow keys go on from there to "Schüler" and the
// others. A teacher without a mouse reaches every command. Where the style already takes a lone Alt
// to the menu bar, that is left as it is.
// The main window's key filter on the application hands every event it sees to Filter.
class MenuBarKeys {
public:
    explicit MenuBarKeys(QMainWindow& window);

    // Follows the keys and clicks that reach the window; true when the event is used up (F10).
    bool Filter(QObject* watched, QEvent* event);
    // Opens the first menu of the bar that is shown and enabled; false when there is none.
    bool ActivateMenuBar();

private:
    bool isMenuBarActive() const;

    QMainWindow& m_window;
    // Alt went down in the window, and nothing else happened since.
    bool m_altAlone = false;
};
