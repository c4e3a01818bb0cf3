#include "platform/base/DataFolderNames.h"
#include "platform/base/FolderEntries.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An account no machine has, whose files only the administrator can make.
constexpr uid_t Kollegin = 4242;

struct stat lstatOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Every entry below folder with its kind, mode and content, to tell that nothing there changed.
QStringList snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const struct stat st = lstatOf(path);
        QString line = QStringLiteral("%1 %2").arg(path).arg(st.st_mode, 0, 8);
        if (S_ISREG(st.st_mode)) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                line += QLatin1Char(' ') +
                        QString::fromLatin1(
                            QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        entries << line;
    }
    entries.sort();
    return entries;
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
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("plant");
        for (const DataFolderNames::Name& name : DataFolderNames::All()) {
            const bool folder = name.kind == DataFolderNames::Kind::Folder;
            const QStringList plants =
                folder ? QStringList{QStringLiteral("link"), QStringLiteral("dangling link"),
                                     QStringLiteral("fifo"), QStringLiteral("file")}
                       : QStringList{QStringLiteral("link"), QStringLiteral("dangling link"),
                                     QStringLiteral("fifo"), QStringLiteral("folder"),
                                     QStringLiteral("another account's file")};
            for (const QString& plant : plants)
                QTest::addRow("%s: %s", qPrintable(name.path), qPrintable(plant))
                    << name.Example() << folder << plant;
        }
    }
    void plantedEntryIsRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, folder);
        QFETCH(QString, plant);
        const bool foreign = plant == QLatin1String("another account's file");
        if (foreign && ::geteuid() != 0)
            QSKIP("Only the administrator can make a file of another account.");
        QTemporaryDir data;
        QTemporaryDir home;
        const QString letter = home.filePath(QStringLiteral("wichtig.txt"));
        {
            QFile f(letter);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Brief der Lehrerin");
        }
        const QString planted = data.filePath(path);
        QVERIFY(QDir().mkpath(QFileInfo(planted).absolutePath()));
        if (plant == QLatin1String("link")) {
            QVERIFY(QFile::link(folder ? home.path() : letter, planted));
        } else if (plant == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(home.filePath(QStringLiteral("neu")), planted));
        } else if (plant == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0666), 0);
        } else if (plant == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(planted));
        } else {
            QFile f(planted);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(folder ? "keine Ordner" : "Datei der Kollegin");
            f.close();
            if (foreign)
                QCOMPARE(::chown(QFile::encodeName(planted).constData(), Kollegin, Kollegin), 0);
        }
        const QStringList outside = snapshot(home.path());
        const struct stat before = lstatOf(planted);

        namespace fe = FolderEntries;
        // For a folder, the entries inside it; for a file, the file itself.
        const QString entry = folder ? path + QStringLiteral("/Eintrag") : path;
        if (foreign) {
            // A colleague's file of the group may be read and written; it is never removed.
            QVERIFY(!fe::RemoveOwnRegular(data.path(), entry));
        } else {
            QVERIFY(!fe::ReadRegular(data.path(), entry, 1 << 20));
            QVERIFY(!fe::OpenIn(data.path(), entry, fe::Kind::File));
            QVERIFY(!fe::WriteRegular(data.path(), entry, "überschrieben"));
            QVERIFY(!fe::ReplaceRegular(data.path(), entry, "ersetzt"));
            QVERIFY(!fe::RemoveOwnRegular(data.path(), entry));
            if (folder || plant != QLatin1String("folder"))
                QVERIFY(!fe::SetMode(data.path(), entry, 0666));
            if (folder)
                QVERIFY(!fe::OpenIn(data.path(), path, fe::Kind::Folder));
        }
        QCOMPARE(snapshot(home.path()), outside);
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
