#pragma once

#include "platform/base/FolderEntries.h"

#include <functional>

// Whether a rollback journal lying beside a database file is that file's own, decided in one place for the
// whole run: the start judges what lies beside her database once, on work copies, and every later look (the
// connection, its look, the file layer inside the engine) takes that verdict for the same two files as they
// are, or has the same judge decide for files the start never saw. A journal that is not the file's own never
// reaches the engine.
namespace ado::JournalJudge {

#ifdef Q_OS_UNIX
// The program's judge: whether the journal open as journal rolls the file open as file back into a whole
// state of its own. Raised failures count as "not its own".
using Judge = std::function<bool(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)>;

// From now on, judge decides (none: the two headers alone tell, as for a program without a judge).
void Set(Judge judge);
// The verdict on these two files as they lie now: noted already, or judged once and remembered.
bool IsFilesOwn(const FolderEntries::Entry& file, const FolderEntries::Entry& journal);
// Notes the verdict the start made on these two files as they lie now.
void Note(const FolderEntries::Entry& file, const FolderEntries::Entry& journal, bool own);
// Whether the journal was not written for the file, as the two headers tell it; where they cannot tell,
// what undecided answers. Asked where her journal goes with her data kept aside and another file lies at her
// database's name: it stays with that file only where it was written for it.
bool NotWrittenFor(const FolderEntries::Entry& file, const FolderEntries::Entry& journal,
                   const std::function<bool()>& undecided);
// Held while the judge judges, in its thread: the work copies it opens are its own, and the engine rolls
// their journals back without asking it again.
class Judging {
public:
    Judging();
    ~Judging();
    Judging(const Judging&) = delete;
    Judging& operator=(const Judging&) = delete;
};
#endif

} // namespace ado::JournalJudge
