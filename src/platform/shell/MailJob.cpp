#include "platform/shell/MailJob.h"

#include "platform/base/KalmoError.h"

#include <QProcess>

namespace shell {

MailJob::MailJob(QObject* parent) : QObject(parent)
{
    m_handOver.setSingleShot(true);
    connect(&m_handOver, &QTimer::timeout, this, [this] { end(Outcome::HandedOver); });
}

MailJob::~MailJob()
{
    if (!m_process)
        return;
    // The helper may keep a mail program open, which has the message: it runs on, and its process
    // object goes when it ends.
    disconnect(m_process, nullptr, this, nullptr);
    connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
}

void MailJob::Start(const QString& subject, const QString& body, const QStringList& attachments)
{
    if (m_process || m_told)
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Diese E-Mail wurde bereits geöffnet."));
    RequireMailProgram();
    const QStringList args = MailArguments(subject, body, attachments);
    // Without a parent: a helper that outlives the job must not be killed with it.
    m_process = new QProcess;
    m_process->setProgram(MailProgram());
    m_process->setArguments(args);
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        end(status == QProcess::NormalExit && exitCode == 0 ? Outcome::Taken : Outcome::Failed);
        release();
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        end(Outcome::Failed);
        release();
    });
    m_handOver.start(m_handOverTime);
    m_process->start();
}

void MailJob::end(Outcome outcome)
{
    if (m_told)
        return;
    m_told = true;
    m_handOver.stop();
    // Told from the event loop, also when the helper fails already inside Start: the caller has set
    // itself up to hear it once Start has returned.
    QMetaObject::invokeMethod(
        this, [this, outcome] { Q_EMIT Ended(outcome); }, Qt::QueuedConnection);
}

void MailJob::release()
{
    if (!m_process)
        return;
    disconnect(m_process, nullptr, this, nullptr);
    m_process->deleteLater();
    m_process = nullptr;
}

} // namespace shell
