#pragma once

#include <QString>

namespace ado {
class Connection;
}

// What a report-card database file is found to be before it is used or put in place.
enum class ZgnDBHealth { Sound, Missing, Damaged, Foreign };

namespace ZgnDBCheck {

// Looks at a report-card database file, writing nothing into it: where a killed program left a write
// unfinished in the file's journal, the state it rolls back to is looked at on a copy of both
// (ado::Connection::OpenToLook); then SQLite's full check (integrity_check) runs and the version row is read. Sound: a
// report-card database of this major version. Damaged: a file SQLite finds broken (cut short, overwritten,
// empty, no database at all). Foreign: a sound database of another kind. A file that cannot be looked at for
// another reason (used by another program, no permission) raises that failure, and so does what the opening
// refuses (ado::Connection::Refusal: a link or anything else that is no file of hers or shared with her, at
// the file's name or a journal's), judged before anything else, also for an empty file.
ZgnDBHealth Check(const QString& file);

} // namespace ZgnDBCheck
