#pragma once

#include <QString>

namespace shell {

// ReadOnlyMedium: the folder's medium takes no writes at all (a stick's write-protect switch);
// MediumError: its disk reports a write error (a worn stick, a damaged disk).
enum class WriteAccess { Writable, NotWritable, DiskFull, NotReachable, ReadOnlyMedium, MediumError };

// Whether files can be written in the folder: a small hidden probe file is written, flushed to disk
// and removed again, so that a full disk shows here and not in the middle of the first save. A
// missing folder, or one whose medium no longer answers (a stick pulled, a share gone), is not
// reachable. Each probe makes a file of its own under a new name
// (".schreibprobe.<8 hex digits>.tmp"), so a probe of another account, running at the same time or
// left by a crash, never stands in its way.
WriteAccess ProbeWriteAccess(const QString& folder);

// The target name the probe files are named after, for the clean-up of leftover temporaries.
QString WriteProbeTargetName();

} // namespace shell
