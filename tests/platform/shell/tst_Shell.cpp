#include "platform/base/KalmoError.h"
#include "platform/shell/Drives.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/FileSystemType.h"
#include "platform/shell/ProgramFolder.h"
#include "support/FuseStick.h"
#include "support/Script.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>

using namespace shell;

Q_DECLARE_METATYPE(FuseStick::Kind)

class tst_Shell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freeSpace();
    void removableMountPoints();
    void fuseMountsOnlyWhereMediaAreMounted_data();
    void fuseMountsOnlyWhereMediaAreMounted();
    void aStickThroughFuseIsAmongTheDrives_data();
    void aStickThroughFuseIsAmongTheDrives();
    void networkFileSystems_data();
    void networkFileSystems();
    void copyBrokenOffHalfWayLeavesTheTargetAsItWas();
    void programFolderLiesBesideTheProgramsBinFolder();
};

void tst_Shell::freeSpace()
{
    QTemporaryDir dir;
    QVERIFY(FreeSpaceKB(dir.path()) > 0);
    QCOMPARE(FreeSpaceKB(QString()), 0.0);
    QCOMPARE(FreeSpaceKB(dir.path() + QStringLiteral("/gibt/es/nicht")), 0.0);
}

void tst_Shell::removableMountPoints()
{
    // A stand-in for the kernel's block device folder.
    QTemporaryDir sys;
    const QDir root(sys.path());
    auto mark = [&](const QString& dir, const char* value) {
        QVERIFY(root.mkpath(dir));
        QFile f(root.filePath(dir + QStringLiteral("/removable")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(value);
    };
    auto partition = [&](const QString& disk, const QString& part) {
        QVERIFY(root.mkpath(QStringLiteral("devices/%1/%2").arg(disk, part)));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("devices/%1/%2").arg(disk, part)),
                            root.filePath(QStringLiteral("block/") + part)));
    };
    QVERIFY(root.mkpath(QStringLiteral("block")));
    mark(QStringLiteral("block/sdb"), "1\n");                 // a stick without partitions
    mark(QStringLiteral("devices/sdc"), "1\n");               // a card reader …
    partition(QStringLiteral("sdc"), QStringLiteral("sdc1")); // … with one partition
    mark(QStringLiteral("devices/sda"), "0\n");               // the fixed disk
    partition(QStringLiteral("sda"), QStringLiteral("sda1"));
    partition(QStringLiteral("sda"), QStringLiteral("sda2"));
    mark(QStringLiteral("block/fd0"), "1\n");
    mark(QStringLiteral("block/fd1"), "1\n");

    const QList<Volume> volumes{
        {QStringLiteral("/"), QStringLiteral("/dev/sda1")},
        {QStringLiteral("/mnt/stick"), QStringLiteral("/dev/sdb")},
        {QStringLiteral("/home"), QStringLiteral("/dev/sda2")},
        {QStringLiteral("/mnt/karte"), QStringLiteral("/dev/sdc1")},
        {QStringLiteral("/run"), QStringLiteral("tmpfs")},
        {QStringLiteral("/media/anna/USB"), QStringLiteral("/dev/sdd1")}, // mounted by the desktop
        {QStringLiteral("/mnt/a"), QStringLiteral("/dev/fd0")},           // the first floppy: never
        {QStringLiteral("/mnt/b"), QStringLiteral("/dev/fd1")},
    };
    QCOMPARE(RemovableMountPoints(volumes, root.filePath(QStringLiteral("block"))),
             (QStringList{QStringLiteral("/mnt/stick"), QStringLiteral("/mnt/karte"),
                          QStringLiteral("/media/anna/USB"), QStringLiteral("/mnt/b")}));
    // This machine's own list is made the same way; it never holds the root.
    const QStringList own = SystemDrives().Removable();
    const QList<Volume> mounted = SystemDrives().Mounted();
    QVERIFY(!own.contains(QStringLiteral("/")));
    QVERIFY(std::any_of(mounted.cbegin(), mounted.cend(),
                        [](const Volume& v) { return v.rootPath == QLatin1String("/"); }));

    // A test's own list stands for the machine's: its sticks are the removable drives, and they
    // are among the mounted volumes, whatever is plugged in.
    {
        const ScopedDrives sticks({QStringLiteral("/mnt/stick"), QStringLiteral("/mnt/karte")});
        const Drives& drives = TestDrives();
        QCOMPARE(drives.Removable(),
                 (QStringList{QStringLiteral("/mnt/stick"), QStringLiteral("/mnt/karte")}));
        QStringList roots;
        for (const Volume& v : drives.Mounted())
            roots << v.rootPath;
        QCOMPARE(roots, (QStringList{QStringLiteral("/"), QStringLiteral("/mnt/stick"),
                                     QStringLiteral("/mnt/karte")}));
    }
    QCOMPARE(TestDrives().Removable(), QStringList());
}

void tst_Shell::fuseMountsOnlyWhereMediaAreMounted_data()
{
    QTest::addColumn<QString>("rootPath");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("medium");
    QTest::newRow("an AppImage's own in the temporary folder")
        << "/tmp/.mount_KalmorAbC123" << QByteArray("fuse.Kalmora.AppImage") << false;
    QTest::newRow("a program's in the home folder")
        << "/home/anna/Wolke" << QByteArray("fuse.rclone") << false;
    QTest::newRow("a stick mounted in the home folder")
        << "/home/anna/STICK" << QByteArray("fuseblk") << false;
    QTest::newRow("the session's document portal")
        << "/run/user/1000/doc" << QByteArray("fuse.portal") << false;
    QTest::newRow("a folder only named like the media folder")
        << "/mediathek/x" << QByteArray("fuse") << false;
    QTest::newRow("the desktop's media folder") << "/media/anna/STICK" << QByteArray("fuseblk") << true;
    QTest::newRow("the desktop's media folder below /run")
        << "/run/media/anna/X" << QByteArray("fuse") << true;
    QTest::newRow("the administrator's mount folder") << "/mnt/usb" << QByteArray("fuse.fusefat") << true;
    // A medium of the kernel's own driver reports its blocks: the toolkit lists it itself.
    QTest::newRow("no FUSE mount") << "/media/anna/DISK" << QByteArray("ext4") << false;
}

// A FUSE mount that reports no blocks is a medium she plugged in only where removable media are mounted.
void tst_Shell::fuseMountsOnlyWhereMediaAreMounted()
{
    QFETCH(QString, rootPath);
    QFETCH(QByteArray, type);
    QFETCH(bool, medium);
    QCOMPARE(IsFuseMediumMount(rootPath, type), medium);
}

void tst_Shell::aStickThroughFuseIsAmongTheDrives_data()
{
    QTest::addColumn<FuseStick::Kind>("kind");
    QTest::addColumn<bool>("inMnt");
    QTest::addColumn<bool>("listed");
    QTest::newRow("FAT16 through fusefat") << FuseStick::Kind::Fat << true << true;
    // fusefat reports no blocks at all for FAT32, as the system's own file systems do.
    QTest::newRow("FAT32 through fusefat") << FuseStick::Kind::Fat32 << true << true;
    // So does a program's own FUSE mount in the temporary folder (an AppImage's): no drive.
    QTest::newRow("FAT32 through fusefat in the temporary folder")
        << FuseStick::Kind::Fat32 << false << false;
}

// A stick mounted through a FUSE driver where media are mounted is among the machine's drives, whether its
// driver tells its room or not, and its room not told is no full disk.
void tst_Shell::aStickThroughFuseIsAmongTheDrives()
{
    QFETCH(FuseStick::Kind, kind);
    QFETCH(bool, inMnt);
    QFETCH(bool, listed);
    QTemporaryDir dir;
    QTemporaryDir mnt(QStringLiteral("/mnt/Kalmora-XXXXXX"));
    if (inMnt && !mnt.isValid())
        QSKIP("No right to make a folder in /mnt, where sticks are mounted: a stick through FUSE was not "
              "tried.");
    const QString folder = (inMnt ? mnt.path() : dir.path()) + QStringLiteral("/Stick");
    FuseStick stick(kind, dir.filePath(QStringLiteral("stick.img")), folder);
    if (!stick.Missing().isEmpty())
        QSKIP(qPrintable(stick.Missing()));
    const QList<Volume> mounted = SystemDrives().Mounted();
    QCOMPARE(
        std::any_of(mounted.cbegin(), mounted.cend(), [&](const Volume& v) { return v.rootPath == folder; }),
        listed);
    QCOMPARE(
        std::count_if(mounted.cbegin(), mounted.cend(), [](const Volume& v) { return v.rootPath == "/"; }),
        1);
    QVERIFY(FreeBytesIfTold(folder) != 0);
}

void tst_Shell::networkFileSystems_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("network");
    QTest::newRow("NFS") << QByteArray("nfs") << true;
    QTest::newRow("NFS 4") << QByteArray("nfs4") << true;
    QTest::newRow("SMB through the kernel") << QByteArray("cifs") << true;
    QTest::newRow("SMB 3") << QByteArray("smb3") << true;
    QTest::newRow("sshfs") << QByteArray("fuse.sshfs") << true;
    QTest::newRow("9p") << QByteArray("9p") << true;
    QTest::newRow("GlusterFS through FUSE") << QByteArray("fuse.glusterfs") << true;
    QTest::newRow("a GNOME desktop's share") << QByteArray("fuse.gvfsd-fuse") << true;
    QTest::newRow("a KDE desktop's share") << QByteArray("fuse.kio-fuse") << true;
    QTest::newRow("a local disk") << QByteArray("ext4") << false;
    QTest::newRow("memory") << QByteArray("tmpfs") << false;
    QTest::newRow("a FAT stick through fusefat") << QByteArray("fuse.fusefat") << false;
    QTest::newRow("an NTFS disk through FUSE") << QByteArray("fuseblk") << false;
    QTest::newRow("none told") << QByteArray() << false;
}

// Which file systems are served over the network, whose file locks other computers need not see.
void tst_Shell::networkFileSystems()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, network);
    QCOMPARE(IsNetworkFileSystem(type), network);
    QTemporaryDir dir;
    QVERIFY(!FileSystemTypeOf(dir.path()).isEmpty());
    QCOMPARE(FileSystemTypeOf(QString()), QByteArray());
}

void tst_Shell::copyBrokenOffHalfWayLeavesTheTargetAsItWas()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("neu.qmd"));
    const QString stick = dir.filePath(QStringLiteral("ziel"));
    const SmallDisk disk(stick, QStringLiteral("8m"));
    if (!disk.Mounted())
        QSKIP("No right to mount a small file system: a copy broken off by a full disk was not tried.");
    const QString target = stick + QStringLiteral("/alt.qmd");
    QByteArray content(3 * 1024 * 1024 + 17, 'n');
    content[5] = 'x';
    for (const auto& [file, bytes] : {std::pair{source, content}, std::pair{target, QByteArray("alt")}}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Room for half the copy.
    disk.Fill(content.size() / 2);
    const auto failure = [&]() -> long {
        try {
            ReplaceFileByCopy(OpenCopySource(source, EntryWay::Rule::OwnWay), target);
        } catch (const KalmoError& e) {
            return e.SystemError();
        }
        return 0;
    }();
    QCOMPARE(failure, long(ENOSPC));
    QFile old(target);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("alt"));
    old.close();
    QCOMPARE(QDir(stick).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("alt.qmd"), QStringLiteral("voll.bin")}));
    // With room on the disk the same copy goes through whole.
    QVERIFY(QFile::remove(stick + QStringLiteral("/voll.bin")));
    ReplaceFileByCopy(OpenCopySource(source, EntryWay::Rule::OwnWay), target);
    QFile copied(target);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), content);
}

// The build lays out bin/ and share/kalmora72 as an installation does, with the delivered bank.
void tst_Shell::programFolderLiesBesideTheProgramsBinFolder()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    QCOMPARE(ProgramFolder(), QDir::cleanPath(bin.filePath(QStringLiteral("../share/kalmora72"))));
    QVERIFY(QFileInfo(ProgramFolder() + QStringLiteral("/Kalmora-Text-DB-7.qmt")).isFile());
    QTemporaryDir elsewhere;
    {
        ScopedProgramFolder program(elsewhere.path());
        QCOMPARE(ProgramFolder(), QDir::cleanPath(elsewhere.path()));
    }
    QCOMPARE(ProgramFolder(), QDir::cleanPath(bin.filePath(QStringLiteral("../share/kalmora72"))));
}

KALMORA_TEST_MAIN(tst_Shell)
#include "tst_Shell.moc"
