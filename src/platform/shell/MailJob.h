#pragma once

#include "platform/shell/Mail.h"

#include <QObject>
#include <QTimer>
#include <chrono>

class QProcess;

namespace shell {

// How long the mail helper may run before its mail counts as handed over.
inline constexpr std::chrono::milliseconds MailHandOverTime{60000};

// One new mail in the desktop's mail program through xdg-email. Start starts the helper and returns
// at once; whenever the helper's end comes, Ended tells it once, from the event loop:
//   Taken       the helper ended well: a mail program has the message;
//   Failed      the helper could not start, ended with a failure or crashed: no mail program took it;
//   HandedOver  the helper still runs after the hand-over time: it keeps a mail program in the
//               foreground (a text-mode one, until the user closes it), which has the message.
// After HandedOver nothing more is told: a mail program that has had the message for that long may
// have sent it, so a late failure of the helper says nothing about the mail. A helper still running
// when the job goes runs on by itself, never killed with it.
class MailJob : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Taken, Failed, HandedOver };
    Q_ENUM(Outcome)

    explicit MailJob(QObject* parent = nullptr);
    ~MailJob() override;

    // The hand-over time (tests shorten it); takes effect at the next Start.
    void setHandOverTime(std::chrono::milliseconds time) { m_handOverTime = time; }

    // Opens a new mail with subject, body and attached files (shell::MailArguments). Throws
    // KalmoError with a German description, and starts nothing, when no mail program is installed
    // (NoMailProgram) or an attachment does not exist. A job serves one mail.
    void Start(const QString& subject, const QString& body, const QStringList& attachments);

    // Between Start and Ended.
    bool IsWaiting() const { return m_process && !m_told; }

Q_SIGNALS:
    void Ended(shell::MailJob::Outcome outcome);

private:
    // Tells the outcome once; later ends change nothing.
    void end(Outcome outcome);
    // The helper has ended: its process object goes.
    void release();

    QProcess* m_process = nullptr;
    QTimer m_handOver;
    std::chrono::milliseconds m_handOverTime = MailHandOverTime;
    bool m_told = false;
};

} // namespace shell
