#pragma once

#include <QString>
#include <functional>
#include <memory>

class clsKla;
class CommandHost;

// The pupil and grade dialogs on the main window's commands: "&Gehe zu...", "Schüler übernehmen...",
// "Notenliste...", "Noten eingeben..." and "Externe Schülerdaten importieren...". Each command saves
// the shown report first (the host's prompt), runs its dialog and shows the class again. The two
// grade-book items keep empty slots: no reader of the grade book exists.
namespace PupilCommands {

// What the commands need of the report-form host.
struct Host {
    // The open class; none while no report form is active.
    std::function<std::shared_ptr<clsKla>()> ActiveKla;
    // 0 saved, 1 the nameless report deleted, 2 cancelled: the command stops.
    std::function<int()> SaveSchueAndZgnByUser;
    std::function<void()> ShowSchueAndZgn;
    // Reads the open class's order afresh, taking the data folder back first where it went away and
    // is back; false where it could not be read (said): the command stops. Unset: clsSchues::Refresh.
    std::function<bool()> RefreshSchues;
    std::function<void()> ShowNoSchue;
    std::function<void()> CloseToolWnds;
    // The text windows only (moves that keep the focus field).
    std::function<void()> CloseTextWnds;
};

void Register(CommandHost& main, Host host);

// The one procedure of the pupil imports into the open class: the save prompt when the class has
// pupils (cancelled: nothing else happens), the import dialog (given the class, answering
// IsCanceled), after an import the class's pupils read again from the first pupil, and the class
// shown again.
void RunImport(const Host& host, const std::function<bool(const std::shared_ptr<clsKla>&)>& dialog);

} // namespace PupilCommands
