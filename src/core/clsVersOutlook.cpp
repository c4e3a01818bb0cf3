/*
 * Collects subject, body and a single attachment path, then hands them to a mail job; an empty
 * path becomes an empty list.
 */
#include "core/clsVersOutlook.h"

#include "platform/shell/Mail.h"
#include "platform/shell/MailJob.h"

clsVersOutlook::clsVersOutlook()
{
    shell::RequireMailProgram();
}

void clsVersOutlook::AddAttachment(const QString& vNewValue)
{
    m_attachment = vNewValue;
}

void clsVersOutlook::CreateNewMail(shell::MailJob& job)
{
    job.Start(m_betreff, m_body, m_attachment.isEmpty() ? QStringList() : QStringList{m_attachment});
}
