#include "platform/forms/TypingLimit.h"

#include <QLineEdit>
#include <memory>

namespace forms {

void LimitTyping(QLineEdit* edit, int maxLength)
{
    if (!edit)
        return;
    // The text before the user's change. Qt raises textEdited before textChanged, and a refused
    // change raises textChanged twice (the restored text inside, the refused one after it), so the
    // state follows the field's own text and ignores repeats.
    struct State {
        QString before;
        QString current;
    };
    auto state = std::make_shared<State>();
    state->current = edit->text();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, state](const QString&) {
        const QString now = edit->text();
        if (now == state->current)
            return;
        state->before = state->current;
        state->current = now;
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, state, maxLength](const QString& text) {
        // Whichever signal came first, the text before this change is the one that is not it.
        const QString before = state->current == text ? state->before : state->current;
        // Only growth past the limit is refused; shortening a long text stays possible.
        if (text.size() <= maxLength || text.size() <= before.size())
            return;
        const int cursor = edit->cursorPosition() - int(text.size() - before.size());
        edit->setText(before);
        edit->setCursorPosition(qMax(0, cursor));
    });
}

} // namespace forms
