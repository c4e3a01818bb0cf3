#pragma once

#include <QString>
#include <QStringList>

// A new mail in the desktop's mail program, through xdg-email (freedesktop.org). The user sees the
// mail and sends it; nothing is sent from here. MailJob runs the helper.
namespace shell {

// Number of the failure when no mail program can be reached.
inline constexpr long NoMailProgram = 429;

// The path of the desktop's mail helper, empty when none is installed.
QString MailProgram();

// Throws KalmoError (NoMailProgram) with a German description for the user when no mail program
// is installed.
void RequireMailProgram();

// The helper's arguments for a new mail with subject, body and attached files: each value one
// argument, never read by a shell; the body's line ends become LF. Throws KalmoError
// (KalmoError::FileNotFound) with a German description when an attachment does not exist.
QStringList MailArguments(const QString& subject, const QString& body, const QStringList& attachments);

} // namespace shell
