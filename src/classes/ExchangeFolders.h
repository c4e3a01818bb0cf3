#pragma once

#include "platform/base/EntryWay.h"

#include <QString>

class clsSettings;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Folder texts of the exchange, backup and restore dialogs: a folder ends in one "/" before a file
// name is added to it, and a folder is probed before anything is written into it. Also the parts
// these dialogs show alike.
namespace ExchangeFolders {

// The folder with one final "/"; an empty text stays empty.
QString WithSlash(const QString& folder);

// The folder the last export or import went through (class or standards), while it is still there;
// empty otherwise. Kept in the user's options.
QString LastUsed();
// Where the folder picker of an export or import starts: the folder used last, else the
// data-exchange folder of the options (by default the documents folder).
QString Offered(clsSettings& settings);
// The folder an export or import went through, offered next time (an empty text changes nothing).
void Remember(const QString& folder);
// No folder is offered but the data-exchange folder, as after a new choice of it in the options.
void Forget();

// Whether an export can go into folder: true when it is there. The folder the program proposes by
// itself (the documents folder, while the options name no data-exchange folder), which a fresh
// account may lack, is made first, as the backup makes its folder; a folder the teacher chose (a
// stick's among them) is never made.
bool ProvideForExport(clsSettings& settings, const QString& folder);

// The probe before a folder is used: false when the path is there but cannot be listed (a file, a
// folder without read access). A folder that is not there passes; writing into it fails later and
// says so.
bool CanList(const QString& folder);

// The message that folder, which CanList or the folder's provision refused, cannot be used: the
// medium's one sentence where it failed the look at the folder or one above it (a stick pulled, a
// read error), else that an error met the attempt, with the advice to check that it is there.
QString NoAccessMessage(const QString& folder);

// The message that the file at target is one nobody may write, which a backup or export does not
// replace, with what the teacher can do; empty for a file that may be replaced. Said at once, before
// anything asks whether the file may be replaced.
QString WriteProtectedMessage(const QString& target);

// What an exchange file's name is to be: read (an import) or replaced (an export).
enum class Use { Reading, Replacing };
// What the exchange file holds: a class's report data or the school's standards.
enum class Holds { ReportData, Standards };

// The message that the entry at file, in a folder other accounts may write, is none the teacher may
// use that way, with what she can do: a link (for reading any link, which is never followed; for
// replacing one of another account), a FIFO, folder or device, or another account's file that its
// mode does not share with her. It names the entry and, where it is another account's, that account.
// Empty for a file she may use and where nothing is. Said at once, before anything is asked, read or
// written; nothing is opened to judge it. What the file holds is named where the colleague is asked to
// export it as a file.
QString RefusedEntryMessage(const QString& file, Use use, Holds holds);

#ifdef Q_OS_UNIX
// The message that the way to file, as walked (reached by EntryWay::To or ToFolder), does not lead on:
// a link on it that the rule does not follow, named with its owner, or a folder found changed while it
// was opened, named with its place. Empty where the way led on or stopped otherwise.
QString WayMessage(const QString& file, const EntryWay::Reached& way);
#endif

// Headings of these dialogs are written in blue.
void MakeBlue(QLabel* label);

// The list of what the school's standards comprise ("Einstellungen für", a) to d)), labels
// "Label1" to "Label5" of the standards export and import dialogs.
QVBoxLayout* StandardsList(QWidget* parent);

// The read-only field that shows a chosen folder on the given number of lines; a long path breaks
// anywhere rather than running out of sight.
QPlainTextEdit* FolderField(QWidget* parent, const QString& name, int lines);

// The button that opens the folder picker: never the default button, with the tool tip "Verzeichnis
// ändern"; the narrow caption "..." gets a narrow button.
QPushButton* PathButton(QWidget* parent, const QString& name, const QString& caption);

} // namespace ExchangeFolders
