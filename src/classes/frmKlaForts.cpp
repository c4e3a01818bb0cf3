#include "classes/frmKlaForts.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "core/mod_Sys.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlaForts");
const QString Caption = QStringLiteral("Klasse fortschreiben in 2. Halbjahr");
const QChar LF = QLatin1Char('\n');
} // namespace

frmKlaForts::frmKlaForts(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ctrlKlaAusw = new KlaAuswahl(this);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    const forms::DialogButtons dialogButtons = forms::DialogButtons::Make(this);
    cmdOk = dialogButtons.Ok;
    cmdCancel = dialogButtons.Cancel;
    cmdHelp = dialogButtons.Help;

    QHBoxLayout* buttons = dialogButtons.Row;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctrlKlaAusw, 1);
    layout->addLayout(buttons);
    resize(520, 340);
    setTabOrder(ctrlKlaAusw, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // Only first half-years can be continued.
    ctrlKlaAusw->setIsMultiSelect(false);
    ctrlKlaAusw->setFilterHJahr(1);
    ctrlKlaAusw->SetHelpContextID(4);

    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillStart, this, &frmKlaForts::ctrlKlaAusw_KlaListFillStart);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillEnd, this, &frmKlaForts::ctrlKlaAusw_KlaListFillEnd);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaDblClick, this, &frmKlaForts::ctrlKlaAusw_KlaDblClick);
    connect(cmdOk, &QPushButton::clicked, this, &frmKlaForts::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("4")); });
}

frmKlaForts::~frmKlaForts() = default;

void frmKlaForts::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    fActivate();
}

void frmKlaForts::fActivate()
{
    try {
        ctrlKlaAusw->FillKlaList();
    } catch (...) {
        m_fillCursor.reset();
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fActivate"));
    }
}

void frmKlaForts::ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams,
                                               ado::Recordset* rRS)
{
    m_fillCursor = std::make_unique<forms::WaitCursor>();
    *rRS = mod_Main::gobjApp->ZgnData()->GetZgnDataReadForward(vSQL, vParams);
}

void frmKlaForts::ctrlKlaAusw_KlaListFillEnd(qint32* rCount)
{
    m_fillCursor.reset();
    cmdOk->setEnabled(*rCount != 0);
    if (*rCount == 0)
        cmdCancel->setFocus();
    else
        ctrlKlaAusw->setFocus();
}

void frmKlaForts::ctrlKlaAusw_KlaDblClick()
{
    if (!cmdOk->isEnabled())
        return;
    cmdOk->setFocus();
    mod_Sys::PostClick(cmdOk);
}

void frmKlaForts::cmdOk_Click()
{
    try {
        const auto ids = ctrlKlaAusw->SelKlaIDs();
        if (!ids)
            return;
        forms::WaitCursor wait;
        clsDBZgnData* zgn = mod_Main::gobjApp->ZgnData();
        const std::shared_ptr<clsKlas> klas = zgn->KlasOpen();
        const qint32 hj1 = ids->Item(1);

        // The first half-year is held only to read its values and leaves memory on every path.
        QString bez;
        qint32 klaSt = 0;
        qint32 sJahr = 0;
        const bool wasHeld = klas->IsHeld(hj1);
        if (!wasHeld)
            klas->AddNewFromDB(hj1);
        if (!klas->IsHeld(hj1))
            return; // the class model has said why
        try {
            const std::shared_ptr<clsKla> kla = klas->Item(hj1);
            bez = kla->KlaBez();
            klaSt = kla->KlaSt();
            sJahr = kla->SJahr();
        } catch (...) {
            if (!wasHeld)
                klas->CloseKla(hj1);
            throw;
        }
        if (!wasHeld)
            klas->CloseKla(hj1);

        const qint32 existing = zgn->GetKlaIdByCrits(bez, klaSt, sJahr, 2);
        if (existing == -1) {
            // Nothing stored means nothing to open: the dialog stays open.
            const qint32 newID = klas->AddNewByHj1(hj1);
            if (newID <= 0)
                return;
            m_klaID = newID;
            m_isCanceled = false;
            accept();
            return;
        }

        const forms::Answer answer = forms::MsgBox(
            QStringLiteral("Eine Klasse mit den Daten ") + LF + LF + QStringLiteral("' Klassenstufe ") +
                QString::number(klaSt) + QStringLiteral("  -  2. Hj.") + QStringLiteral("  -  Klasse ") +
                bez + QStringLiteral("  -  Schuljahr ") + mod_Main::GetSchuljahrText(sJahr, 1) +
                QStringLiteral(" '") + LF + LF + QStringLiteral("ist schon vorhanden !") + LF + LF +
                QStringLiteral("Möchten Sie diese Klasse öffnen ?"),
            forms::Buttons::YesNo, forms::Icon::Question, Caption);
        if (answer != forms::Answer::Yes)
            return;
        if (!klas->IsHeld(existing))
            klas->AddNewFromDB(existing);
        if (!klas->IsHeld(existing))
            return;
        m_klaID = existing;
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}
