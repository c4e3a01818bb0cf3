#pragma once

#include <QString>

namespace shell {

// The desktop's documents folder, as „xdg-user-dir DOCUMENTS“ names it: XDG_DOCUMENTS_DIR of the file
// „user-dirs.dirs“ in her configuration folder (XDG_CONFIG_HOME, else „~/.config“), which the desktop
// writes in her language („~/Dokumente“); her home where that file names none. Never a folder the
// toolkit makes up in English („~/Documents“). Whether it is there is not looked at.
QString DocumentsFolder();

} // namespace shell
