#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

// What lies at her database's name at the start, and what becomes of it, file by file: the file and each
// companion beside it (a journal, a write-ahead log, its index, a super-journal name) are entries of their
// own, each with its own owner, rights and verdict. Each companion finds its row (its fate and its sentence),
// then the file finds its row (the way on, what is kept, the sentence) from what the companions left. Every
// case finds a row; one that finds none is a fault of the tables (the fault rows end the start and change
// nothing).
namespace StartTable {

// The file at her name, as SQLite's full check finds it as it lies (no companion applied).
enum class File {
    Whole,
    Damaged,
    // A whole database, but none of the program's.
    Foreign,
    // A file of no bytes.
    Empty,
    Missing,
};

// Which journal the file's header names: the engine's rollback journal, or a write-ahead log (another program
// switched it so; the program never runs with a log).
enum class Mark {
    Journal,
    Log,
};

// What a companion is, by the ending of its name.
enum class Kind {
    Journal,
    Log,
    // A log's index ("-shm").
    Index,
    // A super-journal's name ("-mj…"): it names journals of several files and rolls nothing back itself.
    SuperJournal,
    // A log an earlier start kept aside from beside the file, in the folder where starts keep what lies at
    // her name: looked at again while the file is not whole, since it may hold her newest data.
    KeptLog,
};

// What a companion is to the file, as judged on work copies before the engine may see it.
enum class Verdict {
    // A journal that makes the file whole, or her own store broken off of a whole file; a log that makes the
    // damaged file whole.
    Own,
    // A journal whose rollback leaves the file as it lies.
    Spent,
    // A journal of the file's own that makes it no whole database either: both broken.
    Useless,
    // A journal of another database, or one whose rollback breaks the file; any log that makes nothing whole.
    NotOwn,
    // A log that makes the file whole, but whose result does not hold the stamp her program last stored on
    // the file's own first page (or the file has none left): whose data it holds cannot be told.
    Unproven,
    // A log an earlier start applied: the same bytes are kept as applied already.
    Applied,
    // A journal whose rollback gives another whole state while the file bears her stamp still (a copy of hers
    // another program changed since): which state is hers cannot be told.
    Undecided,
    // A companion of no bytes: nothing in it, and the engine rolls nothing back with it.
    Empty,
    // A journal whose header is zeroed but which holds bytes after it (the pages of a store before): the
    // engine rolls nothing back with it, and writes its next journal over them.
    Zeroed,
    // Read by nobody: an index without its log, a super-journal name.
    Alone,
};

// What she may do with an entry (the file, or one companion).
enum class Rights {
    // Remove and replace it.
    Hers,
    // Write, but neither remove nor replace (a colleague's file in a group folder whose sticky bit keeps it
    // his).
    MayWrite,
    // Only read.
    MayRead,
};

// What backups there are for a file that is not whole.
enum class Backups {
    // A backup that passes the full check.
    Whole,
    None,
    // Nothing can be kept: neither the automatic-backup folder nor the folder of her home takes a file.
    KeepTakesNothing,
};

// What becomes of one companion.
enum class Fate {
    // The engine rolls it into the file; the file and it are kept as a pair as they lay first.
    Engine,
    // Kept with the file as its pair ("….qmd.defekt" and its companions); it goes from beside the file only
    // when another database takes the file's place.
    WithFile,
    // Kept aside under a name no database takes for its own, then removed from beside the file before
    // anything else happens there; said.
    Aside,
    // The log applied on a work copy that takes the file's place; kept under a name that says it was
    // applied, removed once the copy is in place.
    Applied,
    // Read by nobody, and nothing in it: it stays as it lies, unsaid.
    Stays,
    // None that the engine may meet and not hers to remove: her data are read around it with every store
    // refused, or the start ends naming its owner.
    Blocks,
    // Another account's that she may write but not remove, and that rolls nothing into the file: kept
    // (copied) as aside, then cut to nothing in place, so that it never keeps her from storing.
    Emptied,
    // Kept as applied at an earlier start already: it goes from beside the file.
    KeptBefore,
    // A log kept aside at an earlier start: it stays where it is kept and is named in the file's sentence.
    Named,
    // A colleague's journal of the file she may only read: her data as its rollback leaves them, read
    // through a copy, every store refused.
    ReadThrough,
};

// What the companions leave for the file's row.
enum class Helped {
    // No companion makes the file whole.
    None,
    // A journal the engine rolls back (Fate::Engine).
    Journal,
    // A log applied (Fate::Applied).
    Log,
};
enum class Held {
    // Nothing beside the file keeps her from working with it.
    Free,
    // A companion blocks (Fate::Blocks).
    Blocked,
    // A companion is read through (Fate::ReadThrough).
    ReadThrough,
};

// What stays at her name and how the start goes on.
enum class Way {
    // She works with the file as it lies (a journal of Fate::Engine rolled in by the engine).
    Work,
    // The file is whole but carries the log's mark: the mark is written back to the rollback journal's in
    // place, in one transaction of the engine's under its journal, and she works with it.
    BackToJournal,
    // The log is applied on a work copy, put in the file's place.
    ApplyLog,
    // Her data open as the file lies (or as a journal read through leaves it), read through a copy; every
    // store is refused in one sentence naming the file, its owner and who can remove what blocks.
    StoresRefused,
    // The newest whole backup is offered; „Nein“ ends and leaves everything as it lies.
    OfferBackup,
    // The file is kept once, and a new, empty database beside it is offered; „Nein“ ends.
    OfferNew,
    // The missing database is made or restored as for a first start.
    Missing,
    // The start ends: only the account named (or the administrator) can remove or replace what blocks.
    EndOwnerCan,
    // The start ends and changes nothing: nothing can be kept anywhere.
    EndNothingKept,
};

// What is kept of the file, and where: in the automatic-backup folder, or in the folder of her home where
// that one takes nothing.
enum class Keep {
    Nothing,
    // The file with the companions the engine rolls in, as a pair as they lay ("…_beim-Start.qmd.bak").
    PairAsLay,
    // The file once, with the companions of Fate::WithFile ("….qmd.defekt" and its companions): before a
    // backup, a new database or the file with its log applied takes its place.
    Damaged,
};

// The sentences of the rows.
enum class Sentence {
    None,
    // Said only where the pair went to the folder of her home.
    PairKept,
    RolledBackBothWhole,
    JournalNotOwn,
    // Her journal of a file she may only read, which the engine cannot roll back into it.
    JournalOfFileAside,
    JournalBothWhole,
    JournalZeroed,
    // A journal or log none of the file's own beside a file that is not whole, kept aside (the file's own
    // sentence follows it).
    AsideBesideDamaged,
    LogNotApplied,
    LogApplied,
    // A log that makes the file whole without being shown to be its own, kept aside.
    LogUnproven,
    // A log's index kept aside.
    IndexAside,
    // Another account's file kept and emptied in place.
    Emptied,
    // Another account's log that makes the file whole without being shown to be its own, kept and emptied.
    LogUnprovenEmptied,
    // A log kept as applied at an earlier start, gone from beside the file now.
    AppliedBefore,
    // Her companion of a file only another account may replace, kept aside for that account's start.
    HersAsideForOwner,
    StoresRefused,
    CompanionWithoutFile,
    // Who can remove or replace what blocks: the owner of the very entry that blocks.
    OwnerCan,
    // A whole file she may only read: who can share it for changing.
    SharedForReading,
    // A whole file with the log's mark, returned to the rollback journal, kept as it lay.
    BackToJournal,
    NothingKept,
    // The damage, said in the question that offers the backup (the question itself is the restore's).
    DamagedOfferBackup,
    ForeignOfferBackup,
    // The damage, where the file is kept and the question whether to begin with a new, empty database.
    DamagedOfferNew,
    ForeignOfferNew,
    // A fault of the tables: no row for the case.
    NoRow,
};

// One column of a row: the values it fits, any where none is named.
template <class E> struct Cell {
    QList<E> values;
    Cell() = default;
    Cell(std::initializer_list<E> v) : values(v) {}
    bool Fits(E value) const { return values.isEmpty() || values.contains(value); }
};

// A companion's row.
struct CompanionRow {
    Cell<File> file;
    Cell<Kind> kind;
    Cell<Verdict> verdict;
    Cell<Rights> rights;
    // What she may do with the file beside it.
    Cell<Rights> fileRights;
    Fate fate;
    Sentence sentence;
};

// The file's row, once each companion found its own.
struct FileRow {
    Cell<File> file;
    Cell<Helped> helped;
    Cell<Rights> rights;
    Cell<Backups> backups;
    Cell<Held> held;
    Cell<Mark> mark;
    Way way;
    Keep keep;
    Sentence sentence;
};

struct CompanionCase {
    File file = File::Whole;
    Kind kind = Kind::Journal;
    Verdict verdict = Verdict::NotOwn;
    Rights rights = Rights::Hers;
    Rights fileRights = Rights::Hers;
};

struct FileCase {
    File file = File::Whole;
    Helped helped = Helped::None;
    Rights rights = Rights::Hers;
    Backups backups = Backups::None;
    Held held = Held::Free;
    Mark mark = Mark::Journal;
};

// Every row, the first that fits a case deciding it.
const QList<CompanionRow>& CompanionRows();
const QList<FileRow>& FileRows();
// The row for a case; the fault row (Sentence::NoRow, Fate::Blocks or Way::EndNothingKept) where none fits.
const CompanionRow& Find(const CompanionCase& found);
const FileRow& Find(const FileCase& found);
// What the companions of these fates leave for the file's row: found with its helped and held set.
FileCase Leaves(FileCase found, const QList<Fate>& fates);
// Whether the way carries out what the fate says of a companion (a way that ends the start leaves each as it
// lies); a start whose companions have a fate its way does not carry out ends and changes nothing.
bool Carries(Way way, Fate fate);

// What the sentences name.
struct Named {
    // Her data folder, ending in a separator.
    QString dataPath;
    // The file name of what was kept (the file, or the companion a sentence is of), and of what lay beside
    // the file and was kept apart from it.
    QString kept;
    QString companionKept;
    QString keptFolder;
    // Why the kept folder is her home's and not the automatic-backup folder, as a clause; empty where it is
    // the automatic-backup folder.
    QString notInAutoFolder;
    // The companion a sentence is of, as its name shows it ("Kalmo7.qmd-journal").
    QString companion;
    // The account that owns what blocks: the file, or the companion that blocks.
    QString owner;
    // The account that owns the file, where it is not hers.
    QString fileOwner;
    // Whether the companion kept with the file is a journal of no bytes (said „leer“), or one whose header is
    // zeroed.
    bool companionEmpty = false;
    bool companionZeroed = false;
    // Whether something beside the file is rolled or applied into it at this start: no sentence then says
    // that the file stays as it lay.
    bool fileChanges = false;
    // Logs kept aside at earlier starts that make the file whole without being shown to be its own, each as
    // „Name“ im Ordner '…': named in the sentence of a file that is not whole.
    QStringList keptLogs;
    // Every entry that blocks besides the one named in companion and owner, each as its name and its owner.
    QList<std::pair<QString, QString>> alsoBlocking;
    // Why nothing could be kept.
    QString whyNotKept;
    // The damage (or what the file is instead), which the sentences of a file not whole begin with.
    QString problem;
    // The refusal with which every store is refused, as the connection says it.
    QString refusal;
};

// The sentence of a row, naming what named gives; empty for Sentence::None.
QString Said(Sentence sentence, const Named& named);

} // namespace StartTable
