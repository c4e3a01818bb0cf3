/*
 * Pairs two arrow buttons with a line edit that shows their number. Clicks, arrow keys and typed
 * digits all end in m_value, which is kept within the range; showValue writes it into the field.
 * Change is emitted for steps and typing, not for setValue or setRange.
 */
#include "platform/forms/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFixedSize(18, 11);
        // A click on an arrow thus leaves the focus where it is.
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, &UpDown::StepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::StepDown);
}

void UpDown::setValue(qint32 v)
{
    m_value = qBound(m_min, v, m_max);
    showValue();
}

void UpDown::setRange(qint32 min, qint32 max)
{
    m_min = min;
    // A maximum below the minimum is raised to it: 5 and 3 give a range of 5 to 5.
    m_max = qMax(min, max);
    m_value = qBound(m_min, m_value, m_max);
}

void UpDown::setBuddy(QLineEdit* buddy, bool typed)
{
    m_buddy = buddy;
    if (!buddy || !typed)
        return;
    buddy->setReadOnly(false);
    buddy->setFocusPolicy(Qt::StrongFocus);
    // Whole numbers without sign; what lies outside the range is kept within it.
    buddy->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), buddy));
    buddy->installEventFilter(this);
    setFocusProxy(buddy);
    connect(buddy, &QLineEdit::textEdited, this, &UpDown::typed);
    // Leaving the field writes the kept value back, so an emptied field shows its last number
    // again.
    connect(buddy, &QLineEdit::editingFinished, this, &UpDown::showValue);
}

void UpDown::typed(const QString& text)
{
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    // An empty text is no number and leaves the value as it was. The validator's nine digits
    // always fit into 32 bits.
    if (!ok || !isEnabled())
        return;
    const qint32 value = qBound(m_min, number, m_max);
    // With a range of 10 to 50, typing 3 gives the value 10 while the field still reads 3; 35 then
    // gives 35, and 351 gives 50, shown at once. Rewriting the field does not come back here,
    // since setText does not emit textEdited.
    const bool changed = value != m_value;
    m_value = value;
    // A number above the range shows the greatest value at once; one below it may still be the
    // start of a longer number and shows the value when the field is left.
    if (number > m_max)
        showValue();
    if (changed)
        Q_EMIT Change();
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? StepUp() : StepDown();
            // With the number selected, the next digit typed replaces it. The key is swallowed
            // even when the step was refused.
            m_buddy->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::StepUp()
{
    // A step that would pass the end is refused, not shortened: at 8 with an increment of 3 and a
    // maximum of 10 the value stays 8.
    if (!isEnabled() || m_value + m_increment > m_max)
        return;
    m_value += m_increment;
    showValue();
    Q_EMIT Change();
}

void UpDown::StepDown()
{
    if (!isEnabled() || m_value - m_increment < m_min)
        return;
    m_value -= m_increment;
    showValue();
    Q_EMIT Change();
}

void UpDown::showValue()
{
    // While disabled the field's text is left alone, though setValue still changes the number;
    // changeEvent shows it on enabling.
    if (m_buddy && isEnabled())
        m_buddy->setText(QString::number(m_value));
}

void UpDown::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled())
        showValue();
}

// The field starts read-only and outside the focus order; setBuddy with typed set lifts both.
QLineEdit* UpDown::MakeField(const QString& name, const QString& widest, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(widest) + 16);
    return field;
}
