#include "app/DataFolderNames.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"
#include "support/PlantedEntries.h"
#include "support/RenameOntoFirst.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat lstatOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Puts a file with content at relative inside the data folder through its descriptor, as the
// program replaces a file; false where that is refused.
bool replaced(const QString& relative, const QByteArray& content)
{
    const QString folder = relative.section(QLatin1Char('/'), 0, -2);
    const FolderEntries::Entry opened = DataFolder::Current().OpenFolder(folder);
    return opened && FolderEntries::ReplaceAt(opened.Fd(), relative.section(QLatin1Char('/'), -1),
                                              [&](int fd, const QString&) {
                                                  return ::write(fd, content.constData(),
                                                                 size_t(content.size())) == content.size()
                                                             ? 0
                                                             : EIO;
                                              })
                         .Done();
}

// The bytes of the file at path; none where there is no file.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data folder of a test, taken as the one data folder while it lives.
struct ChosenDataFolder {
    explicit ChosenDataFolder(const QString& path) { DataFolder::Current().Choose(path); }
    ~ChosenDataFolder() { DataFolder::Current().Choose(QString()); }
};

} // namespace

// The unit that opens the entries of the data folder, over every name the program uses there: a
// link (to a file of the teacher's outside, or leading nowhere), a FIFO, a folder or a file of
// another account under the name is neither read, written, replaced, re-moded nor removed, and
// nothing outside the folder is made, changed or removed.
class TestFolderEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plantedEntryIsRefused_data()
    {
        using PlantedEntries::Kind;
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("kindNumber");
        for (const DataFolderNames::Name& name : DataFolderNames::All()) {
            const bool folder = name.kind == DataFolderNames::Kind::Folder;
            for (const Kind kind : PlantedEntries::AllKinds()) {
                // A link to the teacher's folder in a folder's place, to her letter in a file's.
                if (kind == (folder ? Kind::LinkToOutsideFile : Kind::LinkToOutsideFolder) ||
                    (folder && kind == Kind::Folder))
                    continue;
                QTest::addRow("%s: %s", qPrintable(name.path), qPrintable(PlantedEntries::NameOf(kind)))
                    << name.Example() << folder << int(kind);
            }
        }
    }
    void plantedEntryIsRefused()
    {
        using PlantedEntries::Kind;
        QFETCH(QString, path);
        QFETCH(bool, folder);
        QFETCH(int, kindNumber);
        const Kind kind = Kind(kindNumber);
        QTemporaryDir data;
        const PlantedEntries::Outside home;
        const QString why = PlantedEntries::Plant(kind, data.path(), path, home);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const PlantedEntries::OutsideSnapshot outside(home.Path());
        const QString planted = data.filePath(path);
        const struct stat before = lstatOf(planted);

        namespace fe = FolderEntries;
        const ChosenDataFolder chosen(data.path());
        const DataFolder& folderOfData = DataFolder::Current();
        // For a folder, the entries inside it; for a file, the file itself.
        const QString entry = folder ? path + QStringLiteral("/Eintrag") : path;
        if (kind == Kind::OtherAccountFile && !folder) {
            // A colleague's file of the group may be read and written; it is never removed.
            QVERIFY(!folderOfData.RemoveOwn(entry));
        } else {
            QVERIFY(!folderOfData.Read(entry, 1 << 20));
            QVERIFY(!folderOfData.Open(entry, fe::Kind::File));
            for (const EntryWay::Rule rule : {EntryWay::Rule::Shared, EntryWay::Rule::OwnWay}) {
                QVERIFY(!EntryWay::Open(data.filePath(entry), rule, fe::Kind::File));
                QVERIFY(!EntryWay::OpenItself(data.filePath(entry), rule, fe::Kind::File));
            }
            QVERIFY(!replaced(entry, "ersetzt"));
            QVERIFY(!folderOfData.RemoveOwn(entry));
            QVERIFY(!EntryWay::RemoveOwn(data.filePath(entry), EntryWay::Rule::OwnWay));
            if (folder)
                QVERIFY(!folderOfData.OpenFolder(path));
        }
        QCOMPARE(outside.Changes(), QStringList());
        QVERIFY(PlantedEntries::Stays(kind, planted));
        const struct stat after = lstatOf(planted);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        // No temporary file of a refused replacement stays behind.
        QStringList temps = QDir(QFileInfo(planted).absolutePath())
                                .entryList(QStringList{QStringLiteral(".*.tmp")},
                                           QDir::AllEntries | QDir::Hidden | QDir::System);
        temps.removeAll(QFileInfo(planted).fileName());
        QCOMPARE(temps, QStringList());
    }

    // What the unit is for: the program's own entries are read, written, replaced, re-moded and
    // removed through it, at every name.
    // A folder of the data folder is listed as the unit enters it: where another account put a link
    // (or a FIFO or file) in its place, nothing is listed, least of all the names where a link leads.
    void plantedFolderListsNothing_data()
    {
        using PlantedEntries::Kind;
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kindNumber");
        for (const DataFolderNames::Name& name : DataFolderNames::All())
            if (name.kind == DataFolderNames::Kind::Folder)
                for (const Kind kind : {Kind::LinkToOutsideFolder, Kind::DanglingLink, Kind::Fifo})
                    QTest::addRow("%s: %s", qPrintable(name.path), qPrintable(PlantedEntries::NameOf(kind)))
                        << name.Example() << int(kind);
    }
    void plantedFolderListsNothing()
    {
        QFETCH(QString, path);
        QFETCH(int, kindNumber);
        QTemporaryDir data;
        const PlantedEntries::Outside home;
        const QString why = PlantedEntries::Plant(PlantedEntries::Kind(kindNumber), data.path(), path, home);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const ChosenDataFolder chosen(data.path());
        QCOMPARE(DataFolder::Current().Names(path), QStringList());
        QCOMPARE(FolderEntries::NamesAt(EntryWay::Folder(data.filePath(path), EntryWay::Rule::OwnWay).Fd()),
                 QStringList());
        QVERIFY(DataFolder::Current().Names(QString()).contains(path.section(QLatin1Char('/'), 0, 0)));
    }

    void ownEntriesAreServed()
    {
        QTemporaryDir data;
        const ChosenDataFolder chosen(data.path());
        const DataFolder& folderOfData = DataFolder::Current();
        for (const DataFolderNames::Name& name : DataFolderNames::All()) {
            const QString path = name.Example();
            if (name.kind == DataFolderNames::Kind::Folder) {
                QVERIFY(QDir(data.path()).mkpath(path));
                QVERIFY(folderOfData.OpenFolder(path));
                continue;
            }
            QVERIFY2(replaced(path, "eins"), qPrintable(path));
            QCOMPARE(folderOfData.Read(path, 100).value_or(QByteArray()), QByteArray("eins"));
            QVERIFY(replaced(path, "zwei"));
            QCOMPARE(folderOfData.Read(path, 100).value_or(QByteArray()), QByteArray("zwei"));
            QVERIFY(folderOfData.RemoveOwn(path));
            QVERIFY(!QFileInfo::exists(data.filePath(path)));
        }
    }

    void aFileRenamedOntoTheNameAtTheRenameStays_data()
    {
        QTest::addColumn<bool>("keepIfChanged");
        QTest::newRow("the new file dropped") << false;
        // The compaction's copy, which may be the only copy left of the old file's data.
        QTest::newRow("the new file kept") << true;
    }

    // Another program renames its own file onto the name right after the last look at it, as the new file
    // is renamed there: its file stays under the name byte for byte, the file judged is not taken for
    // it, and the replacement says the name changed.
    void aFileRenamedOntoTheNameAtTheRenameStays()
    {
        QFETCH(bool, keepIfChanged);
        QTemporaryDir data;
        const QString name = QStringLiteral("Kalmo7.qmd");
        QFile old(data.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
        old.close();
        const QString other = data.filePath(QStringLiteral("andere.qmd"));
        QFile theirs(other);
        QVERIFY(theirs.open(QIODevice::WriteOnly) && theirs.write("andere") == 6);
        theirs.close();
        const int folder =
            ::open(QFile::encodeName(data.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(folder >= 0);
        const auto closeFolder = qScopeGuard([&] { ::close(folder); });
        const QString temp = QStringLiteral(".Kalmo7.qmd.test.tmp");
        RenameOntoFirst::Arm(QFile::encodeName(name), QFile::encodeName(other));
        const FolderEntries::Replacement r = FolderEntries::ReplaceAt(
            folder, name, [](int fd, const QString&) { return ::write(fd, "neu", 3) == 3 ? 0 : EIO; }, temp,
            keepIfChanged);
        QVERIFY(RenameOntoFirst::Done());
        QCOMPARE(r.judged.refusal, FolderEntries::Refusal::Changed);
        QCOMPARE(bytesOf(data.filePath(name)), QByteArray("andere"));
        QCOMPARE(bytesOf(data.filePath(temp)), keepIfChanged ? QByteArray("neu") : QByteArray());
        QCOMPARE(QFileInfo::exists(data.filePath(temp)), keepIfChanged);
    }

    void aMediumThatCannotExchangeNamesRenames_data()
    {
        QTest::addColumn<int>("error"); // the medium's answer to an exchange of two names
        QTest::addColumn<bool>("replaced");
        // fusefat answers so: the exchange is no operation it knows.
        QTest::newRow("EINVAL, as fusefat") << EINVAL << true;
        QTest::newRow("ENOSYS") << ENOSYS << true;
        QTest::newRow("ENOTSUP") << ENOTSUP << true;
        // A medium that fails the exchange itself fails the rename as well: nothing is put in place.
        QTest::newRow("EIO, a failing medium") << EIO << false;
    }

    // A medium that cannot exchange two names in one step gets the plain rename: the new file takes the
    // old one's place. A medium that fails the exchange is that failure, and the old file stays.
    void aMediumThatCannotExchangeNamesRenames()
    {
        QFETCH(int, error);
        QFETCH(bool, replaced);
        QTemporaryDir data;
        const QString name = QStringLiteral("Kalmo7.qmd");
        QFile old(data.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
        old.close();
        const int folder =
            ::open(QFile::encodeName(data.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(folder >= 0);
        const auto closeFolder = qScopeGuard([&] { ::close(folder); });
        RenameOntoFirst::RefuseExchange(error);
        const auto exchangeAgain = qScopeGuard([] { RenameOntoFirst::RefuseExchange(0); });
        const FolderEntries::Replacement r = FolderEntries::ReplaceAt(
            folder, name, [](int fd, const QString&) { return ::write(fd, "neu", 3) == 3 ? 0 : EIO; });
        QCOMPARE(r.Done(), replaced);
        QCOMPARE(bytesOf(data.filePath(name)), replaced ? QByteArray("neu") : QByteArray("alt"));
        if (!replaced) {
            QCOMPARE(r.failed, FolderEntries::Step::Rename);
            QCOMPARE(r.error, error);
        }
        QCOMPARE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }
};

KALMORA_TEST_MAIN(TestFolderEntries)
#include "tst_FolderEntries.moc"
