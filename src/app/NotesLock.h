#pragma once

#include <QLockFile>

// Held while a note of hers in the settings (the offers of her kept data, what she typed at the end) is
// read, changed and written back: two runs of hers (on two data folders) ending at the same moment
// each keep their note, and none writes back what it read before the other wrote. One lock for every
// such note, a file beside the machine hive; where the hive's folder cannot be made, nothing is written
// there either, and nothing is locked.
class NotesLock {
public:
    NotesLock();
    NotesLock(const NotesLock&) = delete;
    NotesLock& operator=(const NotesLock&) = delete;

private:
    QLockFile m_lock;
};
