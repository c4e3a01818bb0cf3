#pragma once

#include "platform/shell/FileWriter.h"

#include <QtGlobal>

// A disk on which every new file takes the given number of bytes at most, as a full disk leaves it:
// writing more writes what fits and fails with ENOSPC, and a file that something else (the database
// engine) wrote beyond it is cut there and fails when it is flushed. Handed to a file replacement,
// it shows what a write broken off at any point leaves behind.
//   FullDisk full(100);
//   QVERIFY_THROWS_EXCEPTION(KalmoError, shell::ReplaceFileWithData(file, bytes, full));
//   QCOMPARE(full.Count(), 1);
class FullDisk : public shell::FileWriter {
public:
    explicit FullDisk(qint64 bytesPerFile) : m_bytesPerFile(bytesPerFile) {}

    int Write(QFile& out, QByteArrayView bytes) const override;
    int Sync(const QString& path) const override;

    // The writes that failed so far.
    int Count() const { return m_failures; }

private:
    qint64 m_bytesPerFile;
    mutable int m_failures = 0;
};
