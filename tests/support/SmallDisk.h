#pragma once

#include <QDir>
#include <QProcess>
#include <QString>

// A small memory file system mounted on a folder for as long as the object lives, to see what the
// program does on a full or nearly full disk. Only a test allowed to mount one can make it:
//   SmallDisk stick(home + "/Stick", "24m");
//   if (!stick.Mounted())
//       QSKIP("No right to mount a small file system here.");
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
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};
