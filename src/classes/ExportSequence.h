#pragma once

#include "platform/base/FailureCause.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/Drives.h"
#include "platform/shell/MailJob.h"

#include <QString>
#include <QStringList>
#include <functional>

class KalmoError;
class QWidget;
class clsDBZgnData;

// The one way an exchange file is written, for the class export, the standards export and the
// classes sent by e-mail: probe the destination, make the exchange file from the empty template in
// a work folder of this run in the account's own folder (OwnFolder), check the free space where the
// medium tells it, and put a copy in place at the destination (a hidden temporary beside it, flushed,
// renamed), so that a file already there stays whole until the new one is complete. Every step that fails
// says why in the dialog's words and the run ends as not done; the window decides what stays open. An export
// that stops says so in one message: the cause where there is one, else that the export was broken off.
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
    // E-mail: starts handing the file to the mail program and returns at once; true when the mail
    // helper runs (its end goes to MailEnded), false when no mail program is installed (other
    // failures throw). Without a mail program the sequence offers to save the file in a folder of the
    // user's choice.
    std::function<bool(const QString& file)> Deliver;
    std::function<void()> Stopped; // before the final message
    std::function<void()> Restore; // after a run that did not succeed

    // The room that the medium of a destination folder reports, before the file is put there: a test
    // gives a medium of its own.
    std::function<shell::Room(const QString& folder)> RoomOf = shell::RoomOf;

    // The window whose messages and folder picker these are: they stand over it, also when another
    // program is in front. None: over the active window.
    QWidget* Window = nullptr;
    // E-mail: the designations of the classes in the file, for the offer to save it; the window adds
    // them while the file is written.
    QStringList Classes;

    // Runs the sequence into a destination folder (ending in "/"; e-mail: the dispatch folder
    // DispatchFolders::Root(), in which each run gets a new folder of its own). True when the file
    // reached its place (for the e-mail without a mail program: the file was saved in the folder
    // chosen instead). An e-mail whose helper runs returns false: the run ends in MailEnded.
    bool Run(const QString& destination);

    // Ends the e-mail run with the helper's outcome: a mail program took the mail (Taken) or may be
    // reading it (HandedOver), and its attachment stays for it until a later send or start removes
    // it after a week; or none took it (Failed), and the sequence offers to save the file in a
    // folder of the user's choice, then removes the prepared copy. True when the run succeeded.
    bool MailEnded(shell::MailJob::Outcome outcome);

    // Where the last run put its file.
    QString WrittenFile() const { return m_writtenFile; }

    static QString FileName(Kind kind);

private:
    bool runExport(const QString& destination);
    bool runVersand(const QString& root);
    // The e-mail run's end: the file was mailed, or none took it.
    bool finishVersand(const QString& file, bool mailed);
    void createTemplate(const QString& file) const;
    // unattended: the answer when nobody is there to give one (see forms::MsgBoxRequest).
    forms::Answer ask(const QString& text, forms::Buttons buttons, forms::Icon icon,
                      std::optional<forms::Answer> unattended) const;
    void say(const QString& text, int icon) const;
    // Asks whether the exchange file already in dest may be replaced.
    bool mayReplace(const QString& dest) const;
    // Says that target is a file nobody may write, which is not replaced; true when it is one.
    bool saidWriteProtected(const QString& target) const;
    // Says that target is an entry the copy would not replace (ExchangeFolders::RefusedEntryMessage,
    // shell::RefusalNotice); true when it is one.
    bool saidRefused(const QString& target) const;
    // The file could not be put into dest for failure: a cause she can remedy named, else what
    // happened in the copy's own sentence.
    void sayNotSaved(const QString& dest, const KalmoError& failure) const;
    // The export stopped for a cause in folder that the teacher can remedy herself.
    void sayStopped(FailureCause cause, const QString& folder) const;
    // No mail program took the message: offers to save the file in a folder of the teacher's
    // choice; true when it is there.
    bool saveInChosenFolder(const QString& file);

    Kind m_kind;
    QString m_caption;
    QString m_form;
    QString m_writtenFile;
    QString m_pendingFile;
};
