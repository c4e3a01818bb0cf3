#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class clsDBZgnData;

// The one way an exchange file is written, for the class export, the standards export and the
// classes sent by e-mail: probe the destination, make the exchange file from the empty template in
// the data folder's temporary file "Kalmo7.tmp", check the free space, and put a copy in place at
// the destination (a hidden temporary beside it, flushed, renamed), so that a file already there
// stays whole until the new one is complete. Every step that fails says why in the dialog's words
// and the run ends as not done; the window decides what stays open. An export that stops says so in
// one message: the cause where there is one, else that the export was broken off.
class ExportSequence {
public:
    enum class Kind {
        Klassen,   // "Kalmora-Klassendaten.qmd" at a chosen destination
        Standards, // "Kalmora-Standards.qmd" at a chosen destination
        Versand    // "Kalmora-Klassendaten.qmd" in a dispatch folder of its own, then a new mail
    };

    // caption: the title of every message; form: the module label of failure reports.
    ExportSequence(Kind kind, const QString& caption, const QString& form);

    // The facade whose export fills the file: its rows go into the file in one attachment and one
    // transaction. Without it each export call writes on its own.
    clsDBZgnData* Facade = nullptr;

    // The window's share of the run, each optional:
    std::function<void()> Started;                   // the progress shows
    std::function<bool(const QString& file)> Export; // fills the exchange file (the facade's export)
    std::function<void()> Written;                   // the file is in place: the bar stands full
    // E-mail: opens the new mail with the file; false when no mail program takes it (other failures
    // throw). Then the sequence offers to save the file in a folder of the user's choice.
    std::function<bool(const QString& file)> Deliver;
    std::function<void()> Stopped; // before the final message
    std::function<void()> Restore; // after a run that did not succeed

    // Runs the sequence into a destination folder (ending in "/"; e-mail: the dispatch folder, in
    // which each run gets a folder of its own). True when the file reached its place (for the
    // e-mail: the mail was opened, or the file was saved in the folder chosen instead).
    bool Run(const QString& destination);

    // For a mail that a mail program seemed to take, but whose helper failed later: when called,
    // offers to save the sent file in a folder of the user's choice, as when no mail program took
    // it, and then removes the prepared copy, which no mail program reads now. It keeps what it
    // needs, so it may run long after this sequence has gone.
    std::function<void()> LateMailFailure(const QString& file) const;

    // Where the last run put its file.
    QString WrittenFile() const { return m_writtenFile; }

    static QString FileName(Kind kind);
    // The e-mail's folder of one run: the dispatch folder and the moment of the run.
    static QString DispatchFolder(const QString& dispatchRoot, const QDateTime& at);
    // Removes the e-mail folders of earlier runs that are older than seven days.
    static void RemoveOldDispatchFolders(const QString& dispatchRoot, const QDateTime& now);

private:
    bool runExport(const QString& destination);
    bool runVersand(const QString& root);
    QString tempFile() const;
    void createTemplate(const QString& file) const;
    void say(const QString& text, int icon) const;
    // Asks whether the exchange file already in dest may be replaced.
    bool mayReplace(const QString& dest) const;
    // The file could not be put into dest.
    void sayNotSaved(const QString& dest) const;
    // No mail program took the message: offers to save the file in a folder of the teacher's
    // choice; true when it is there.
    bool saveInChosenFolder(const QString& file);

    Kind m_kind;
    QString m_caption;
    QString m_form;
    QString m_writtenFile;
};
