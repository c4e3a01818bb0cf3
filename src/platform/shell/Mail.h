#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// A new mail in the desktop's mail program, through xdg-email (freedesktop.org). The user sees the
// mail and sends it; nothing is sent from here.
namespace shell {

// Number of the failure when no mail program can be reached.
inline constexpr long NoMailProgram = 429;

// The path of the desktop's mail helper, empty when none is installed.
QString MailProgram();

// Throws KalmoError (NoMailProgram) with a German description for the user when no mail program
// is installed.
void RequireMailProgram();

// How long ComposeMail waits for the mail helper's answer. A helper still running then keeps a mail
// program in the foreground, which has the message.
inline constexpr std::chrono::milliseconds MailAnswerTime{8000};

// Opens a new mail with subject, body and attached files. The values travel as separate arguments,
// never through a shell; the body's line ends become LF. The helper runs beside the event loop:
// while ComposeMail waits for its answer, for at most answerTime, windows keep painting and timers
// run (input waits until it returns). Throws KalmoError with a German description when no mail
// program is installed or none takes the message (NoMailProgram: the helper cannot start, ends with
// a failure or crashes), or an attachment does not exist. A helper that fails after answerTime has
// passed fails all the same: then lateFailure runs, from the event loop.
void ComposeMail(const QString& subject, const QString& body, const QStringList& attachments,
                 const std::function<void()>& lateFailure = {},
                 std::chrono::milliseconds answerTime = MailAnswerTime);

} // namespace shell
