#pragma once

#include <QString>

namespace shell {

enum class WriteAccess { Writable, NotWritable, DiskFull };

// Whether files can be written in the folder: a small hidden probe file is written, flushed to disk
// and removed again, so that a full disk shows here and not in the middle of the first save. A
// missing folder is not writable.
WriteAccess ProbeWriteAccess(const QString& folder);

} // namespace shell
