#pragma once

#include <QList>
#include <QString>

// What lies at her database's name at the start, and what becomes of it: one row for each case, read in
// one place. A row says what stays at her name, what is kept where, the one sentence and the way on. Every
// case finds a row; one that finds none is a fault of this table (StartTable::Find answers the fault row,
// which ends the start and changes nothing).
namespace StartTable {

// The file at her name, as SQLite's full check finds it as it lies (a companion beside it not applied).
enum class File {
    Whole,
    Damaged,
    // A whole database, but none of the program's.
    Foreign,
    // A file of no bytes.
    Empty,
    Missing,
};

// What lies beside it, as judged on work copies before the engine may see it.
enum class Beside {
    Nothing,
    // A journal that makes the file whole or whose rollback the file's own header calls its own.
    OwnJournal,
    // A journal whose rollback leaves the file as it lies.
    SpentJournal,
    // A journal of the file's own that makes it no whole database either: both broken.
    UselessJournal,
    // A journal of another database, or one whose rollback breaks the file or makes it no whole database.
    NotOwnJournal,
    // A journal whose rollback gives another whole state while the file bears her stamp still (a copy of
    // hers another program changed since): which state is hers cannot be told.
    UndecidedJournal,
    // A journal cut to nothing or with its header zeroed: it can roll nothing back.
    SilentJournal,
    // A write-ahead log (with its index) that makes the damaged file whole.
    OwnLog,
    // Any other write-ahead log: the program never writes one, and the engine would apply it whatever
    // the file is.
    Log,
    // A super-journal name alone: it names journals of several files and rolls nothing back by itself.
    SuperJournal,
};

// What she may do with what lies there (the file and what lies beside it, the weakest of them).
enum class Rights {
    // Remove and replace each.
    Hers,
    // Write, but neither remove nor replace (a colleague's file in a group folder whose sticky bit keeps
    // it his).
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

// What stays at her name and how the start goes on.
enum class Way {
    // She works with the file as it lies.
    Work,
    // The journal is rolled into the file by the engine, the two kept as they lay first.
    RollBack,
    // What lies beside is kept aside and goes from there; she works with the file as it lies.
    Aside,
    // The log is applied on a work copy, put in the file's place; file and log kept as they lay first.
    ApplyLog,
    // Her data open as the file lies, read through a copy without what lies beside; every store is
    // refused in one sentence naming the file, its owner and who can remove it.
    StoresRefused,
    // The newest whole backup is offered; „Nein“ ends and leaves everything as it lies.
    OfferBackup,
    // The file is kept once, and a new, empty database beside it is offered; „Nein“ ends.
    OfferNew,
    // What lies beside goes (kept aside where it holds anything), and the missing database is made or
    // restored as for a first start.
    Missing,
    // The start ends and changes nothing: only the account named (or the administrator) can remove or
    // replace what lies there.
    EndOwnerCan,
    // The start ends and changes nothing: nothing can be kept anywhere.
    EndNothingKept,
};

// What is kept, and where: in the automatic-backup folder, or in the folder of her home where that one
// takes nothing.
enum class Keep {
    Nothing,
    // The file and what lies beside it, as a pair as they lay ("…_beim-Start.qmd.bak" and its companions).
    PairAsLay,
    // What lies beside alone ("….qmd-journal.nicht-angewendet", "….qmd-wal.nicht-angewendet").
    Companion,
    // The file once, with what lay beside it ("….qmd.defekt" and its companions).
    Damaged,
    // What lies beside aside (none of the file's), and the file once alone.
    AsideAndDamaged,
};

// The one sentence of a row.
enum class Sentence {
    None,
    // Said only where the pair went to the folder of her home.
    PairKept,
    RolledBackBothWhole,
    JournalNotOwn,
    JournalBothWhole,
    LogNotApplied,
    LogApplied,
    StoresRefused,
    CompanionWithoutFile,
    OwnerCan,
    NothingKept,
    // The damage, said in the question that offers the backup (the question itself is the restore's).
    DamagedOfferBackup,
    ForeignOfferBackup,
    // The damage, where the file is kept and the question whether to begin with a new, empty database.
    DamagedOfferNew,
    ForeignOfferNew,
    // A fault of this table: no row for the case.
    NoRow,
};

// A value of any kind in a row.
constexpr int Any = -1;

struct Row {
    int file;
    int beside;
    int rights;
    int backups;
    Way way;
    Keep keep;
    Sentence sentence;
};

struct Case {
    File file = File::Whole;
    Beside beside = Beside::Nothing;
    Rights rights = Rights::Hers;
    Backups backups = Backups::None;
};

// Every row, the first that fits a case deciding it.
const QList<Row>& Rows();
// The row for a case; the fault row (Sentence::NoRow, Way::EndNothingKept) where none fits.
const Row& Find(const Case& found);

// What the sentences name.
struct Named {
    // Her data folder, ending in a separator.
    QString dataPath;
    // The file names and the folder of what was kept: the file or what lay beside it, and what lay beside
    // a file kept apart from it.
    QString kept;
    QString companionKept;
    QString keptFolder;
    // Why the kept folder is her home's and not the automatic-backup folder, as a clause; empty where it is
    // the automatic-backup folder.
    QString notInAutoFolder;
    // What lies beside as its name shows it ("Kalmo7.qmd-journal").
    QString companion;
    // The account that owns what she may not remove or replace.
    QString owner;
    // Whether what lies beside is a journal of no bytes (said „leer“), or one whose header is zeroed.
    bool companionEmpty = false;
    bool companionZeroed = false;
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
