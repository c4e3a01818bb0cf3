#pragma once

#include <QString>

// The start's sentence that a colleague's database she may only read was not compacted (only its owner or
// the administrator can let her change it) tells her nothing new at each start: it is said once for that
// file. Her settings keep which file it was said for (its device, number and owner); it is said
// again only where another file lies at the name (a compaction or a restore put a new file in its place,
// it became another account's). Her own stores change the file's time and size
// every day and say nothing new, so neither counts.
class ColleaguesDatabaseSaid {
public:
    // Whether the sentence is to be said for the database at dbFile (inside the data folder held) now;
    // where so, the file is noted as said. A file that cannot be looked at is said of every time.
    static bool SayFor(const QString& dbFile);
};
