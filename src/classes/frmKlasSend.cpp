#include "classes/frmKlasSend.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExportSequence.h"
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
#include <QScopeGuard>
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

frmKlasSend::~frmKlasSend() = default;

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

bool frmKlasSend::Run(const Collection<qint32>& rKlaIDs)
{
    ExportSequence sequence(ExportSequence::Kind::Versand, windowTitle(), Form);
    sequence.Facade = mobjDBZgnData;
    ShowProgressIn(sequence, rKlaIDs.Count());
    sequence.Export = [&](const QString& file) {
        m_klaLines.clear();
        return mobjDBZgnData && mobjDBZgnData->ExportKlasByIDsToDB(file, QString(), rKlaIDs);
    };
    sequence.Deliver = [&](const QString& file) {
        // While the mail program opens, the progress panel says so under the wait cursor.
        const QString heading = Label1->text();
        Label1->setText(QStringLiteral("Das E-Mail-Programm wird geöffnet …"));
        const auto back = qScopeGuard([&] { Label1->setText(heading); });
        // No mail program installed, or none that takes the message: the sequence offers to save;
        // one that fails only later offers the same then.
        try {
            clsVersOutlook mail;
            mail.setBetreff(MailSubject());
            mail.setBody(MailBody(m_klaLines));
            mail.AddAttachment(file);
            mail.CreateNewMail(sequence.LateMailFailure(file), m_mailAnswerTime);
            return true;
        } catch (const KalmoError& e) {
            if (e.Number() == shell::NoMailProgram)
                return false;
            throw;
        }
    };
    return sequence.Run(mod_Main::gobjApp->Settings()->FolderTempVersand());
}

void frmKlasSend::ClassExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr)
{
    m_klaLines += QStringLiteral("-  Klasse ") + sKlaBez + QStringLiteral(",  Schuljahr ") +
                  mod_Main::GetSchuljahrText(lSJahr, 1) + QStringLiteral(",  ") + QString::number(lHJahr) +
                  QStringLiteral(". Halbjahr") + CRLF;
}
