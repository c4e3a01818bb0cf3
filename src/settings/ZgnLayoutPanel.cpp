/*
 * Builds the fields for paper format, grade notation and alignment, subject row spacing and
 * underlines, and converts between them and the stored numbers. The owner passes values in through
 * the Show, Select and Set methods and reads the choices back through the getters. User changes
 * emit Edited, except that clicks on the paper format go to PapierFormatClicked. The row spacing
 * is counted in tenths of a millimetre, held in m_fasDist and displayed in millimetres.
 */
#include "settings/ZgnLayoutPanel.h"

#include "platform/forms/ShownFields.h"
#include "platform/forms/UpDown.h"
#include "settings/MarginRules.h"
#include "settings/NotationList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

ZgnLayoutPanel::ZgnLayoutPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZgnLayoutPanel"));
    optPapierFormat_0 =
        new QRadioButton(QStringLiteral("DIN A5 - Zeugnisse  (DIN A4 - Querformat - gefaltet)"), this);
    optPapierFormat_0->setObjectName(QStringLiteral("optPapierFormat_0"));
    optPapierFormat_1 = new QRadioButton(QStringLiteral("DIN A4 - Zeugnisse"), this);
    optPapierFormat_1->setObjectName(QStringLiteral("optPapierFormat_1"));
    // All radio buttons here have the panel as parent, and Qt makes such siblings exclusive as one
    // set. The two button groups keep them apart; without them, choosing an alignment would
    // uncheck the paper format.
    m_grpPapierFormat = new QButtonGroup(this);
    m_grpPapierFormat->addButton(optPapierFormat_0, 0);
    m_grpPapierFormat->addButton(optPapierFormat_1, 1);

    cboNotenart = new QComboBox(this);
    cboNotenart->setObjectName(QStringLiteral("cboNotenart"));
    cboNotenart->setMinimumContentsLength(44);
    QFont mono = cboNotenart->font();
    // The style hint lets Qt pick another typewriter font where Courier New is not installed.
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFamily(QStringLiteral("Courier New"));
    cboNotenart->setFont(mono);

    // The position in this array is also the button id and the number used by SetNosAlign and
    // GetNosAlign: 0 left, 1 centred, 2 right.
    const char* aligns[] = {"Linksbündig", "Zentriert", "Rechtsbündig"};
    m_grpNosAlign = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optNosAlign[i] = new QRadioButton(QString::fromUtf8(aligns[i]), this);
        optNosAlign[i]->setObjectName(QStringLiteral("optNosAlign_%1").arg(i));
        m_grpNosAlign->addButton(optNosAlign[i], i);
    }

    txtFasDist = new QLineEdit(this);
    txtFasDist->setObjectName(QStringLiteral("txtFasDist"));
    // The text is display only. The distance changes through udFasDist, so the text never has to
    // be parsed back into a number.
    txtFasDist->setReadOnly(true);
    txtFasDist->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two digits before the decimal comma are enough, as the largest distance is 200 tenths, or 20
    // mm. The extra 16 pixels leave room around the text.
    txtFasDist->setFixedWidth(txtFasDist->fontMetrics().horizontalAdvance(QStringLiteral("00,0 mm")) + 16);
    udFasDist = new UpDown(this);
    udFasDist->setObjectName(QStringLiteral("udFasDist"));
    // In tenths of a millimetre: 6 mm to 20 mm. The start value is set before Change is connected
    // further down, so building the panel does not emit Edited.
    udFasDist->setRange(60, 200);
    udFasDist->setValue(60);

    chkULKlaDaten = new QCheckBox(QStringLiteral("Klassendaten"), this);
    chkULKlaDaten->setObjectName(QStringLiteral("chkULKlaDaten"));
    chkULSchueDaten = new QCheckBox(QStringLiteral("Schülerdaten"), this);
    chkULSchueDaten->setObjectName(QStringLiteral("chkULSchueDaten"));
    chkULNoDaten = new QCheckBox(QStringLiteral("Notendaten"), this);
    chkULNoDaten->setObjectName(QStringLiteral("chkULNoDaten"));
    chkULDate = new QCheckBox(QStringLiteral("Datum"), this);
    chkULDate->setObjectName(QStringLiteral("chkULDate"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 12);
    // r counts the grid rows as they are added. It ends at 11, the empty row below the underline
    // boxes, which takes the spare height.
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Papierformat :"), this), r++, 0, 1, 3);
    grid->addWidget(optPapierFormat_0, r++, 1, 1, 2);
    grid->addWidget(optPapierFormat_1, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Notenformat :"), this), r++, 0, 1, 3);
    grid->addWidget(cboNotenart, r++, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Notenausrichtung:"), this), r++, 0, 1, 3);
    auto* align = new QHBoxLayout;
    for (QRadioButton* b : optNosAlign)
        align->addWidget(b);
    align->addStretch();
    grid->addLayout(align, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fächerzeilenabstand :"), this), r++, 0, 1, 3);
    auto* dist = new QHBoxLayout;
    dist->setSpacing(2);
    dist->addWidget(txtFasDist);
    dist->addWidget(udFasDist);
    dist->addStretch();
    grid->addLayout(dist, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Unterstriche für :"), this), r++, 0, 1, 3);
    auto* ul = new QGridLayout;
    ul->addWidget(chkULKlaDaten, 0, 0);
    ul->addWidget(chkULSchueDaten, 0, 1);
    ul->addWidget(chkULNoDaten, 1, 0);
    ul->addWidget(chkULDate, 1, 1);
    // The empty third column takes the spare width and keeps the two columns of boxes together at
    // the left.
    ul->setColumnStretch(2, 1);
    grid->addLayout(ul, r++, 1, 1, 2);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(2, 1);

    setTabOrder(optPapierFormat_0, optPapierFormat_1);
    setTabOrder(optPapierFormat_1, cboNotenart);
    setTabOrder(cboNotenart, optNosAlign[0]);
    setTabOrder(optNosAlign[0], optNosAlign[1]);
    setTabOrder(optNosAlign[1], optNosAlign[2]);
    setTabOrder(optNosAlign[2], txtFasDist);
    setTabOrder(txtFasDist, chkULKlaDaten);
    setTabOrder(chkULKlaDaten, chkULSchueDaten);
    setTabOrder(chkULSchueDaten, chkULNoDaten);
    setTabOrder(chkULNoDaten, chkULDate);

    // clicked reacts to the user and not to setChecked, so SelectPapierFormat and the other
    // methods that fill the panel do not report a change.
    connect(optPapierFormat_0, &QRadioButton::clicked, this, &ZgnLayoutPanel::PapierFormatClicked);
    connect(optPapierFormat_1, &QRadioButton::clicked, this, &ZgnLayoutPanel::PapierFormatClicked);
    connect(cboNotenart, &QComboBox::activated, this, &ZgnLayoutPanel::Edited);
    for (QRadioButton* b : optNosAlign)
        connect(b, &QRadioButton::clicked, this, &ZgnLayoutPanel::Edited);
    for (QCheckBox* c : {chkULKlaDaten, chkULSchueDaten, chkULNoDaten, chkULDate})
        connect(c, &QCheckBox::clicked, this, &ZgnLayoutPanel::Edited);
    connect(udFasDist, &UpDown::Change, this, &ZgnLayoutPanel::udFasDist_Change);
}

// Any value other than 0 selects DIN A4, so a stored 2 would be read back by PapierFormat as 1.
void ZgnLayoutPanel::SelectPapierFormat(qint32 papierFormat)
{
    (papierFormat == 0 ? optPapierFormat_0 : optPapierFormat_1)->setChecked(true);
}

qint32 ZgnLayoutPanel::PapierFormat() const
{
    return optPapierFormat_0->isChecked() ? 0 : 1;
}

// A stored notation of 0 disables the alignment buttons but leaves their selection in place.
// Picking another entry in the list merely emits Edited; the buttons follow the value passed here.
void ZgnLayoutPanel::ShowNotation(qint32 stored, qint32 klaSt, qint32 hj)
{
    NotationList::Fill(cboNotenart, stored, klaSt, hj);
    for (QRadioButton* b : optNosAlign)
        b->setEnabled(stored != 0);
}

qint32 ZgnLayoutPanel::Notation(qint32 stored) const
{
    return NotationList::Value(cboNotenart, stored);
}

// Values outside 0 to 2 fall back to left alignment, which also keeps the array index in range:
// both -1 and 5 select button 0.
void ZgnLayoutPanel::SetNosAlign(qint32 align)
{
    optNosAlign[align == 1 || align == 2 ? align : 0]->setChecked(true);
}

// Left alignment is the fallback here too, so 0 is also the answer while no button is checked.
qint32 ZgnLayoutPanel::GetNosAlign() const
{
    return optNosAlign[1]->isChecked() ? 1 : optNosAlign[2]->isChecked() ? 2 : 0;
}

// Without a distance the text is emptied and udFasDist disabled, while m_fasDist keeps its last
// value. An empty text therefore does not mean a distance of 0.
void ZgnLayoutPanel::ShowFasDist(std::optional<qint32> fasDist)
{
    if (!fasDist) {
        txtFasDist->clear();
        udFasDist->setEnabled(false);
        return;
    }
    udFasDist->setEnabled(true);
    udFasDist->setValue(*fasDist);
    // Set after udFasDist, so the passed distance stands in m_fasDist and in the text even if
    // setting the control ran udFasDist_Change.
    m_fasDist = *fasDist;
    txtFasDist->setText(MarginRules::MmText(m_fasDist / 10.0));
}

void ZgnLayoutPanel::udFasDist_Change()
{
    m_fasDist = udFasDist->Value();
    // Dividing by 10.0 keeps the tenth: 75 becomes 7.5, where an integer division would give 7.
    txtFasDist->setText(MarginRules::MmText(m_fasDist / 10.0));
    Q_EMIT Edited();
}

void ZgnLayoutPanel::ShowUnderlines(bool klaDaten, bool schueDaten, bool noDaten, bool date)
{
    chkULKlaDaten->setChecked(klaDaten);
    chkULSchueDaten->setChecked(schueDaten);
    chkULNoDaten->setChecked(noDaten);
    chkULDate->setChecked(date);
}

// The row spacing is added through its text field, so it appears in millimetres and not as the
// count of tenths. The underline names are built from the box labels, for example "Unterstriche
// für Datum", and change along with them.
void ZgnLayoutPanel::AddShown(forms::ShownFields& fields) const
{
    fields.Add(QStringLiteral("Papierformat"), {optPapierFormat_0, optPapierFormat_1});
    fields.Add(QStringLiteral("Notenformat"), cboNotenart);
    fields.Add(QStringLiteral("Notenausrichtung"), {optNosAlign[0], optNosAlign[1], optNosAlign[2]});
    fields.Add(QStringLiteral("Fächerzeilenabstand"), txtFasDist);
    for (const QCheckBox* underline : {chkULKlaDaten, chkULSchueDaten, chkULNoDaten, chkULDate})
        fields.Add(QStringLiteral("Unterstriche für ") + underline->text(), underline);
}
