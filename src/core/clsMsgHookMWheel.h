#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Hands the mouse-wheel turns of one window to the event Before, as the window's message with its
// two parameters: wParam holds the turn (120 per notch, negative toward the user) in its upper 16
// bits and the mouse-button and key state in its lower ones; lParam the screen position (x lower,
// y upper 16 bits). A handler that sets the message number to 0 swallows the turn, so the window
// does not scroll; otherwise the window gets the turn as usual. Changes to wParam and lParam are
// not carried over to the window. The hook ends when the object goes.
class clsMsgHookMWheel : public QObject {
    Q_OBJECT
public:
    static constexpr int WM_MOUSEWHEEL = 522;

    explicit clsMsgHookMWheel(QObject* parent = nullptr);
    ~clsMsgHookMWheel() override;

    // Starts watching the window's wheel; a scroll area is watched on its viewport, where the wheel
    // arrives. A second Hook moves the hook to the new window.
    void Hook(QWidget* hwnd);
    // Raises Before; the hook calls it.
    void RaiseBefore(int* uMsg, qint32* wParam, qint32* lParam, qint32* retVal);

Q_SIGNALS:
    // Connect directly: the handler answers through the pointers.
    void Before(int* uMsg, qint32* wParam, qint32* lParam, qint32* retVal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void unhook();
    QPointer<QWidget> m_watched;
};
