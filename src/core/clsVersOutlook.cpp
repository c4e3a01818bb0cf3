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

void clsVersOutlook::CreateNewMail()
{
    shell::ComposeMail(m_betreff, m_body, m_attachment.isEmpty() ? QStringList() : QStringList{m_attachment});
}
