#include "core/CritErrorHandler.h"

#include "core/AppFolders.h"
#include "core/frm_CritError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/DataFolder.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTimer>
#include <atomic>
#include <exception>
#include <utility>

namespace CritErrorHandler {

namespace {

// The last resort when the handler itself fails: a plain message box, and nothing that could fail
// again reaches the caller.
void ShowHandlerFailure(long number)
{
    try {
        forms::MsgBox(QStringLiteral("Fehler im Error Handler.\nFehlerNummer: ") + QString::number(number) +
                          QStringLiteral(" \n"),
                      forms::Buttons::OKOnly, forms::Icon::Critical, QStringLiteral("Error Handler"));
    } catch (...) {
    }
}

// The message and what to do. A cause that the teacher can remedy is named in one sentence; anything
// else is a system failure for the administrator. The service report below holds the details either way.
std::pair<QString, QString> messageOf(const KalmoError& failure)
{
    const CauseWording cause = WordingOf(ado::CauseOf(failure));
    if (!cause.text.isEmpty())
        return {cause.text, cause.action};
    return {QStringLiteral("Es ist ein Systemfehler aufgetreten."),
            QStringLiteral("Informieren Sie den Administrator.")};
}

} // namespace

QString BuildServiceReport(const QString& vstrModule, const QString& vstrProc, const KalmoError& error)
{
    const QString crlf = QStringLiteral("\r\n");
    return vstrModule + QStringLiteral(" :: ") + vstrProc + crlf + crlf + QStringLiteral("Source:  ") +
           error.Source() + crlf + QStringLiteral("Fehler:  ") + QString::number(error.Number()) + crlf +
           QStringLiteral("Beschreibung:  ") + error.Description() +
           (error.Detail().isEmpty() ? QString()
                                     : QStringLiteral("  (") + error.Detail() + QLatin1Char(')')) +
           crlf + QStringLiteral("DLL-Fehler:  ") + QString::number(error.SystemError()) + crlf + crlf;
}

namespace {
std::atomic<long> reportedCount{0};
// The newest unit of work that says its own failures; none: each is reported at once.
WriteUnit* currentUnit = nullptr;
// The data folder of this run (DataFolder.h), as a folder to be named in a sentence.
QString dataFolder()
{
    const QString folder = DataFolder::Current().Path();
    return folder.isEmpty() ? folder : AppFolders::WithTrailingSeparator(folder);
}

// The cause of a failure in folder. Only a failure whose own code names a cause is judged there: a
// fault of the program stays one, whatever became of the folder meanwhile.
FailureCause causeIn(const KalmoError& failure, const QString& folder)
{
    const FailureCause found = ado::CauseOf(failure);
    return found == FailureCause::Other ? found : CauseInFolder(found, folder);
}

// The program's sentence of a damaged database (SetDamageSentence).
DamageSentence& damageSentence()
{
    static DamageSentence sentence;
    return sentence;
}

// The program's sentence of a copy not hers at her data folder's path (SetNotHersSentence).
NotHersSentence& notHersSentence()
{
    static NotHersSentence sentence;
    return sentence;
}

// The sentence of what lies at her data folder's path where it is not hers; empty otherwise.
QString notHersText()
{
    if (!notHersSentence())
        return {};
    try {
        return notHersSentence()();
    } catch (...) {
        return {};
    }
}

// The sentence of failure, when the engine called it damage and the database file dbFile (the data
// folder's report-card database where none is given) is found damaged; empty otherwise.
QString damagedText(const KalmoError& failure, const QString& dbFile)
{
    if (!damageSentence() || !ado::IsDamage(failure))
        return {};
    try {
        const QString folder = dataFolder();
        const QString file = !dbFile.isEmpty()
                                 ? dbFile
                                 : (folder.isEmpty() ? QString() : folder + AppFolders::ZgnDBFileName());
        return file.isEmpty() ? QString() : damageSentence()(file);
    } catch (...) {
        return {};
    }
}

// Shows a sentence written for her (a damaged database, a database kept closed) in one message box,
// titled as the active window.
void sayInActiveWindow(const QString& text)
{
    try {
        QWidget* active = qobject_cast<QApplication*>(QCoreApplication::instance())
                              ? QApplication::activeWindow()
                              : nullptr;
        forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation,
                      active ? active->windowTitle() : QString());
    } catch (...) {
    }
}

// The sentence of a database kept closed that was said in the step running now: the step meets it
// again for every class or row it asks for, and she is told once.
QString keptSaidInStep;

// Says the reason a database is kept closed for (KalmoError::KeptClosed) in a message box, once in
// the step she took: the step ends when the event loop takes the next event, after the box.
void sayKeptReason(const QString& text)
{
    if (text == keptSaidInStep)
        return;
    sayInActiveWindow(text);
    keptSaidInStep = text;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { keptSaidInStep.clear(); });
}

// Shows the one sentence of a write that failed for cause (WriteFailureText) in a message box.
void sayWriteFailure(const QString& notWritten, FailureCause cause, const QString& folder,
                     const QString& title)
{
    try {
        forms::MsgBox(WriteFailureText(notWritten, cause, folder), forms::Buttons::OKOnly,
                      forms::Icon::Exclamation, title);
    } catch (...) {
    }
}
} // namespace

void SetDamageSentence(DamageSentence sentence)
{
    damageSentence() = std::move(sentence);
}

void SetNotHersSentence(NotHersSentence sentence)
{
    notHersSentence() = std::move(sentence);
}

bool IsRemediable(FailureCause cause)
{
    return cause == FailureCause::InUse || cause == FailureCause::DiskFull ||
           cause == FailureCause::NotReachable || cause == FailureCause::ReadOnlyMedium ||
           cause == FailureCause::MediumError || cause == FailureCause::ReplaceRefused;
}

WriteUnit::WriteUnit(QString folder) : m_outer(currentUnit), m_folder(std::move(folder))
{
    currentUnit = this;
}

WriteUnit::~WriteUnit()
{
    currentUnit = m_outer;
}

bool WriteUnit::Tell(const QString& notWritten, const QString& title) const
{
    if (m_cause == FailureCause::Other)
        return false;
    sayWriteFailure(notWritten, m_cause, m_folder, title);
    return true;
}

bool WriteUnit::Keep(FailureCause cause)
{
    if (cause == FailureCause::Other)
        return false;
    if (m_cause == FailureCause::Other)
        m_cause = cause;
    return true;
}

long ReportedCount()
{
    return reportedCount.load();
}

void ShowCritError(const QString& vstrModule, const QString& vstrProc)
{
    ++reportedCount;
    // Read the failure first, before anything below can replace it. Called by mistake outside a
    // catch block, there is nothing to read, and rethrowing would end the program.
    const KalmoError failure =
        std::current_exception() ? KalmoError::FromCurrentException() : KalmoError(0, QString());

    // A unit of work that says a failure the teacher can remedy in its own words keeps it.
    try {
        if (currentUnit && std::current_exception() &&
            currentUnit->Keep(causeIn(failure, currentUnit->Folder())))
            return;
    } catch (...) {
    }

    try {
        // What another account put on the way (a link, something else where a file or folder of hers
        // belongs) is no fault of the program: the failure's own sentence names it and its owner, in
        // one message, whichever operation met it.
        if (const QString planted = ado::PlantedSentence(failure); !planted.isEmpty()) {
            QWidget* active = qobject_cast<QApplication*>(QCoreApplication::instance())
                                  ? QApplication::activeWindow()
                                  : nullptr;
            forms::MsgBox(planted, forms::Buttons::OKOnly, forms::Icon::Exclamation,
                          active ? active->windowTitle() : QString());
            return;
        }
        // Her database that the engine finds damaged: which, her last backup and how to restore it.
        if (const QString damaged = damagedText(failure, QString()); !damaged.isEmpty()) {
            sayInActiveWindow(damaged);
            return;
        }
        // A database in her folder refused as an older or another copy says so in its own sentence,
        // whichever step opened it anew; so does a look that the medium failed, naming its folder.
        // A new file in place that the medium did not make lasting names that file, as nothing was
        // broken off.
        if ((ado::Connection::NotHersFound(failure) ||
             ((failure.Number() == KalmoError::DiskNotReady || failure.Number() == KalmoError::NotFlushed ||
               failure.Number() == KalmoError::NotKept) &&
              ado::ResultCodeOf(failure) == 0)) &&
            qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QWidget* active = QApplication::activeWindow();
            forms::MsgBox(failure.Description(), forms::Buttons::OKOnly, forms::Icon::Exclamation,
                          active ? active->windowTitle() : QString());
            return;
        }
        // A step on a database kept closed for a reason written for her says that reason.
        if (failure.Number() == KalmoError::KeptClosed && ado::ResultCodeOf(failure) == 0 &&
            qobject_cast<QApplication*>(QCoreApplication::instance())) {
            sayKeptReason(failure.Description());
            return;
        }
        const QString report = BuildServiceReport(vstrModule, vstrProc, failure);
        const FailureCause cause = causeIn(failure, dataFolder());
        if (IsRemediable(cause) && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Her folder is there, with a copy in the place of the database her connection opened (the
            // engine finds its file moved, or its folder replaced): the copy is said as what it is, never
            // as a folder out of reach.
            if (cause == FailureCause::NotReachable) {
                if (const QString copy = notHersText(); !copy.isEmpty()) {
                    sayInActiveWindow(copy);
                    return;
                }
            }
            QWidget* active = QApplication::activeWindow();
            sayWriteFailure(QStringLiteral("Der Vorgang wurde abgebrochen"), cause, dataFolder(),
                            active ? active->windowTitle() : QString());
            return;
        }
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // No windows to show it in (a tool without a user interface): the report goes to the log.
            qWarning().noquote() << report;
            return;
        }
        QWidget* active = QApplication::activeWindow();
        const QString title = active ? active->windowTitle() : QString();
        // The dialog belongs to no window: the active one (at start-up the splash) may be deleted
        // while the report is open, and would take a dialog it owned with it.
        frm_CritError dialog;
        forms::PlaceOver(dialog, active);
        const auto [text, action] = messageOf(failure);
        dialog.Init(title, QStringLiteral("#Kalmo"), text, action, report);
        forms::Exec(dialog);
    } catch (...) {
        long number = 0;
        try {
            number = KalmoError::FromCurrentException().Number();
        } catch (...) {
        }
        ShowHandlerFailure(number);
    }
}

QString StoreFailureText(FailureCause cause, const QString& folder, UnsavedChanges changes)
{
    // The store met the database in folder: a medium that reports an error there is that folder's, and
    // named as every other cause names it.
    if (cause == FailureCause::MediumError && !folder.isEmpty())
        return StoreFailureSentence(
            cause,
            QStringLiteral("weil der Datenträger des Ordners '%1' einen Lese- oder Schreibfehler meldet")
                .arg(folder),
            changes);
    return StoreFailureSentence(cause, WordingOf(cause, folder).because, changes);
}

QString StoreFailureSentence(FailureCause cause, const QString& because, UnsavedChanges changes,
                             const QString& until)
{
    if (!IsRemediable(cause))
        return {};
    QString fate;
    if (cause == FailureCause::NotReachable) {
        // Nothing can be stored before the data folder is back: no later save is promised.
        fate = QStringLiteral("sie können erst gespeichert werden, wenn %1")
                   .arg(until.isEmpty()
                            ? QStringLiteral("der USB-Stick mit Ihrem Datenordner wieder eingesteckt ist")
                            : until);
        if (changes == UnsavedChanges::LostAtClosing)
            fate += QStringLiteral(", und gehen beim Schließen der Klasse verloren");
    } else {
        fate = changes == UnsavedChanges::Kept
                   ? QStringLiteral("sie bleiben erhalten und werden mit dem nächsten Speichern gespeichert")
                   : QStringLiteral("sie gehen beim Schließen der Klasse verloren, wenn Sie es nicht noch "
                                    "einmal versuchen");
    }
    return QStringLiteral("Ihre Änderungen wurden nicht gespeichert, %1; %2.").arg(because, fate);
}

FailureCause CauseOfCurrent(const QString& folder)
{
    try {
        if (std::current_exception())
            return causeIn(KalmoError::FromCurrentException(), folder);
    } catch (...) {
    }
    return FailureCause::Other;
}

QString WriteFailureText(const QString& notWritten, FailureCause cause, const QString& folder)
{
    const CauseWording wording = WordingOf(cause, folder);
    if (wording.because.isEmpty())
        return {};
    return QStringLiteral("%1, %2. %3").arg(notWritten, wording.because, wording.action);
}

FailureCause ShowWriteFailure(const QString& vstrModule, const QString& vstrProc, const QString& notWritten,
                              const QString& folder, const QString& title)
{
    const FailureCause cause = CauseOfCurrent(folder);
    if (cause == FailureCause::Other) {
        ShowCritError(vstrModule, vstrProc);
        return FailureCause::Other;
    }
    ++reportedCount;
    if (currentUnit && currentUnit->Keep(cause))
        return cause;
    // Written, but not made lasting: its own sentence names the file in place.
    try {
        if (const KalmoError failure =
                std::current_exception() ? KalmoError::FromCurrentException() : KalmoError(0, QString());
            failure.Number() == KalmoError::NotFlushed) {
            forms::MsgBox(failure.Description(), forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return cause;
        }
    } catch (...) {
    }
    sayWriteFailure(notWritten, cause, folder, title);
    return cause;
}

FailureCause ShowStoreFailure(const QString& vstrModule, const QString& vstrProc, const QString& dbFile,
                              bool tell)
{
    FailureCause cause = FailureCause::Other;
    QString folder;
    QString notHers;
    try {
        if (std::current_exception()) {
            const KalmoError failure = KalmoError::FromCurrentException();
            folder = dbFile.isEmpty() ? QString() : QFileInfo(dbFile).absolutePath() + QLatin1Char('/');
            cause = causeIn(failure, folder);
            // The file her connection reaches holds another state than the one she stored last (a
            // copy put in its place under the same name): as for a folder that went away, the save
            // takes the folder back, judging what lies there, and says what it found.
            if (ado::Connection::NotHersFound(failure)) {
                cause = FailureCause::NotReachable;
                notHers = failure.Description();
            }
            // The database that the engine finds damaged is said so, whatever the caller says itself.
            if (const QString damaged = damagedText(failure, dbFile); !damaged.isEmpty()) {
                ++reportedCount;
                sayInActiveWindow(damaged);
                return FailureCause::Other;
            }
        }
    } catch (...) {
    }
    if (!IsRemediable(cause)) {
        ShowCritError(vstrModule, vstrProc);
        return FailureCause::Other;
    }
    ++reportedCount;
    if (currentUnit && currentUnit->Keep(cause))
        return cause;
    if (tell) {
        try {
            forms::MsgBox(notHers.isEmpty() ? StoreFailureText(cause, folder, UnsavedChanges::Kept) : notHers,
                          forms::Buttons::OKOnly, forms::Icon::Exclamation);
        } catch (...) {
        }
    }
    return cause;
}

} // namespace CritErrorHandler
