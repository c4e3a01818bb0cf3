#include "platform/ado/Connection.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "support/FuseStick.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

Q_DECLARE_METATYPE(FuseStick::Kind)

namespace {

// The data folder of a test, taken as the one data folder while it lives.
struct ChosenDataFolder {
    explicit ChosenDataFolder(const QString& path) { DataFolder::Current().Choose(path); }
    ~ChosenDataFolder() { DataFolder::Current().Choose(QString()); }
};

// The descriptors open in this process.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                   .size());
}

bool writeFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

} // namespace

// Whether a path lies inside the data folder is answered by the one data folder object, from where
// the folder is, never from what a folder is called: her own "~/Backup", a link to her stick, lies
// outside and is hers to write; a colleague's link inside the data folder is refused however it is
// reached.
class TestDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void insideIsAnsweredFromTheFolder_data()
    {
        QTest::addColumn<QString>("path");     // below the temporary home
        QTest::addColumn<QString>("relative"); // "-": outside
        QTest::addColumn<bool>("opens");       // the entry there opens (from the data folder or hers)
        // Home: "Daten" (the real data folder, "Texte" in it), "Mein" (her link to "Daten"),
        // "Stick/Backup" (a folder on her stick), "Backup" (her link to it), "Daten/Fremd" (a
        // colleague's link to "Privat").
        QTest::newRow("her Backup link to her stick") << "Backup/Kalmo7.qmd.bak"
                                                      << "-" << true;
        QTest::newRow("her stick's own Backup folder") << "Stick/Backup/Kalmo7.qmd.bak"
                                                       << "-" << true;
        QTest::newRow("the data folder itself") << "Daten"
                                                << "" << true;
        QTest::newRow("Texte inside") << "Daten/Texte/Bank.qmt"
                                      << "Texte/Bank.qmt" << true;
        QTest::newRow("the data folder through her link") << "Mein/Texte/Bank.qmt"
                                                          << "Texte/Bank.qmt" << true;
        QTest::newRow("dot-dot back inside") << "Stick/../Daten/Kalmo7.qmd"
                                             << "Kalmo7.qmd" << true;
        QTest::newRow("a colleague's link inside") << "Daten/Fremd/Brief.odt"
                                                   << "Fremd/Brief.odt" << false;
        QTest::newRow("a colleague's link, through her link") << "Mein/Fremd/Brief.odt"
                                                              << "Fremd/Brief.odt" << false;
        QTest::newRow("beside the data folder, a name alike") << "Daten2/Kalmo7.qmd"
                                                              << "-" << true;
        QTest::newRow("the colleague's link itself") << "Daten/Texte/../Fremd"
                                                     << "Fremd" << false;
    }
    void insideIsAnsweredFromTheFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, relative);
        QFETCH(bool, opens);
        QTemporaryDir home;
        const QDir h(home.path());
        for (const char* folder : {"Daten/Texte", "Stick/Backup", "Privat", "Daten2"})
            QVERIFY(h.mkpath(QString::fromLatin1(folder)));
        for (const char* file : {"Daten/Texte/Bank.qmt", "Daten/Kalmo7.qmd", "Stick/Backup/Kalmo7.qmd.bak",
                                 "Privat/Brief.odt", "Daten2/Kalmo7.qmd"}) {
            QFile f(h.filePath(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        }
        QVERIFY(QFile::link(h.filePath(QStringLiteral("Daten")), h.filePath(QStringLiteral("Mein"))));
        QVERIFY(
            QFile::link(h.filePath(QStringLiteral("Stick/Backup")), h.filePath(QStringLiteral("Backup"))));
        QVERIFY(QFile::link(h.filePath(QStringLiteral("Privat")), h.filePath(QStringLiteral("Daten/Fremd"))));

        // The settings name the data folder through her link: the real path counts as well.
        for (const QString& chosen : {QStringLiteral("Daten"), QStringLiteral("Mein")}) {
            const ChosenDataFolder data(h.filePath(chosen));
            const QString full = h.filePath(path);
            const std::optional<QString> found = DataFolder::Current().RelativeOf(full);
            QCOMPARE(found.has_value() ? *found : QStringLiteral("-"), relative);
            for (const EntryWay::Rule rule : {EntryWay::Rule::Shared, EntryWay::Rule::OwnWay}) {
                EntryWay::Reached way;
                const FolderEntries::Entry entry =
                    EntryWay::Open(full, rule, way, FolderEntries::Kind::FileOrFolder);
                QCOMPARE(bool(entry), opens);
                if (!opens)
                    QVERIFY(way.Refused() || entry.What() == FolderEntries::Found::Link);
            }
        }
    }

    // A database in a folder outside the data folder that she reaches through her own link is opened
    // and written, whatever the folder is called (a backup into "~/Backup", a restore from it); one
    // behind a colleague's link inside the data folder is refused.
    void herOwnFolderOfAnyNameTakesDatabases_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Backup", "AutoBackup", "Texte", "Sicherung"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void herOwnFolderOfAnyNameTakesDatabases()
    {
        QFETCH(QString, name);
        QTemporaryDir home;
        const QDir h(home.path());
        QVERIFY(h.mkpath(QStringLiteral("Daten")) && h.mkpath(QStringLiteral("Stick/Ordner")));
        QVERIFY(QFile::link(h.filePath(QStringLiteral("Stick/Ordner")), h.filePath(name)));
        const ChosenDataFolder data(h.filePath(QStringLiteral("Daten")));
        const QString backup = h.filePath(name + QStringLiteral("/Kalmo7.qmd.bak"));
        QCOMPARE(ado::Connection::Refusal(backup), QString());
        {
            ado::Connection c;
            c.Open(backup, ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
            c.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("Bea")});
        }
        QVERIFY(QFileInfo(h.filePath(QStringLiteral("Stick/Ordner/Kalmo7.qmd.bak"))).isFile());
        ado::Connection restore;
        restore.Open(backup, ado::Connection::OpenMode::ReadOnly);
        QCOMPARE(restore.ExecuteScalar(QStringLiteral("SELECT name FROM t")).toString(),
                 QStringLiteral("Bea"));
        restore.Close();

        QCOMPARE(EntryWay::FilesIn(h.filePath(name), EntryWay::Rule::OwnWay),
                 QStringList{QStringLiteral("Kalmo7.qmd.bak")});

        // The same link put inside the data folder by someone is no way in, and lists nothing.
        QVERIFY(QFile::link(h.filePath(QStringLiteral("Stick/Ordner")),
                            h.filePath(QStringLiteral("Daten/")) + name));
        QVERIFY(!ado::Connection::Refusal(h.filePath(QStringLiteral("Daten/")) + name +
                                          QStringLiteral("/Kalmo7.qmd.bak"))
                     .isEmpty());
        QCOMPARE(EntryWay::FilesIn(h.filePath(QStringLiteral("Daten/")) + name, EntryWay::Rule::OwnWay),
                 QStringList());
    }

    // The data folder's object holds one descriptor of the folder and closes every one it replaces:
    // another folder chosen, a folder made anew at its path, a stick put back, a write-protected view
    // laid over it and taken away again. Two hundred of them leave no more descriptors open than one.
    void everyDescriptorItReplacesIsClosed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another folder chosen") << "chosen";
        QTest::newRow("a folder made anew at its path") << "made anew";
        QTest::newRow("a stick put back") << "put back";
        QTest::newRow("a write-protected view laid over it and taken away") << "view";
    }
    void everyDescriptorItReplacesIsClosed()
    {
        QFETCH(QString, change);
        QTemporaryDir home;
        const QDir h(home.path());
        const QString data = h.filePath(QStringLiteral("Daten"));
        const QString other = h.filePath(QStringLiteral("Andere"));
        QVERIFY(h.mkpath(QStringLiteral("Andere")));
        std::optional<SmallDisk> stick;
        if (change == QLatin1String("put back") || change == QLatin1String("view")) {
            stick.emplace(data, QStringLiteral("1m"));
            if (!stick->Mounted())
                QSKIP("No right to mount a small file system: a stick put back was not tried.");
        } else {
            QVERIFY(h.mkpath(QStringLiteral("Daten")));
        }
        const ChosenDataFolder chosen(data);
        const DataFolder& folder = DataFolder::Current();
        const int rounds =
            change == QLatin1String("chosen") || change == QLatin1String("made anew") ? 200 : 50;
        int atFirst = 0;
        for (int round = 0; round < rounds; ++round) {
            if (change == QLatin1String("chosen")) {
                DataFolder::Current().Choose(other);
                QVERIFY(folder.OpenFolder(QString()));
                DataFolder::Current().Choose(data);
            } else if (change == QLatin1String("made anew")) {
                QVERIFY(QDir(data).removeRecursively() && h.mkpath(QStringLiteral("Daten")));
            } else if (change == QLatin1String("put back")) {
                stick.reset();
                stick.emplace(data, QStringLiteral("1m"));
                QVERIFY(stick->Mounted());
            } else {
                QVERIFY(stick->LayReadOnlyView());
                {
                    // Through the view nothing is made.
                    const FolderEntries::Entry seen = folder.OpenFolder(QString());
                    QVERIFY(seen);
                    QCOMPARE(::mkdirat(seen.Fd(), "neu", 0700), -1);
                    QCOMPARE(errno, EROFS);
                }
                QVERIFY(stick->ReleaseView());
            }
            QVERIFY(writeFile(QDir(data).filePath(QStringLiteral("Kalmo7.qmd"))));
            QCOMPARE(folder.Names(QString()), QStringList{QStringLiteral("Kalmo7.qmd")});
            QVERIFY(folder.Read(QStringLiteral("Kalmo7.qmd"), 10).has_value());
            if (round == 0)
                atFirst = openDescriptors();
        }
        QCOMPARE(openDescriptors(), atFirst);
    }

    // A step of several parts holds the data folder it found: another folder put at the path meanwhile
    // (hers renamed aside, a copy put at its name) gets nothing, and the step is told so and where hers
    // lies. Once the hold ends, the folder at the path is the data folder again; a hold closes what it held.
    void aFolderHeldIsTheDataFolderWhateverThePathLeadsTo()
    {
        QTemporaryDir home;
        const QDir h(home.path());
        const QString data = h.filePath(QStringLiteral("Daten"));
        const QString aside = h.filePath(QStringLiteral("Beiseite"));
        QVERIFY(h.mkpath(QStringLiteral("Daten")));
        QVERIFY(writeFile(QDir(data).filePath(QStringLiteral("ihre.txt"))));
        const ChosenDataFolder chosen(data);
        const DataFolder& folder = DataFolder::Current();
        QVERIFY(folder.OpenFolder(QString()));
        const int before = openDescriptors();
        {
            const DataFolder::Hold held;
            QVERIFY(!held.Replaced());
            QCOMPARE(held.WhereNow(), QString());
            QVERIFY(QDir().rename(data, aside));
            QVERIFY(h.mkpath(QStringLiteral("Daten")));
            QVERIFY(writeFile(QDir(data).filePath(QStringLiteral("kopie.txt"))));
            QVERIFY(held.Replaced());
            QCOMPARE(held.WhereNow(), QFileInfo(aside).canonicalFilePath());
            QCOMPARE(folder.Names(QString()), QStringList{QStringLiteral("ihre.txt")});
            QVERIFY(folder.RemoveOwn(QStringLiteral("ihre.txt")));
            QVERIFY(!QFileInfo::exists(QDir(aside).filePath(QStringLiteral("ihre.txt"))));
            QVERIFY(QFileInfo::exists(QDir(data).filePath(QStringLiteral("kopie.txt"))));
            {
                // A hold made while one lives changes nothing.
                const DataFolder::Hold inner;
                QVERIFY(inner.Replaced());
            }
            QCOMPARE(folder.Names(QString()), QStringList());
        }
        QCOMPARE(folder.Names(QString()), QStringList{QStringLiteral("kopie.txt")});
        QCOMPARE(openDescriptors(), before);
    }

    // A write-protected view laid over the data folder while the program runs is looked through, and
    // nothing of it is held: the administrator takes it away with a plain umount, and what is made
    // in the folder afterwards is made.
    void aWriteProtectedViewIsNotHeld()
    {
        QTemporaryDir home;
        const QString data = QDir(home.path()).filePath(QStringLiteral("Stick"));
        const SmallDisk stick(data, QStringLiteral("1m"));
        if (!stick.Mounted())
            QSKIP("No right to mount a small file system: a write-protected view was not tried.");
        const ChosenDataFolder chosen(data);
        const DataFolder& folder = DataFolder::Current();
        QVERIFY(folder.OpenFolder(QString()));
        QVERIFY(stick.LayReadOnlyView());
        {
            const FolderEntries::Entry seen = folder.OpenFolder(QString());
            QVERIFY(seen);
            QCOMPARE(::mkdirat(seen.Fd(), "Texte", 0700), -1);
        }
        QCOMPARE(folder.Names(QString()), QStringList());
        QVERIFY2(stick.ReleaseView(), "the view is held");
        const FolderEntries::Entry writable = folder.OpenFolder(QString());
        QVERIFY(writable);
        QCOMPARE(::mkdirat(writable.Fd(), "Texte", 0700), 0);
        QCOMPARE(folder.Names(QString()), QStringList{QStringLiteral("Texte")});
    }

    // A stick reached through a FUSE driver, pulled and put back: every call on what was open through
    // the driver that ended fails; the folder is opened anew and its entries are reached again, also
    // where the folder comes back under another device number with the same inode.
    void aStickThroughFuseIsReachedAgainOnceItIsBack_data()
    {
        QTest::addColumn<FuseStick::Kind>("kind");
        QTest::newRow("FAT through fusefat") << FuseStick::Kind::Fat;
        QTest::newRow("exFAT through exfat-fuse") << FuseStick::Kind::ExFat;
    }
    void aStickThroughFuseIsReachedAgainOnceItIsBack()
    {
        QFETCH(FuseStick::Kind, kind);
        QTemporaryDir home;
        const QDir h(home.path());
        FuseStick stick(kind, h.filePath(QStringLiteral("stick.img")), h.filePath(QStringLiteral("Stick")));
        if (!stick.Missing().isEmpty())
            QSKIP(qPrintable(stick.Missing()));
        const QString data = h.filePath(QStringLiteral("Stick/Kalmora"));
        QVERIFY(h.mkpath(QStringLiteral("Stick/Kalmora")));
        QVERIFY(writeFile(QDir(data).filePath(QStringLiteral("Kalmo7.qmd"))));
        const ChosenDataFolder chosen(data);
        const DataFolder& folder = DataFolder::Current();
        QCOMPARE(folder.Names(QString()), QStringList{QStringLiteral("Kalmo7.qmd")});
        const int before = openDescriptors();
        for (int round = 0; round < 3; ++round) {
            QVERIFY(stick.Pull());
            QCOMPARE(folder.Names(QString()), QStringList());
            QVERIFY(!folder.Open(QStringLiteral("Kalmo7.qmd"), FolderEntries::Kind::File));
            QVERIFY(stick.PutBack());
            QCOMPARE(folder.Names(QString()), QStringList{QStringLiteral("Kalmo7.qmd")});
            QCOMPARE(folder.Read(QStringLiteral("Kalmo7.qmd"), 10), std::optional<QByteArray>("x"));
            QVERIFY(folder.Contains(QDir(data).filePath(QStringLiteral("Kalmo7.qmd"))));
        }
        QCOMPARE(openDescriptors(), before);
    }
};

KALMORA_TEST_MAIN(TestDataFolder)
#include "tst_DataFolder.moc"
