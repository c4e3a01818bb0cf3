/*
 * Fills a check list with the class's named subjects that the caller has not excluded and hands
 * the ticked ones back as positions. Init stores the position in the item's user data, and
 * ticked() reads it back from there, so row numbers carry no meaning outside the list. OK and the
 * store at the end of the program both copy that result into m_selected and clear m_isCanceled;
 * callers need to look at IsCanceled before they use the selection.
 */
#include "subjects/frmKlaGesNoFaAusw.h"

#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmKlaGesNoFaAusw::frmKlaGesNoFaAusw(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKlaGesNoFaAusw"));
    setWindowTitle(QStringLiteral("Fächer auswählen"));
    auto* heading = new QLabel(QStringLiteral("Hinzuzufügende Fächer :"), this);
    heading->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwFas"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Fachbezeichnung")});
    const forms::DialogButtons buttons = forms::DialogButtons::MakeOkCancel(this);
    QPushButton* ok = buttons.Ok;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list);
    layout->addLayout(buttons.Row);
    connect(ok, &QPushButton::clicked, this, &frmKlaGesNoFaAusw::cmdOk_Click);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmKlaGesNoFaAusw::~frmKlaGesNoFaAusw()
{
    // Runs while this object is still whole. The child widgets are deleted later, by the base
    // destructor, when the members declared here are already gone.
    forms::DisconnectChildren(this);
}

void frmKlaGesNoFaAusw::Init(std::shared_ptr<clsKla> oKla, const QList<qint32>& oSelFaPosList)
{
    m_list->clear();
    auto fas = oKla ? oKla->KlaFas() : nullptr;
    if (!fas)
        return;
    // Positions run from 1 to 20 and may have gaps, so row and position differ: with position 1
    // already in use, row 0 can hold position 2.
    for (qint32 p = 1; p <= 20; ++p) {
        auto fa = fas->Item(p);
        if (!fa || fa->Bez().isEmpty() || oSelFaPosList.contains(p))
            continue;
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, fa->BezForSLine());
        item->setData(0, Qt::UserRole, p);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the check box once a check state has been set; the checkable flag alone does
        // not show it.
        item->setCheckState(0, Qt::Unchecked);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

// Walks the rows from the top, so the positions come out ascending, as Init appended them.
QList<qint32> frmKlaGesNoFaAusw::ticked() const
{
    QList<qint32> chosen;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen.append(m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return chosen;
}

void frmKlaGesNoFaAusw::cmdOk_Click()
{
    const QList<qint32> chosen = ticked();
    // Without a tick the dialog stays open and still counts as canceled.
    if (chosen.isEmpty()) {
        forms::MsgBox(
            QStringLiteral("Sie haben kein Fach ausgewählt.\r\r»  Bitte wählen Sie mind. 1 Fach aus, das "
                           "hinzugefügt werden soll."),
            forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        activateWindow();
        return;
    }
    // Both values are set before accept(), which emits its signals at once.
    m_selected = chosen;
    m_isCanceled = false;
    accept();
}

QList<forms::TypedPart> frmKlaGesNoFaAusw::StoreAtEnd()
{
    // Nothing ticked is nothing chosen; OK would only say so.
    const QList<qint32> chosen = ticked();
    if (!chosen.isEmpty()) {
        m_selected = chosen;
        m_isCanceled = false;
    }
    // Nothing is answered as left over: the ticks are handed on through FaPosSelected.
    return {};
}
