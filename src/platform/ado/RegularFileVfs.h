#pragma once

// The database engine's files are opened only where a regular file lies, or nothing yet. In a data
// folder that other accounts write, a FIFO put under a journal's name ("Kalmo7.qmd-journal",
// "-wal") would have the engine wait for a writer for ever when it looks for a journal to roll back,
// and a device would be read without end: such a name is refused as a file that cannot be opened.
// Installed once as the engine's default file layer, over the system's own.
namespace ado::RegularFileVfs {

void Install();

} // namespace ado::RegularFileVfs
