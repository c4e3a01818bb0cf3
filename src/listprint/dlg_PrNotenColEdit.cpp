#include "listprint/dlg_PrNotenColEdit.h"

#include "core/CritErrorHandler.h"
#include "listprint/ColWidthChoice.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("dlg_PrNotenColEdit");
}

dlg_PrNotenColEdit::dlg_PrNotenColEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(Module);
    setWindowTitle(QStringLiteral("Datenspalte ändern"));
    lblColHeaderOld = new QLabel(this);
    lblColHeaderOld->setObjectName(QStringLiteral("lblColHeaderOld"));
    lblColHeaderOld->setFrameShape(QFrame::StyledPanel);
    lblColHeaderOld->setFrameShadow(QFrame::Sunken);
    lblColHeaderOld->setAutoFillBackground(true);
    lblColHeaderOld->setMinimumWidth(220);
    txtColHeader = new QLineEdit(this);
    txtColHeader->setObjectName(QStringLiteral("txtColHeader"));
    m_width = new ColWidthChoice(this);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Alter Spaltenkopf :"), this), 0, 0);
    grid->addWidget(lblColHeaderOld, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Neuer Spaltenkopf :"), this), 1, 0);
    grid->addWidget(txtColHeader, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Spaltenbreite :"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_width, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtColHeader, m_width->Option(0));
    setTabOrder(m_width->Option(0), m_width->Option(1));
    setTabOrder(m_width->Option(1), ok);
    setTabOrder(ok, cancel);

    connect(ok, &QPushButton::clicked, this, &dlg_PrNotenColEdit::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void dlg_PrNotenColEdit::Init(clsPrNosFas& robjDataCols)
{
    m_dataCols = &robjDataCols;
    m_isMulti = robjDataCols.CountPrFasMarked() != 1;
    m_fa = m_isMulti ? nullptr : robjDataCols.GetPrFaItem(robjDataCols.FirstPrFasMarkedIndex());
    load();
}

void dlg_PrNotenColEdit::load()
{
    try {
        m_isCanceled = true;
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
            if (m_fa->ColWidth() != 0)
                m_width->ChooseExact(m_fa->ColWidth());
            else
                m_width->Choose(0);
        }
        m_width->setLoadFinished(true);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fLoad"));
    }
}

void dlg_PrNotenColEdit::cmdOk_Click()
{
    try {
        if (m_isMulti) {
            for (qint32 i = 1; i <= m_dataCols->CountPrFas(); ++i) {
                const auto fa = m_dataCols->GetPrFaItem(i);
                if (fa->Marked())
                    fa->setColWidth(m_width->Width());
            }
        } else {
            if (!ColWidthChoice::IsHeaderOk(txtColHeader->text(), windowTitle()))
                return;
            m_fa->setColHeader(txtColHeader->text());
            m_fa->setColWidth(m_width->Width());
        }
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdOk_Click"));
    }
}
