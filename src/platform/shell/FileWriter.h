#pragma once

#include <QByteArrayView>
#include <QString>

class QFile;

namespace shell {

// How the bytes of a new file reach the disk when a file is replaced (FileReplace.h). The program
// uses DiskWriter(); a test hands in one that runs out of space part-way, so it sees what a write
// broken off at any point leaves behind.
class FileWriter {
public:
    virtual ~FileWriter() = default;

    // Appends the bytes to the file out, open for writing: 0 when all of them were written, else the
    // system's error code (ENOSPC when the disk is full).
    virtual int Write(QFile& out, QByteArrayView bytes) const;
    // Puts the content of the closed file at path on the disk, so that a power cut after a rename
    // finds it whole: 0, or the system's error code (a full disk may show only here).
    virtual int Sync(const QString& path) const;
};

// Puts what the system holds of a file, or of a folder's entries, on the disk: 0, or the system's
// error code.
int SyncToDisk(const QString& path, bool folder = false);

// The writer that writes to the file and the disk as they are.
const FileWriter& DiskWriter();

} // namespace shell
