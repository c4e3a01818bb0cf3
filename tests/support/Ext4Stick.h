#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A stick with a file system the kernel reads itself (ext4), its content an image file of the test,
// mounted on a folder through a loop device for as long as the object lives. Pull() lets the mount go
// lazily, as the desktop does when a stick is pulled; PutBack() mounts the image at the same folder
// again. While the program holds its database open, the system takes the same loop device and the
// same file system once more: the file the program has open is the one the folder shows again, under
// the same device and number. Where the tools or the right to mount are missing, Missing() says what,
// for the skip:
//   Ext4Stick stick(home + "/stick.img", home + "/Stick");
//   if (!stick.Missing().isEmpty())
//       QSKIP(qPrintable(stick.Missing()));
class Ext4Stick {
public:
    Ext4Stick(const QString& image, const QString& folder)
        : m_image(QFileInfo(image).absoluteFilePath()), m_folder(QFileInfo(folder).absoluteFilePath())
    {
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.ext4"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (mkfs.isEmpty())
            m_missing =
                QStringLiteral("No mkfs.ext4: a stick with a file system of the kernel was not tried.");
        else if (!QDir().mkpath(m_folder) || !makeImage(mkfs))
            m_missing = QStringLiteral("No image for an ext4 stick could be made.");
        else if (!mount())
            m_missing = QStringLiteral("No right to mount an ext4 image: a stick of the kernel's own file "
                                       "system was not tried.");
    }
    // Lazily: a file the program still holds open does not keep the stick.
    ~Ext4Stick()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    Ext4Stick(const Ext4Stick&) = delete;
    Ext4Stick& operator=(const Ext4Stick&) = delete;

    // Why the stick could not be made (empty: it is mounted).
    QString Missing() const { return m_missing; }

    // The stick pulled: the mount goes lazily.
    bool Pull()
    {
        if (!m_mounted)
            return false;
        m_mounted = false;
        return QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder}) == 0;
    }

    // The stick ejected as the desktop does before it is pulled: the system refuses it while anything
    // holds a file or folder on it ("target is busy"), and the stick stays. True when it went.
    bool Eject()
    {
        if (!m_mounted || QProcess::execute(QStringLiteral("umount"), {m_folder}) != 0)
            return false;
        m_mounted = false;
        return true;
    }

    // The stick plugged in again: its image mounted anew at the same folder.
    bool PutBack() { return !m_mounted && mount(); }

private:
    bool makeImage(const QString& mkfs) const
    {
        QFile image(m_image);
        if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.resize(16 * 1024 * 1024))
            return false;
        image.close();
        return QProcess::execute(mkfs, {QStringLiteral("-q"), QStringLiteral("-F"), m_image}) == 0;
    }

    bool mount()
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-o"), QStringLiteral("loop"), m_image, m_folder}) == 0;
        return m_mounted;
    }

    QString m_image;
    QString m_folder;
    QString m_missing;
    bool m_mounted = false;
};
