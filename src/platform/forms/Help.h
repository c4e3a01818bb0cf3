#pragma once

#include <QString>

// The help buttons and help topics of every window go through here. The help is a folder of HTML
// pages, one per topic ("<topic>.html", with "index.html" as the start page), installed as "help"
// in the program folder (shell::ProgramFolder) or in the program's data locations. This edition
// delivers no help pages: without an installed help folder the help says so in a message.
namespace forms {

// The installed help folder, empty when there is none.
QString HelpFolder();

// The page that shows a topic: the topic's own page, else the start page; empty without help.
// An empty topic means the start page.
QString HelpPage(const QString& topic);

// The message that the help shows when no help is installed.
extern const char* const NoHelpText;

// Opens the topic's page in the desktop's browser; without installed help it shows NoHelpText.
// False when no help is installed or the page could not be opened.
bool ShowHelp(const QString& topic = QString());

} // namespace forms
