#include "core/clsVersOutlook.h"

#include "platform/shell/Mail.h"

clsVersOutlook::clsVersOutlook()
{
    shell::RequireMailProgram();
}

void clsVersOutlook::AddAttachment(const QString& vNewValue)
{
    m_attachment = vNewValue;
}

void clsVersOutlook::CreateNewMail(const std::function<void()>& lateFailure,
                                   std::chrono::milliseconds answerTime)
{
    shell::ComposeMail(m_betreff, m_body, m_attachment.isEmpty() ? QStringList() : QStringList{m_attachment},
                       lateFailure, answerTime);
}
