#include "platform/forms/TypingLimit.h"

#include <QLineEdit>
#include <memory>

namespace forms {

void LimitTyping(QLineEdit* edit, int maxLength)
{
    if (!edit)
        return;
    // The text before the user's change is kept apart, whichever of textEdited and textChanged comes
    // first (Qt 6 tells textEdited first); a late textChanged of an edit already undone is ignored.
    struct State {
        QString prev;
        QString known;
    };
    auto state = std::make_shared<State>();
    state->known = edit->text();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, state](const QString& text) {
        if (text != edit->text() || text == state->known)
            return;
        state->prev = state->known;
        state->known = text;
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, state, maxLength](const QString& text) {
        const QString before = state->known == text ? state->prev : state->known;
        // Only growth past the limit is refused; shortening a long text stays possible.
        if (text.size() <= maxLength || text.size() <= before.size()) {
            state->prev = before;
            state->known = text;
            return;
        }
        const int cursor = edit->cursorPosition() - int(text.size() - before.size());
        state->prev = before;
        state->known = before;
        edit->setText(before);
        edit->setCursorPosition(qMax(0, cursor));
    });
}

} // namespace forms
