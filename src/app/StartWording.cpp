/*
 * Turns a failure and the folder it struck into the German sentences and clauses shown to the
 * user. A failure is first reduced to a FailureCause, the cause picks a wording, and that
 * wording's "weil" clause is joined to a sentence naming the folder. BecauseOfCurrent and
 * CurrentDescription read the exception being handled, so they belong inside a catch block. Most
 * functions here only return text or a cause; SayAtStart and SayJournalMovedAside also put it on
 * screen, and both go through UnreadAtStart so that a sentence is not repeated.
 */
#include "app/StartWording.h"

#include "app/UnreadAtStart.h"
#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <optional>

#include <sys/stat.h>

namespace StartWording {

CauseWording WriteFolder(FailureCause cause, const QString& folder)
{
    // Only the displayed text takes native separators; the link checks below get the folder as it
    // was passed.
    const QString named = QDir::toNativeSeparators(folder);
    if (cause == FailureCause::NoWriteAccess)
        return {
            QStringLiteral("Ihrem Benutzerkonto fehlen die Schreibrechte für den Ordner '%1'.").arg(named),
            QStringLiteral("Wählen Sie unter „Extras“ → „Optionen“ einen Ordner für Sicherungskopien, in "
                           "den Sie schreiben dürfen, oder lassen Sie sich die Schreibrechte für diesen "
                           "Ordner geben."),
            QStringLiteral("weil Ihrem Benutzerkonto die Schreibrechte für den Ordner '%1' fehlen")
                .arg(named)};
    // Out of reach behind her link: the link is named, with what it leads to gone.
    if (cause == FailureCause::NotReachable && IsLinkWithoutTarget(folder))
        return NoFolderWording(folder);
    return WordingOf(cause, named);
}

QString BecauseOfCurrent(const QString& folder)
{
    // The result starts with its own comma, so a caller appends it directly to a sentence that has
    // no full stop yet.
    const FailureCause cause = CritErrorHandler::CauseOfCurrent(folder);
    if (cause != FailureCause::Other)
        return QStringLiteral(", ") + WriteFolder(cause, folder).because;
    // A link in the folder's place that the step does not enter (inside the data folder, hers too) is
    // named as the file or the folder without rights would be.
    if (NoFolderError(folder) != 0 || QFileInfo(QDir::cleanPath(folder)).isSymLink())
        return QStringLiteral(", ") + NoFolderBecause(folder);
    // Empty, comma included, so the caller's sentence stays whole without a reason.
    return {};
}

QString CurrentDescription()
{
    // Trimming comes first, or a trailing line break would hide the full stop: "Datei fehlt. "
    // with a line break after it becomes "Datei fehlt".
    QString said = KalmoError::FromCurrentException().Description().trimmed();
    if (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    return said;
}

QString NotInAutoFolder(const ZgnRecovery::KeepPlace& keepAt, const QString& autoFolder)
{
    // A setting of blanks only counts as no folder, and the clause then names none.
    if (autoFolder.trimmed().isEmpty())
        return QStringLiteral("da kein Ordner für Sicherungskopien eingestellt ist");
    QString because;
    // ENOTDIR is tested before the general mapping so that it gets the wording for a missing
    // folder. The cause declared in the else-if is still in scope in the last branch.
    if (keepAt.autoRefused == ENOTDIR || IsLinkWithoutTarget(autoFolder))
        because = NoFolderWording(autoFolder).because;
    else if (const FailureCause cause = CauseOfSystemError(keepAt.autoRefused);
             cause == FailureCause::NoWriteAccess)
        because = QStringLiteral("weil Ihr Benutzerkonto dort nicht schreiben darf");
    else
        because = WordingOf(CauseInFolder(cause, autoFolder), autoFolder).because;
    // Without this fallback the sentence below would end in a bare comma.
    if (because.isEmpty())
        because = QStringLiteral("weil er keine Datei aufnimmt");
    // Both values go into one arg call, which replaces in a single pass, so a "%2" inside the
    // folder's name is left as it is.
    return QStringLiteral("nicht im Ordner '%1' für Sicherungskopien, %2").arg(autoFolder, because);
}

QString KeptWhere(const ZgnRecovery::KeepPlace& keepAt, const QString& autoFolder)
{
    const QString kept = QStringLiteral("im Ordner '%1' gesichert").arg(keepAt.folder);
    return keepAt.inHome ? kept + QStringLiteral(", ") + NotInAutoFolder(keepAt, autoFolder) : kept;
}

QString RestoreKept(const ZgnRecovery::KeepPlace& keepAt, const QString& autoFolder, const QString& keptAs)
{
    // For "/home/a/Sich/Zgn.db" the sentence names "Zgn.db" and the folder "/home/a/Sich/".
    const QFileInfo kept(keptAs);
    const QString where = QStringLiteral("Ihre Daten von vorher sind als „%1“ im Ordner '%2' gesichert")
                              .arg(kept.fileName(), AppFolders::WithTrailingSeparator(kept.absolutePath()));
    if (!keepAt.inHome)
        return where + QLatin1Char('.');
    // The arg call binds to the literal alone, so percent signs in the file name already in where
    // are not taken for placeholders.
    return where + QStringLiteral(", %1.").arg(NotInAutoFolder(keepAt, autoFolder));
}

void SayAtStart(const QStringList& said)
{
    // What a box said again at this start says already is not said twice.
    if (const QStringList box = UnreadAtStart::New(said); !box.isEmpty())
        forms::MsgBox(box.join(QStringLiteral("\n\n")), forms::Buttons::OKOnly, forms::Icon::Exclamation);
}

FailureCause CauseInBackupFolder(const KalmoError& failure, const QString& folder)
{
    // PathNotFound counts as a folder failure only when the engine gave no result code; only then
    // is the system error used to find the cause.
    const bool noFolder = failure.Number() == KalmoError::PathNotFound && ado::ResultCodeOf(failure) == 0;
    const FailureCause cause = noFolder ? CauseOfNoFolder(int(failure.SystemError())) : ado::CauseOf(failure);
    // Other passes through unchanged; only a known cause is narrowed to the folder.
    return cause == FailureCause::Other ? cause : CauseInFolder(cause, folder);
}

#ifdef Q_OS_UNIX
void SayJournalMovedAside(const QString& dataPath, const QString& kept, const struct stat& journal)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to run the timer, so nothing is noted
    // either.
    if (!app)
        return;
    const QFileInfo copy(kept);
    const QString text =
        QStringLiteral("Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag eine Journaldatei, die nicht zu dem "
                       "Stand gehört, den Sie zuletzt gespeichert haben. Sie wurde nicht angewendet, sondern "
                       "von dort entfernt und als „%2“ im Ordner '%3' gesichert; Ihre Zeugnisdatenbank "
                       "bleibt, wie sie war, und Sie arbeiten mit ihr weiter.")
            .arg(dataPath, copy.fileName(), copy.absolutePath() + QLatin1Char('/'));
    // Noted at once, before anything can end the program: the box comes once the step has ended.
    const QStringList box = UnreadAtStart::New({text});
    UnreadAtStart::Note(box);
    // A delay of zero runs this once control is back in the event loop. The box and the stat data
    // are captured by value because the caller's journal may be gone by then, and app as context
    // cancels the call if it is destroyed first.
    QTimer::singleShot(0, app, [box, journal] {
        // Only where it went from there: one that stays is said by the refusal of each step.
        const FolderEntries::Entry still = DataFolder::Current().Open(
            AppFolders::ZgnDBFileName() + QStringLiteral("-journal"), FolderEntries::Kind::File);
        // The entry itself is compared, not just its name, so a different journal created there
        // since does not suppress the message.
        if (still && FolderEntries::SameEntry(still.Stat(), journal)) {
            // Takes back the note made above, which would otherwise outlast a message that is not
            // shown.
            UnreadAtStart::Drop(box);
            return;
        }
        UnreadAtStart::Show(box, forms::Icon::Information);
    });
}
#endif

QString Damaged(const QString& dataPath, const QString& autoFolder, const QString& manualFolder)
{
    std::optional<ZgnRecovery::Backup> last;
    // Anything the search throws ends here with last still empty, so the damage itself is reported
    // in any case.
    try {
        last = ZgnRecovery::NewestSoundBackup(autoFolder, manualFolder);
    } catch (...) {
    }
    const QString damaged =
        QStringLiteral("Die Zeugnisdatenbank im Ordner '%1' ist beschädigt").arg(dataPath);
    const QString how = QStringLiteral("„Daten wiederherstellen...“ im Menü „Extras“");
    if (last)
        return QStringLiteral("%1; Ihre letzte Datensicherung ist %2, die Sie mit %3 an ihre Stelle setzen.")
            .arg(damaged, ZgnRecovery::Named(*last), how);
    QStringList folders;
    // Blank settings are skipped, so one configured folder gives "im Ordner 'A/'" and two give "im
    // Ordner 'A/' oder im Ordner 'B/'".
    for (const QString& f : {autoFolder, manualFolder})
        if (!f.trimmed().isEmpty())
            folders << QStringLiteral("'%1'").arg(AppFolders::WithTrailingSeparator(f));
    if (folders.isEmpty())
        return QStringLiteral(
                   "%1, und es ist kein Ordner für Datensicherungen eingestellt, aus dem Sie sie mit "
                   "%2 ersetzen könnten.")
            .arg(damaged, how);
    return QStringLiteral("%1, und im Ordner %2 liegt keine Datensicherung, die Sie mit %3 an ihre Stelle "
                          "setzen könnten.")
        .arg(damaged, folders.join(QStringLiteral(" oder im Ordner ")), how);
}

} // namespace StartWording
