/*
 * Lets the user pick one subject of a class and hands back its position, not its name. Init has to
 * run before the dialog is shown: it takes the class, has FillList build the rows and selects the
 * first one. Each row carries its position, which cmdOk_Click copies to m_selFaPos just before it
 * accepts; the Cancel button leaves both results as they were.
 */
#include "subjects/frmFasAusw.h"

#include "core/CritErrorHandler.h"
#include "core/mod_Sys.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"

#include <QCollator>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

frmFasAusw::frmFasAusw(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFasAusw"));
    setWindowTitle(QStringLiteral("Fach auswählen"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstFas"));
    m_list->setSortingEnabled(false); // sorted here in German order
    m_list->setSpacing(1);
    const forms::DialogButtons buttons = forms::DialogButtons::MakeOkCancel(this);
    QPushButton* ok = buttons.Ok;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons.Row);
    connect(ok, &QPushButton::clicked, this, &frmFasAusw::cmdOk_Click);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [ok]() { mod_Sys::PostClick(ok); });
}

frmFasAusw::~frmFasAusw()
{
    forms::DisconnectChildren(this);
}

void frmFasAusw::Init(std::shared_ptr<clsKla> robjKla)
{
    m_kla = std::move(robjKla);
    FillList();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void frmFasAusw::FillList()
{
    QList<std::pair<QString, qint32>> entries;
    try {
        if (m_kla) {
            // Data type 1 offers two fixed subjects and does not read the class's own list.
            // Otherwise position 1 is fixed and the rest come from KlaFas.
            if (m_kla->DataType() == 1) {
                entries.append({QStringLiteral("Deutsch"), 1});
                entries.append({QStringLiteral("Mathematik"), 2});
            } else {
                entries.append({QStringLiteral("Religionslehre"), 1});
                auto fas = m_kla->KlaFas();
                // Without a subject list max is 1, so the loop from 2 does not run and position 1
                // is the sole entry. A position with FachID 0 is skipped, which leaves gaps in the
                // numbers.
                const qint32 max = fas ? fas->GetMaxFaIndex() : 1;
                for (qint32 p = 2; p <= max; ++p) {
                    auto fa = fas->Item(p);
                    if (fa && fa->FachID() != 0)
                        entries.append({fa->BezForSLine(), p});
                }
            }
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("frmFasAusw"), QStringLiteral("FillList"));
    }
    // Alphabetical as a German reader expects it ("Ökologie" after "Musik"), stable for equal names.
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    m_list->clear();
    for (const auto& [text, pos] : entries) {
        auto* item = new QListWidgetItem(text, m_list);
        // Sorting separates row number and position, so the position travels with the row.
        item->setData(Qt::UserRole, pos);
    }
}

void frmFasAusw::cmdOk_Click()
{
    QListWidgetItem* item = m_list->currentItem();
    // An empty list has no current row; OK then leaves the dialog open.
    if (!item)
        return;
    m_isCanceled = false;
    m_selFaPos = item->data(Qt::UserRole).toInt();
    accept();
}
