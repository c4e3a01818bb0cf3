#include "app/StartTable.h"

#include <QFileInfo>

namespace StartTable {

namespace {

using F = File;
using K = Kind;
using V = Verdict;
using R = Rights;
using B = Backups;
using S = Sentence;

const CompanionRow CompanionFault{{}, {}, {}, {}, {}, Fate::Blocks, S::NoRow};
const FileRow FileFault{{}, {}, {}, {}, {}, Way::EndNothingKept, Keep::Nothing, S::NoRow};

// Where what was kept lies, as a clause: „im Ordner '…' gesichert“, with why not in the automatic-backup
// folder where it is her home's.
QString keptIn(const Named& n)
{
    const QString kept = QStringLiteral("im Ordner '%1' gesichert").arg(n.keptFolder);
    return n.notInAutoFolder.isEmpty() ? kept : kept + QStringLiteral(", ") + n.notInAutoFolder;
}

// What lay beside the file as its pair, as the sentences of a file that is not whole say it; empty where
// nothing did.
QString besideClause(const Named& n)
{
    if (n.companion.isEmpty())
        return {};
    if (n.companionEmpty)
        return QStringLiteral(" Die Journaldatei „%1“ neben ihr ist leer.").arg(n.companion);
    if (n.companionZeroed)
        return QStringLiteral(" Die Journaldatei „%1“ neben ihr nennt kein abgebrochenes Speichern mehr, "
                              "sodass sich ihr letztes Speichern nicht zurücknehmen lässt.")
            .arg(n.companion);
    return QStringLiteral(" Auch „%1“ neben ihr macht sie nicht wieder vollständig.").arg(n.companion);
}

// Where the file as it lay is kept, with what lay beside it as its pair.
QString keptClause(const Named& n)
{
    const QString with =
        n.companion.isEmpty()
            ? QString()
            : QStringLiteral(" (mit „%1“ als „%2%3“)")
                  .arg(n.companion, n.kept, n.companion.mid(n.companion.indexOf(QLatin1Char('-'))));
    return QStringLiteral(" Die Datei, wie sie lag, ist als „%1“%2 %3.").arg(n.kept, with, keptIn(n));
}

QString offerNew(const Named& n)
{
    return n.problem + besideClause(n) + keptClause(n) +
           QStringLiteral(
               " Es gibt keine vollständige Datensicherung, die an ihre Stelle treten könnte.\n\nMit einer "
               "neuen, leeren Zeugnisdatenbank beginnen? Die gesicherte Datei bleibt, wo sie ist, und "
               "eine Datensicherung setzen Sie später mit „Daten wiederherstellen...“ im Menü „Extras“ "
               "an die Stelle der Zeugnisdatenbank; „Nein“ beendet das Programm, ohne etwas zu ändern.");
}

} // namespace

const QList<CompanionRow>& CompanionRows()
{
    const Cell<File> notWhole{F::Damaged, F::Foreign, F::Empty};
    const Cell<Rights> notHers{R::MayWrite, R::MayRead};
    // clang-format off
    static const QList<CompanionRow> rows{
        // file     kind           verdict                rights     file's rights  fate  sentence
        {{}, {K::SuperJournal}, {}, {}, {}, Fate::Stays, S::None},
        {{}, {K::Index}, {V::Alone}, {}, {}, Fate::Stays, S::None},
        // A journal or log without its database would be applied to the new one: hers goes first, kept.
        {{F::Missing}, {}, {V::Empty}, {}, {}, Fate::Stays, S::None},
        {{F::Missing}, {}, {}, {R::Hers}, {}, Fate::Aside, S::CompanionWithoutFile},
        {{F::Missing}, {}, {}, notHers, {}, Fate::Blocks, S::None},
        // Her own store broken off: the engine rolls it back, the file as it lay kept with the journal; where
        // she may not write the file, the engine cannot, and hers goes aside.
        {{F::Whole}, {K::Journal}, {V::Own}, {R::Hers, R::MayWrite}, {R::Hers, R::MayWrite}, Fate::Engine, S::RolledBackBothWhole},
        {{F::Whole}, {K::Journal}, {V::Spent}, {R::Hers, R::MayWrite}, {R::Hers, R::MayWrite}, Fate::Engine, S::PairKept},
        {{F::Whole}, {K::Journal}, {V::Own, V::Spent}, {R::Hers}, {R::MayRead}, Fate::Aside, S::JournalNotOwn},
        {{F::Whole}, {K::Journal}, {V::Own, V::Spent}, notHers, {}, Fate::ReadThrough, S::None},
        {{F::Whole}, {K::Journal}, {V::Empty}, {R::Hers, R::MayWrite}, {}, Fate::Stays, S::None},
        // A whole file is never changed by what is not its own, nor without a word.
        {{F::Whole}, {K::Journal}, {V::Useless, V::NotOwn}, {R::Hers}, {}, Fate::Aside, S::JournalNotOwn},
        {{F::Whole}, {K::Journal}, {V::Undecided}, {R::Hers}, {}, Fate::Aside, S::JournalBothWhole},
        {{F::Whole}, {K::Journal}, {V::Zeroed}, {R::Hers}, {}, Fate::Aside, S::JournalZeroed},
        {{F::Whole}, {K::Journal}, {}, notHers, {}, Fate::Blocks, S::None},
        {{F::Whole}, {K::Log}, {}, {R::Hers}, {}, Fate::Aside, S::LogNotApplied},
        {{F::Whole}, {K::Index}, {}, {R::Hers}, {}, Fate::Aside, S::None},
        {{F::Whole}, {K::Log, K::Index}, {}, notHers, {}, Fate::Blocks, S::None},
        // Beside a file that is not whole: her half store, or the engine's own log of it, makes it whole.
        {notWhole, {K::Journal}, {V::Own}, {R::Hers, R::MayWrite}, {R::Hers, R::MayWrite}, Fate::Engine, S::PairKept},
        {notWhole, {K::Journal}, {V::Own}, {R::MayRead}, {}, Fate::ReadThrough, S::None},
        {notWhole, {K::Log, K::Index}, {V::Own}, {R::Hers}, {R::Hers}, Fate::Applied, S::None},
        // The file's own that helps it nothing goes with it as a pair, where she may replace the file.
        {notWhole, {K::Journal}, {V::Spent, V::Useless, V::Zeroed, V::Empty}, {R::Hers}, {R::Hers}, Fate::WithFile, S::None},
        {notWhole, {K::Journal}, {V::Empty}, {R::MayWrite}, {}, Fate::Stays, S::None},
        // What is none of its own goes aside; so does hers beside a file only another account may replace
        // (it would otherwise keep that one from putting a backup in its place).
        {notWhole, {K::Journal, K::Log}, {V::NotOwn, V::Undecided, V::Empty}, {R::Hers}, {}, Fate::Aside, S::AsideBesideDamaged},
        {notWhole, {K::Journal, K::Log}, {}, {R::Hers}, notHers, Fate::Aside, S::AsideBesideDamaged},
        {notWhole, {K::Index}, {}, {R::Hers}, {}, Fate::Aside, S::None},
        // What she may not remove and the engine may not meet.
        {notWhole, {}, {}, notHers, {}, Fate::Blocks, S::None},
    };
    // clang-format on
    return rows;
}

const QList<FileRow>& FileRows()
{
    using H = Helped;
    using Hd = Held;
    const Cell<File> notWhole{F::Damaged, F::Foreign, F::Empty};
    // clang-format off
    static const QList<FileRow> rows{
        // file     helped     rights     backups     held     way     keep     sentence
        {{F::Whole}, {}, {}, {}, {Hd::Free}, Way::Work, Keep::Nothing, S::None},
        {{F::Whole}, {}, {}, {}, {Hd::Blocked, Hd::ReadThrough}, Way::StoresRefused, Keep::Nothing, S::StoresRefused},
        {{F::Missing}, {}, {}, {}, {Hd::Free}, Way::Missing, Keep::Nothing, S::None},
        {{F::Missing}, {}, {}, {}, {Hd::Blocked, Hd::ReadThrough}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
        // Only the owner of what blocks can remove it: nothing else is replaced while it lies there.
        {notWhole, {}, {}, {}, {Hd::Blocked}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
        {notWhole, {}, {}, {}, {Hd::ReadThrough}, Way::StoresRefused, Keep::Nothing, S::StoresRefused},
        {notWhole, {H::Journal}, {R::Hers, R::MayWrite}, {}, {Hd::Free}, Way::Work, Keep::Nothing, S::None},
        {notWhole, {H::Journal}, {R::MayRead}, {}, {Hd::Free}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
        {notWhole, {H::Log}, {R::Hers}, {}, {Hd::Free}, Way::ApplyLog, Keep::Nothing, S::LogApplied},
        {notWhole, {H::Log}, {R::MayWrite, R::MayRead}, {}, {Hd::Free}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
        {{F::Damaged, F::Empty}, {H::None}, {R::Hers}, {B::Whole}, {Hd::Free}, Way::OfferBackup, Keep::Damaged, S::DamagedOfferBackup},
        {{F::Foreign}, {H::None}, {R::Hers}, {B::Whole}, {Hd::Free}, Way::OfferBackup, Keep::Damaged, S::ForeignOfferBackup},
        {{F::Damaged, F::Empty}, {H::None}, {R::Hers}, {B::None}, {Hd::Free}, Way::OfferNew, Keep::Damaged, S::DamagedOfferNew},
        {{F::Foreign}, {H::None}, {R::Hers}, {B::None}, {Hd::Free}, Way::OfferNew, Keep::Damaged, S::ForeignOfferNew},
        {notWhole, {H::None}, {R::Hers}, {B::KeepTakesNothing}, {Hd::Free}, Way::EndNothingKept, Keep::Nothing, S::NothingKept},
        {notWhole, {H::None}, {R::MayWrite, R::MayRead}, {}, {Hd::Free}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
    };
    // clang-format on
    return rows;
}

const CompanionRow& Find(const CompanionCase& found)
{
    for (const CompanionRow& row : CompanionRows())
        if (row.file.Fits(found.file) && row.kind.Fits(found.kind) && row.verdict.Fits(found.verdict) &&
            row.rights.Fits(found.rights) && row.fileRights.Fits(found.fileRights))
            return row;
    return CompanionFault;
}

const FileRow& Find(const FileCase& found)
{
    for (const FileRow& row : FileRows())
        if (row.file.Fits(found.file) && row.helped.Fits(found.helped) && row.rights.Fits(found.rights) &&
            row.backups.Fits(found.backups) && row.held.Fits(found.held))
            return row;
    return FileFault;
}

QString Said(Sentence sentence, const Named& n)
{
    const QString notApplied = QStringLiteral(
        "Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag beim Start %2: Ihre Zeugnisdatenbank "
        "bleibt, wie sie lag, und %3 wurde nicht angewendet, sondern von dort entfernt und als "
        "„%4“ im Ordner '%5' gesichert.");
    switch (sentence) {
    case S::None:
        return {};
    case S::PairKept:
        if (n.notInAutoFolder.isEmpty())
            return {};
        return QStringLiteral(
                   "Neben der Zeugnisdatenbank im Ordner '%1' lag beim Start eine Journaldatei. Die "
                   "Zeugnisdatenbank und die Journaldatei, wie sie dort lagen, sind als „%2“ und "
                   "„%2-journal“ im Ordner '%3' gesichert, %4.")
            .arg(n.dataPath, n.kept, n.keptFolder, n.notInAutoFolder);
    case S::RolledBackBothWhole:
        return QStringLiteral("Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag beim Start die Journaldatei "
                              "eines abgebrochenen Speicherns, die angewendet wurde: An ihrer Stelle steht "
                              "der Stand vor diesem Speichern, und die Zeugnisdatenbank und die "
                              "Journaldatei, wie sie lagen, sind als „%2“ und „%2-journal“ im Ordner '%3' "
                              "gesichert.")
            .arg(n.dataPath, n.kept, n.keptFolder);
    case S::JournalNotOwn:
        return notApplied.arg(n.dataPath, QStringLiteral("eine Journaldatei, die nicht zu ihr gehört"),
                              QStringLiteral("die Journaldatei"), n.kept, n.keptFolder);
    case S::JournalBothWhole:
        return notApplied.arg(n.dataPath,
                              QStringLiteral("eine Journaldatei, die sie auf einen anderen, ebenfalls "
                                             "vollständigen Stand zurückgesetzt hätte"),
                              QStringLiteral("die Journaldatei"), n.kept, n.keptFolder);
    case S::JournalZeroed:
        return notApplied.arg(n.dataPath,
                              QStringLiteral("eine Journaldatei, deren Kopf gelöscht ist, die aber noch "
                                             "Seiten eines früheren Stands enthält"),
                              QStringLiteral("die Journaldatei"), n.kept, n.keptFolder);
    case S::AsideBesideDamaged:
        if (n.companion.endsWith(QLatin1String("-wal")))
            return QStringLiteral(
                       "Neben der Zeugnisdatenbank im Ordner '%1' lag beim Start das Schreibprotokoll "
                       "„%2“, das nicht zu ihr gehört: Es wurde nicht angewendet, sondern von dort "
                       "entfernt und als „%3“ im Ordner '%4' gesichert.")
                .arg(n.dataPath, n.companion, n.kept, n.keptFolder);
        return QStringLiteral(
                   "Neben der Zeugnisdatenbank im Ordner '%1' lag beim Start die Journaldatei „%2“, "
                   "die nicht zu ihr gehört: Sie wurde nicht angewendet, sondern von dort entfernt "
                   "und als „%3“ im Ordner '%4' gesichert.")
            .arg(n.dataPath, n.companion, n.kept, n.keptFolder);
    case S::LogNotApplied:
        return notApplied.arg(
            n.dataPath,
            QStringLiteral("ein Schreibprotokoll „%1“, das dieses Programm nie schreibt (es "
                           "stammt von einem anderen Programm)")
                .arg(n.companion),
            QStringLiteral("das Schreibprotokoll"), n.kept, n.keptFolder);
    case S::LogApplied:
        return QStringLiteral(
                   "Ihre Zeugnisdatenbank im Ordner '%1' war beschädigt und ist erst mit dem "
                   "Schreibprotokoll „%2“ neben ihr vollständig: Es wurde angewendet. Die "
                   "Zeugnisdatenbank, wie sie lag, ist als „%3“ und das Schreibprotokoll als „%4“ im "
                   "Ordner '%5' gesichert.")
            .arg(n.dataPath, n.companion, n.kept, n.companionKept, n.keptFolder);
    case S::StoresRefused:
        return n.refusal;
    case S::CompanionWithoutFile:
        return QStringLiteral("Im Datenordner '%1' fehlt die Zeugnisdatenbank, doch unter dem Namen „%2“ lag "
                              "noch eine Datei neben ihrem Namen. Damit sie nicht auf eine neue "
                              "Zeugnisdatenbank angewendet wird, wurde sie von dort entfernt und als „%3“ "
                              "im Ordner '%4' gesichert.")
            .arg(n.dataPath, n.companion, n.kept, n.keptFolder);
    case S::OwnerCan: {
        // Her file that is not whole, named by the damage already: what can take its place is said.
        const bool file = n.companion.isEmpty();
        if (file && !n.problem.isEmpty())
            return n.problem +
                   QStringLiteral(
                       " Sie gehört dem Benutzerkonto „%1“, und Ihr Benutzerkonto darf sie dort weder "
                       "ersetzen noch entfernen. Das Programm lässt sie, wie sie ist, und wird beendet. "
                       "» Nur die Person mit dem Benutzerkonto „%1“ (mit ihrem nächsten Start des "
                       "Programms) oder Ihr Administrator kann eine Datensicherung an ihre Stelle "
                       "setzen; starten Sie das Programm danach neu.")
                       .arg(n.owner);
        const QString what =
            file ? QStringLiteral("Die Zeugnisdatenbank „Kalmo7.qmd“")
                 : QStringLiteral("Die Datei „%1“ neben der Zeugnisdatenbank").arg(n.companion);
        return n.problem + (n.problem.isEmpty() ? QString() : QStringLiteral(" ")) +
               QStringLiteral(
                   "%1 im Ordner '%2' gehört dem Benutzerkonto „%3“, und Ihr Benutzerkonto darf "
                   "sie dort weder ersetzen noch entfernen. Das Programm lässt sie, wie sie ist, "
                   "und wird beendet. » Nur die Person mit dem Benutzerkonto „%3“ (mit ihrem "
                   "nächsten Start des Programms) oder Ihr Administrator kann das tun; starten Sie "
                   "das Programm danach neu.")
                   .arg(what, n.dataPath, n.owner);
    }
    case S::NothingKept: {
        const QString where =
            n.notInAutoFolder.isEmpty()
                ? QStringLiteral("Die Datei, wie sie liegt, konnte nicht gesichert werden: %1")
                      .arg(n.whyNotKept.trimmed())
                : QStringLiteral("Die Datei, wie sie liegt, konnte weder %1 gesichert werden noch in Ihrem "
                                 "eigenen Ordner: %2")
                      .arg(n.notInAutoFolder, n.whyNotKept.trimmed());
        return n.problem + QLatin1Char(' ') + where +
               QStringLiteral(
                   " Das Programm öffnet die Zeugnisdatenbank daher nicht und wird beendet, ohne etwas "
                   "zu ändern.");
    }
    case S::DamagedOfferBackup:
    case S::ForeignOfferBackup:
        return n.problem + besideClause(n) + keptClause(n);
    case S::DamagedOfferNew:
    case S::ForeignOfferNew:
        return offerNew(n);
    case S::NoRow:
        return QStringLiteral("Was im Datenordner '%1' unter dem Namen der Zeugnisdatenbank liegt, kann das "
                              "Programm nicht beurteilen. Es lässt alles, wie es ist, und wird beendet.")
            .arg(n.dataPath);
    }
    return {};
}

} // namespace StartTable
