#pragma once

#include <QString>

namespace shell {
class MailJob;
}

// Prepares one mail with one attached file in the desktop's mail program; the user sends it.
// Creating the object fails (KalmoError, number shell::NoMailProgram, with a German description
// for the user) when no mail program is installed; every failure goes to the caller.
class clsVersOutlook {
public:
    clsVersOutlook();

    void AddAttachment(const QString& vNewValue);
    void setBody(const QString& vNewValue) { m_body = vNewValue; }
    void setBetreff(const QString& vNewValue) { m_betreff = vNewValue; }

    // Opens the new mail with subject, body and the attachment through the job and returns at once:
    // whether a mail program took it, the job's Ended tells. Throws when the job cannot start.
    void CreateNewMail(shell::MailJob& job);

private:
    QString m_betreff;
    QString m_body;
    QString m_attachment;
};
