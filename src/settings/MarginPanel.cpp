/*
 * Builds the two frames of the margin panel and keeps the buttons, the stepper and the two margin
 * fields in step with one held number. A click or SelectPunching goes through
 * opt_Rand_Lochung_Click, an arrow or key through vsc_Rand_Aussen_Change, and both end in
 * SetRandAussen, which stores the value, shows it and then signals. What is allowed is asked of
 * MarginRules with the case that setPage stored, so setPage has to come before a punching is
 * chosen or a margin is set.
 */
#include "settings/MarginPanel.h"

#include "core/CritErrorHandler.h"
#include "platform/forms/ShownFields.h"
#include "platform/forms/Ui.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QLineEdit* marginField(QWidget* parent, const QString& name, const QColor& text)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Text, text);
    e->setPalette(pal);
    // Measured after the bold font is set, since bold digits are wider; the 20 pixels leave room
    // for the field's frame and padding.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00,0 mm")) + 20);
    return e;
}

// Copies the colour of another role into the background and leaves the rest of the palette alone,
// so the coloured text survives.
void setBase(QLineEdit* e, QPalette::ColorRole role)
{
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, pal.color(role));
    e->setPalette(pal);
}

} // namespace

MarginPanel::MarginPanel(const Settings& settings, QWidget* parent) : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("MarginPanel"));
    m_fraMargins = new QGroupBox(QStringLiteral("Ränder"), this);
    m_fraMargins->setObjectName(settings.marginFrameName);
    m_outer = marginField(m_fraMargins, settings.outerFieldName, QColor(255, 0, 0));
    m_outer->installEventFilter(this);
    m_stepper = new QScrollBar(Qt::Vertical, m_fraMargins);
    m_stepper->setObjectName(QStringLiteral("vsc_Rand_Aussen"));
    // With three values and rest in the middle, either arrow changes the value and so fires
    // valueChanged. The value is set to 1 before the signal is connected, so building the panel
    // steps nothing.
    m_stepper->setRange(0, 2);
    m_stepper->setPageStep(1);
    m_stepper->setValue(1);
    m_stepper->setFixedHeight(m_outer->sizeHint().height());
    m_stepper->setFocusPolicy(Qt::NoFocus);
    m_inner = marginField(m_fraMargins, QStringLiteral("ed_Rand_Innen"), QColor(0, 255, 0));
    setBase(m_inner, QPalette::Button);
    m_inner->setFocusPolicy(Qt::NoFocus);

    auto* margins = new QGridLayout(m_fraMargins);
    margins->addWidget(new QLabel(QStringLiteral("Außen"), m_fraMargins), 0, 0);
    margins->addWidget(m_outer, 0, 1);
    margins->addWidget(m_stepper, 0, 2);
    margins->addWidget(new QLabel(QStringLiteral("Innen"), m_fraMargins), 1, 0);
    margins->addWidget(m_inner, 1, 1);
    margins->setColumnStretch(3, 1);

    m_fraPunching = new QGroupBox(QStringLiteral("Lochung"), this);
    m_fraPunching->setObjectName(settings.punchFrameName);
    m_optOuter = new QRadioButton(QStringLiteral("Außen"), m_fraPunching);
    m_optOuter->setObjectName(QStringLiteral("opt_Rand_Lochung_0"));
    m_optInner = new QRadioButton(QStringLiteral("Innen"), m_fraPunching);
    m_optInner->setObjectName(QStringLiteral("opt_Rand_Lochung_1"));
    m_group = new QButtonGroup(this);
    m_group->addButton(m_optOuter, 0);
    m_group->addButton(m_optInner, 1);
    auto* punching = new QVBoxLayout(m_fraPunching);
    punching->addWidget(m_optOuter);
    punching->addWidget(m_optInner);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fraMargins);
    layout->addWidget(m_fraPunching);

    // clicked comes only from the user, also on a button already chosen, and not from setChecked.
    // SelectPunching therefore runs the rule itself, and it runs once either way.
    connect(m_optOuter, &QRadioButton::clicked, this, &MarginPanel::opt_Rand_Lochung_Click);
    connect(m_optInner, &QRadioButton::clicked, this, &MarginPanel::opt_Rand_Lochung_Click);
    connect(m_stepper, &QScrollBar::valueChanged, this, &MarginPanel::vsc_Rand_Aussen_Change);
    setTabOrder(m_outer, m_optOuter);
    setTabOrder(m_optOuter, m_optInner);
}

void MarginPanel::setPage(bool a4, qint32 klaSt)
{
    // Half-year 2 is passed as a constant, so levels from 3 up on A5 give A5Upper and never
    // A5HalfYearInfo. Only the case changes here; the fields keep their old texts until a punching
    // is chosen or a margin set.
    m_case = MarginRules::CaseOf(a4 ? 1 : 0, klaSt, 2);
}

void MarginPanel::ResetPunching(bool outerOffered)
{
    m_optOuter->setEnabled(true);
    m_optInner->setEnabled(true);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // both are cleared. No click is emitted, so the margin and the stepper stay as they were.
    m_group->setExclusive(false);
    m_optOuter->setChecked(false);
    m_optInner->setChecked(false);
    m_group->setExclusive(true);
    m_optOuter->setEnabled(outerOffered);
}

void MarginPanel::SelectPunching(bool outer)
{
    QRadioButton* b = outer && m_optOuter->isEnabled() ? m_optOuter : m_optInner;
    b->setEnabled(true);
    b->setChecked(true);
    opt_Rand_Lochung_Click();
}

bool MarginPanel::IsOuterSelected() const
{
    return m_optOuter->isChecked();
}

bool MarginPanel::IsInnerSelected() const
{
    return m_optInner->isChecked();
}

qint32 MarginPanel::LochungTyp() const
{
    // With neither button chosen this gives InnerPunching, not NoPunching; a caller that must tell
    // the difference asks IsInnerSelected as well.
    return IsOuterSelected() ? MarginRules::OuterPunching : MarginRules::InnerPunching;
}

void MarginPanel::setMarginFixed(bool fixed)
{
    setBase(m_outer, fixed ? QPalette::Button : QPalette::Window);
    if (!fixed)
        m_outer->setPalette(m_outer->palette()); // keep the red text
    // The stepper's enabled state is the only record that the margin is fixed; eventFilter reads
    // it for the arrow keys.
    m_stepper->setEnabled(!fixed);
}

void MarginPanel::opt_Rand_Lochung_Click()
{
    try {
        // The case is read after the signal returns, so a directly connected slot that calls
        // setPage still affects the rule below.
        Q_EMIT PunchingChosen();
        const std::optional<MarginRules::Preset> preset =
            MarginRules::PresetForPunching(m_case, IsOuterSelected());
        if (!preset)
            return;
        // On A5Upper, "Außen" gives 25 mm and locks the stepper, "Innen" gives 6 mm and frees it.
        // RandAussenSet is emitted inside SetRandAussen, so its listeners see the stepper already
        // freed in the second branch but not yet locked in the first.
        if (preset->fixed) {
            SetRandAussen(preset->margin);
            setMarginFixed(true);
        } else {
            setMarginFixed(false);
            SetRandAussen(preset->margin);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("opt_Rand_Lochung_Click"));
    }
}

// The value is taken without a range check; limits apply only to steps. It is stored before
// showInnerMargin because that reads the member, and RandAussenSet follows even when the inner
// margin failed and was reported.
void MarginPanel::SetRandAussen(qint32 mm)
{
    m_randAussen = mm;
    m_outer->setText(MarginRules::MmText(mm));
    try {
        showInnerMargin();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module,
                                        m_settings.outerFieldName + QStringLiteral("_Change"));
    }
    Q_EMIT RandAussenSet();
}

// Depends on the checked button as well as on the margin, so the button must be set first. On
// A5Upper with "Innen" and 6 mm the field shows 25.5 mm.
void MarginPanel::showInnerMargin()
{
    const std::optional<QString> text = MarginRules::InnerMarginText(m_case, IsOuterSelected(), m_randAussen);
    if (text)
        m_inner->setText(*text);
}

void MarginPanel::vsc_Rand_Aussen_Change(int value)
{
    // The reset to 1 at the end of this method calls it again; without this return that call would
    // count as a step down.
    if (value == 1)
        return; // back at rest
    try {
        const std::optional<qint32> next = MarginRules::Step(m_case, m_randAussen, value == 0);
        if (next)
            SetRandAussen(*next);
        else
            forms::Beep();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("vsc_Rand_Aussen_Change"));
    }
    // Placed after the try block so the stepper returns to rest even after a failure; otherwise
    // the same arrow could not change the value again. The focus goes to the field so that Up and
    // Down keep working.
    m_stepper->setValue(1);
    m_outer->setFocus();
}

bool MarginPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_outer && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Only a stepper that may step moves the margin: a fixed 25 mm stays fixed.
            if (m_stepper->isEnabled())
                m_stepper->setValue(key == Qt::Key_Up ? 0 : 2);
            // Both keys are swallowed even when the margin is fixed; other keys reach the field as
            // usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MarginPanel::AddShown(forms::ShownFields& fields) const
{
    fields.Add(QStringLiteral("Ränder, Außen"), m_outer);
    fields.Add(QStringLiteral("Lochung"), {m_optOuter, m_optInner});
}
