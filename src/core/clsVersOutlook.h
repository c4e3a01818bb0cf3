#pragma once

#include "platform/shell/Mail.h"

#include <QString>
#include <chrono>
#include <functional>

// Prepares one mail with one attached file in the desktop's mail program; the user sends it.
// Creating the object fails (KalmoError, number shell::NoMailProgram, with a German description
// for the user) when no mail program is installed; every failure goes to the caller.
class clsVersOutlook {
public:
    clsVersOutlook();

    void AddAttachment(const QString& vNewValue);
    void setBody(const QString& vNewValue) { m_body = vNewValue; }
    void setBetreff(const QString& vNewValue) { m_betreff = vNewValue; }

    // Opens the new mail with subject, body and the attachment, waiting for the mail helper's answer
    // with the window kept painted; no mail program taking it throws. Should the helper fail only
    // after answerTime, lateFailure runs then (shell::ComposeMail).
    void CreateNewMail(const std::function<void()>& lateFailure = {},
                       std::chrono::milliseconds answerTime = shell::MailAnswerTime);

private:
    QString m_betreff;
    QString m_body;
    QString m_attachment;
};
