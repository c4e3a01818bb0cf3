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
const FileRow FileFault{{}, {}, {}, {}, {}, {}, Way::EndNothingKept, Keep::Nothing, S::NoRow};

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

// The logs kept aside at earlier starts that would make the file whole, as the sentences of a file that is
// not whole name them; empty where there are none.
QString keptLogsClause(const Named& n)
{
    if (n.keptLogs.isEmpty())
        return {};
    return QStringLiteral(
               " Das Schreibprotokoll %1 würde sie wieder vollständig machen, enthält aber nicht den "
               "Stand, den das Programm zuletzt in ihr gespeichert hat; es wurde daher nicht "
               "angewendet.")
        .arg(n.keptLogs.join(QStringLiteral(" und das Schreibprotokoll ")));
}

// Every other entry that blocks, each with its owner.
QString alsoBlockingClause(const Named& n, const QString& saidAlready = {})
{
    QString also;
    for (const auto& [entry, owner] : n.alsoBlocking)
        if (!saidAlready.contains(entry))
            also +=
                QStringLiteral(" Ebenso liegt dort „%1“, das dem Benutzerkonto „%2“ gehört und das Ihr "
                               "Benutzerkonto nicht entfernen darf; auch das kann nur diese Person oder Ihr "
                               "Administrator tun.")
                    .arg(entry, owner);
    return also;
}

QString offerNew(const Named& n)
{
    return n.problem + besideClause(n) + keptLogsClause(n) + keptClause(n) +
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
    const Cell<Rights> mayWrite{R::Hers, R::MayWrite};
    // clang-format off
    static const QList<CompanionRow> rows{
        // file     kind           verdict                rights     file's rights  fate  sentence
        // Read by nobody, and never in her way: a super-journal's name, an index without its log, an empty
        // journal or log.
        {{}, {K::SuperJournal}, {}, {}, {}, Fate::Stays, S::None},
        {{}, {K::Index}, {V::Alone}, {}, {}, Fate::Stays, S::None},
        {{}, {K::Log}, {V::Empty}, {}, {}, Fate::Stays, S::None},
        {{F::Whole, F::Missing}, {K::Journal}, {V::Empty}, {}, {}, Fate::Stays, S::None},
        {notWhole, {K::Journal}, {V::Empty}, notHers, {}, Fate::Stays, S::None},
        // Another account's index, which no engine of the program opens: it stays, whatever its log's fate.
        {{}, {K::Index}, {}, notHers, {}, Fate::Stays, S::None},
        // A log an earlier start kept aside, looked at again beside a file that is not whole: applied where it
        // is shown to be the file's own and she may replace the file, else named.
        {notWhole, {K::KeptLog}, {V::Own}, {}, {R::Hers}, Fate::Applied, S::None},
        {notWhole, {K::KeptLog}, {}, {}, {}, Fate::Named, S::None},
        // A journal or log without its database would be applied to the new one: hers goes first, kept; another
        // account's that rolls nothing back is kept and emptied where she may write it.
        {{F::Missing}, {}, {}, {R::Hers}, {}, Fate::Aside, S::CompanionWithoutFile},
        {{F::Missing}, {K::Journal, K::Log}, {}, {R::MayWrite}, {}, Fate::Emptied, S::Emptied},
        {{F::Missing}, {K::Journal, K::Log}, {}, {R::MayRead}, {}, Fate::Blocks, S::None},
        // Her own store broken off: the engine rolls it back, the file as it lay kept with the journal; where
        // she may not write the file, the engine cannot, and hers goes aside.
        {{F::Whole}, {K::Journal}, {V::Own}, mayWrite, mayWrite, Fate::Engine, S::RolledBackBothWhole},
        {{F::Whole}, {K::Journal}, {V::Spent}, mayWrite, mayWrite, Fate::Engine, S::PairKept},
        {{F::Whole}, {K::Journal}, {V::Own, V::Spent}, {R::Hers}, {R::MayRead}, Fate::Aside, S::JournalOfFileAside},
        {{F::Whole}, {K::Journal}, {V::Own, V::Spent}, notHers, {}, Fate::ReadThrough, S::None},
        // A whole file is never changed by what is not its own, nor without a word.
        {{F::Whole}, {K::Journal}, {V::NotOwn}, {R::Hers}, {}, Fate::Aside, S::JournalNotOwn},
        {{F::Whole}, {K::Journal}, {V::Undecided}, {R::Hers}, {}, Fate::Aside, S::JournalBothWhole},
        {{F::Whole}, {K::Journal}, {V::Zeroed}, {R::Hers}, {}, Fate::Aside, S::JournalZeroed},
        {{F::Whole}, {K::Journal}, {V::NotOwn, V::Undecided, V::Zeroed}, {R::MayWrite}, {}, Fate::Emptied, S::Emptied},
        {{F::Whole}, {K::Journal}, {}, {R::MayRead}, {}, Fate::Blocks, S::None},
        {{F::Whole}, {K::Log, K::Index}, {V::Applied}, {R::Hers}, {}, Fate::KeptBefore, S::AppliedBefore},
        {{F::Whole}, {K::Log}, {}, {R::Hers}, {}, Fate::Aside, S::LogNotApplied},
        {{F::Whole}, {K::Index}, {}, {R::Hers}, {}, Fate::Aside, S::IndexAside},
        {{F::Whole}, {K::Log}, {}, {R::MayWrite}, {}, Fate::Emptied, S::Emptied},
        {{F::Whole}, {K::Log}, {}, {R::MayRead}, {}, Fate::Blocks, S::None},
        // Beside a file that is not whole: her half store, or a log shown to be the file's own, makes it whole.
        {notWhole, {K::Journal}, {V::Own}, mayWrite, mayWrite, Fate::Engine, S::PairKept},
        {notWhole, {K::Journal}, {V::Own}, {R::Hers}, {R::MayRead}, Fate::Aside, S::HersAsideForOwner},
        {notWhole, {K::Journal}, {V::Own}, notHers, {}, Fate::ReadThrough, S::None},
        {notWhole, {K::Log, K::Index}, {V::Own}, {R::Hers}, {R::Hers}, Fate::Applied, S::None},
        {notWhole, {K::Log}, {V::Own}, {R::MayWrite}, {R::Hers}, Fate::Applied, S::None},
        // The file's own that helps it nothing goes with it as a pair, where she may replace the file.
        {notWhole, {K::Journal}, {V::Useless, V::Zeroed, V::Empty}, {R::Hers}, {R::Hers}, Fate::WithFile, S::None},
        // What is none of its own goes aside; so does hers beside a file only another account may replace (it
        // would otherwise keep that one from putting a backup in its place). A log that makes the file whole
        // without being shown to be its own is kept and named at every start until she answers.
        {notWhole, {K::Journal, K::Log}, {V::NotOwn}, {R::Hers}, {}, Fate::Aside, S::AsideBesideDamaged},
        {notWhole, {K::Log}, {V::Unproven}, {R::Hers}, {}, Fate::Aside, S::LogUnproven},
        {notWhole, {K::Journal, K::Log}, {}, {R::Hers}, notHers, Fate::Aside, S::HersAsideForOwner},
        {notWhole, {K::Index}, {}, {R::Hers}, {}, Fate::Aside, S::IndexAside},
        // Another account's that rolls nothing into the file: kept, and emptied where she may write it.
        {notWhole, {K::Journal}, {V::Useless, V::Zeroed, V::NotOwn}, {R::MayWrite}, {}, Fate::Emptied, S::Emptied},
        {notWhole, {K::Log}, {V::NotOwn}, {R::MayWrite}, {}, Fate::Emptied, S::Emptied},
        {notWhole, {K::Log}, {V::Unproven}, {R::MayWrite}, {}, Fate::Emptied, S::LogUnprovenEmptied},
        // What she may not remove and the engine may not meet.
        {notWhole, {K::Journal, K::Log}, {}, notHers, {}, Fate::Blocks, S::None},
    };
    // clang-format on
    return rows;
}

const QList<FileRow>& FileRows()
{
    using H = Helped;
    using Hd = Held;
    const Cell<File> notWhole{F::Damaged, F::Foreign, F::Empty};
    const Cell<Rights> notHers{R::MayWrite, R::MayRead};
    // clang-format off
    static const QList<FileRow> rows{
        // file     helped     rights     backups     held     mark     way     keep     sentence
        // A file she may only read is hers to work with only where the owner shares it for changing.
        {{F::Whole}, {}, {R::MayRead}, {}, {}, {}, Way::EndOwnerCan, Keep::Nothing, S::SharedForReading},
        {{F::Whole}, {}, {}, {}, {Hd::Free}, {Mark::Journal}, Way::Work, Keep::Nothing, S::None},
        {{F::Whole}, {}, {}, {}, {Hd::Free}, {Mark::Log}, Way::BackToJournal, Keep::PairAsLay, S::BackToJournal},
        {{F::Whole}, {}, {}, {}, {Hd::Blocked, Hd::ReadThrough}, {}, Way::StoresRefused, Keep::Nothing, S::StoresRefused},
        {{F::Missing}, {}, {}, {}, {Hd::Free}, {}, Way::Missing, Keep::Nothing, S::None},
        {{F::Missing}, {}, {}, {}, {Hd::Blocked}, {}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
        // Only the owner of what blocks can remove it: nothing else is replaced while it lies there.
        {notWhole, {}, {}, {}, {Hd::Blocked}, {}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
        {notWhole, {}, {}, {}, {Hd::ReadThrough}, {}, Way::StoresRefused, Keep::Nothing, S::StoresRefused},
        {notWhole, {H::Journal}, {}, {}, {Hd::Free}, {}, Way::Work, Keep::Nothing, S::None},
        {notWhole, {H::Log}, {}, {}, {Hd::Free}, {}, Way::ApplyLog, Keep::Damaged, S::LogApplied},
        {{F::Damaged, F::Empty}, {H::None}, {R::Hers}, {B::Whole}, {Hd::Free}, {}, Way::OfferBackup, Keep::Damaged, S::DamagedOfferBackup},
        {{F::Foreign}, {H::None}, {R::Hers}, {B::Whole}, {Hd::Free}, {}, Way::OfferBackup, Keep::Damaged, S::ForeignOfferBackup},
        {{F::Damaged, F::Empty}, {H::None}, {R::Hers}, {B::None}, {Hd::Free}, {}, Way::OfferNew, Keep::Damaged, S::DamagedOfferNew},
        {{F::Foreign}, {H::None}, {R::Hers}, {B::None}, {Hd::Free}, {}, Way::OfferNew, Keep::Damaged, S::ForeignOfferNew},
        {notWhole, {H::None}, {R::Hers}, {B::KeepTakesNothing}, {Hd::Free}, {}, Way::EndNothingKept, Keep::Nothing, S::NothingKept},
        {notWhole, {H::None}, notHers, {}, {Hd::Free}, {}, Way::EndOwnerCan, Keep::Nothing, S::OwnerCan},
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
            row.backups.Fits(found.backups) && row.held.Fits(found.held) && row.mark.Fits(found.mark))
            return row;
    return FileFault;
}

FileCase Leaves(FileCase found, const QList<Fate>& fates)
{
    const bool whole = found.file == F::Whole;
    found.helped = Helped::None;
    found.held = Held::Free;
    if (!whole && fates.contains(Fate::Engine))
        found.helped = Helped::Journal;
    else if (!whole && fates.contains(Fate::Applied))
        found.helped = Helped::Log;
    if (fates.contains(Fate::Blocks))
        found.held = Held::Blocked;
    else if (fates.contains(Fate::ReadThrough))
        found.held = Held::ReadThrough;
    return found;
}

bool Carries(Way way, Fate fate)
{
    // A start that ends leaves every companion as it lies, but for what is done before any way.
    if (way == Way::EndOwnerCan || way == Way::EndNothingKept)
        return true;
    switch (fate) {
    // Done before any way (kept, then removed or emptied), or nothing to do.
    case Fate::Stays:
    case Fate::Aside:
    case Fate::Emptied:
    case Fate::KeptBefore:
        return true;
    case Fate::Engine:
        return way == Way::Work || way == Way::BackToJournal || way == Way::StoresRefused;
    case Fate::WithFile:
        return way == Way::OfferBackup || way == Way::OfferNew || way == Way::ApplyLog;
    case Fate::Applied:
        return way == Way::ApplyLog;
    case Fate::Blocks:
    case Fate::ReadThrough:
        return way == Way::StoresRefused;
    // It stays where it is kept; the sentences that say the file is not whole name it.
    case Fate::Named:
        return true;
    }
    return false;
}

QString Said(Sentence sentence, const Named& n)
{
    // Said of the file only where nothing else beside it is rolled or applied into it at this start.
    const QString notApplied =
        n.fileChanges
            ? QStringLiteral("Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag beim Start %2: %3 wurde nicht "
                             "angewendet, sondern von dort entfernt und als „%4“ im Ordner '%5' gesichert.")
            : QStringLiteral(
                  "Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag beim Start %2: Ihre Zeugnisdatenbank "
                  "bleibt, wie sie lag, und %3 wurde nicht angewendet, sondern von dort entfernt und als "
                  "„%4“ im Ordner '%5' gesichert.");
    // What was not applied, as the sentence's subject: after a colon it begins the sentence that follows.
    const auto subject = [&n](QString what) {
        if (n.fileChanges)
            what[0] = what.at(0).toUpper();
        return what;
    };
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
                              subject(QStringLiteral("die Journaldatei")), n.kept, n.keptFolder);
    case S::JournalOfFileAside:
        return notApplied.arg(
            n.dataPath,
            QStringLiteral("die Journaldatei eines abgebrochenen Speicherns, die das Programm "
                           "nicht anwenden kann, weil Ihr Benutzerkonto die "
                           "Zeugnisdatenbank nur lesen darf"),
            QStringLiteral("die Journaldatei"), n.kept, n.keptFolder);
    case S::JournalBothWhole:
        return notApplied.arg(n.dataPath,
                              QStringLiteral("eine Journaldatei, die sie auf einen anderen, ebenfalls "
                                             "vollständigen Stand zurückgesetzt hätte"),
                              subject(QStringLiteral("die Journaldatei")), n.kept, n.keptFolder);
    case S::JournalZeroed:
        return notApplied.arg(n.dataPath,
                              QStringLiteral("eine Journaldatei, deren Kopf gelöscht ist, die aber noch "
                                             "Seiten eines früheren Stands enthält"),
                              subject(QStringLiteral("die Journaldatei")), n.kept, n.keptFolder);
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
            subject(QStringLiteral("das Schreibprotokoll")), n.kept, n.keptFolder);
    case S::LogUnproven:
        return QStringLiteral(
                   "Neben der Zeugnisdatenbank im Ordner '%1' lag beim Start das Schreibprotokoll „%2“. Mit "
                   "ihm wäre sie wieder vollständig, doch es enthält nicht den Stand, den das Programm "
                   "zuletzt "
                   "in ihr gespeichert hat, sodass nicht zu sagen ist, ob es zu ihr gehört: Es wurde nicht "
                   "angewendet, sondern von dort entfernt und als „%3“ im Ordner '%4' gesichert.")
            .arg(n.dataPath, n.companion, n.kept, n.keptFolder);
    case S::LogUnprovenEmptied:
        return QStringLiteral(
                   "Neben der Zeugnisdatenbank im Ordner '%1' lag beim Start „%2“, ein Schreibprotokoll des "
                   "Benutzerkontos „%3“. Mit ihm wäre sie wieder vollständig, doch es enthält nicht den "
                   "Stand, den "
                   "das Programm zuletzt in ihr gespeichert hat, sodass nicht zu sagen ist, ob es zu ihr "
                   "gehört: "
                   "Es wurde nicht angewendet, sondern als „%4“ im Ordner '%5' gesichert und dann geleert, "
                   "da Ihr "
                   "Benutzerkonto es dort nicht entfernen darf.")
            .arg(n.dataPath, n.companion, n.owner, n.kept, n.keptFolder);
    case S::IndexAside:
        return QStringLiteral(
                   "Neben der Zeugnisdatenbank im Ordner '%1' lag beim Start „%2“, das Verzeichnis "
                   "eines Schreibprotokolls, das dieses Programm nie liest: Es wurde von dort "
                   "entfernt und als „%3“ im Ordner '%4' gesichert.")
            .arg(n.dataPath, n.companion, n.kept, n.keptFolder);
    case S::Emptied:
        return QStringLiteral(
                   "Neben der Zeugnisdatenbank im Ordner '%1' lag beim Start „%2“, eine Datei des "
                   "Benutzerkontos „%3“, mit der das Programm nichts in die Zeugnisdatenbank übernimmt und "
                   "die Ihr Benutzerkonto dort nicht entfernen darf. Damit sie Ihr Speichern nicht aufhält, "
                   "wurde sie als „%4“ im Ordner '%5' gesichert und dann geleert.")
            .arg(n.dataPath, n.companion, n.owner, n.kept, n.keptFolder);
    case S::AppliedBefore:
        return QStringLiteral(
                   "Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag beim Start noch „%2“, das ein "
                   "früherer Start schon angewendet und als „%3“ im Ordner '%4' gesichert hatte: Es "
                   "wurde von dort entfernt.")
            .arg(n.dataPath, n.companion, n.kept, n.keptFolder);
    case S::HersAsideForOwner:
        return QStringLiteral(
                   "Neben der Zeugnisdatenbank im Ordner '%1', die dem Benutzerkonto „%2“ gehört, lag beim "
                   "Start Ihre Datei „%3“. Da nur dieses Benutzerkonto die Zeugnisdatenbank dort ersetzen "
                   "darf, wurde Ihre Datei nicht angewendet, sondern von dort entfernt und als „%4“ im "
                   "Ordner '%5' gesichert.")
            .arg(n.dataPath, n.fileOwner, n.companion, n.kept, n.keptFolder);
    case S::LogApplied:
        return QStringLiteral("Ihre Zeugnisdatenbank im Ordner '%1' war beschädigt und ist erst mit dem "
                              "Schreibprotokoll „%2“ vollständig, das den Stand enthält, den das Programm "
                              "zuletzt in ihr "
                              "gespeichert hat: Es wurde angewendet. Die Zeugnisdatenbank, wie sie lag, ist "
                              "als „%3“ und "
                              "das Schreibprotokoll als „%4“ im Ordner '%5' gesichert.")
            .arg(n.dataPath, n.companion, n.kept, n.companionKept, n.keptFolder);
    case S::StoresRefused:
        return n.refusal + alsoBlockingClause(n, n.refusal);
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
            return n.problem + keptLogsClause(n) +
                   QStringLiteral(
                       " Sie gehört dem Benutzerkonto „%1“, und Ihr Benutzerkonto darf sie dort weder "
                       "ersetzen noch entfernen. Das Programm lässt sie, wie sie ist, und wird beendet. "
                       "» Nur die Person mit dem Benutzerkonto „%1“ (mit ihrem nächsten Start des "
                       "Programms) oder Ihr Administrator kann eine Datensicherung an ihre Stelle "
                       "setzen; starten Sie das Programm danach neu.")
                       .arg(n.owner) +
                   alsoBlockingClause(n);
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
                   .arg(what, n.dataPath, n.owner) +
               alsoBlockingClause(n);
    }
    case S::SharedForReading:
        return QStringLiteral(
                   "Ihr Benutzerkonto darf die Zeugnisdatenbank „Kalmo7.qmd“ im Ordner '%1' nur lesen, nicht "
                   "ändern, denn sie gehört dem Benutzerkonto „%2“; das Programm wird beendet, ohne sie zu "
                   "ändern. » Bitten Sie die Person mit dem Benutzerkonto „%2“ oder Ihren Administrator, sie "
                   "für Sie zum Ändern freizugeben, und starten Sie das Programm danach neu.")
            .arg(n.dataPath, n.fileOwner);
    case S::BackToJournal:
        return QStringLiteral(
                   "Ihre Zeugnisdatenbank im Ordner '%1' war von einem anderen Programm auf ein "
                   "Schreibprotokoll umgestellt; das Programm hat sie auf sein eigenes Journal "
                   "zurückgestellt, Ihre Daten sind dieselben. Die Datei, wie sie lag, ist als „%2“ im "
                   "Ordner '%3' gesichert.")
            .arg(n.dataPath, n.kept, n.keptFolder);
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
        return n.problem + besideClause(n) + keptLogsClause(n) + keptClause(n);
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
