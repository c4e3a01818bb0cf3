#pragma once

#include "platform/base/EntryWay.h"

#include <QString>

#ifdef Q_OS_UNIX

// A link that a list of folders or files meets (the folder picker, a file dialog), judged as the way
// to an exchange file judges it where it meets it: a list that shows a folder's entries enters none
// of them that the way would refuse, and reads nothing behind it.
namespace EntryWay {

// The link at path, its own status (not followed), in the folder it lies in: a Reached that names it
// as refused (refusedLink, link, linkFolder, inside), as To would name it on the way through it, so
// that WhyNotFollowed and RefusedLinkClause word it. Not Refused for anything but a link the way may
// not pass (a folder, a file, her own link, nothing there).
Reached RefusedLinkAt(const QString& path);

} // namespace EntryWay

#endif
