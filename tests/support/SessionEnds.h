#pragma once

#include "platform/forms/EndOfWindows.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"

#include <QApplication>
#include <QTimer>
#include <optional>

// The session's end as the program runs it (frm_Main::EndUnasked): from Now() on nobody is there to
// answer (forms::Unattended), and the program's own end (forms::EndOfWindows) closes the innermost thing
// that runs a loop of its own at once and the next one each time the loop comes round, a window in which
// she typed asked to store first; a dialog a driver runs counts as one in its own loop.
//   SessionEnds end;
//   ScopedAnswerer answer([&](const MsgBoxRequest& r) { return end.WhileAsking(r); });
//   ... QTRY_VERIFY(!dialog.isVisible()); end.Typed() ...
class SessionEnds {
public:
    SessionEnds()
    {
        m_rounds.setInterval(0);
        QObject::connect(&m_rounds, &QTimer::timeout, [this] { round(); });
    }

    void Now()
    {
        if (m_unattended)
            return;
        m_unattended.emplace();
        m_rounds.start();
        round();
    }
    // Shows the box as she sees it, and the end comes while it waits for her answer.
    forms::Answer WhileAsking(const forms::MsgBoxRequest& request)
    {
        const forms::ScopedAnswerer shown{forms::MsgBoxAnswerer(), forms::DialogDriver()};
        if (!Began())
            QTimer::singleShot(0, [this] { Now(); });
        return forms::MsgBox(request);
    }
    bool Began() const { return m_unattended.has_value(); }
    // What the windows could not store, for the one file of what she typed.
    const QList<forms::TypedWindow>& Typed() const { return m_end.Typed(); }
    forms::EndOfWindows& End() { return m_end; }

private:
    void round()
    {
        m_end.Step(false);
        if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget())
            m_rounds.stop();
    }

    std::optional<forms::Unattended> m_unattended;
    forms::EndOfWindows m_end;
    QTimer m_rounds;
};
