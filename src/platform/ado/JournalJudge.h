#pragma once

#include "platform/base/FolderEntries.h"

#include <QString>
#include <functional>

// Whether a rollback journal lying beside a database file is that file's own, decided in one place for the
// whole run: the start judges what lies beside her database once, on work copies, and notes its verdicts
// here; every later look (the connection, its look, the file layer inside the engine) takes the verdict noted
// for the same two files as they are, or has the one judgement for any database decide where nothing was
// noted. A journal that is not the file's own never reaches the engine.
namespace ado::JournalJudge {

#ifdef Q_OS_UNIX
// The verdict on these two files as they lie now: noted already, or judged once and remembered. Without a
// verdict noted, a journal that rolls nothing back (no bytes, or a header the engine takes for none) is the
// file's own; one whose header names another database is not; any other is where a work copy of both, rolled
// back, is a whole database.
bool IsFilesOwn(const FolderEntries::Entry& file, const FolderEntries::Entry& journal);
// Notes the verdict the start made on these two files as they lie now.
void Note(const FolderEntries::Entry& file, const FolderEntries::Entry& journal, bool own);
// Whether the journal was not written for the file, as the two headers tell it; where they cannot tell,
// what undecided answers. Asked where her journal goes with her data kept aside and another file lies at her
// database's name: it stays with that file only where it was written for it.
bool NotWrittenFor(const FolderEntries::Entry& file, const FolderEntries::Entry& journal,
                   const std::function<bool()>& undecided);
// Whether the journal open as journal rolls nothing back: no bytes, or a first byte of zero (the engine's
// own sign of a journal that is finished or whose header was never made valid).
bool RollsNothingBack(const FolderEntries::Entry& journal);

// A work copy of a database and its journal, made to be rolled back: while it lives, its journal is noted
// as the copy's own, so that the engine rolls it back without a judgement. The copy at path is the one the
// program made itself; nothing else is let through so.
class OwnCopy {
public:
    explicit OwnCopy(const QString& path);
    ~OwnCopy();
    OwnCopy(const OwnCopy&) = delete;
    OwnCopy& operator=(const OwnCopy&) = delete;

private:
    FolderEntries::Entry m_file;
    FolderEntries::Entry m_journal;
};
#endif

} // namespace ado::JournalJudge
