/*
 * Filters key presses before the watched widget handles them. Returning true swallows the key,
 * returning false lets it go its normal way. Buttons are checked for Enter, text fields for Alt
 * with a character; other widgets are left alone.
 */
#include "platform/forms/KeyboardRules.h"

#include "platform/forms/AppRules.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace forms {

namespace {

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (auto* button = qobject_cast<QPushButton*>(watched))
            return enterClicks(*button, *key);
        if (isTextField(watched))
            return isAltCharacter(*key);
        return false;
    }

private:
    static bool enterClicks(QPushButton& button, const QKeyEvent& key)
    {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter or
        // Shift+Enter still passes through.
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!button.isEnabled() || !button.isVisible())
            return false;
        // The click's handlers run before this returns and may close the window, so the button is
        // not touched afterwards.
        button.click();
        return true;
    }

    static bool isTextField(const QObject* o)
    {
        return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
               qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
    }

    // Alt alone (with or without Shift) and a printable character. Ctrl+Alt is AltGr on Windows.
    static bool isAltCharacter(const QKeyEvent& key)
    {
        const Qt::KeyboardModifiers m = key.modifiers();
        // AltGr shows up as GroupSwitchModifier or as Ctrl with Alt; either one lets the character
        // through.
        if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
            return false;
        const QString text = key.text();
        // Alt+S carries "s" and is swallowed; Alt+Left carries no text and passes.
        return !text.isEmpty() && text.at(0).isPrint();
    }
};

const char* const RulesName = "kalmoraKeyboardRules";

} // namespace

void InstallKeyboardRules()
{
    InstallAppRules<KeyboardRules>(RulesName);
}

} // namespace forms
