#include "classes/frmKlasSend.h"

#include "app/CritErrorHandler.h"
#include "app/Version.h"
#include "app/clsApp.h"
#include "app/clsSettings.h"
#include "app/clsVersOutlook.h"
#include "app/mod_Main.h"
#include "app/mod_Sys.h"
#include "classes/ExchangeFolders.h"
#include "classes/ExchangePanels.h"
#include "classes/ExportSequence.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/controls/KlaAuswahl.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/Mail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlasSend");
const QString CRLF = QStringLiteral("\r\n");

QString programVersion()
{
    return QStringLiteral("OVX Kalmora ") + QString::number(Version::Major) + QLatin1Char('.') +
           QString::number(Version::Minor);
}
} // namespace

frmKlasSend::frmKlasSend(QWidget* parent) : ExchangeDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Zeugnisdaten versenden"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label4 = new QLabel(QStringLiteral("Klassen:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    ExchangeFolders::MakeBlue(Label4);
    ctrlKlaAusw = new KlaAuswahl(this);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    picMsg = ExchangePanels::MessagePanel(
        this,
        QStringLiteral("Wählen Sie alle Klassen aus, die Sie per E-Mail versenden "
                       "wollen, und starten Sie den Versandvorgang mit 'OK'."),
        &Label3);
    picProgr = ExchangePanels::ProgressPanel(this, QStringLiteral("E-Mail mit Zeugnisdaten wird erstellt :"),
                                             &Label1, &prgExp);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label4);
    layout->addWidget(ctrlKlaAusw, 1);
    layout->addWidget(picMsg);
    layout->addWidget(picProgr);
    layout->addLayout(buttons);
    resize(520, 420);
    setTabOrder(ctrlKlaAusw, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    picProgr->setVisible(false);
    ctrlKlaAusw->setIsMultiSelect(true);
    ctrlKlaAusw->SetInfoText(QStringLiteral(
        "Liste aller Klassen.  Mehrfachselektion bei gedrückter Steuerungtaste (Strg) möglich."));

    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillStart, this, &frmKlasSend::ctrlKlaAusw_KlaListFillStart);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillEnd, this, &frmKlasSend::ctrlKlaAusw_KlaListFillEnd);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaDblClick, this, &frmKlasSend::ctrlKlaAusw_KlaDblClick);
    connect(cmdOk, &QPushButton::clicked, this, &frmKlasSend::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKlasSend::reject);
}

frmKlasSend::~frmKlasSend() = default;

void frmKlasSend::Init(clsDBZgnData* rDBZgnData)
{
    if (mobjDBZgnData)
        disconnect(mobjDBZgnData, nullptr, this, nullptr);
    mobjDBZgnData = rDBZgnData;
    if (mobjDBZgnData)
        connect(mobjDBZgnData, &clsDBZgnData::KlasseExported, this,
                &frmKlasSend::mobjDBZgnData_KlasseExported, Qt::DirectConnection);
}

QString frmKlasSend::MailSubject()
{
    return programVersion() + QStringLiteral(" - Klassendaten");
}

QString frmKlasSend::MailBody(const QString& klaLines)
{
    return QStringLiteral("Sehr geehrte ....,") + CRLF + CRLF +
           QStringLiteral("anbei die Zeugnisdaten zu folgende(r) Klasse(n):") + CRLF + klaLines + CRLF +
           QStringLiteral("Die Daten wurden erstellt mit Programm:") + CRLF + programVersion() + CRLF + CRLF +
           CRLF + QStringLiteral("Mit freundlichen Grüßen") + CRLF + CRLF + CRLF;
}

void frmKlasSend::showEvent(QShowEvent* event)
{
    ExchangeDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

void frmKlasSend::Form_Activate()
{
    try {
        ctrlKlaAusw->FillKlaList();
    } catch (...) {
        m_fillCursor.reset();
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fActivate"));
    }
}

void frmKlasSend::ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams,
                                               ado::Recordset* rRS)
{
    m_fillCursor = std::make_unique<forms::WaitCursor>();
    if (mobjDBZgnData)
        *rRS = mobjDBZgnData->GetZgnDataReadForward(vSQL, vParams);
}

void frmKlasSend::ctrlKlaAusw_KlaListFillEnd(qint32* rCount)
{
    m_fillCursor.reset();
    cmdOk->setEnabled(*rCount != 0);
    if (*rCount == 0)
        cmdCancel->setFocus();
}

void frmKlasSend::ctrlKlaAusw_KlaDblClick()
{
    if (!cmdOk->isEnabled())
        return;
    cmdOk->setFocus();
    mod_Sys::PostClick(cmdOk);
}

void frmKlasSend::cmdOk_Click()
{
    try {
        const std::optional<Collection<qint32>> ids = ctrlKlaAusw->SelKlaIDs();
        if (!ids) {
            forms::MsgBox(QStringLiteral("Sie haben keine Klasse ausgewählt."), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, windowTitle());
            return;
        }
        bool done = false;
        {
            forms::WaitCursor wait;
            done = CreateMailWithKlas(*ids);
        }
        if (done)
            accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}

bool frmKlasSend::CreateMailWithKlas(const Collection<qint32>& rKlaIDs)
{
    Running running(this);
    cmdOk->setEnabled(false);
    ExportSequence sequence(ExportSequence::Kind::Versand, windowTitle(), Form);
    sequence.Facade = mobjDBZgnData;
    sequence.Started = [&] {
        picMsg->setVisible(false);
        picProgr->setVisible(true);
        prgExp->setRange(0, 2 * rKlaIDs.Count());
        prgExp->setValue(0);
        m_pump.Show(picProgr);
    };
    sequence.Export = [&](const QString& file) {
        m_klaLines.clear();
        return mobjDBZgnData && mobjDBZgnData->ExportKlasByIDsToDB(file, QString(), rKlaIDs);
    };
    sequence.Deliver = [&](const QString& file) {
        std::unique_ptr<clsVersOutlook> mail;
        try {
            mail = std::make_unique<clsVersOutlook>();
        } catch (const KalmoError& e) {
            if (e.Number() == shell::NoMailProgram)
                return false;
            throw;
        }
        mail->setBetreff(MailSubject());
        mail->setBody(MailBody(m_klaLines));
        mail->AddAttachment(file);
        mail->CreateNewMail();
        return true;
    };
    sequence.Written = [&] {
        prgExp->setValue(prgExp->maximum());
        m_pump.Show(prgExp);
    };
    sequence.Restore = [&] {
        picProgr->setVisible(false);
        picMsg->setVisible(true);
        m_pump.Show(picMsg);
    };
    const bool done = sequence.Run(mod_Main::gobjApp->Settings()->FolderTempVersand());
    cmdOk->setEnabled(true);
    return done;
}

void frmKlasSend::mobjDBZgnData_KlasseExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr)
{
    prgExp->setValue(prgExp->value() + 1);
    m_pump.Show(prgExp);
    m_klaLines += QStringLiteral("-  Klasse ") + sKlaBez + QStringLiteral(",  Schuljahr ") +
                  mod_Main::GetSchuljahrText(lSJahr, 1) + QStringLiteral(",  ") + QString::number(lHJahr) +
                  QStringLiteral(". Halbjahr") + CRLF;
}
