#include "app/OffersAtStart.h"

#include "app/AutoBackupKinds.h"
#include "app/StartWording.h"
#include "app/UnreadAtStart.h"
#include "app/ZgnRecovery.h"
#include "app/clsApp.h"
#include "core/AppFolders.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Why her data kept aside as name were not put back in her database's place by a step in folder (the
// failure being handled), with the folder and the cause, and that the start goes on and asks again.
QString putBackFailedText(const QString& name, const QString& folder)
{
    const QString start =
        QStringLiteral("Ihre Daten aus „%1“ wurden nicht wieder an die Stelle der Zeugnisdatenbank gesetzt")
            .arg(name);
    const QString goesOn = QStringLiteral(
        " Das Programm startet mit dem, was jetzt dort liegt, und fragt beim nächsten Start wieder.");
    if (const QString because = StartWording::BecauseOfCurrent(folder); !because.isEmpty())
        return start + because + QLatin1Char('.') + goesOn;
    // The step's own sentence names its folder and why (the program's work folder in a folder that others
    // may write, a planted entry).
    const QString said = StartWording::CurrentDescription();
    if (said.isEmpty())
        return start + QLatin1Char('.') + goesOn;
    return start + QStringLiteral(": ") + said + QLatin1Char('.') + goesOn;
}

} // namespace

OffersAtStart::OffersAtStart(clsApp& app) : m_app(app) {}

void OffersAtStart::Offer()
{
    m_app.m_keptFoldersAway.clear();
    // An end that could keep her data nowhere, said once: they went with that end, and only what a
    // backup holds of them is left. Noted for the next start before the note of that end is forgotten.
    const auto notKept = [this](const QStringList& whys) {
        QStringList said;
        for (const QString& why : whys)
            said << QStringLiteral(
                        "Beim letzten Beenden des Programms war an die Stelle Ihrer Zeugnisdatenbank "
                        "im Ordner '%1' eine andere Datei getreten. %2 Damit konnten Ihre Daten, die "
                        "nur noch das Programm geöffnet hatte, nirgends gesichert werden und sind mit "
                        "dem Beenden verloren gegangen. Einen früheren Stand können Sie unter "
                        "„Extras“ → „Daten wiederherstellen…“ aus einer Sicherungskopie zurückholen, "
                        "sofern eine vorhanden ist.")
                        .arg(m_app.m_dataPath, why.trimmed());
        return said;
    };
    UnreadAtStart::Show(notKept(KeptAsideOffers::TakeNotKept(
        m_app.m_dataPath, [&](const QStringList& whys) { UnreadAtStart::NoteHeld(notKept(whys)); })));
    for (const KeptAsideOffers::Offer& offer : KeptAsideOffers::All(m_app.m_dataPath)) {
        // Kept from another data folder: offered there, where its sentence and its „Ja“ belong.
        if (!KeptAsideOffers::IsOf(offer, m_app.m_dataPath))
            continue;
        offerKept(offer);
    }
}

void OffersAtStart::askAboutKeptNotFound(const KeptAsideOffers::Offer& offer, KeptAsideOffers::Found found,
                                         int failedLook, const QString& replaced)
{
    const QFileInfo file(offer.file);
    const QString folder = AppFolders::WithTrailingSeparator(file.absolutePath());
    // Where the copy is not, said as it is found: a folder out of reach, something else or another
    // folder at its path, a folder without it.
    QString notFound;
    switch (found) {
    case KeptAsideOffers::Found::Away: {
        // A link of hers in its place inside the data folder, which is never followed there, is something
        // else as well: no stick to plug in.
        const bool somethingElse = failedLook == 0 && (NoFolderError(folder) == ENOTDIR ||
                                                       QFileInfo(QDir::cleanPath(folder)).isSymLink());
        const QString because = failedLook != 0 ? FailedLookWording(failedLook, folder).because
                                : somethingElse ? NoFolderWording(folder).because
                                                : WordingOf(FailureCause::NotReachable, folder).because;
        notFound =
            QStringLiteral("sie können jetzt nicht wieder an die Stelle der Zeugnisdatenbank treten, %1")
                .arg(because);
        // A stick not plugged in is the one cause of whatever else the start meets at that path.
        if (failedLook == 0 && !somethingElse)
            m_app.m_keptFoldersAway << QDir::cleanPath(folder);
        break;
    }
    case KeptAsideOffers::Found::Another:
        notFound =
            QStringLiteral("dort liegen sie jetzt nicht: An der Stelle dieses Ordners liegt ein anderer "
                           "(etwa ein neu angelegter Ordner oder der eines anderen Datenträgers)");
        break;
    case KeptAsideOffers::Found::Missing:
    case KeptAsideOffers::Found::There:
        // A folder gone from where no medium is plugged in (her home's, her data folder's) is said as gone.
        notFound = NothingAt(folder)
                       ? QStringLiteral("dort liegen sie jetzt nicht, weil es den Ordner nicht mehr gibt")
                       : QStringLiteral("dort liegen sie jetzt nicht");
        break;
    }
    const QString where =
        offer.made
            ? QStringLiteral("Ihre Daten, die nur noch das Programm geöffnet hatte, wurden als „%1“ im "
                             "Ordner '%2' gesichert; %3.")
            : QStringLiteral("Das Programm wurde beendet, während es Ihre Daten, die nur noch das Programm "
                             "geöffnet hatte, als „%1“ im Ordner '%2' sicherte; %3.");
    const QString question = QStringLiteral(
        "Soll das Programm beim nächsten Start wieder nachsehen, ob sie dort liegen? Mit „Nein“ bietet das "
        "Programm sie nicht mehr an; mit „Daten wiederherstellen...“ im Menü „Extras“ setzen Sie eine "
        "Datensicherung an die Stelle der Zeugnisdatenbank.");
    // Only her „Nein“ ends the offer: nobody there to answer, or „Ja“, and the next start looks again.
    if (forms::MsgBox(replaced + QLatin1Char(' ') + where.arg(file.fileName(), folder, notFound) +
                          QStringLiteral("\n\n") + question,
                      forms::Buttons::YesNo, forms::Icon::Question, QString(), 1,
                      forms::Answer::Yes) != forms::Answer::No)
        return;
    KeptAsideOffers::Drop(offer.file);
    // A keep broken off before the copy had its name may have left the copy of her journal, written
    // first, which has no file to go with once the copy is looked for no more.
    if (!offer.made)
        KeptAsideOffers::RemoveJournalLeftOf(offer);
}

bool OffersAtStart::Waits() const
{
    const QList<KeptAsideOffers::Offer> offers = KeptAsideOffers::All(m_app.m_dataPath);
    return std::any_of(offers.cbegin(), offers.cend(), [this](const KeptAsideOffers::Offer& offer) {
        return KeptAsideOffers::IsOf(offer, m_app.m_dataPath);
    });
}

void OffersAtStart::offerKept(const KeptAsideOffers::Offer& offer)
{
    const QFileInfo file(offer.file);
    const QString folder = AppFolders::WithTrailingSeparator(file.absolutePath());
    // No title of its own: its boxes show the program's name.
    const QString title;
    const QString replaced =
        QStringLiteral(
            "Beim letzten Mal ist eine andere Datei an die Stelle Ihrer Zeugnisdatenbank im Ordner "
            "'%1' getreten.")
            .arg(m_app.m_dataPath);
    int failedLook = 0;
    const KeptAsideOffers::Found found = KeptAsideOffers::Look(offer, &failedLook);
    if (!offer.made && found == KeptAsideOffers::Found::Missing) {
        // The end of the program broke the keep off before the copy had its name, and the folder it was
        // written in holds none: nothing of it is offered, and a copy of her journal written first has no
        // file to go with.
        const QStringList said{
            QStringLiteral("%1 Das Programm wurde beendet, bevor Ihre Daten, die nur noch das Programm "
                           "geöffnet hatte, im Ordner '%2' gesichert waren; sie sind dort nicht angekommen. "
                           "Mit „Daten wiederherstellen...“ im Menü „Extras“ setzen Sie eine Datensicherung "
                           "an die Stelle der Zeugnisdatenbank.")
                .arg(replaced, folder)};
        // Noted for the next start before the offer that tells it is forgotten.
        UnreadAtStart::Note(said);
        KeptAsideOffers::Drop(offer.file);
        KeptAsideOffers::RemoveJournalLeftOf(offer);
        UnreadAtStart::Show(said);
        return;
    }
    if (found != KeptAsideOffers::Found::There) {
        askAboutKeptNotFound(offer, found, failedLook, replaced);
        return;
    }
    const QString what =
        QStringLiteral("%1 Ihre Daten, die nur noch das Programm geöffnet hatte, sind als „%2“ "
                       "im Ordner '%3' gesichert.")
            .arg(replaced, file.fileName(), folder);
    if (AutoBackupKinds::Is(AutoBackupKinds::Kind::KeptAsideDamaged, offer.file)) {
        forms::MsgBox(
            what + QStringLiteral(" Die Datei ist beschädigt und kann nicht wiederhergestellt werden. Mit "
                                  "„Daten wiederherstellen...“ im Menü „Extras“ setzen Sie eine "
                                  "Datensicherung an die Stelle der Zeugnisdatenbank."),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        // Said once she read it; a box the session's end closed is said again at the next start.
        if (!forms::Unattended::IsOn())
            KeptAsideOffers::Drop(offer.file);
        return;
    }
    if (const QString refusal = ZgnRecovery::Refusal(offer.file); !refusal.isEmpty()) {
        forms::MsgBox(what + QLatin1Char(' ') + refusal, forms::Buttons::OKOnly, forms::Icon::Exclamation,
                      title);
        if (!forms::Unattended::IsOn())
            KeptAsideOffers::Drop(offer.file);
        return;
    }
    const ZgnRecovery rec = m_app.recovery();
    const bool somethingThere = !NothingAt(m_app.m_dataPath + AppFolders::ZgnDBFileName());
    // Named as the options name it: the folder is made only when „Ja“ keeps what lies there. Where the
    // automatic-backup folder takes nothing of hers, what lies there goes where the end's own keep goes,
    // the folder of her home, and the question says so.
    const clsSettingsOpt* opt = m_app.m_settings ? m_app.m_settings->Optionen() : nullptr;
    const QString autoFolder = opt ? AppFolders::WithTrailingSeparator(opt->FolderAutoBackup()) : QString();
    const ZgnRecovery::KeepPlace keepAt = rec.WhereKept();
    const QString ask =
        somethingThere
            ? QStringLiteral(
                  "Sollen Ihre Daten wieder an die Stelle der Zeugnisdatenbank treten? Was dort jetzt "
                  "liegt, wird dabei %1. Mit „Nein“ arbeiten Sie mit dem weiter, was jetzt dort liegt.")
                  .arg(StartWording::KeptWhere(keepAt, autoFolder))
            : QStringLiteral("Sollen Ihre Daten wieder an die Stelle der Zeugnisdatenbank treten?");
    if (forms::MsgBox(what + QStringLiteral("\n\n") + ask, forms::Buttons::YesNo, forms::Icon::Question,
                      title, 1, forms::Answer::No) != forms::Answer::Yes) {
        // Only her „Nein“ ends the offer; where nobody was there to answer, the next start asks again.
        if (!forms::Unattended::IsOn())
            KeptAsideOffers::Drop(offer.file);
        return;
    }
    // The folder her data of before were kept in, once they are: a failure after it is the data folder's.
    QString keptIn;
    QString keptAs;
    ZgnRecovery::InRun run;
    run.keptIn = &keptIn;
    run.keptAs = &keptAs;
    run.putsBackHerKeptData = true;
    run.keepAt = &keepAt;
    try {
        rec.PutBackupInPlace(offer.file, run);
    } catch (...) {
        const bool putInPlace = (!somethingThere || !keptIn.isEmpty()) &&
                                KalmoError::FromCurrentException().Number() == KalmoError::NotFlushed;
        if (!putInPlace) {
            // The database in place is as it was: the start goes on with it, and the offer stays.
            forms::MsgBox(putBackFailedText(file.fileName(), somethingThere && keptIn.isEmpty()
                                                                 ? keepAt.folder
                                                                 : m_app.m_dataPath),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return;
        }
        // Her data are in place, but the medium did not confirm the write: said as it is, and answered.
        KeptAsideOffers::Drop(offer.file);
        forms::MsgBox(KalmoError::FromCurrentException().Description(), forms::Buttons::OKOnly,
                      forms::Icon::Exclamation, title);
        return;
    }
    KeptAsideOffers::Drop(offer.file);
    // Where what lay at her name went, named as the question named its folder.
    const QString whatLay =
        keptAs.isEmpty() ? QString()
                         : QStringLiteral(" Was dort lag, ist als „%1“ im Ordner '%2' gesichert.")
                               .arg(QFileInfo(keptAs).fileName(), AppFolders::WithTrailingSeparator(keptIn));
    forms::MsgBox(QStringLiteral("Ihre Daten aus „%1“ sind wieder an der Stelle der Zeugnisdatenbank.%2")
                      .arg(file.fileName(), whatLay),
                  forms::Buttons::OKOnly, forms::Icon::Information, title);
}
