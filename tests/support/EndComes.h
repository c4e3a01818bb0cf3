#pragma once

#include "platform/forms/EndOfWindows.h"
#include "platform/forms/Unattended.h"

#include <QStringList>
#include <optional>

// The end of the program as it comes while windows are open, driven as the main window drives it,
// from inside the driver of the innermost dialog: from the first close on nobody is there to answer,
// and each close takes the innermost window, one in which she types asked to store first.
//   EndComes end;
//   ErrorCatcher errors(nullptr, [&](QDialog& d) { type(d); end.CloseInnermost(); });
//   forms::Exec(dlg);
//   QCOMPARE(end.Kept(), QStringList{"Kriterium: Ordnung"});
class EndComes {
public:
    bool CloseInnermost()
    {
        if (!m_nobody)
            m_nobody.emplace();
        return m_end.CloseInnermost();
    }
    bool Began() const { return m_nobody.has_value(); }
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

private:
    std::optional<forms::Unattended> m_nobody;
    forms::EndOfWindows m_end;
};
