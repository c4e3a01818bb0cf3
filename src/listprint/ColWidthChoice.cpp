/*
 * Offers a choice between an automatic and an exact column width. Clicks and calls from code both
 * end in optColWidth_Click, because the buttons' toggled signal drives it. The arrows hold the
 * number in mm, and the text field only mirrors it through ShowColWidth.
 */
#include "listprint/ColWidthChoice.h"

#include "listprint/clsPrNosFa.h"
#include "platform/forms/UpDown.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

ColWidthChoice::ColWidthChoice(QWidget* parent) : QWidget(parent)
{
    m_auto = new QRadioButton(QStringLiteral("Automatisch"), this);
    m_auto->setObjectName(QStringLiteral("optColWidth_0"));
    m_exact = new QRadioButton(QStringLiteral("Genau:"), this);
    m_exact->setObjectName(QStringLiteral("optColWidth_1"));
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txtColWidth"));
    m_txt->setReadOnly(true);
    m_txt->setAlignment(Qt::AlignRight);
    m_txt->setFocusPolicy(Qt::NoFocus);
    // "10,0 cm" is the text of the largest value, 100 mm, so shorter widths fit as well.
    m_txt->setFixedWidth(m_txt->fontMetrics().horizontalAdvance(QStringLiteral("10,0 cm ")) + 16);
    m_upd = new UpDown(this);
    m_upd->setObjectName(QStringLiteral("updColWidth"));
    m_upd->setRange(5, 100);
    m_upd->setIncrement(1);
    // Set before the signals are connected, so the field stays empty until an option is chosen.
    m_upd->setValue(10);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_auto, 0, 0, 1, 3);
    layout->addWidget(m_exact, 1, 0);
    layout->addWidget(m_txt, 1, 1);
    layout->addWidget(m_upd, 1, 2);
    layout->setColumnStretch(3, 1);

    // Changing the choice toggles both buttons; only the one switched on is handled.
    connect(m_auto, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optColWidth_Click(0);
    });
    connect(m_exact, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optColWidth_Click(1);
    });
    connect(m_upd, &UpDown::Change, this, [this] {
        if (m_loadFinished)
            ShowColWidth();
    });
}

void ColWidthChoice::Choose(int index)
{
    QRadioButton* button = Option(index);
    // A chosen button emits nothing when it is chosen again; its handling runs all the same.
    if (button->isChecked())
        optColWidth_Click(index);
    else
        button->setChecked(true);
}

void ColWidthChoice::ChooseExact(qint32 mm)
{
    // Choosing comes first because it may reset the value to 10; a width of 15 set before it would
    // be lost. The explicit ShowColWidth is needed while loading, when a change of the arrows
    // shows nothing.
    Choose(1);
    m_upd->setValue(mm);
    ShowColWidth();
}

qint32 ColWidthChoice::Width() const
{
    // 0 lies outside the arrows' range of 5 to 100, so it cannot be mistaken for an exact width.
    return m_exact->isChecked() ? m_upd->Value() : 0;
}

QString ColWidthChoice::ShownText() const
{
    if (!m_exact->isChecked())
        return m_auto->text();
    return m_exact->text() + QLatin1Char(' ') + m_txt->text();
}

void ColWidthChoice::optColWidth_Click(int index)
{
    if (index == 0) {
        m_upd->setEnabled(false);
        m_txt->clear();
        return;
    }
    m_upd->setEnabled(true);
    // While the owner loads, the value and the empty field stay as they are; ChooseExact then
    // fills in both.
    if (m_loadFinished) {
        m_upd->setValue(10);
        ShowColWidth();
    }
}

void ColWidthChoice::ShowColWidth()
{
    m_txt->setText(clsPrNosFa::WidthCmText(m_upd->Value()));
}
