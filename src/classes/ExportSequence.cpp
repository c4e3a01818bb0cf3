#include "classes/ExportSequence.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "classes/dlg_Path.h"
#include "core/CritErrorHandler.h"
#include "core/DispatchFolders.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/Drives.h"
#include "platform/shell/FileReplace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Runs the export into file within one batch of the facade's library, when there is one.
bool exportInBatch(clsDBZgnData* facade, const std::function<bool(const QString&)>& exportTo,
                   const QString& file)
{
    if (!exportTo)
        return true;
    const auto db = facade ? facade->ZgnDB() : nullptr;
    if (!db)
        return exportTo(file);
    db->BeginExportBatch(file);
    bool ok = false;
    try {
        ok = exportTo(file);
    } catch (...) {
        db->EndExportBatch(false);
        throw;
    }
    db->EndExportBatch(ok);
    return ok;
}

const QChar LF = QLatin1Char('\n');
const QString TempName = QStringLiteral("Kalmo7.tmp");

// Removes a prepared copy of the e-mail run and its folder, which no mail program reads.
void removeCopy(const QString& file)
{
    if (!file.isEmpty())
        OwnFolder::RemoveRunFolder(QFileInfo(file).path());
}

// The nearest folder at or above a path that is there, for the room of its volume.
QString existingFolder(QString path)
{
    path = QDir::cleanPath(path);
    while (!path.isEmpty() && !QFileInfo(path).isDir() && path != QStringLiteral("/"))
        path = QFileInfo(path).path();
    return path;
}

} // namespace

ExportSequence::ExportSequence(Kind kind, const QString& caption, const QString& form)
    : m_kind(kind), m_caption(caption), m_form(form)
{
}

QString ExportSequence::FileName(Kind kind)
{
    return kind == Kind::Standards ? QStringLiteral("Kalmora-Standards.qmd")
                                   : QStringLiteral("Kalmora-Klassendaten.qmd");
}

void ExportSequence::createTemplate(const QString& file) const
{
    if (m_kind == Kind::Standards)
        basDBSchema::CreateStndTemplate(file);
    else
        basDBSchema::CreateKlaTemplate(file);
}

forms::Answer ExportSequence::ask(const QString& text, forms::Buttons buttons, forms::Icon icon,
                                  std::optional<forms::Answer> unattended) const
{
    forms::MsgBoxRequest request;
    request.text = text;
    request.title = m_caption;
    request.buttons = buttons;
    request.icon = icon;
    request.over = Window;
    request.unattended = unattended;
    return forms::MsgBox(request);
}

void ExportSequence::say(const QString& text, int icon) const
{
    ask(text, forms::Buttons::OKOnly, forms::Icon(icon), std::nullopt);
}

bool ExportSequence::mayReplace(const QString& dest) const
{
    const QString text =
        m_kind == Kind::Standards
            ? QString(QStringLiteral("Im Verzeichnis  '") + dest +
                      QStringLiteral("'  befinden sich bereits exportierte Standardeinstellungen.") + LF +
                      QStringLiteral("Können diese Daten gelöscht werden ?") + LF + LF +
                      QStringLiteral("» Wählen Sie 'Ja' ,um die vorhandenen Daten zu löschen und den "
                                     "Exportvorgang fortzusetzen."))
            : QString(QStringLiteral("Im Verzeichnis  '") + dest +
                      QStringLiteral("'  befinden sich bereits exportierte Zeugnisdaten.") + LF + LF +
                      QStringLiteral("Können diese Daten gelöscht werden ?") + LF + LF +
                      QStringLiteral("» Wählen Sie 'Ja', um die vorhandenen Daten zu löschen") +
                      QStringLiteral(" und den Exportvorgang fortzusetzen."));
    return ask(text, forms::Buttons::YesNo, forms::Icon::Question, forms::Answer::No) == forms::Answer::Yes;
}

bool ExportSequence::saidWriteProtected(const QString& target) const
{
    const QString message = ExchangeFolders::WriteProtectedMessage(target);
    if (message.isEmpty())
        return false;
    say(message, int(forms::Icon::Exclamation));
    return true;
}

bool ExportSequence::saidRefused(const QString& target) const
{
    QString text = ExchangeFolders::RefusedEntryMessage(
        target, ExchangeFolders::Use::Replacing,
        m_kind == Kind::Standards ? ExchangeFolders::Holds::Standards : ExchangeFolders::Holds::ReportData);
    if (text.isEmpty()) {
        const QString notice = shell::RefusalNotice(target);
        if (!notice.isEmpty())
            text = notice + LF + LF + QStringLiteral("» Wählen Sie ein anderes Verzeichnis.");
    }
    if (text.isEmpty())
        return false;
    say(text, int(forms::Icon::Exclamation));
    return true;
}

void ExportSequence::sayNotSaved(const QString& dest, const KalmoError& failure) const
{
    const FailureCause cause = CauseOfFileError(failure);
    // A full disk or a write-protected medium is named as the error dialog names it. What another
    // account put in the file's way since the look (a link swapped in, the file replaced while it was
    // written) is said as the copy's failure says it: no right of hers is missing. For anything else
    // the folder's right to write is the likely cause.
    const CauseWording wording = WordingOf(cause);
    const QString said = failure.Description();
    QString hint;
    if (cause == FailureCause::DiskFull || cause == FailureCause::ReadOnlyMedium)
        hint = wording.text + LF + QStringLiteral("» ") + wording.action;
    else if (!said.isEmpty())
        hint = said + LF + QStringLiteral("» Wählen Sie ein anderes Verzeichnis.");
    else
        hint = QStringLiteral("» Prüfen Sie die Schreibberechtigung für das Verzeichnis  '") + dest +
               (m_kind == Kind::Standards ? QStringLiteral("' .") : QStringLiteral("'."));
    say(QStringLiteral("Beim Speichern der Exportdaten im Verzeichnis  '") + dest +
            QStringLiteral("'  ist ein Fehler aufgetreten.") + LF + LF + hint,
        int(forms::Icon::Exclamation));
}

void ExportSequence::sayStopped(FailureCause cause, const QString& folder) const
{
    const QString stopped = m_kind == Kind::Versand ? QStringLiteral("Der Versandvorgang wurde abgebrochen")
                                                    : QStringLiteral("Der Exportvorgang wurde abgebrochen");
    // The export's transaction writes its journal beside the database: on a data folder whose medium
    // takes no writes it fails for no right the teacher lacks, and that medium is named. While the
    // stick with the data folder is out, the data is what cannot be reached, whichever folder the
    // failing step wrote in.
    const QString data = mod_Main::gobjApp ? mod_Main::gobjApp->DataPath() : QString();
    if (const FailureCause inData = data.isEmpty() ? FailureCause::Other : CauseInFolder(cause, data);
        inData == FailureCause::ReadOnlyMedium || inData == FailureCause::NotReachable) {
        say(CritErrorHandler::WriteFailureText(stopped, inData, data), int(forms::Icon::Exclamation));
        return;
    }
    say(CritErrorHandler::WriteFailureText(stopped, cause, folder), int(forms::Icon::Exclamation));
}

bool ExportSequence::saveInChosenFolder(const QString& file)
{
    // The question names what is at stake: the classes in the file, and the file the teacher will
    // find in the folder.
    QStringList classes;
    for (const QString& bez : Classes) {
        if (!classes.contains(bez))
            classes << bez;
    }
    const QString ofClasses = classes.isEmpty() ? QString()
                                                : (classes.size() == 1 ? QStringLiteral(" der Klasse ")
                                                                       : QStringLiteral(" der Klassen ")) +
                                                      classes.join(QStringLiteral(", "));
    const QString question =
        QStringLiteral("Auf diesem Computer hat kein E-Mail-Programm die Nachricht übernommen.") + LF + LF +
        QStringLiteral("Wollen Sie die Datei  '") + FileName(m_kind) +
        QStringLiteral("'  mit den Klassendaten") + ofClasses +
        QStringLiteral(" stattdessen in einem Ordner Ihrer Wahl speichern ?");
    if (ask(question, forms::Buttons::YesNo, forms::Icon::Question, forms::Answer::No) != forms::Answer::Yes)
        return false;
    clsSettings* settings = mod_Main::gobjApp->Settings();
    // The picker belongs to no window: a window deleted while the picker waits would delete a picker
    // it owned, which then goes a second time from this stack. It is only placed over the active one.
    dlg_Path picker;
    forms::PlaceOver(picker, Window ? Window : QApplication::activeWindow());
    picker.setSelPath(ExchangeFolders::Offered(*settings));
    forms::Exec(picker);
    const QString dest = ExchangeFolders::WithSlash(picker.SelPath());
    if (dest.isEmpty())
        return false;
    const QString target = dest + FileName(m_kind);
    if (saidWriteProtected(target) || saidRefused(target) || (QFileInfo::exists(target) && !mayReplace(dest)))
        return false;
    try {
        shell::ReplaceFileByCopy(shell::OpenCopySource(file, EntryWay::Rule::OwnWay), target);
    } catch (const KalmoError& e) {
        sayNotSaved(dest, e);
        return false;
    }
    m_writtenFile = target;
    ExchangeFolders::Remember(dest);
    say(QStringLiteral("Die Klassendaten wurden im Ordner  '") + dest + QStringLiteral("'  als  '") +
            FileName(m_kind) + QStringLiteral("'  gespeichert."),
        int(forms::Icon::Information));
    return true;
}

bool ExportSequence::Run(const QString& destination)
{
    m_writtenFile.clear();
    return m_kind == Kind::Versand ? runVersand(destination) : runExport(destination);
}

bool ExportSequence::runExport(const QString& vDest)
{
    const bool std = m_kind == Kind::Standards;
    const QString dest = ExchangeFolders::WithSlash(vDest);
    const QString target = dest + FileName(m_kind);
    const int exclamation = int(forms::Icon::Exclamation);
    const int information = int(forms::Icon::Information);
    bool succeeded = false;
    // A stop whose cause was told (here or by the error handler) is told once: no second message
    // that the export stopped.
    bool told = false;
    const long reportedBefore = CritErrorHandler::ReportedCount();
    // The template is made in a work folder of this run in the account's own folder, where no other
    // account can have put anything under its name; the folder goes with everything in it at the end.
    QString work;
    // A full disk or a write-protected medium there stops the export with one message, said below,
    // whichever step met it.
    CritErrorHandler::WriteUnit unit(OwnFolder::Path());
    try {
        if (Started)
            Started();
        bool stop = false;

        // A folder that is not there (but the proposed one, made here) is said to be missing before
        // anything is written: writing into it would fail for no right the teacher lacks.
        if (!ExchangeFolders::CanList(dest) ||
            !ExchangeFolders::ProvideForExport(*mod_Main::gobjApp->Settings(), dest)) {
            say(ExchangeFolders::NoAccessMessage(dest), exclamation);
            stop = told = true;
        }

        if (!stop) {
            QString refusal;
            work = OwnFolder::MakeWorkFolder(&refusal);
            if (work.isEmpty()) {
                say(refusal, exclamation);
                stop = told = true;
            }
        }
        const QString tmp = work + TempName;

        // A file that nobody may write is kept, and so is what the copy would never replace (another
        // account's link or file, a FIFO under the name): said as it is, with nothing to ask about.
        if (!stop)
            stop = told = saidWriteProtected(target) || saidRefused(target);

        // "Ja" deletes nothing: the new file takes the old one's place only once it is complete.
        if (!stop && QFileInfo::exists(target) && !mayReplace(dest))
            stop = true;

        if (!stop) {
            createTemplate(tmp);
            if (!exportInBatch(Facade, Export, tmp))
                stop = true;
        }

        // A medium that tells nothing of its room (fusefat reports no blocks for a FAT32 stick) is
        // written to: a file that does not fit fails to be written, and that failure says the full disk.
        if (!stop) {
            if (!shell::MayHold(RoomOf(existingFolder(dest)), QFileInfo(tmp).size())) {
                if (Stopped)
                    Stopped();
                say(QStringLiteral("Auf dem Datenträger ist nicht genügend freier Speicherplatz."),
                    information);
                stop = told = true;
            }
        }

        if (!stop) {
            shell::RemoveLeftoverTemps(dest, FileName(m_kind));
            try {
                shell::ReplaceFileByCopy(shell::OpenCopySource(tmp, EntryWay::Rule::OwnWay), target);
                succeeded = true;
                m_writtenFile = target;
                if (Written)
                    Written();
            } catch (const KalmoError& e) {
                if (Stopped)
                    Stopped();
                sayNotSaved(dest, e);
                told = true;
            }
        }
        OwnFolder::RemoveRunFolder(work);

        if (Stopped)
            Stopped();
        if (!succeeded && !told && unit.Cause() != FailureCause::Other) {
            sayStopped(unit.Cause(), unit.Folder());
            told = true;
        }
        told = told || CritErrorHandler::ReportedCount() != reportedBefore;
        if (succeeded)
            say((std ? QStringLiteral("Die Standardeinstellungen wurden erfolgreich nach  '")
                     : QStringLiteral("Die Zeugnisdaten wurden erfolgreich nach  '")) +
                    target + QStringLiteral("'  exportiert."),
                information);
        else if (!told && std)
            say(QStringLiteral("Der Exportvorgang wurde abgebrochen  !"), exclamation);
        else if (!told)
            say(QStringLiteral("Der Exportvorgang wurde abgebrochen !"), information);
        if (!succeeded && Restore)
            Restore();
        return succeeded;
    } catch (...) {
        OwnFolder::RemoveRunFolder(work);
        if (Stopped)
            Stopped();
        CritErrorHandler::ShowCritError(m_form, std ? QStringLiteral("ExportStandards")
                                                    : QStringLiteral("ExportKlassen"));
        if (unit.Cause() != FailureCause::Other) {
            sayStopped(unit.Cause(), unit.Folder());
        }
        if (Restore)
            Restore();
        return false;
    }
}

bool ExportSequence::runVersand(const QString& root)
{
    const int exclamation = int(forms::Icon::Exclamation);
    m_pendingFile.clear();
    // Each run writes into a new folder of its own in the account's own folder: the mail program
    // reads the attachment when the user sends, long after this run; only folders older than a week
    // are removed.
    QString refusal;
    const QString folder = DispatchFolders::Make(QDateTime::currentDateTime(), &refusal);
    const QString file = folder.isEmpty() ? QString() : folder + FileName(m_kind);
    // A stop whose cause was told is told once: no second message that the send stopped.
    bool told = false;
    // A full disk or a disk error in the account's own folder, where the file is prepared, stops the
    // send with one message, said below, whichever step met it.
    CritErrorHandler::WriteUnit unit(OwnFolder::Path());
    try {
        if (Started)
            Started();
        bool stop = false;

        DispatchFolders::RemoveOld(root, QDateTime::currentDateTime());
        if (folder.isEmpty()) {
            say(refusal, exclamation);
            stop = true;
        }

        if (!stop) {
            try {
                createTemplate(file);
            } catch (const KalmoError& e) {
                // The cause that the failure's own code names, in the folder where the file was to be.
                const FailureCause cause = CauseInFolder(ado::CauseOf(e), folder);
                const QString notMade =
                    QStringLiteral("Der Versandvorgang wurde abgebrochen, denn die Versanddaten konnten im "
                                   "Ordner  '%1'  nicht angelegt werden")
                        .arg(QDir::cleanPath(folder));
                if (cause != FailureCause::Other) {
                    say(CritErrorHandler::WriteFailureText(notMade, cause), exclamation);
                    told = true;
                } else {
                    say(QStringLiteral("Beim temporären Speichern der Versanddaten im Ordner  '") +
                            QDir::cleanPath(folder) + QStringLiteral("'  ist ein Fehler aufgetreten.") + LF +
                            LF + QStringLiteral("» Prüfen Sie die Schreibberechtigung für diesen Ordner."),
                        exclamation);
                }
                stop = true;
            }
        }

        if (!stop && !exportInBatch(Facade, Export, file))
            stop = true;

        if (!stop) {
            if (!Deliver)
                return finishVersand(file, true);
            if (Deliver(file)) {
                // The helper's end, whenever it comes, finishes the run.
                m_pendingFile = file;
                return false;
            }
            // Without a mail program the file goes where the teacher chooses, or nowhere.
            return finishVersand(file, false);
        }
        removeCopy(file);
        if (Stopped)
            Stopped();
        if (!told && unit.Cause() != FailureCause::Other) {
            sayStopped(unit.Cause(), unit.Folder());
            told = true;
        }
        if (!told)
            say(QStringLiteral("Der Versandvorgang wurde abgebrochen !"), int(forms::Icon::Information));
        if (Restore)
            Restore();
        return false;
    } catch (...) {
        removeCopy(file);
        if (Stopped)
            Stopped();
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("CreateMailWithKlas"));
        if (unit.Cause() != FailureCause::Other)
            sayStopped(unit.Cause(), unit.Folder());
        return false;
    }
}

bool ExportSequence::MailEnded(shell::MailJob::Outcome outcome)
{
    const QString file = std::exchange(m_pendingFile, QString());
    if (file.isEmpty())
        return false;
    return finishVersand(file, outcome != shell::MailJob::Outcome::Failed);
}

bool ExportSequence::finishVersand(const QString& file, bool mailed)
{
    try {
        bool succeeded = mailed;
        if (mailed)
            m_writtenFile = file;
        else
            succeeded = saveInChosenFolder(file);
        // A mail program reads its attachment when the teacher sends; a copy that none took goes.
        if (!mailed)
            removeCopy(file);
        if (succeeded && Written)
            Written();
        if (Stopped)
            Stopped();
        if (!succeeded) {
            say(QStringLiteral("Der Versandvorgang wurde abgebrochen !"), int(forms::Icon::Information));
            if (Restore)
                Restore();
        }
        return succeeded;
    } catch (...) {
        if (!mailed)
            removeCopy(file);
        if (Stopped)
            Stopped();
        CritErrorHandler::ShowCritError(m_form, QStringLiteral("CreateMailWithKlas"));
        return false;
    }
}
