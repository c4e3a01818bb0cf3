/*
 * Fills a choice box with a blank entry and the list's available fields, so that box index i is
 * also field i of the 1-based list and index 0 means a column without a field. Picking an entry
 * proposes its name as the heading, which can still be overwritten. Store turns the picked entry,
 * the heading and the width into a new column, and refuses while the heading check fails.
 */
#include "listprint/dlg_PrNotenColAdd.h"

#include "listprint/ColWidthChoice.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"
#include "platform/forms/ChildSignals.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QComboBox* makeChoice()
{
    auto* cbo = new QComboBox;
    cbo->setObjectName(QStringLiteral("cboDBFas"));
    cbo->setMinimumContentsLength(28);
    return cbo;
}

} // namespace

dlg_PrNotenColAdd::dlg_PrNotenColAdd(QWidget* parent)
    : PrNotenColDialog(QStringLiteral("dlg_PrNotenColAdd"), QStringLiteral("Datenspalte hinzufügen"),
                       QStringLiteral("Verknüpfung :"), makeChoice(), QStringLiteral("Spaltenkopf :"), parent)
{
    // The box is created inside the base constructor's argument list, so it is fetched back here
    // by its object name; both places must use the same name.
    cboDBFas = findChild<QComboBox*>(QStringLiteral("cboDBFas"));
    connect(cboDBFas, &QComboBox::activated, this, &dlg_PrNotenColAdd::cboDBFas_Click);
}

dlg_PrNotenColAdd::~dlg_PrNotenColAdd()
{
    forms::DisconnectChildren(this);
}

void dlg_PrNotenColAdd::Form_Load()
{
    cboDBFas->clear();
    cboDBFas->addItem(QStringLiteral("( ohne )"));
    for (qint32 i = 1; i <= m_dataCols->CountDBFas(); ++i)
        cboDBFas->addItem(m_dataCols->GetDBFaItem(i)->DBFieldBez());
    cboDBFas->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the handler is called directly to empty the
    // heading.
    cboDBFas_Click();
    m_width->Choose(0);
}

void dlg_PrNotenColAdd::cboDBFas_Click()
{
    const int i = cboDBFas->currentIndex();
    txtColHeader->setText(i <= 0 ? QString() : m_dataCols->GetDBFaItem(i)->DBFieldBez());
}

bool dlg_PrNotenColAdd::Store()
{
    if (!IsHeaderOk())
        return false;
    const int i = cboDBFas->currentIndex();
    if (i > 0) {
        // Read the field before adding: the column takes it out of the available list.
        const auto fa = m_dataCols->GetDBFaItem(i);
        m_dataCols->AddPrFa(fa->DataType(), txtColHeader->text(), m_width->Width(), fa->DBField(),
                            fa->DBFieldBez());
    } else {
        m_dataCols->AddPrFa(0, txtColHeader->text(), m_width->Width(), QString(), QString());
    }
    return true;
}
