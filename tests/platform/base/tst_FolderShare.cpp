#include "platform/base/FolderShare.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A group no account of the test machine has, which only the administrator can give.
constexpr gid_t Kollegium = 4242;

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

} // namespace

// What a new file or folder in a folder takes: the folder's group and the group's right to write
// where the group may write the folder, whatever the umask; elsewhere what the umask gives.
class TestFolderShare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newEntriesTakeTheFoldersGroupAndWrite_data()
    {
        QTest::addColumn<int>("folderMode"); // of the folder the entries are made in
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("fileMode"); // of a new file
        QTest::addColumn<int>("dirMode");  // of a new folder inside, and of a folder inside that
        QTest::addColumn<bool>("group");   // whether they take the folder's group
        QTest::newRow("setgid group folder, umask 077") << 02775 << 077 << 0660 << 02770 << true;
        QTest::newRow("setgid group folder, umask 022") << 02775 << 022 << 0664 << 02775 << true;
        QTest::newRow("group folder without setgid, umask 077") << 0770 << 077 << 0660 << 0770 << true;
        QTest::newRow("own folder, umask 022") << 0755 << 022 << 0644 << 0755 << false;
        QTest::newRow("own folder, umask 077") << 0700 << 077 << 0600 << 0700 << false;
    }
    void newEntriesTakeTheFoldersGroupAndWrite()
    {
        QFETCH(int, folderMode);
        QFETCH(int, mask);
        QFETCH(int, fileMode);
        QFETCH(int, dirMode);
        QFETCH(bool, group);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can give a folder a group of its own.");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), uid_t(-1), Kollegium), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        QCOMPARE(FolderShare::IsShared(folder), group);
        const gid_t expectedGroup = group ? Kollegium : ::getegid();

        const ScopedUmask scopedMask{mode_t(mask)};
        const QString file = folder + QStringLiteral("/Azspell.ini");
        QCOMPARE(FolderShare::CreateEmpty(file), 0);
        QCOMPARE(int(statOf(file).st_mode & 07777), fileMode);
        QCOMPARE(statOf(file).st_gid, expectedGroup);
        QCOMPARE(FolderShare::CreateEmpty(file), EEXIST);

        const QString inner = folder + QStringLiteral("/AutoBackup/alt");
        QVERIFY(FolderShare::MakePath(inner));
        for (const QString& f : QStringList{folder + QStringLiteral("/AutoBackup"), inner}) {
            QCOMPARE(int(statOf(f).st_mode & 07777), dirMode);
            QCOMPARE(statOf(f).st_gid, expectedGroup);
        }
        QVERIFY(FolderShare::MakePath(inner)); // there already

        // A file that a library made (the database engine, the toolkit's settings) is adopted.
        const QString made = folder + QStringLiteral("/printer.ini");
        {
            QFile f(made);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        FolderShare::Adopt(made);
        QCOMPARE(int(statOf(made).st_mode & 07777), fileMode);
        QCOMPARE(statOf(made).st_gid, expectedGroup);
    }

    // A file made to replace another has the other's mode and group from the start, wherever it lies;
    // in a group folder with the group's write too.
    void replacementTakesTheOldFilesModeAndGroup_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("mode");
        QTest::newRow("group folder") << 02775 << 0660;
        QTest::newRow("own folder") << 0700 << 0640;
    }
    void replacementTakesTheOldFilesModeAndGroup()
    {
        QFETCH(int, folderMode);
        QFETCH(int, mode);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can give a file a group of its own.");
        QTemporaryDir dir;
        QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), uid_t(-1), Kollegium), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(folderMode)), 0);
        const QString old = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::chown(QFile::encodeName(old).constData(), uid_t(-1), Kollegium + 1), 0);
        QCOMPARE(::chmod(QFile::encodeName(old).constData(), 0640), 0);
        const ScopedUmask scopedMask(022);
        const QString copy = dir.filePath(QStringLiteral(".Kalmo7.qmd.1a2b3c4d.tmp"));
        QCOMPARE(FolderShare::CreateEmpty(copy, old), 0);
        QCOMPARE(int(statOf(copy).st_mode & 07777), mode);
        QCOMPARE(statOf(copy).st_gid, Kollegium + 1);
    }
};

KALMORA_TEST_MAIN(TestFolderShare)
#include "tst_FolderShare.moc"
