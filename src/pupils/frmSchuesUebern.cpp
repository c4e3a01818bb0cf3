/*
 * Lets the user pick one stored class and copies its pupils into the class given to Init(). Init()
 * sets the filters of the class list, and the first showEvent() fills it. The list control asks
 * for its records through KlaListFillStart and reports the number found through KlaListFillEnd,
 * which decides whether OK can be pressed. OK and a double click both end in cmdOk_Click(), where
 * the copy is made.
 */
#include "pupils/frmSchuesUebern.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "core/mod_Sys.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmSchuesUebern");
}

frmSchuesUebern::frmSchuesUebern(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Schüler übernehmen aus Klasse"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ctrlKlaAusw = new KlaAuswahl(this);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    const forms::DialogButtons buttons = forms::DialogButtons::MakeOkCancel(this);
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctrlKlaAusw, 1);
    layout->addWidget(line);
    layout->addLayout(buttons.Row);
    resize(forms::TwipsToPixelsX(6552), forms::TwipsToPixelsY(4488));
    setTabOrder(ctrlKlaAusw, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillStart, this, &frmSchuesUebern::ctrlKlaAusw_KlaListFillStart);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillEnd, this, &frmSchuesUebern::ctrlKlaAusw_KlaListFillEnd);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaDblClick, this, &frmSchuesUebern::ctrlKlaAusw_KlaDblClick);
    connect(cmdOk, &QPushButton::clicked, this, &frmSchuesUebern::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The child widgets are deleted by the base class, after members such as m_fillCursor are gone, so
// their signals are cut off first. The destructor stands here because the header only
// forward-declares WaitCursor, which unique_ptr must see whole to delete.
frmSchuesUebern::~frmSchuesUebern()
{
    forms::DisconnectChildren(this);
}

void frmSchuesUebern::Init(std::shared_ptr<clsKla> rKla)
{
    m_kla = std::move(rKla);
    try {
        m_isCanceled = true;
        ctrlKlaAusw->setIsMultiSelect(false);
        ctrlKlaAusw->setFilterHJahr(0);
        // Keeps the destination out of the list, so a class cannot be copied into itself. rKla
        // must not be null.
        ctrlKlaAusw->setExcludeKlaID(m_kla->KlaID());
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

void frmSchuesUebern::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog shown again gets another show event; the flag keeps the list and its selection from
    // being filled anew.
    if (m_activated)
        return;
    m_activated = true;
    ctrlKlaAusw->FillKlaList();
}

void frmSchuesUebern::ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams,
                                                   ado::Recordset* rRS)
{
    // Held in a member because the wait spans two signals: it starts here and ends in
    // ctrlKlaAusw_KlaListFillEnd().
    m_fillCursor = std::make_unique<forms::WaitCursor>();
    *rRS = mod_Main::gobjApp->ZgnData()->GetZgnDataReadForward(vSQL, vParams);
}

void frmSchuesUebern::ctrlKlaAusw_KlaListFillEnd(qint32* rCount)
{
    try {
        m_fillCursor.reset();
        // With a count of 0 there is nothing to copy: OK is disabled and the focus goes to the
        // button that still works.
        cmdOk->setEnabled(*rCount != 0);
        if (*rCount == 0)
            cmdCancel->setFocus();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("ctrlKlaAusw_KlaListFillEnd"));
    }
}

void frmSchuesUebern::ctrlKlaAusw_KlaDblClick()
{
    try {
        cmdOk->setFocus();
        mod_Sys::PostClick(cmdOk);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("ctrlKlaAusw_KlaDblClick"));
    }
}

void frmSchuesUebern::cmdOk_Click()
{
    try {
        const auto ids = ctrlKlaAusw->SelKlaIDs();
        // Without a selection the dialog simply stays open. Otherwise Item(1) below is the one
        // class, since Init() turned multiple selection off.
        if (!ids || ids->Count() == 0)
            return;
        forms::WaitCursor wait;
        // A copy that failed copied nothing: the dialog stays for another choice or "Abbrechen".
        if (!m_kla->ImportSchuesFromKla(ids->Item(1)))
            return;
        // Set before accept() closes the dialog, so that IsCanceled() already answers false by
        // then.
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}
