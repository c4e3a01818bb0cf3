#include "listprint/dlg_PrNotenColAdd.h"

#include "core/CritErrorHandler.h"
#include "listprint/ColWidthChoice.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("dlg_PrNotenColAdd");
}

dlg_PrNotenColAdd::dlg_PrNotenColAdd(QWidget* parent) : QDialog(parent)
{
    setObjectName(Module);
    setWindowTitle(QStringLiteral("Datenspalte hinzufügen"));
    cboDBFas = new QComboBox(this);
    cboDBFas->setObjectName(QStringLiteral("cboDBFas"));
    cboDBFas->setMinimumContentsLength(28);
    txtColHeader = new QLineEdit(this);
    txtColHeader->setObjectName(QStringLiteral("txtColHeader"));
    m_width = new ColWidthChoice(this);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Verknüpfung :"), this), 0, 0);
    grid->addWidget(cboDBFas, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Spaltenkopf :"), this), 1, 0);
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

    setTabOrder(cboDBFas, txtColHeader);
    setTabOrder(txtColHeader, m_width->Option(0));
    setTabOrder(m_width->Option(0), m_width->Option(1));
    setTabOrder(m_width->Option(1), ok);
    setTabOrder(ok, cancel);

    connect(cboDBFas, &QComboBox::activated, this, &dlg_PrNotenColAdd::cboDBFas_Click);
    connect(ok, &QPushButton::clicked, this, &dlg_PrNotenColAdd::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void dlg_PrNotenColAdd::Init(clsPrNosFas& robjDataCols)
{
    m_dataCols = &robjDataCols;
    load();
}

void dlg_PrNotenColAdd::load()
{
    try {
        m_isCanceled = true;
        cboDBFas->clear();
        cboDBFas->addItem(QStringLiteral("( ohne )"));
        for (qint32 i = 1; i <= m_dataCols->CountDBFas(); ++i)
            cboDBFas->addItem(m_dataCols->GetDBFaItem(i)->DBFieldBez());
        cboDBFas->setCurrentIndex(0);
        cboDBFas_Click();
        m_width->Choose(0);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fLoad"));
    }
}

void dlg_PrNotenColAdd::cboDBFas_Click()
{
    const int i = cboDBFas->currentIndex();
    txtColHeader->setText(i <= 0 ? QString() : m_dataCols->GetDBFaItem(i)->DBFieldBez());
}

void dlg_PrNotenColAdd::cmdOk_Click()
{
    try {
        if (!ColWidthChoice::IsHeaderOk(txtColHeader->text(), windowTitle()))
            return;
        const int i = cboDBFas->currentIndex();
        if (i > 0) {
            // Read the field before adding: the column takes it out of the available list.
            const auto fa = m_dataCols->GetDBFaItem(i);
            m_dataCols->AddPrFa(fa->DataType(), txtColHeader->text(), m_width->Width(), fa->DBField(),
                                fa->DBFieldBez());
        } else {
            m_dataCols->AddPrFa(0, txtColHeader->text(), m_width->Width(), QString(), QString());
        }
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdOk_Click"));
    }
}
