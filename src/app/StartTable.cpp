#include "app/StartTable.h"

#include <QFileInfo>

namespace StartTable {

namespace {

constexpr int F(File v)
{
    return int(v);
}
constexpr int B(Beside v)
{
    return int(v);
}
constexpr int R(Rights v)
{
    return int(v);
}
constexpr int K(Backups v)
{
    return int(v);
}

// Short names for the table's columns.
constexpr int Whole = F(File::Whole), Damaged = F(File::Damaged), Foreign = F(File::Foreign),
              Empty = F(File::Empty), Missing = F(File::Missing);
constexpr int Nothing = B(Beside::Nothing), OwnJ = B(Beside::OwnJournal), SpentJ = B(Beside::SpentJournal),
              UselessJ = B(Beside::UselessJournal), NotOwnJ = B(Beside::NotOwnJournal),
              UndecidedJ = B(Beside::UndecidedJournal), SilentJ = B(Beside::SilentJournal),
              OwnLog = B(Beside::OwnLog), Log = B(Beside::Log), SuperJ = B(Beside::SuperJournal);
constexpr int Hers = R(Rights::Hers), MayWrite = R(Rights::MayWrite), MayRead = R(Rights::MayRead);
constexpr int WholeBackup = K(Backups::Whole), NoBackup = K(Backups::None),
              TakesNothing = K(Backups::KeepTakesNothing);

using W = Way;
using Kp = Keep;
using S = Sentence;

const Row Fault{Any, Any, Any, Any, W::EndNothingKept, Kp::Nothing, S::NoRow};

// The rows for a file that is not whole (damaged, empty or another program's), whose damage sentence is
// damage (S::Damaged…) or foreign (S::Foreign…), with whatever lies beside it but a companion that
// makes it whole.
QList<Row> notWhole(int file, S offerBackup, S offerNew)
{
    QList<Row> rows{
        // Her half store, or the engine's own log of it, makes the file whole: it comes back.
        {file, OwnJ, Hers, Any, W::RollBack, Kp::PairAsLay, S::PairKept},
        {file, OwnJ, MayWrite, Any, W::RollBack, Kp::PairAsLay, S::PairKept},
        // A colleague's journal she may only read: her data as his rollback leaves them, nothing stored.
        {file, OwnJ, MayRead, Any, W::StoresRefused, Kp::Nothing, S::StoresRefused},
        {file, OwnLog, Hers, Any, W::ApplyLog, Kp::PairAsLay, S::LogApplied},
        {file, OwnLog, Any, Any, W::EndOwnerCan, Kp::Nothing, S::OwnerCan},
    };
    // Anything else beside a file that is not whole helps it nothing. The file's own goes with it as a pair,
    // what is none of its own aside; only her own goes from there, and only the account the file (or what
    // lies beside it) belongs to can put another in its place.
    for (const int beside : {Nothing, SpentJ, UselessJ, SilentJ, SuperJ, NotOwnJ, UndecidedJ, Log}) {
        const Kp keep =
            beside == NotOwnJ || beside == UndecidedJ || beside == Log ? Kp::AsideAndDamaged : Kp::Damaged;
        rows << Row{file, beside, Hers, WholeBackup, W::OfferBackup, keep, offerBackup}
             << Row{file, beside, Hers, NoBackup, W::OfferNew, keep, offerNew}
             << Row{file, beside, Hers, TakesNothing, W::EndNothingKept, Kp::Nothing, S::NothingKept}
             << Row{file, beside, MayWrite, Any, W::EndOwnerCan, Kp::Nothing, S::OwnerCan}
             << Row{file, beside, MayRead, Any, W::EndOwnerCan, Kp::Nothing, S::OwnerCan};
    }
    return rows;
}

QList<Row> makeRows()
{
    QList<Row> rows{
        // file      beside      rights    backups  way              keep              sentence
        {Missing, Nothing, Any, Any, W::Missing, Kp::Nothing, S::None},
        {Missing, SuperJ, Any, Any, W::Missing, Kp::Nothing, S::None},
        // A journal or log without its database would be applied to the new one: it goes first, kept.
        {Missing, Any, Hers, Any, W::Missing, Kp::Companion, S::CompanionWithoutFile},
        {Missing, Any, Any, Any, W::EndOwnerCan, Kp::Nothing, S::OwnerCan},

        {Whole, Nothing, Any, Any, W::Work, Kp::Nothing, S::None},
        {Whole, SuperJ, Any, Any, W::Work, Kp::Nothing, S::None},
        // The engine rolls nothing back with it and writes its next journal over it.
        {Whole, SilentJ, Any, Any, W::Work, Kp::Nothing, S::None},
        // Her own store broken off: rolled back, the file as it lay kept with the journal and, where it
        // was whole as well, said.
        {Whole, OwnJ, Hers, Any, W::RollBack, Kp::PairAsLay, S::RolledBackBothWhole},
        {Whole, OwnJ, MayWrite, Any, W::RollBack, Kp::PairAsLay, S::RolledBackBothWhole},
        {Whole, SpentJ, Hers, Any, W::RollBack, Kp::PairAsLay, S::PairKept},
        {Whole, SpentJ, MayWrite, Any, W::RollBack, Kp::PairAsLay, S::PairKept},
        // A whole file is never changed by what is not its own, nor without a word.
        {Whole, UndecidedJ, Hers, Any, W::Aside, Kp::Companion, S::JournalBothWhole},
        {Whole, NotOwnJ, Hers, Any, W::Aside, Kp::Companion, S::JournalNotOwn},
        {Whole, UselessJ, Hers, Any, W::Aside, Kp::Companion, S::JournalNotOwn},
        {Whole, Log, Hers, Any, W::Aside, Kp::Companion, S::LogNotApplied},
        {Whole, OwnLog, Hers, Any, W::Aside, Kp::Companion, S::LogNotApplied},
        // What she may not remove never reaches the engine: her data open as the file lies.
        {Whole, Any, MayWrite, Any, W::StoresRefused, Kp::Nothing, S::StoresRefused},
        {Whole, Any, MayRead, Any, W::StoresRefused, Kp::Nothing, S::StoresRefused},
    };
    rows << notWhole(Damaged, S::DamagedOfferBackup, S::DamagedOfferNew)
         << notWhole(Empty, S::DamagedOfferBackup, S::DamagedOfferNew)
         << notWhole(Foreign, S::ForeignOfferBackup, S::ForeignOfferNew);
    return rows;
}

bool fits(int column, int value)
{
    return column == Any || column == value;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

// Where what was kept lies, as a clause: „im Ordner '…' gesichert“, with why not in the automatic-backup
// folder where it is her home's.
QString keptIn(const Named& n)
{
    const QString kept = QStringLiteral("im Ordner '%1' gesichert").arg(n.keptFolder);
    return n.notInAutoFolder.isEmpty() ? kept : kept + QStringLiteral(", ") + n.notInAutoFolder;
}

// What lay beside the file and where it went, as the sentences of a file that is not whole say it; empty
// where nothing did.
QString besideClause(const Named& n)
{
    if (n.companion.isEmpty())
        return {};
    if (!n.companionKept.isEmpty())
        return QStringLiteral(
                   " Neben ihr lag „%1“, die nicht zu ihr gehört: Sie wurde nicht angewendet, sondern "
                   "von dort entfernt und als „%2“ im Ordner '%3' gesichert.")
            .arg(n.companion, n.companionKept, n.keptFolder);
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
        n.companion.isEmpty() || !n.companionKept.isEmpty()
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

const QList<Row>& Rows()
{
    static const QList<Row> rows = makeRows();
    return rows;
}

const Row& Find(const Case& found)
{
    for (const Row& row : Rows())
        if (fits(row.file, F(found.file)) && fits(row.beside, B(found.beside)) &&
            fits(row.rights, R(found.rights)) && fits(row.backups, K(found.backups)))
            return row;
    return Fault;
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
                       "ersetzen noch entfernen. Das Programm lässt alles, wie es ist, und wird beendet. "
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
                   "sie dort weder ersetzen noch entfernen. Das Programm lässt alles, wie es ist, "
                   "und wird beendet. » Nur die Person mit dem Benutzerkonto „%3“ (mit ihrem "
                   "nächsten Start des Programms) oder Ihr Administrator kann das tun; starten Sie "
                   "das Programm danach neu.")
                   .arg(what, n.dataPath, n.owner);
    }
    case S::NothingKept: {
        const QString where =
            n.notInAutoFolder.isEmpty()
                ? QStringLiteral("Gesichert werden konnte es nicht: %1").arg(n.whyNotKept.trimmed())
                : QStringLiteral("Gesichert wurde es %1, und auch nicht in Ihrem eigenen Ordner: %2")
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
