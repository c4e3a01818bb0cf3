#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

// A stick the system reaches through a FUSE driver, as where the kernel has no driver of its own for
// it: a FAT stick through fusefat, an exFAT stick through exfat-fuse. Its content is an image file of
// the test, mounted on a folder for as long as the object lives. Pull() ends the driver as a stick
// pulled out does (every call on what was open through it then fails) and lets the mount go lazily,
// as the desktop does; PutBack() mounts the image anew at the same folder, exFAT on a new loop device,
// as a stick plugged in again is a new device. Where the tools or the right to mount are missing,
// Missing() says what, for the skip:
//   FuseStick stick(FuseStick::Kind::Fat, home + "/stick.img", home + "/Stick");
//   if (!stick.Missing().isEmpty())
//       QSKIP(qPrintable(stick.Missing()));
// Given an account (owner), a FAT stick is mounted as the desktop mounts it for the account that plugged
// it in (uid= and gid= of that account, other accounts let in): the account then owns every file on it,
// and the driver answers a change of a file's mode or group with ENOSYS, as FAT keeps neither.
class FuseStick {
public:
    // Fat32: a FAT stick formatted FAT32, as most sticks come; fusefat reports no blocks for it.
    enum class Kind { Fat, Fat32, ExFat };

    FuseStick(Kind kind, const QString& image, const QString& folder, int owner = -1)
        : m_kind(kind), m_image(QFileInfo(image).absoluteFilePath()),
          m_folder(QFileInfo(folder).absoluteFilePath()), m_owner(owner)
    {
        const bool fat = kind != Kind::ExFat;
        const QString driver = fat ? QStringLiteral("fusefat") : QStringLiteral("mount.exfat-fuse");
        const QString format = fat ? QStringLiteral("mkfs.vfat") : QStringLiteral("mkfs.exfat");
        const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                  QStringLiteral("/usr/bin")};
        m_driver = QStandardPaths::findExecutable(driver);
        if (m_driver.isEmpty())
            m_driver = QStandardPaths::findExecutable(driver, sbin);
        const QString mkfs = QStandardPaths::findExecutable(format, sbin);
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
            m_missing = QStringLiteral("No /dev/fuse: a stick through a FUSE driver was not tried.");
        else if (m_driver.isEmpty() || mkfs.isEmpty())
            m_missing = QStringLiteral("No %1 or %2: a stick through that FUSE driver was not tried.")
                            .arg(driver, format);
        else if (!QDir().mkpath(m_folder))
            m_missing = QStringLiteral("No folder to mount the stick on.");
        else if (!makeImage(mkfs) || !mount())
            m_missing =
                QStringLiteral("No right to mount through %1: a stick through it was not tried.").arg(driver);
    }
    ~FuseStick()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
        endDriver();
        detach();
    }
    FuseStick(const FuseStick&) = delete;
    FuseStick& operator=(const FuseStick&) = delete;

    // Why the stick could not be made (empty: it is mounted).
    QString Missing() const { return m_missing; }

    // The stick pulled: its driver ends at once, and the mount goes lazily.
    bool Pull()
    {
        if (!m_mounted)
            return false;
        endDriver();
        m_mounted = false;
        const bool gone = QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder}) == 0;
        detach();
        return gone;
    }

    // The stick ejected as the desktop does before it is pulled: the system refuses it while anything
    // holds a file or folder on it ("Device or resource busy"), and the stick stays. True when it went.
    bool Eject()
    {
        if (!m_mounted || QProcess::execute(QStringLiteral("umount"), {m_folder}) != 0)
            return false;
        m_mounted = false;
        detach();
        return true;
    }

    // The stick plugged in again: its image mounted anew at the same folder.
    bool PutBack() { return !m_mounted && mount(); }

private:
    bool makeImage(const QString& mkfs) const
    {
        QFile image(m_image);
        if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.resize(32 * 1024 * 1024))
            return false;
        image.close();
        QProcess format;
        format.start(mkfs, m_kind == Kind::Fat32
                               ? QStringList{QStringLiteral("-F"), QStringLiteral("32"), m_image}
                               : QStringList{m_image});
        return format.waitForFinished(60000) && format.exitStatus() == QProcess::NormalExit &&
               format.exitCode() == 0;
    }

    bool mount()
    {
        struct stat before {};
        ::stat(QFile::encodeName(m_folder).constData(), &before);
        QString source = m_image;
        if (m_kind == Kind::ExFat) {
            // Run by the administrator, exfat-fuse mounts a block device only.
            QProcess loop;
            loop.start(QStringLiteral("losetup"),
                       {QStringLiteral("--find"), QStringLiteral("--show"), m_image});
            if (!loop.waitForFinished(30000) || loop.exitCode() != 0)
                return false;
            m_loop = QString::fromLocal8Bit(loop.readAllStandardOutput()).trimmed();
            source = m_loop;
        }
        QProcess driver;
        driver.setProcessChannelMode(QProcess::MergedChannels);
        const QString options = m_owner < 0 ? QStringLiteral("rw+")
                                            : QStringLiteral("rw+,allow_other,uid=%1,gid=%1").arg(m_owner);
        const QStringList args = m_kind != Kind::ExFat
                                     ? QStringList{QStringLiteral("-o"), options, source, m_folder}
                                     : QStringList{source, m_folder};
        driver.start(m_driver, args);
        if (!driver.waitForFinished(30000) || driver.exitCode() != 0) {
            detach();
            return false;
        }
        // The driver stays in the background; the mount is there once the folder is another device's.
        for (int i = 0; i < 500; ++i) {
            struct stat now {};
            if (::stat(QFile::encodeName(m_folder).constData(), &now) == 0 && now.st_dev != before.st_dev) {
                m_mounted = true;
                return true;
            }
            QThread::msleep(10);
        }
        return false;
    }

    // Ends the driver serving the folder, as a stick pulled out ends it: at once, with nothing
    // written back.
    void endDriver() const
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        const QDir proc(QStringLiteral("/proc"));
        for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const pid_t id = pid_t(pid.toInt(&number));
            if (!number)
                continue;
            QFile cmdline(proc.filePath(pid + QStringLiteral("/cmdline")));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> args = cmdline.readAll().split('\0');
            if (args.isEmpty() || !args.first().endsWith(QFile::encodeName(QFileInfo(m_driver).fileName())) ||
                !args.contains(folder))
                continue;
            ::kill(id, SIGKILL);
            for (int i = 0; i < 200 && runs(proc.filePath(pid + QStringLiteral("/stat"))); ++i)
                QThread::msleep(10);
        }
    }

    // Whether the process whose status file that is still runs (not ended, nor ended and not yet
    // collected by a parent that is not this test).
    static bool runs(const QString& statFile)
    {
        QFile stat(statFile);
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        return end >= 0 && end + 2 < line.size() && line.at(end + 2) != 'Z' && line.at(end + 2) != 'X';
    }

    // The loop device of an exFAT stick goes once nothing holds it any more.
    void detach()
    {
        if (!m_loop.isEmpty())
            QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("-d"), m_loop});
        m_loop.clear();
    }

    Kind m_kind;
    QString m_image;
    QString m_folder;
    QString m_driver;
    QString m_loop;
    QString m_missing;
    int m_owner = -1;
    bool m_mounted = false;
};
