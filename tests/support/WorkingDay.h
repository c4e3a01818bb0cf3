#pragma once

#include <QString>

class QDialog;

// A teacher's working day with the whole program, for a child process that runs as an account of
// the group sharing a data folder:
//   start (with the automatic check and backup), a class opened with a pupil, a report text typed
//   and saved, the spelling settings saved, a backup, a class export, a send without a mail program
//   ("Nein" to saving the file elsewhere), the exported class imported, the text bank imported, both
//   databases compacted, the automatic backup restored, the program closed.
// The settings and the account's own folder are those of a home of its own below the temporary folder
// (ProgramRun), the own folder elsewhere where KALMORA_TEST_CACHE names one.
// Each message box goes to the error output as "Meldung: <text>" on one line, each system-error
// report as "Systemfehler: <place>", each step that did not work as "nicht erledigt: <step>". A step
// that the program refused with a message is no failure of the program: what was planted may forbid it.
namespace WorkingDay {

// The child mode "workday <data folder> <exchange folder>": the day on that data folder, the export
// and the files to import in the exchange folder (ending in a separator). Prints "fertig" when every
// step worked, "abgelehnt" when the program refused a step, "fehler" after a system-error report;
// exit code 0 unless a system-error report came.
// Answers a dialog of the day as the teacher does: the backup and the spelling settings confirmed
// as they are, every class exported to or imported from the exchange folder (ending in a
// separator), the newest backup restored; any other dialog cancelled.
void Drive(QDialog& d, const QString& exchangeFolder);

int Child(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder);

// The child mode "step <data folder> <exchange folder> <step>": the program started on the data
// folder and a class with a pupil added, then the file-call stand-ins' faults of KALMORA_LATER
// ("VAR=value;VAR=value") set, so that they meet from this moment on, and the one step done as the teacher
// does it:
//   "Speichern": the pupil's report text stored;
//   "Textkriterium": a text criterion added to the bank (its criteria read before the faults);
//   "Textdatenbank komprimieren": the bank compacted as the menu does it;
//   "Komprimieren": „Datenbank komprimieren“ chosen in the menu (the report-card database, then the bank);
//   "Einstellungen": an option saved to the account's settings;
//   "Einstellungsdatei offen": the same, with the settings file opened to other accounts first;
//   "Rechtschreibung": the spelling settings confirmed as they are;
//   "Wiederherstellen": the restore dialog opened, which lists the automatic backups, and closed;
//   "Sicherung einspielen": the newest automatic backup restored through that dialog (its question answered
//   "Ja");
//   "Textverwaltung aus dem Hauptfenster": the text proposal manager opened through the main window's menu,
//   as she opens it, and closed; "Textverwaltung": the text proposal manager opened and closed ("gezeigt:
//   Textverwaltung" on the error output where it stayed open once the events of its opening ran);
//   "Datensicherung": a backup into the options' backup folder;
//   "Export": the class exported into the exchange folder;
//   "Klassenimport": the exported class imported from the exchange folder;
//   "Textimport": the text bank imported from the exchange folder ("Kollegin.qmt", copied there
//   before the faults).
// Prints as Child prints.
int StepChild(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder,
              const QString& step);

// The child mode "busy <data folder> <exchange folder> <seconds>": a class with a pupil, then for that
// long, over and over, the spelling settings stored (fifty times a round), a backup, a class export,
// the pupil's report text "Runde <n>" stored, a text criterion "Kriterium <n>" added, both databases
// compacted; "gestartet" is printed once the program runs, each text and criterion that the program
// stored as "gespeichert: <text>" on the error output, the rest as Child prints.
int BusyChild(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder, int seconds);

// The child mode "rounds <data folder> <exchange folder> <rounds>": a class with a pupil, then that many
// rounds of the pupil's report text stored, a text criterion added, the spelling settings stored, a
// backup into the data folder's
// "Backup", both databases compacted as the menu does it, and every second round that backup restored.
// Each step is said on the error output before it runs ("Schritt: <step>"); after it both files are
// looked at through a connection of their own, and what is wrong is said as "Blick: <step>: <what>":
// a file SQLite does not find whole, a report text or criterion stored that it lacks, a file grown to
// twice its size at the first look.
int RoundsChild(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder, int rounds);

} // namespace WorkingDay
