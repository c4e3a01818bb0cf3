#pragma once

#include "classes/KlaChoiceDialog.h"
#include "platform/shell/Mail.h"

#include <chrono>

// "Zeugnisdaten versenden": writes the chosen classes into "Kalmora-Klassendaten.qmd" in a dispatch
// folder of this run and opens a new mail in the desktop's mail program with the file attached, a
// subject and a text naming the classes. The user addresses and sends the mail; the file stays for
// the mail program to read and goes with the run's folder after a week. When no mail program takes
// the message, the file can be saved in a folder of the user's choice instead.
class frmKlasSend : public KlaChoiceDialog {
    Q_OBJECT

public:
    explicit frmKlasSend(QWidget* parent = nullptr);
    ~frmKlasSend() override;

    static QString MailSubject();
    // The mail text for the class lines ("-  Klasse 3a,  Schuljahr 2013 / 2014,  1. Halbjahr" + CR LF each).
    static QString MailBody(const QString& klaLines);

    // How long a send waits for the mail program's answer (tests shorten it); a failure after that
    // still offers to save the file.
    void SetMailAnswerTime(std::chrono::milliseconds answerTime) { m_mailAnswerTime = answerTime; }

protected:
    bool Run(const Collection<qint32>& rKlaIDs) override;
    void ClassExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr) override;

private:
    QString m_klaLines;
    std::chrono::milliseconds m_mailAnswerTime = shell::MailAnswerTime;
};
