/*
 * Changes marked columns in one of two modes, chosen in Init from the number of marks: exactly one
 * mark opens heading and width, any other number only the width. Form_Load prepares the fields for
 * the mode and Store writes them back in the same mode. Init sets m_isMulti and m_fa before
 * calling Load, because Form_Load reads both.
 */
#include "listprint/dlg_PrNotenColEdit.h"

#include "listprint/ColWidthChoice.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QLabel* makeOldHeader()
{
    auto* lbl = new QLabel;
    lbl->setObjectName(QStringLiteral("lblColHeaderOld"));
    lbl->setFrameShape(QFrame::StyledPanel);
    lbl->setFrameShadow(QFrame::Sunken);
    lbl->setAutoFillBackground(true);
    lbl->setMinimumWidth(220);
    return lbl;
}

} // namespace

dlg_PrNotenColEdit::dlg_PrNotenColEdit(QWidget* parent)
    : PrNotenColDialog(QStringLiteral("dlg_PrNotenColEdit"), QStringLiteral("Datenspalte ändern"),
                       QStringLiteral("Alter Spaltenkopf :"), makeOldHeader(),
                       QStringLiteral("Neuer Spaltenkopf :"), parent)
{
    lblColHeaderOld = findChild<QLabel*>(QStringLiteral("lblColHeaderOld"));
}

void dlg_PrNotenColEdit::Init(clsPrNosFas& robjDataCols)
{
    // No mark at all also counts as the several-columns mode; m_fa stays null and Store then finds
    // nothing to change.
    m_isMulti = robjDataCols.CountPrFasMarked() != 1;
    m_fa = m_isMulti ? nullptr : robjDataCols.GetPrFaItem(robjDataCols.FirstPrFasMarkedIndex());
    Load(robjDataCols);
}

void dlg_PrNotenColEdit::Form_Load()
{
    m_width->setLoadFinished(false);
    if (m_isMulti) {
        // The headings stay: the field is locked, looks like the label and is skipped by Tab.
        txtColHeader->setReadOnly(true);
        QPalette pal = txtColHeader->palette();
        pal.setColor(QPalette::Base, lblColHeaderOld->palette().color(QPalette::Window));
        txtColHeader->setPalette(pal);
        txtColHeader->setFocusPolicy(Qt::NoFocus);
        m_width->Choose(0);
    } else {
        lblColHeaderOld->setText(m_fa->ColHeader());
        txtColHeader->setText(m_fa->ColHeader());
        // A width of 0 is not looked up exactly but handled by Choose(0), as in the
        // several-columns mode.
        if (m_fa->ColWidth() != 0)
            m_width->ChooseExact(m_fa->ColWidth());
        else
            m_width->Choose(0);
    }
    m_width->setLoadFinished(true);
}

bool dlg_PrNotenColEdit::Store()
{
    // The heading check is skipped here, since the locked heading is not stored.
    if (m_isMulti) {
        for (qint32 i = 1; i <= m_dataCols->CountPrFas(); ++i) {
            const auto fa = m_dataCols->GetPrFaItem(i);
            if (fa->Marked())
                fa->setColWidth(m_width->Width());
        }
        return true;
    }
    // A refused heading returns before either setter runs, so the column is never half changed.
    if (!IsHeaderOk())
        return false;
    m_fa->setColHeader(txtColHeader->text());
    m_fa->setColWidth(m_width->Width());
    return true;
}
