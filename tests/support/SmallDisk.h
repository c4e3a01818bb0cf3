#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QString>

#include <algorithm>

// A small memory file system mounted on a folder for as long as the object lives, to see what the
// program does on a full or nearly full disk. Only a test allowed to mount one can make it; the
// skip of one that may not says what was not tried:
//   SmallDisk stick(home + "/Stick", "24m");
//   if (!stick.Mounted())
//       QSKIP("No right to mount a small file system: a backup onto a full stick was not tried.");
class SmallDisk {
public:
    SmallDisk(const QString& folder, const QString& size) : m_folder(folder)
    {
        m_mounted = QDir().mkpath(folder) &&
                    QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder}) == 0;
    }
    // Lazily: a file the program still holds open does not keep the disk.
    ~SmallDisk()
    {
        if (!m_mounted)
            return;
        MakeWritable();
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }

    // Fills the disk with a file of its own ("voll.bin") until at most `leave` bytes are free, or
    // until it takes no more. Written out, not only sized: the file system counts the blocks a file
    // really holds.
    void Fill(qint64 leave = 0) const
    {
        QFile fill(m_folder + QStringLiteral("/voll.bin"));
        if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(64 * 1024, 'x');
        for (qint64 left = QStorageInfo(m_folder).bytesAvailable() - leave; leave == 0 || left > 0;
             left -= block.size())
            if (fill.write(block.constData(),
                           leave == 0 ? block.size() : std::min<qint64>(left, block.size())) <= 0)
                break;
    }

    // Removes what Fill wrote: the disk has room again.
    void Free() const { QFile::remove(m_folder + QStringLiteral("/voll.bin")); }

    // Makes the disk take no more writes, as a broken medium or a locked stick does: every new
    // file fails, what is there stays readable. A disk with a file open for writing (a database the
    // program holds) cannot be remounted so; a read-only view of it is laid over the folder instead,
    // as when the system takes a medium read-only under a running program: no file is made there
    // any more, and none opened anew for writing.
    bool MakeReadOnly() const
    {
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder}) == 0) {
            m_remounted = true;
            return true;
        }
        return LayReadOnlyView();
    }

    // Lays a read-only view of the disk over its folder, as the system or the administrator does
    // over a folder in use (MakeReadOnly where the disk cannot be remounted so).
    bool LayReadOnlyView() const
    {
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), m_folder, m_folder}) != 0)
            return false;
        ++m_views;
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_folder}) == 0;
    }

    // Takes the read-only view of MakeReadOnly away as the administrator's plain umount does: the
    // system refuses it while anything is open through the view ("target is busy"), and the view
    // stays. True when no view is left.
    bool ReleaseView() const
    {
        for (; m_views > 0; --m_views)
            if (QProcess::execute(QStringLiteral("umount"), {m_folder}) != 0)
                return false;
        return true;
    }

    // Takes writes again after MakeReadOnly.
    bool MakeWritable() const
    {
        bool ok = true;
        for (; m_views > 0; --m_views)
            ok = QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder}) == 0 && ok;
        if (m_remounted)
            ok = QProcess::execute(QStringLiteral("mount"),
                                   {QStringLiteral("-o"), QStringLiteral("remount,rw"), m_folder}) == 0 &&
                 ok;
        m_remounted = false;
        return ok;
    }

private:
    QString m_folder;
    bool m_mounted = false;
    mutable bool m_remounted = false;
    mutable int m_views = 0;
};
