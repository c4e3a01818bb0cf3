/*
 * Lays out the wizard frame and passes the button clicks on to an assistant control, whose signals
 * in turn set the title and enable the buttons. The first show calls feed(), so the class and the
 * assistant have to be set before that. For subclasses it also offers adding pupils to the class
 * and storing them, with a way back: the IDs of the added pupils and the earlier position are kept
 * until the store has succeeded.
 */
#include "pupils/frmImpWizard.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/controls/ExtSchueItem.h"
#include "platform/controls/ImpAssistCtrl.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "pupils/ImpWizardParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmImpWizard::frmImpWizard(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picTitle = new QFrame(this);
    picTitle->setObjectName(QStringLiteral("picTitle"));
    picTitle->setFixedHeight(forms::TwipsToPixelsY(435));
    lblStepTitle = ImpWizardParts::StepTitle(picTitle);
    auto* titleLayout = new QHBoxLayout(picTitle);
    titleLayout->addWidget(lblStepTitle);

    auto line = [this] {
        auto* l = new QFrame(this);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    // The order of the targets must match the order in which StepButtons returns the buttons; all
    // four have the same type, so the compiler would not notice a swap.
    std::tie(cmdCancel, cmdPrev, cmdNext, cmdStart) = ImpWizardParts::StepButtons(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdCancel, cmdPrev, cmdNext, cmdStart}) {
        b->setMinimumWidth(forms::TwipsToPixelsX(1200));
        buttons->addWidget(b);
    }

    // Stays empty until setAssist puts the control in; its stretch of 1 in the body gives the
    // control the spare height.
    m_assistPlace = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(picTitle);
    layout->addWidget(line());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->addLayout(m_assistPlace, 1);
    body->addWidget(line());
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    resize(forms::TwipsToPixelsX(6768), forms::TwipsToPixelsY(4560));

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        try {
            // The pointer holds the hourglass for the length of the step and releases it even when
            // the step throws; with m_waitOnSteps off it is null and the cursor stays as it is.
            std::unique_ptr<forms::WaitCursor> wait(m_waitOnSteps ? new forms::WaitCursor : nullptr);
            if (m_assist)
                m_assist->ShowNextStep();
        } catch (...) {
            CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("cmdNext_Click"));
        }
    });
    connect(cmdPrev, &QPushButton::clicked, this, [this] {
        try {
            std::unique_ptr<forms::WaitCursor> wait(m_waitOnSteps ? new forms::WaitCursor : nullptr);
            if (m_assist)
                m_assist->ShowPrevStep();
        } catch (...) {
            CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("cmdPrev_Click"));
        }
    });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
}

frmImpWizard::~frmImpWizard()
{
    // The child widgets are deleted in the base class destructor, after this class's members are
    // gone, so no signal of theirs may reach a handler here by then.
    forms::DisconnectChildren(this);
}

void frmImpWizard::setAssist(ImpAssistCtrl* ctrl)
{
    // deleteLater keeps the old control alive until the event loop runs again. Passing null just
    // takes the assistant away, and the Next and Back handlers then do nothing.
    if (m_assist)
        m_assist->deleteLater();
    m_assist = ctrl;
    if (!ctrl)
        return;
    ctrl->setParent(this);
    m_assistPlace->addWidget(ctrl);
    connect(ctrl, &ImpAssistCtrl::TitleChanged, lblStepTitle, &QLabel::setText);
    connect(ctrl, &ImpAssistCtrl::StepChanged, this, &frmImpWizard::stepChanged);
    // The control is created after the buttons and would otherwise come behind them in the tab
    // order.
    setTabOrder(ctrl, cmdCancel);
    setTabOrder(cmdCancel, cmdPrev);
    setTabOrder(cmdPrev, cmdNext);
    setTabOrder(cmdNext, cmdStart);
}

void frmImpWizard::stepChanged(bool prev, bool next, bool start)
{
    cmdPrev->setEnabled(prev);
    cmdNext->setEnabled(next);
    cmdStart->setEnabled(start);
    // Focus follows the way forward: "Fertig stellen" wins when both it and "Weiter" are enabled.
    // The enabling above has to come first, because a disabled button cannot take the focus.
    if (start && cmdStart->isVisible())
        cmdStart->setFocus();
    else if (next && cmdNext->isVisible())
        cmdNext->setFocus();
}

void frmImpWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before feed(), so a feed that fails, or a window hidden and shown again, does not feed
    // the assistant a second time.
    m_activated = true;
    try {
        feed();
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("fActivate"));
    }
}

bool frmImpWizard::storeOrUndo(const QStringList& addedIDs, qint32 curPos, bool resetData)
{
    if (m_kla->Schues()->SyncWithZgnData())
        return true;
    // A refused store leaves the added pupils in the loaded class, so they are taken out here
    // before the caller hears of the failure.
    undoAdded(addedIDs, curPos, resetData);
    return false;
}

bool frmImpWizard::addSchues(const QList<ExtSchueItem>& items)
{
    const auto schues = m_kla->Schues();
    // Noted before the first AddNew, as the place to return to if anything fails.
    const qint32 curPos = schues->CurrentPos();
    QStringList added;
    for (const ExtSchueItem& it : items) {
        try {
            const auto s = schues->AddNew();
            if (!s)
                throw KalmoError(KalmoError::ObjectNotSet,
                                 QStringLiteral("Der neue Schüler konnte nicht angelegt werden."));
            // The ID is recorded before the fields are filled. If a setter throws on the third
            // item, the list already holds three IDs and the half-filled pupil is removed too.
            added.append(s->SchueID());
            s->setName(it.Name);
            s->setVorname(it.Vorname);
            s->setKonf(it.Konf);
            s->setGebDatum(it.GebDatum);
            s->setGebOrt1(it.GebOrt1);
            s->setGebOrt2(it.GebOrt2);
            // Any value of Geschl other than 1 gives false.
            s->setIsGeschlM(it.Geschl == 1);
        } catch (...) {
            CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("AddNewSchue"));
            // The pupils added so far go again; nothing was stored.
            undoAdded(added, curPos, false);
            return false;
        }
    }
    // Also reached with an empty item list, in which case the class is stored without new pupils.
    // No reset is asked for, since this method changes no existing pupil's report data.
    return storeOrUndo(added, curPos, false);
}

void frmImpWizard::undoAdded(const QStringList& addedIDs, qint32 curPos, bool resetData)
{
    const auto schues = m_kla->Schues();
    for (const QString& id : addedIDs)
        schues->Delete(id);
    // Runs after the deletions, so only the pupils that remain are reset. Positions count from 1.
    if (resetData) {
        for (qint32 i = 1; i <= schues->Count(); ++i)
            schues->Item(i)->ResetZgnData();
    }
    // Comes last because the position was taken before the pupils were added and fits the list
    // again only once they are gone.
    schues->MoveToPos(curPos);
}
