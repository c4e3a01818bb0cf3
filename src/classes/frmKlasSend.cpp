#include "classes/frmKlasSend.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExportSequence.h"
#include "core/CritErrorHandler.h"
#include "core/DispatchFolders.h"
#include "core/KlaAuswahl.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsVersOutlook.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/Mail.h"

#include <QHBoxLayout>
#include <QLabel>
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

frmKlasSend::frmKlasSend(QWidget* parent)
    : KlaChoiceDialog(Form,
                      QStringLiteral("Wählen Sie alle Klassen aus, die Sie per E-Mail versenden "
                                     "wollen, und starten Sie den Versandvorgang mit 'OK'."),
                      QStringLiteral("E-Mail mit Zeugnisdaten wird erstellt :"), parent)
{
    setWindowTitle(QStringLiteral("Zeugnisdaten versenden"));
    // This dialog has no help topic.
    ButtonRow()->removeWidget(cmdHelp);
    delete cmdHelp;
    cmdHelp = nullptr;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ClassColumn(), 1);
    layout->addWidget(picMsg);
    layout->addWidget(picProgr);
    layout->addLayout(ButtonRow());
    resize(520, 420);
    setTabOrder(ctrlKlaAusw, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
}

frmKlasSend::~frmKlasSend()
{
    // A helper still running goes on by itself; its end has nobody to tell.
    if (m_mail)
        disconnect(m_mail.get(), nullptr, this, nullptr);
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

QString frmKlasSend::HandingOverText()
{
    return QStringLiteral("Die Nachricht wird an das E-Mail-Programm übergeben …");
}

bool frmKlasSend::Run(const Collection<qint32>& rKlaIDs)
{
    m_sequence = std::make_unique<ExportSequence>(ExportSequence::Kind::Versand, windowTitle(), Form);
    ExportSequence& sequence = *m_sequence;
    sequence.Facade = mobjDBZgnData;
    sequence.Window = this;
    ShowProgressIn(sequence, rKlaIDs.Count());
    sequence.Export = [this, ids = rKlaIDs](const QString& file) {
        m_klaLines.clear();
        m_sequence->Classes.clear();
        return mobjDBZgnData && mobjDBZgnData->ExportKlasByIDsToDB(file, QString(), ids);
    };
    sequence.Deliver = [this](const QString& file) { return startMail(file); };
    return sequence.Run(DispatchFolders::Root());
}

bool frmKlasSend::startMail(const QString& file)
{
    // No mail program installed: the sequence offers to save.
    try {
        clsVersOutlook mail;
        mail.setBetreff(MailSubject());
        mail.setBody(MailBody(m_klaLines));
        mail.AddAttachment(file);
        if (m_mail)
            disconnect(m_mail.get(), nullptr, this, nullptr);
        m_mail = std::make_unique<shell::MailJob>();
        m_mail->setHandOverTime(m_handOverTime);
        connect(m_mail.get(), &shell::MailJob::Ended, this, &frmKlasSend::mail_Ended);
        mail.CreateNewMail(*m_mail);
    } catch (const KalmoError& e) {
        if (e.Number() == shell::NoMailProgram)
            return false;
        throw;
    }
    // The dialog waits for the helper's end without holding the event loop: it stays painted, the
    // teacher sees what it waits for, and the run counts as going on.
    m_waiting.emplace(this);
    m_heading = Label1->text();
    Label1->setText(HandingOverText());
    setCursor(Qt::BusyCursor);
    // The mail program has the message or will refuse it: nothing is left to cancel meanwhile.
    cmdCancel->setEnabled(false);
    return true;
}

void frmKlasSend::mail_Ended(shell::MailJob::Outcome outcome)
{
    // The run goes on until its end is answered: a failure offers to save here, over this dialog.
    bool done = false;
    try {
        unsetCursor();
        Label1->setText(m_heading);
        cmdCancel->setEnabled(true);
        done = m_sequence && m_sequence->MailEnded(outcome);
    } catch (...) {
        m_waiting.reset();
        updateOk();
        CritErrorHandler::ShowCritError(Form, QStringLiteral("CreateMailWithKlas"));
        return;
    }
    // Closed when the mail reached a mail program or the file its folder; else open for another try.
    m_waiting.reset();
    updateOk();
    if (done)
        accept();
}

void frmKlasSend::ClassExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr)
{
    if (m_sequence)
        m_sequence->Classes << sKlaBez;
    m_klaLines += QStringLiteral("-  Klasse ") + sKlaBez + QStringLiteral(",  Schuljahr ") +
                  mod_Main::GetSchuljahrText(lSJahr, 1) + QStringLiteral(",  ") + QString::number(lHJahr) +
                  QStringLiteral(". Halbjahr") + CRLF;
}
