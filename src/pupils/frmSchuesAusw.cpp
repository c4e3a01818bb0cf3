/*
 * Lets the user pick one pupil of a class from a list. The first show reads the class and fills
 * the rows in collection order, so a row's place and the pupil's position stay in step. "Anzeigen"
 * or a double click leaves the chosen position, counted from 1, in m_newPos and accepts the
 * dialog; "Schließen" rejects it and leaves that value alone. The class has to be set before the
 * dialog is shown.
 */
#include "pupils/frmSchuesAusw.h"

#include "core/CritErrorHandler.h"
#include "core/mod_Sys.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSchuesAusw::frmSchuesAusw(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSchuesAusw"));
    setWindowTitle(QStringLiteral("Schülerauswahl"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lvwSListe = new QTreeWidget(this);
    lvwSListe->setObjectName(QStringLiteral("lvwSListe"));
    lvwSListe->setRootIsDecorated(false);
    lvwSListe->setUniformRowHeights(true);
    lvwSListe->setAllColumnsShowFocus(true);
    lvwSListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwSListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwSListe->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Vorname"),
                                QStringLiteral("Geschl."), QStringLiteral("Konf.")});
    lvwSListe->header()->setSectionsMovable(false);
    const int widths[] = {400, 1440, 1600, 750, 800};
    for (int c = 0; c < 5; ++c)
        lvwSListe->setColumnWidth(c, forms::TwipsToPixelsX(widths[c]));

    cmdShow = new QPushButton(QStringLiteral("Anzeigen"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setDefault(true);
    // Stays off until FillSListe has listed all pupils, so an empty or incomplete list offers
    // nothing to show.
    cmdShow->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwSListe, 1);
    layout->addLayout(buttons);
    setFixedSize(forms::TwipsToPixelsX(5856), forms::TwipsToPixelsY(5220));
    setTabOrder(lvwSListe, cmdShow);
    setTabOrder(cmdShow, cmdClose);

    connect(cmdShow, &QPushButton::clicked, this, &frmSchuesAusw::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A double click only: Enter in the list reaches the default button by itself.
    connect(lvwSListe, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        cmdShow->setFocus();
        mod_Sys::PostClick(cmdShow);
    });
}

frmSchuesAusw::~frmSchuesAusw()
{
    forms::DisconnectChildren(this);
}

void frmSchuesAusw::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // A later show event must not run FillSListe again, which appends rows without clearing the
    // old ones.
    m_activated = true;
    FillSListe();
    lvwSListe->setFocus();
}

void frmSchuesAusw::FillSListe()
{
    try {
        // With sort type 2 the first name leads. Headings and cell texts swap by the same flag and
        // have to be changed together.
        const bool firstName = m_kla->GetSchueSortType() == 2;
        lvwSListe->headerItem()->setText(1, firstName ? QStringLiteral("Vorname") : QStringLiteral("Name"));
        lvwSListe->headerItem()->setText(2, firstName ? QStringLiteral("Name") : QStringLiteral("Vorname"));
        const auto schues = m_kla->Schues();
        const qint32 count = schues->Count();
        if (count <= 0)
            return;
        for (qint32 i = 1; i <= count; ++i) {
            const auto s = schues->Item(i);
            // Going on would put later pupils one row too high, and cmdShow_Click would report the
            // wrong position. Returning here also leaves "Anzeigen" off.
            if (!s)
                return; // the collection reported it
            auto* row = new QTreeWidgetItem(lvwSListe);
            row->setText(0, QString::number(i));
            row->setText(1, firstName ? s->Vorname() : s->Name());
            row->setText(2, firstName ? s->Name() : s->Vorname());
            row->setText(3, s->IsGeschlM() ? QStringLiteral("m.") : QStringLiteral("w."));
            row->setText(4, s->Konf());
        }
        // CurrentPos counts from 1 and rows from 0, so position 3 marks row 2. A position of 0 or
        // beyond the list marks nothing.
        const qint32 cur = schues->CurrentPos();
        if (cur > 0 && cur <= lvwSListe->topLevelItemCount()) {
            QTreeWidgetItem* row = lvwSListe->topLevelItem(cur - 1);
            lvwSListe->setCurrentItem(row);
            lvwSListe->scrollToItem(row);
        }
        cmdShow->setEnabled(true);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("frmSchuesAusw"), QStringLiteral("FillSListe"));
    }
}

void frmSchuesAusw::cmdShow_Click()
{
    // The selected row, not the current one: a focused list has a current row without a choice.
    const QList<QTreeWidgetItem*> selected = lvwSListe->selectedItems();
    if (selected.isEmpty())
        return;
    // Turns the row index back into the collection's count from 1: the first row gives 1. It is
    // set before accept, so it is ready when the dialog ends.
    m_newPos = lvwSListe->indexOfTopLevelItem(selected.first()) + 1;
    accept();
}
