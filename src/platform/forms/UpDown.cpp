#include "platform/forms/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Two arrows share the height of a one-line field.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    button->setIconSize(QSize(7, 7));
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = makeArrow(this, Qt::UpArrow, QStringLiteral("Up"));
    m_down = makeArrow(this, Qt::DownArrow, QStringLiteral("Down"));
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepDown(); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateArrows();
}

void UpDown::setMin(int value)
{
    m_min = value;
    if (m_max < m_min)
        m_max = m_min;
    setValue(m_value);
    updateArrows();
}

void UpDown::setMax(int value)
{
    m_max = value;
    if (m_min > m_max)
        m_min = m_max;
    setValue(m_value);
    updateArrows();
}

void UpDown::setValue(int value)
{
    const int bounded = std::clamp(value, m_min, m_max);
    if (bounded == m_value)
        return;
    m_value = bounded;
    showValue();
    updateArrows();
    Q_EMIT Change();
}

void UpDown::setBuddyControl(QLineEdit* field)
{
    m_buddy = field;
    showValue();
}

QSize UpDown::sizeHint() const
{
    return {16, QLineEdit().sizeHint().height()};
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        StepUp();
        break;
    case Qt::Key_Down:
        StepDown();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void UpDown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        updateArrows();
    QWidget::changeEvent(event);
}

void UpDown::showValue()
{
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
}

void UpDown::updateArrows()
{
    m_up->setEnabled(isEnabled() && m_value < m_max);
    m_down->setEnabled(isEnabled() && m_value > m_min);
}
