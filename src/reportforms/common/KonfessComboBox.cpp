/*
 * Builds an editable combo box that shows a stored text unchanged and caps typing through an event
 * filter on its line edit, beeping when a key is refused.
 */
#include "reportforms/common/KonfessComboBox.h"

#include "platform/forms/Ui.h"

#include <QKeyEvent>
#include <QLineEdit>

KonfessComboBox::KonfessComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // a typed "r" stays "r"
    addItems({QStringLiteral("ev."), QStringLiteral("rk."), QStringLiteral("mosl."), QStringLiteral("-"),
              QStringLiteral("--"), QStringLiteral("---")});
    SetKonf(QString());
    // Keys go to the embedded line edit, so the filter has to sit there.
    lineEdit()->installEventFilter(this);
}

void KonfessComboBox::SetKonf(const QString& konf)
{
    // Cleared first: a change of index rewrites the edit text, so konf must be set last.
    setCurrentIndex(-1);
    setEditText(konf);
}

void KonfessComboBox::SelectFirst()
{
    setCurrentIndex(0);
}

bool KonfessComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        // Held to 10 characters by the keys only: a control key (Backspace, Enter) always passes.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // With text selected a key replaces it, so it passes even at 10 characters.
        if (!typed.isEmpty() && typed.at(0).isPrint() && key->key() != Qt::Key_Backspace &&
            lineEdit()->text().size() >= MaxTyped && !lineEdit()->hasSelectedText()) {
            forms::Beep();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
