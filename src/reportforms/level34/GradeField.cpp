#include "reportforms/level34/GradeField.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

GradeField::GradeField(int pos, QWidget* parent) : QLineEdit(parent), m_pos(pos)
{
    setObjectName(QStringLiteral("ed_FACH_%1").arg(pos));
    // Read-only keeps every road for text closed (paste, drop, undo); the keys come through
    // keyPressEvent all the same.
    setReadOnly(true);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(8.25);
    setFont(f);
}

void GradeField::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Q_EMIT EnterPressed(m_pos);
        return;
    }
    if (key == Qt::Key_Delete) {
        Q_EMIT DeletePressed(m_pos);
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        // Copying and selecting stay the field's; nothing of it can change the text.
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        // Arrows, Home, End: they move the caret only.
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char16_t c = text.at(0).unicode();
    Q_EMIT CharTyped(m_pos, c > 0x7FFF ? qint16(0x7FFF) : qint16(c));
}

void GradeField::inputMethodEvent(QInputMethodEvent* event)
{
    // A composed character is a typed character.
    const QString text = event->commitString();
    event->accept();
    for (const QChar ch : text)
        Q_EMIT CharTyped(m_pos, ch.unicode() > 0x7FFF ? qint16(0x7FFF) : qint16(ch.unicode()));
}

void GradeField::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A click never leaves a grade text selected.
    deselect();
}

void GradeField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    deselect();
    Q_EMIT FocusArrived(m_pos);
}

void GradeField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT FocusLeft(m_pos);
}
