/*
 * Edits which subject stands at positions 2 to 20 of one class. Init hands over the class, and the
 * first show event loads its stored subjects into m_grid, which then serves as the working copy.
 * Changes there set m_changed, and the class is not written before store() runs, from OK or from
 * StoreAtEnd. store() asks first if the class has grade averages, then gives the new arrangement
 * to KlaFasStore::Save.
 */
#include "subjects/frmKlaFas.h"

#include "app/TypedKept.h"
#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNos.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "subjects/FachGrid.h"
#include "subjects/KlaFasStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("frmKlaFas");

FachGrid::Settings gridSettings()
{
    FachGrid::Settings s;
    s.module = Module;
    // A twip is 1/1440 inch, so 495 twips are 33 pixels at 96 dpi.
    s.boxHeightTwips = 495;
    s.listHeading = QStringLiteral(" Verfügbare Fächer :");
    s.listHeadingBlue = true;
    s.neighbourOnlyWhenUsed = false;
    s.removeAllAlwaysChanges = true;
    s.withDelete = false;
    return s;
}

} // namespace

frmKlaFas::frmKlaFas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKlaFas"));
    setWindowTitle(QStringLiteral("Fächerkombination"));
    m_grid = new FachGrid(gridSettings(), this);
    auto* showDef = new QPushButton(QStringLiteral("&Standard wiederherstellen"), this);
    showDef->setObjectName(QStringLiteral("cmdShowDef"));
    showDef->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setAutoDefault(false);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setAutoDefault(false);
    help->setFixedWidth(32);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showDef);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    resize(1060, sizeHint().height());

    // The loop leaves out position 1, as do loading and storing below. p is captured by value
    // because the function reads the grid later, when the loop is over.
    for (qint32 p = 2; p <= 20; ++p)
        m_shown.Add(QStringLiteral("Position %1").arg(p), [this, p] {
            const clsKlaFa& fa = m_grid->Fa(p);
            return fa.FachID() != 0 ? fa.BezForSLine() : QStringLiteral("(kein Fach)");
        });

    connect(m_grid, &FachGrid::FaChanged, this, [this]() { m_changed = true; });
    connect(showDef, &QPushButton::clicked, this, &frmKlaFas::cmdShowDef_Click);
    connect(ok, &QPushButton::clicked, this, &frmKlaFas::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, []() { forms::ShowHelp(QStringLiteral("20")); });
}

frmKlaFas::~frmKlaFas()
{
    // Qt deletes the child widgets in the base class destructor, after this class's members are
    // gone. Signals must be cut off here so that none reaches a handler that uses those members.
    forms::DisconnectChildren(this);
    // Also runs when the dialog was never shown, so without a HookBoxes call before it.
    m_grid->UnhookBoxes();
}

void frmKlaFas::Init(std::shared_ptr<clsKla> rKla)
{
    m_kla = std::move(rKla);
    if (m_kla) {
        m_grid->setKlaSt(m_kla->KlaSt());
        m_grid->setActiveKlaBez(m_kla->KlaBez());
    }
}

void frmKlaFas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears again; loading a second time would put
    // the stored subjects over the user's changes.
    if (!m_activated) {
        m_activated = true;
        fActivate();
    }
}

void frmKlaFas::fActivate()
{
    try {
        forms::WaitCursor wait;
        ShowFaecher();
        m_grid->SetFaSelection(2);
        m_grid->FillFasList();
        m_grid->UpdateListButtons();
        m_grid->HookBoxes();
        // Has to follow the loading: what the grid holds now is the state that StoreAtEnd's answer
        // is based on.
        m_shown.Take();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fActivate"));
    }
}

void frmKlaFas::ShowFaecher()
{
    try {
        if (!m_kla)
            return;
        auto fas = m_kla->KlaFas();
        if (!fas)
            return;
        for (qint32 p = 2; p <= 20; ++p) {
            auto fa = fas->Item(p);
            if (fa && fa->FachID() != 0)
                m_grid->PlaceStored(p, fa->FachID(), fa->Bez(), fa->BezZusatz(), fa->IsLong());
        }
        // Called once, after all stored subjects are placed, not per position.
        m_grid->ApplyStoredLayouts();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ShowFaecher"));
    }
}

void frmKlaFas::cmdShowDef_Click()
{
    try {
        if (forms::MsgBox(
                QStringLiteral("Wollen Sie die hier eingegebenen Daten für die Fächeranordnung\nmit den "
                               "Standardwerten überschreiben ?"),
                forms::Buttons::YesNo, forms::Icon::Question, QStringLiteral("Standard wiederherstellen"), 1,
                forms::Answer::No) != forms::Answer::Yes)
            return;
        forms::WaitCursor wait;
        // The grid is emptied before the standard is placed. The class itself keeps its stored
        // subjects until OK.
        m_grid->ResetGrid();
        m_grid->PlaceStandard();
        m_grid->FillFasList();
        m_grid->SelectListEntry();
        m_grid->UpdateListButtons();
        // Set here directly, so that OK stores the standard whether or not the grid reported a
        // change.
        m_changed = true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdShowDef_Click"));
    }
}

void frmKlaFas::cmdOk_Click()
{
    try {
        forms::WaitCursor wait;
        // An unchanged combination skips store() and with it the question about the averages. A
        // refused or failed store keeps the dialog open. IsCanceled() being false therefore means
        // that OK went through, not that something was written.
        if (m_changed && !store())
            return;
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdOk_Click"));
    }
}

bool frmKlaFas::store()
{
    if (!m_kla)
        return false;
    // Stays false for a class without averages; then no question is asked.
    bool deleteGesNos = false;
    auto gesNos = m_kla->KlaGesNos();
    if (gesNos && gesNos->Count() > 0) {
        if (forms::MsgBox(
                QStringLiteral("Mit der Änderung der Fächerkombination werden alle Notendurchschnitte "
                               "der aktuellen Klasse gelöscht.\r\rWollen Sie dennoch fortfahren ?"),
                forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 1,
                forms::Answer::No) != forms::Answer::Yes)
            return false;
        deleteGesNos = true;
    }
    // The new positions are the working copy's; a covered second half holds no subject there.
    QVector<clsKlaFa> newFas(21);
    for (qint32 p = 2; p <= 20; ++p)
        if (m_grid->Fa(p).FachID() != 0)
            newFas[p] = m_grid->Fa(p);
    // A failure was reported; the working copy stays for another try.
    return KlaFasStore::Save(*m_kla, newFas, deleteGesNos);
}

QList<forms::TypedPart> frmKlaFas::StoreAtEnd()
{
    // The flag is cleared before the attempt, whatever its outcome, so a second call returns
    // nothing. A dialog that was never shown has loaded nothing and is left alone.
    if (!m_activated || !std::exchange(m_changed, false))
        return {};
    return m_shown.StoreOrKeep(
        [this] {
            try {
                if (!store())
                    return false;
                m_isCanceled = false;
                return true;
            } catch (...) {
                CritErrorHandler::ShowCritError(Module, QStringLiteral("StoreAtEnd"));
                return false;
            }
        },
        m_kla ? QStringList{TypedKept::KlaText(*m_kla)} : QStringList{});
}
