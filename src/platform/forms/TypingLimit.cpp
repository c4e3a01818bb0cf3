#include "platform/forms/TypingLimit.h"

#include <QLineEdit>
#include <memory>

namespace forms {

void LimitTyping(QLineEdit* edit, int maxLength)
{
    if (!edit)
        return;
    // The text before the user's change is kept apart, whichever signal comes first.
    struct State {
        QString before;
        QString current;
    };
    auto state = std::make_shared<State>();
    state->current = edit->text();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [state](const QString& text) {
        state->before = state->current;
        state->current = text;
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, state, maxLength](const QString& text) {
        // Only growth past the limit is refused; shortening a long text stays possible. Qt 6 tells
        // textEdited before textChanged: then the text before the edit is still the current one.
        const QString before = state->current == text ? state->before : state->current;
        if (text.size() <= maxLength || text.size() <= before.size())
            return;
        const int cursor = edit->cursorPosition() - int(text.size() - before.size());
        edit->setText(before);
        edit->setCursorPosition(qMax(0, cursor));
    });
}

} // namespace forms
