#include "platform/base/FolderShare.h"
#include "support/GroupMember.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A group no account of the test machine has, which only the administrator can give.
constexpr gid_t Kollegium = 4242;
// An ordinary account made up of a number alone, so the machine's list of accounts stays as it was;
// its own group has the same number.
constexpr uid_t Lehrerin = 5001;

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Sets the process umask for as long as the object lives.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

// The test program as a child ("--child make <folder>"): makes in the folder what the program makes
// in a data folder (a new file, folders, a file a library wrote), as the account its parent gave it.
int childMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4 || qstrcmp(argv[2], "make") != 0)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[3]);
    if (FolderShare::CreateEmpty(folder + QStringLiteral("/Azspell.ini")) != 0)
        return 3;
    if (!FolderShare::MakePath(folder + QStringLiteral("/AutoBackup/alt")))
        return 4;
    // Inside the data folder, from its descriptor.
    if (!FolderShare::MakePath(folder + QStringLiteral("/Backup"), folder) ||
        !FolderShare::MakeIn(folder, QStringLiteral("Texte")))
        return 6;
    const QString made = folder + QStringLiteral("/printer.ini");
    {
        QFile f(made);
        if (!f.open(QIODevice::WriteOnly))
            return 5;
    }
    FolderShare::Adopt(made);
    return 0;
}

} // namespace

// What a new file or folder in a folder takes: the folder's group and the group's right to write
// where the group may write the folder, others may not, and the account is one of the group, whatever
// the umask; elsewhere it is the account's alone. Others never get a right to a file nor the write of
// a folder.
class TestFolderShare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newEntriesTakeTheFoldersGroupAndWrite_data()
    {
        QTest::addColumn<int>("folderMode"); // of the folder the entries are made in
        QTest::addColumn<int>("folderGroup");
        QTest::addColumn<bool>("member"); // whether the account is one of the group Kollegium
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("fileMode");   // of a new file
        QTest::addColumn<int>("dirMode");    // of a new folder inside, and of a folder inside that
        QTest::addColumn<int>("group");      // the group they take
        QTest::addColumn<int>("innerGroup"); // the group of the folder inside the new folder
        const int own = int(Lehrerin);
        const int k = int(Kollegium);
        QTest::newRow("setgid group folder, umask 077")
            << 02770 << k << true << 077 << 0660 << 02770 << k << k;
        QTest::newRow("setgid group folder, umask 022")
            << 02775 << k << true << 022 << 0660 << 02770 << k << k;
        QTest::newRow("setgid group folder, umask 000")
            << 02775 << k << true << 000 << 0660 << 02770 << k << k;
        // A folder of the group passes its group on to all made inside it, also where the folder
        // above does not.
        QTest::newRow("group folder without setgid, umask 077")
            << 0770 << k << true << 077 << 0660 << 02770 << k << k;
        QTest::newRow("group folder without setgid, umask 000")
            << 0770 << k << true << 000 << 0660 << 02770 << k << k;
        // The folder's setgid bit gives new entries its group; they keep no right for it (and the
        // system takes a folder's setgid bit from an account outside its group).
        QTest::newRow("folder of a group she is not in")
            << 02777 << k << false << 022 << 0600 << 0700 << k << own;
        QTest::newRow("folder of everyone, like /tmp")
            << 01777 << 0 << false << 077 << 0600 << 0700 << own << own;
        // A folder that others may write is no group folder, whatever its group: where the staff
        // shares one primary group, her own folder of that group is open to all of them.
        QTest::newRow("her folder 1777 of her own group, umask 077")
            << 01777 << own << false << 077 << 0600 << 0700 << own << own;
        QTest::newRow("her folder 1777 of her own group, umask 022")
            << 01777 << own << false << 022 << 0600 << 0700 << own << own;
        QTest::newRow("her folder 0777 of her own group, umask 000")
            << 0777 << own << false << 000 << 0600 << 0700 << own << own;
        QTest::newRow("setgid folder everyone may write, of a group she is in")
            << 02777 << k << true << 022 << 0600 << 0700 << k << own;
        // Her own group's folder that only it may write is a group folder.
        QTest::newRow("her folder 0770 of her own group, umask 077")
            << 0770 << own << false << 077 << 0660 << 02770 << own << own;
        // A stick or her home: the folder's names are hers alone to list, its files hers alone to read.
        QTest::newRow("own folder, umask 022") << 0755 << own << false << 022 << 0600 << 0700 << own << own;
        QTest::newRow("own folder, umask 000") << 0700 << own << false << 000 << 0600 << 0700 << own << own;
    }
    void newEntriesTakeTheFoldersGroupAndWrite()
    {
        QFETCH(int, folderMode);
        QFETCH(int, folderGroup);
        QFETCH(bool, member);
        QFETCH(int, mask);
        QFETCH(int, fileMode);
        QFETCH(int, dirMode);
        QFETCH(int, group);
        QFETCH(int, innerGroup);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: no child ran as another account, so the group and write of what it "
                  "makes in a shared folder were not tried.");
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ExeOther));
        const QString folder = dir.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkdir(folder));
        const uid_t owner = folderGroup == int(Lehrerin) ? Lehrerin : 0;
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), owner, gid_t(folderGroup)), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);

        QProcess child;
        child.setChildProcessModifier([member, mask] {
            const gid_t groups[] = {Kollegium};
            if (::setgroups(member ? 1 : 0, groups) != 0 || ::setgid(Lehrerin) != 0 ||
                ::setuid(Lehrerin) != 0)
                ::_exit(97);
            ::umask(mode_t(mask));
        });
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("make"), folder});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);

        for (const QString& f : {QStringLiteral("Azspell.ini"), QStringLiteral("printer.ini")}) {
            const struct stat st = statOf(folder + QLatin1Char('/') + f);
            QCOMPARE(int(st.st_mode & 07777), fileMode);
            QCOMPARE(int(st.st_gid), group);
        }
        for (const QString& f : {QStringLiteral("AutoBackup"), QStringLiteral("AutoBackup/alt"),
                                 QStringLiteral("Backup"), QStringLiteral("Texte")}) {
            const struct stat st = statOf(folder + QLatin1Char('/') + f);
            QVERIFY2(int(st.st_mode & 07777) == dirMode, qPrintable(f));
            QCOMPARE(int(st.st_gid), f.endsWith(QLatin1String("alt")) ? innerGroup : group);
        }
    }

    void newFileIsNewOnly()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Azspell.ini"));
        QCOMPARE(FolderShare::CreateEmpty(file), 0);
        QCOMPARE(FolderShare::CreateEmpty(file), EEXIST);
        QVERIFY(FolderShare::MakePath(dir.filePath(QStringLiteral("AutoBackup"))));
        QVERIFY(FolderShare::MakePath(dir.filePath(QStringLiteral("AutoBackup")))); // there already
    }

    // Another account put something in the place of a folder the program makes inside the data
    // folder: nothing is made where a link leads, and what was planted stays.
    void plantedFolderIsNotEntered_data()
    {
        using PlantedEntries::Kind;
        QTest::addColumn<int>("kind");
        for (const Kind kind :
             {Kind::LinkToOutsideFolder, Kind::DanglingLink, Kind::Fifo, Kind::OtherAccountFile})
            QTest::addRow("%s", qPrintable(PlantedEntries::NameOf(kind))) << int(kind);
    }
    void plantedFolderIsNotEntered()
    {
        QFETCH(int, kind);
        QTemporaryDir data;
        const PlantedEntries::Outside home;
        const QString why = PlantedEntries::Plant(PlantedEntries::Kind(kind), data.path(),
                                                  QStringLiteral("AutoBackup"), home);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const PlantedEntries::OutsideSnapshot before(home.Path());
        QVERIFY(!FolderShare::MakePath(data.filePath(QStringLiteral("AutoBackup/alt")), data.path()));
        QVERIFY(!FolderShare::MakeIn(data.path(), QStringLiteral("AutoBackup/alt")));
        QVERIFY(
            PlantedEntries::Stays(PlantedEntries::Kind(kind), data.filePath(QStringLiteral("AutoBackup"))));
        QCOMPARE(before.Changes(), QStringList());
    }

    // A file made to replace another has the other's mode and group from the start, wherever it lies;
    // in a group folder with the group's write too. Others keep no right that an older version gave
    // them, and a group she is not in none at all: a shared folder gives its own group instead.
    void replacementTakesTheOldFilesModeAndGroup_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("oldMode");
        QTest::addColumn<bool>("ownGroup"); // whether the old file's group is one of hers
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("group"); // the new file's; -1: any
        const int k = int(Kollegium);
        QTest::newRow("group folder") << 02775 << 0640 << true << 0660 << k;
        QTest::newRow("group folder, old file of a group she is not in")
            << 02775 << 0640 << false << 0660 << k;
        QTest::newRow("own folder") << 0700 << 0640 << true << 0640 << k;
        QTest::newRow("own folder, old file of a group she is not in") << 0700 << 0640 << false << 0600 << -1;
        QTest::newRow("old file everyone could write") << 0700 << 0666 << true << 0660 << k;
        QTest::newRow("old file everyone could read (umask 022)") << 02775 << 0664 << true << 0660 << k;
    }
    void replacementTakesTheOldFilesModeAndGroup()
    {
        QFETCH(int, folderMode);
        QFETCH(int, oldMode);
        QFETCH(bool, ownGroup);
        QFETCH(int, mode);
        QFETCH(int, group);
        if (::geteuid() != 0 || !JoinGroup(Kollegium))
            QSKIP("Not the administrator: no file could be given a group of its own, so a replacement taking "
                  "the old file's mode and group was not tried.");
        QTemporaryDir dir;
        QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), uid_t(-1), Kollegium), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(folderMode)), 0);
        const QString old = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::chown(QFile::encodeName(old).constData(), uid_t(-1), ownGroup ? Kollegium : Kollegium + 1),
                 0);
        QCOMPARE(::chmod(QFile::encodeName(old).constData(), mode_t(oldMode)), 0);
        const ScopedUmask scopedMask(022);
        const QString copy = dir.filePath(QStringLiteral(".Kalmo7.qmd.1a2b3c4d.tmp"));
        QCOMPARE(FolderShare::CreateEmpty(copy, old), 0);
        QCOMPARE(int(statOf(copy).st_mode & 07777), mode);
        if (group >= 0)
            QCOMPARE(int(statOf(copy).st_gid), group);
    }

    // A file that a library wrote, adopted after, keeps no right of others and none of a group she is
    // not in, whatever the umask gave it.
    void adoptedFileKeepsNoRightOfOthers()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        const QString file = dir.filePath(QStringLiteral("printer.ini"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
        FolderShare::Adopt(file);
        QCOMPARE(int(statOf(file).st_mode & 07777) & 07, 0);
    }

    // Another account may put a link where the old file lay: the new file takes nothing from what
    // the link leads to (it is hers alone, as any new file outside a group folder), and that stays
    // as it was.
    void replacementTakesNothingFromALink()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("offen.txt"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0646), 0);
        const QString old = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        QVERIFY(QFile::link(target, old));
        const ScopedUmask scopedMask(022);
        const QString copy = dir.filePath(QStringLiteral(".Kalmo7.qmd.1a2b3c4d.tmp"));
        QCOMPARE(FolderShare::CreateEmpty(copy, old), 0);
        QCOMPARE(int(statOf(copy).st_mode & 07777), 0600);
        QCOMPARE(int(statOf(target).st_mode & 07777), 0646);
        // Nor is a link given the group or mode of a new entry.
        FolderShare::Adopt(old);
        QCOMPARE(int(statOf(target).st_mode & 07777), 0646);
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestFolderShare, childMain)
#include "tst_FolderShare.moc"
