#include "app/RestoreRecord.h"

#include "core/AppFolders.h"
#include "platform/base/DataFolder.h"

#include <QDir>

namespace {

// The folder her data of before were kept in, as a sentence names it: in a folder inside her data folder
// that another folder took the place of (whereNow: where hers lies now, where the system names it), where
// it lies now.
QString keptWhere(const QString& keptIn, const QString& whereNow = {}, bool folderReplaced = false)
{
    const std::optional<QString> inside =
        folderReplaced ? DataFolder::Current().NamedRelativeOf(keptIn) : std::nullopt;
    if (!inside)
        return QStringLiteral("'%1'").arg(keptIn);
    if (whereNow.isEmpty())
        return QStringLiteral("„%1“ Ihres Datenordners")
            .arg(inside->isEmpty() ? QStringLiteral(".") : *inside);
    return QStringLiteral("'%1'").arg(AppFolders::WithTrailingSeparator(QDir(whereNow).filePath(*inside)));
}

// Where her data of before are, once they were kept aside, as its own sentence; empty where they were not.
QString keptClause(const QString& keptIn, const QString& whereNow = {}, bool folderReplaced = false)
{
    if (keptIn.isEmpty())
        return {};
    return QStringLiteral(" Ihre Daten von vor der Wiederherstellung sind im Ordner %1 gesichert.")
        .arg(keptWhere(keptIn, whereNow, folderReplaced));
}

// Why a step failed for cause: in the data folder folder as every cause says it; in her own work folder
// (failedIn) naming that folder's medium, which is not her stick's, or that folder where it refuses her a
// write. A medium that reports an error in the data folder (failedIn that folder) is named as well, as the
// same failure in her own folder is.
CauseWording wordingIn(FailureCause cause, const QString& folder, const QString& failedIn)
{
    CauseWording wording = WordingOf(cause, failedIn.isEmpty() ? folder : failedIn);
    if (failedIn.isEmpty())
        return wording;
    if (cause == FailureCause::DiskFull) {
        wording.because =
            QStringLiteral("weil auf dem Datenträger des Ordners '%1' nicht genügend Speicherplatz frei ist")
                .arg(failedIn);
        wording.action = QStringLiteral("Schaffen Sie dort Platz und versuchen Sie es noch einmal.");
    } else if (cause == FailureCause::MediumError) {
        wording.because =
            QStringLiteral("weil der Datenträger des Ordners '%1' einen Lese- oder Schreibfehler meldet")
                .arg(failedIn);
    } else if (cause == FailureCause::NoWriteAccess) {
        wording.because =
            QStringLiteral("weil Ihrem Benutzerkonto die Schreibrechte für den Ordner '%1' fehlen")
                .arg(failedIn);
        wording.action = QStringLiteral(
            "Lassen Sie sich die Schreibrechte für diesen Ordner geben und versuchen Sie es noch einmal.");
    }
    return wording;
}

// Before the backup took her database's place: her data are as they were, and a copy of them is in
// keptIn where one was made.
QString notRestored(const CauseWording& wording, const QString& keptIn)
{
    QString text = QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt, %1; Ihre Daten sind "
                                  "unverändert.")
                       .arg(wording.because);
    if (!keptIn.isEmpty())
        text += QStringLiteral(" Eine Kopie davon ist im Ordner '%1' gesichert.").arg(keptIn);
    return wording.action.isEmpty() ? text : text + QLatin1Char(' ') + wording.action;
}

// Broken off where it cannot be told whether the backup took her database's place already (the folder
// went away right then).
QString brokenOff(FailureCause cause, const QString& folder, const QString& keptIn)
{
    return QStringLiteral(
               "Die Wiederherstellung wurde unterbrochen, %1; ob die Sicherungskopie schon an die "
               "Stelle Ihrer Daten getreten ist, zeigt sich erst, wenn der Ordner wieder erreichbar "
               "ist.")
               .arg(WordingOf(cause, folder).because) +
           keptClause(keptIn) +
           QStringLiteral(
               " Beenden Sie das Programm und starten Sie es neu, sobald der USB-Stick mit Ihrem "
               "Datenordner wieder eingesteckt ist; es arbeitet dann mit der Zeugnisdatenbank, die "
               "dort liegt.");
}

// The backup took her database's place, and the medium did not make that lasting: the flush of the
// folder that names it failed (a write error), or the folder was out of reach right then (cause). It is
// not said restored: a pulled stick or a power cut may still take it.
QString notLasting(FailureCause cause, const QString& folder, const QString& keptIn)
{
    const bool away = cause == FailureCause::NotReachable;
    const bool full = cause == FailureCause::DiskFull;
    const CauseWording wording = WordingOf(away || full ? cause : FailureCause::MediumError, folder);
    const QString because =
        away ? wording.because
        : full
            ? QStringLiteral(
                  "weil auf dem Datenträger des Ordners '%1' nicht genügend Speicherplatz frei ist")
                  .arg(folder)
            : QStringLiteral("weil der Datenträger des Ordners '%1' einen Schreibfehler meldet").arg(folder);
    return QStringLiteral(
               "Die Sicherungskopie liegt jetzt an der Stelle Ihrer Zeugnisdatenbank im Ordner '%1', "
               "ist aber nicht sicher gespeichert, %2.")
               .arg(folder, because) +
           keptClause(keptIn) + QLatin1Char(' ') + wording.action;
}

// Another folder put at the data folder's path during the restore (an older copy of her stick mounted
// over it, her folder renamed aside and a copy put at its name): nothing went into that folder.
QString folderReplaced(const RestoreRecord& r, const QString& folder, const QString& whereNow)
{
    const QString because =
        QStringLiteral("weil an die Stelle des Datenordners '%1' während der Wiederherstellung ein anderer "
                       "Ordner getreten ist, in den nichts geschrieben wurde")
            .arg(folder);
    const QString hers =
        whereNow.isEmpty()
            ? QStringLiteral("Ihrem Datenordner, der unter diesem Pfad nicht mehr zu erreichen ist")
            : QStringLiteral("Ihrem Datenordner, der jetzt unter '%1' liegt").arg(whereNow);
    if (!r.letGo) {
        QString text =
            QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt, %1. Ihre Daten liegen "
                           "unverändert in %2.")
                .arg(because, hers);
        if (!r.keptIn.isEmpty())
            text += QStringLiteral(" Eine Kopie davon ist im Ordner %1 gesichert.")
                        .arg(keptWhere(r.keptIn, whereNow, true));
        return text +
               QStringLiteral(" Legen Sie Ihren Datenordner wieder an seinen Platz und versuchen Sie es "
                              "dann noch einmal.");
    }
    const QString text =
        r.lasting ? QStringLiteral(
                        "Die Sicherungskopie wurde in %2, wiederhergestellt, die Zeugnisdatenbank kann aber "
                        "nicht geöffnet werden, %1.")
                        .arg(because, hers)
                  : QStringLiteral(
                        "Die Wiederherstellung wurde unterbrochen, %1. In %2, findet sich jetzt entweder "
                        "noch Ihre Zeugnisdatenbank oder schon die Sicherungskopie.")
                        .arg(because, hers);
    return text + keptClause(r.keptIn, whereNow, true) +
           QStringLiteral(
               " Die Zeugnisdatenbank bleibt geschlossen: Beenden Sie das Programm, legen Sie Ihren "
               "Datenordner wieder an seinen Platz und starten Sie das Programm neu.");
}

// The backup is in place while its database was not opened (found says why).
QString notOpened(ZgnReconnect::Outcome found, const QString& folder, const QString& keptIn)
{
    // The restored database is what she chose to work with: a file other than it in its place is not
    // taken, whatever it holds.
    const auto [away, until] = ZgnReconnect::ReasonOf(found, folder);
    const bool isAway = found == ZgnReconnect::Outcome::Away;
    const QString because =
        isAway
            ? away
            : QStringLiteral("weil im Ordner '%1' nicht mehr die wiederhergestellte Zeugnisdatenbank liegt")
                  .arg(folder);
    return QStringLiteral("Die Sicherungskopie wurde wiederhergestellt, die Zeugnisdatenbank kann aber nicht "
                          "geöffnet werden, %1.")
               .arg(because) +
           keptClause(keptIn) +
           QStringLiteral(" Beenden Sie das Programm und starten Sie es neu, sobald %1.")
               .arg(!isAway ? QStringLiteral("dort wieder die wiederhergestellte Zeugnisdatenbank liegt")
                    : until.isEmpty()
                        ? QStringLiteral("der USB-Stick mit Ihrem Datenordner wieder eingesteckt ist")
                        : until);
}

} // namespace

ado::SeenState RestoreRecord::EitherState() const
{
    if (inPlace || !seen)
        return {restored, std::nullopt};
    return {seen->stamp, restored};
}

ado::SeenState RestoreRecord::StateAfter() const
{
    return lasting ? ado::SeenState{restored, std::nullopt} : EitherState();
}

QString RestoreRecord::Said(const End& end, const QString& folder) const
{
    switch (end.ending) {
    case Ending::Done:
        // A restore done is said by whoever asked for it, once her work goes on with the backup.
        return {};
    case Ending::Refused:
        return end.said.isEmpty() ? ZgnReconnect::NotRestoredText(end.found, folder) : end.said;
    case Ending::FileReplaced:
        // Once her connection was let go, her file has no name left: she goes on once the other file is
        // out of the folder.
        return QStringLiteral(
                   "Die Sicherungskopie wurde nicht wiederhergestellt, weil während der "
                   "Wiederherstellung eine andere Datei an die Stelle Ihrer Zeugnisdatenbank im Ordner "
                   "'%1' gelegt wurde; diese Datei bleibt, wie sie ist.")
                   .arg(folder) +
               keptClause(keptIn) +
               (letGo ? QStringLiteral(
                            " Die Zeugnisdatenbank bleibt geschlossen: Beenden Sie das Programm, "
                            "nehmen Sie die andere Datei aus dem Ordner und starten Sie das Programm "
                            "neu.")
                      : QString());
    case Ending::FolderReplaced:
        return folderReplaced(*this, folder, end.whereNow);
    case Ending::NotOpened:
        return notOpened(end.found, folder, keptIn);
    case Ending::Failed:
        break;
    }
    // Her own database found in its place again once her connection was let go: nothing was restored.
    if (!letGo || connected == Connected::Hers)
        return notRestored(wordingIn(end.cause, folder, end.failedIn), keptIn);
    if (inPlace || connected == Connected::Backup)
        return notLasting(end.cause, folder, keptIn);
    return brokenOff(end.cause == FailureCause::Other ? FailureCause::NotReachable : end.cause, folder,
                     keptIn);
}
