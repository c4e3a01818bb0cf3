/*
 * Converts between the wording a user sees, with a sample name, and the stored form with its
 * one-character mark, and filters input by key, focus and clipboard. Text arrives through
 * setStoredText or typing, and StoredText reads it back. The length checks run on that stored
 * form, so the name shown never costs more than one character.
 */
#include "textbank/TextWordingBox.h"

#include "model/ProposalText.h"
#include "platform/forms/Ui.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>

TextWordingBox::TextWordingBox(bool isGeschlM, QWidget* parent)
    : QPlainTextEdit(parent), m_isGeschlM(isGeschlM)
{
    // QPlainTextEdit refuses focusNextPrevChild while Tab is an input character, so the Enter
    // handling in keyPressEvent depends on this setting too.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString TextWordingBox::Placeholder() const
{
    return ProposalText::DialogName(m_isGeschlM);
}

QString TextWordingBox::StoredText() const
{
    QString text = toPlainText();
    // Matching ignores case, so a hand-typed "<tim>" is stored as the mark as well.
    return text.replace(Placeholder(), QString(ProposalText::Placeholder), Qt::CaseInsensitive);
}

void TextWordingBox::setStoredText(const QString& stored)
{
    QString text = stored;
    setPlainText(text.replace(ProposalText::Placeholder, Placeholder()));
}

int TextWordingBox::CountedLength() const
{
    return int(StoredText().size());
}

QString TextWordingBox::WithName(const QString& vorname) const
{
    QString text = toPlainText();
    return text.replace(Placeholder(), vorname, Qt::CaseInsensitive);
}

void TextWordingBox::SelectPastLimit()
{
    const QString text = toPlainText();
    const QString ph = Placeholder();
    int counted = 0;
    int pos = 0;
    // Walks the shown text but counts as StoredText does: with "<Tim>" in front of 299 letters,
    // pos stops at 5 + 254 = 259 and the last 45 letters are selected.
    while (pos < text.size() && counted < MaxLength) {
        if (QStringView(text).mid(pos, ph.size()).compare(ph, Qt::CaseInsensitive) == 0)
            pos += int(ph.size());
        else
            ++pos;
        ++counted;
    }
    QTextCursor c = textCursor();
    c.setPosition(pos);
    c.setPosition(int(text.size()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextWordingBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    // A key that brings a character (typed, or a control character such as Ctrl+V's) is refused
    // once the wording is past its limit; moving and deleting keys always pass.
    if (!e->text().isEmpty() && CountedLength() > MaxLength) {
        forms::Beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextWordingBox::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        Q_EMIT Entered();
        break;
    default:
        break;
    }
}

void TextWordingBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // The pair stands first in the pattern, so a Windows line break becomes one blank, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\t]"));
    QString text = source->text();
    text.replace(breaks, QStringLiteral(" "));
    insertPlainText(text);
}
