#pragma once

#include "classes/KlaChoiceDialog.h"
#include "platform/shell/MailJob.h"

#include <chrono>
#include <memory>
#include <optional>

// "Zeugnisdaten versenden": writes the chosen classes into "Kalmora-Klassendaten.qmd" in a dispatch
// folder of this run and opens a new mail in the desktop's mail program with the file attached, a
// subject and a text naming the classes. The user addresses and sends the mail; the file stays for
// the mail program to read and goes with the run's folder after a week.
//
// The mail helper runs beside the dialog: meanwhile the dialog stays, painted and movable under a
// busy cursor, with the line "Die Nachricht wird an das E-Mail-Programm übergeben …". It closes when
// the helper has ended well or still runs after the hand-over time (then a mail program in front
// has the message). When no mail program takes the message, the dialog offers to save the file in
// a folder of the user's choice.
class frmKlasSend : public KlaChoiceDialog {
    Q_OBJECT

public:
    explicit frmKlasSend(QWidget* parent = nullptr);
    ~frmKlasSend() override;

    static QString MailSubject();
    // The mail text for the class lines ("-  Klasse 3a,  Schuljahr 2013 / 2014,  1. Halbjahr" + CR LF each).
    static QString MailBody(const QString& klaLines);
    // The status line while the mail helper runs.
    static QString HandingOverText();

    // How long the helper may run before the mail counts as handed over (tests shorten it).
    void SetMailHandOverTime(std::chrono::milliseconds time) { m_handOverTime = time; }

protected:
    bool Run(const Collection<qint32>& rKlaIDs) override;
    void ClassExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr) override;

private:
    // Starts the mail with the file; false when no mail program is installed.
    bool startMail(const QString& file);
    void mail_Ended(shell::MailJob::Outcome outcome);

    QString m_klaLines;
    std::chrono::milliseconds m_handOverTime = shell::MailHandOverTime;
    std::unique_ptr<ExportSequence> m_sequence;
    std::unique_ptr<shell::MailJob> m_mail;
    // The run goes on while the helper runs: Cancel and the close box wait for it.
    std::optional<Running> m_waiting;
    QString m_heading;
};
