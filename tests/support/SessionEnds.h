#pragma once

#include "platform/forms/EndOfWindows.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <optional>

// The session's end as the program runs it (frm_Main::EndUnasked): from Now() on nobody is there to
// answer (forms::Unattended), and the program's own end (forms::EndOfWindows) closes the innermost thing
// that runs a loop of its own at once and the next one each time the loop comes round, a window in which
// she typed asked to store first; a dialog a driver runs counts as one in its own loop.
//   SessionEnds end;
//   ScopedAnswerer answer([&](const MsgBoxRequest& r) { return end.WhileAsking(r); });
//   ... QTRY_VERIFY(!dialog.isVisible()); end.Typed() ...
// Or driven from inside the driver of the innermost dialog, one close at a time:
//   ErrorCatcher errors(nullptr, [&](QDialog& d) { type(d); end.CloseInnermost(); });
//   forms::Exec(dlg);
//   QCOMPARE(end.Kept(), QStringList{"Kriterium: Ordnung"});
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
    // The end's next step from inside a dialog's driver: nobody is there to answer from now on, and the
    // innermost window closes, one in which she types asked to store first.
    bool CloseInnermost()
    {
        if (!m_unattended)
            m_unattended.emplace();
        return m_end.CloseInnermost();
    }
    bool Began() const { return m_unattended.has_value(); }
    // What the windows could not store, for the one file of what she typed.
    const QList<forms::TypedWindow>& Typed() const { return m_end.Typed(); }
    // Every field the windows answered, "label: value", in the order of the file.
    QStringList Kept() const
    {
        QStringList fields;
        for (const forms::TypedWindow& window : m_end.Typed())
            for (const forms::TypedPart& part : window.parts)
                for (const forms::TypedField& field : part.fields)
                    fields << field.label + QStringLiteral(": ") + field.value;
        return fields;
    }
    // The headings of the parts, and the titles of the windows.
    QStringList Headings() const
    {
        QStringList lines;
        for (const forms::TypedWindow& window : m_end.Typed())
            for (const forms::TypedPart& part : window.parts)
                lines << part.heading;
        return lines;
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (const forms::TypedWindow& window : m_end.Typed())
            titles << window.title;
        return titles;
    }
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
