#pragma once

#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <optional>

// The session's end as the main window meets it: from Now() on nobody is there to answer, and every
// modal dialog still open, a message box among them, is closed as cancelled.
//   SessionEnds end;
//   ScopedAnswerer answer([&](const MsgBoxRequest& r) { return end.WhileAsking(r); });
class SessionEnds {
public:
    void Now()
    {
        if (!m_unattended)
            m_unattended.emplace();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible() && dialog->isModal())
                dialog->reject();
        }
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

private:
    std::optional<forms::Unattended> m_unattended;
};
