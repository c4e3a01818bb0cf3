#include "platform/base/DataFolderNames.h"
#include "platform/base/FolderEntries.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat lstatOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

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
        // For a folder, the entries inside it; for a file, the file itself.
        const QString entry = folder ? path + QStringLiteral("/Eintrag") : path;
        if (kind == Kind::OtherAccountFile && !folder) {
            // A colleague's file of the group may be read and written; it is never removed.
            QVERIFY(!fe::RemoveOwnRegular(data.path(), entry));
        } else {
            QVERIFY(!fe::ReadRegular(data.path(), entry, 1 << 20));
            QVERIFY(!fe::OpenIn(data.path(), entry, fe::Kind::File));
            QVERIFY(!fe::WriteRegular(data.path(), entry, "überschrieben"));
            QVERIFY(!fe::ReplaceRegular(data.path(), entry, "ersetzt"));
            QVERIFY(!fe::RemoveOwnRegular(data.path(), entry));
            if (folder || kind != Kind::Folder)
                QVERIFY(!fe::SetMode(data.path(), entry, 0666));
            if (folder)
                QVERIFY(!fe::OpenIn(data.path(), path, fe::Kind::Folder));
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
        QCOMPARE(FolderEntries::NamesIn(data.path(), path), QStringList());
        QVERIFY(
            FolderEntries::NamesIn(data.path(), QString()).contains(path.section(QLatin1Char('/'), 0, 0)));
    }

    void ownEntriesAreServed()
    {
        QTemporaryDir data;
        namespace fe = FolderEntries;
        for (const DataFolderNames::Name& name : DataFolderNames::All()) {
            const QString path = name.Example();
            if (name.kind == DataFolderNames::Kind::Folder) {
                QVERIFY(QDir(data.path()).mkpath(path));
                QVERIFY(fe::OpenIn(data.path(), path, fe::Kind::Folder));
                continue;
            }
            QVERIFY2(fe::WriteRegular(data.path(), path, "eins"), qPrintable(path));
            QCOMPARE(fe::ReadRegular(data.path(), path, 100).value_or(QByteArray()), QByteArray("eins"));
            QVERIFY(fe::ReplaceRegular(data.path(), path, "zwei"));
            QCOMPARE(fe::ReadRegular(data.path(), path, 100).value_or(QByteArray()), QByteArray("zwei"));
            QVERIFY(fe::SetMode(data.path(), path, 0640));
            QCOMPARE(int(lstatOf(data.filePath(path)).st_mode & 07777), 0640);
            QVERIFY(fe::RemoveOwnRegular(data.path(), path));
            QVERIFY(!QFileInfo::exists(data.filePath(path)));
        }
    }
};

KALMORA_TEST_MAIN(TestFolderEntries)
#include "tst_FolderEntries.moc"
