#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/FileReplace.h"
#include "support/Failure.h"
#include "support/GroupMember.h"
#include "support/PlantedEntries.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        throw KalmoError(KalmoError::DiskFull, QStringLiteral("Schreiben fehlgeschlagen."));
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A group no account of the test machine has, which only the administrator can give.
constexpr gid_t Kollegium = 4242;

// Replaces target in one of the three ways: "data", "copy" (of a file) or "database" (written by
// another to a path, as the database engine writes its copies).
void replace(const QString& how, const QString& target, const QByteArray& content)
{
    if (how == QLatin1String("data")) {
        shell::ReplaceFileWithData(target, content);
    } else if (how == QLatin1String("copy")) {
        const QString source = QFileInfo(target).absolutePath() + QStringLiteral("/../quelle");
        write(source, content);
        shell::ReplaceFileByCopy(source, target);
    } else {
        shell::ReplaceFile(target, [&](const QString& tmp) { write(tmp, content); });
    }
}

using PlantedEntries::Kind;

} // namespace

class TestFileReplace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacesExistingAndMakesMissing()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        shell::ReplaceFile(target, [](const QString& tmp) { write(tmp, "neu"); });
        QCOMPARE(readAll(target), QByteArray("neu"));
        shell::ReplaceFile(target, [&](const QString& tmp) {
            QCOMPARE(QFileInfo(tmp).absolutePath(), QFileInfo(target).absolutePath());
            QVERIFY(QFileInfo(tmp).fileName().startsWith(QLatin1Char('.')));
            write(tmp, "neuer");
        });
        QCOMPARE(readAll(target), QByteArray("neuer"));
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Kalmo7.qmd")});
    }

    // Whatever fails, the old file stays as it was and no temporary file is left.
    void failureLeavesTarget_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("writer fails half-way") << "writer";
        QTest::newRow("writer writes nothing") << "nothing";
        QTest::newRow("folder in the way of the rename") << "folder";
    }
    void failureLeavesTarget()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        if (how == QLatin1String("folder")) {
            target = dir.filePath(QStringLiteral("Ordner"));
            QVERIFY(QDir().mkpath(target + QStringLiteral("/inhalt")));
        } else {
            write(target, "alt");
        }
        const QStringList before = entries(dir.path());
        bool failed = false;
        try {
            shell::ReplaceFile(target, [&](const QString& tmp) {
                if (how == QLatin1String("nothing"))
                    return;
                write(tmp, "halb");
                if (how == QLatin1String("writer"))
                    throw KalmoError(KalmoError::DiskFull, QStringLiteral("Der Datenträger ist voll."));
            });
        } catch (const KalmoError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(entries(dir.path()), before);
        if (how != QLatin1String("folder"))
            QCOMPARE(readAll(target), QByteArray("alt"));
    }

    // A replaced file keeps its permissions; a link stays a link, and the file it leads to (through
    // every link, into another folder too) is replaced there, with nothing left beside either.
    void keepsPermissionsAndLinks_data()
    {
        QTest::addColumn<QString>("path");      // the path the replacement is given
        QTest::addColumn<QStringList>("links"); // link, what it points to; in that order
        QTest::newRow("plain file") << "Kalmo7.qmd.bak" << QStringList();
        QTest::newRow("link beside its file") << "Link.pdf" << QStringList{"Link.pdf", "Echt.pdf"};
        QTest::newRow("link into another folder") << "Link.pdf" << QStringList{"Link.pdf", "ziel/Echt.pdf"};
        QTest::newRow("link to a link")
            << "Link.pdf" << QStringList{"Link.pdf", "Zwischen.pdf", "Zwischen.pdf", "ziel/Echt.pdf"};
    }
    void keepsPermissionsAndLinks()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, links);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ziel")));
        const QString real = dir.filePath(links.isEmpty() ? path : links.last());
        write(real, "alt");
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(real, mode));
        for (qsizetype i = 0; i < links.size(); i += 2) {
            // Relative, as a link made by hand usually is.
            const QString to = QDir(QFileInfo(dir.filePath(links[i])).absolutePath())
                                   .relativeFilePath(dir.filePath(links[i + 1]));
            QVERIFY(QFile::link(to, dir.filePath(links[i])));
        }
        const QString other = dir.filePath(QStringLiteral("ziel"));
        const QStringList before = entries(dir.path()) + entries(other);

        shell::ReplaceFileWithData(dir.filePath(path), "neu");
        QCOMPARE(readAll(real), QByteArray("neu"));
        QCOMPARE(QFile::permissions(real) &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 mode);
        for (qsizetype i = 0; i < links.size(); i += 2) {
            const QFileInfo link(dir.filePath(links[i]));
            QVERIFY(link.isSymLink());
            QCOMPARE(link.symLinkTarget(), QFileInfo(dir.filePath(links[i + 1])).absoluteFilePath());
        }
        QCOMPARE(entries(dir.path()) + entries(other), before);
    }

    // A disk that runs full at any point of the new file (at once, half-way, at the last block)
    // leaves the old file and nothing beside it, and the failure carries the system's code for it.
    // (A copy broken off: tst_Shell.)
    void fullDiskLeavesTarget_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("room"); // bytes free on the disk for the new file
        constexpr qint64 Size = 256 * 1024;
        QTest::newRow("data, nothing fits") << "data" << qint64(0);
        QTest::newRow("data, all but a block") << "data" << Size - 4096;
        QTest::newRow("copy, half") << "copy" << Size / 2;
        QTest::newRow("database copy, half") << "database" << Size / 2;
    }
    void fullDiskLeavesTarget()
    {
        QFETCH(QString, how);
        QFETCH(qint64, room);
        QTemporaryDir home;
        const QString stick = home.filePath(QStringLiteral("Stick"));
        const SmallDisk disk(stick, QStringLiteral("1m"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: replacing a file on a disk that runs full was not "
                  "tried.");
        const QString folder = stick + QStringLiteral("/Backup");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/Kalmo7.qmd.bak");
        const QByteArray content(256 * 1024, 'n');
        write(target, "alt");
        // The source of a copy lies beside the disk.
        write(home.filePath(QStringLiteral("quelle")), content);
        disk.Fill(room);
        const QStringList before = entries(folder);
        const auto failure = FailureOf([&] {
            if (how == QLatin1String("copy"))
                shell::ReplaceFileByCopy(home.filePath(QStringLiteral("quelle")), target);
            else
                replace(how, target, content);
        });
        QVERIFY(failure);
        if (how != QLatin1String("database")) { // the writer's own failure goes on as it is
            QCOMPARE(failure->SystemError(), long(ENOSPC));
            QCOMPARE(
                failure->Description(),
                QStringLiteral("Die Datei „Kalmo7.qmd.bak“ konnte nicht vollständig gespeichert werden, weil "
                               "auf dem Datenträger nicht genügend Speicherplatz frei ist."));
        }
        QCOMPARE(CauseOfFileError(*failure),
                 how == QLatin1String("database") ? FailureCause::Other : FailureCause::DiskFull);
        QCOMPARE(readAll(target), QByteArray("alt"));
        QCOMPARE(entries(folder), before);
    }

    // A new file that broke off for another cause than a full disk is not called one: a writer that
    // wrote nothing leaves the system no code to tell.
    void brokenFileIsNoFullDiskUnlessItIs()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        const auto failure = FailureOf([&] { shell::ReplaceFile(target, [](const QString&) {}); });
        QVERIFY(failure);
        QVERIFY(failure->Number() != KalmoError::DiskFull);
        QCOMPARE(CauseOfFileError(*failure), FailureCause::Other);
        QCOMPARE(failure->Description(),
                 QStringLiteral("Die Datei „Kalmo7.qmd“ konnte nicht vollständig gespeichert werden."));
    }

    // A file that nobody may write is not replaced, whoever runs the program (the administrator
    // who runs the tests too): the failure says it is write-protected.
    void writeProtectedFileStays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("PDF") << "data";
        QTest::newRow("export") << "copy";
        QTest::newRow("backup") << "database";
    }
    void writeProtectedFileStays()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ziel")));
        const QString target = dir.filePath(QStringLiteral("ziel/Zeugnis.pdf"));
        write(target, "alt");
        QCOMPARE(shell::WriteProtectedNotice(target), QString());
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
        // Callers say it before they ask whether to replace the file.
        const QString notice =
            QStringLiteral("Die Datei „Zeugnis.pdf“ ist schreibgeschützt und wird nicht ersetzt.");
        QCOMPARE(shell::WriteProtectedNotice(target), notice);
        const auto failure = FailureOf([&] { replace(how, target, "neu"); });
        QVERIFY(failure);
        QCOMPARE(failure->Number(), long(KalmoError::WriteProtected));
        QCOMPARE(failure->Description(), notice);
        QCOMPARE(CauseOfFileError(*failure), FailureCause::WriteProtected);
        QCOMPARE(readAll(target), QByteArray("alt"));
        QCOMPARE(entries(dir.filePath(QStringLiteral("ziel"))), QStringList{QStringLiteral("Zeugnis.pdf")});
    }

    // In a folder its group may write, a new file takes the folder's group and the group's write
    // whatever the umask; a replaced one keeps its mode (with the group's write) and group. The
    // database engine's copy has its final mode while it is written.
    void sharedFolderKeepsFilesTheGroups_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("data") << "data";
        QTest::newRow("copy") << "copy";
        QTest::newRow("database") << "database";
    }
    void sharedFolderKeepsFilesTheGroups()
    {
        QFETCH(QString, how);
        if (::geteuid() != 0 || !JoinGroup(Kollegium))
            QSKIP("Not the administrator: no folder could be given a group of its own, so how new and "
                  "replaced files take the folder's group and write was not tried.");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), uid_t(-1), Kollegium), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0770), 0);
        const mode_t oldMask = ::umask(077);
        const QString made = folder + QStringLiteral("/neu.qmd");
        replace(how, made, "neu");
        const QString kept = folder + QStringLiteral("/alt.qmd");
        write(kept, "alt");
        QCOMPARE(::chown(QFile::encodeName(kept).constData(), uid_t(-1), Kollegium + 1), 0);
        QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0604), 0);
        int modeWhileWritten = -1;
        if (how == QLatin1String("database"))
            shell::ReplaceFile(kept, [&](const QString& tmp) {
                modeWhileWritten = int(statOf(tmp).st_mode & 07777);
                write(tmp, "neu");
            });
        else
            replace(how, kept, "neu");
        ::umask(oldMask);
        QCOMPARE(int(statOf(made).st_mode & 07777), 0660);
        QCOMPARE(statOf(made).st_gid, Kollegium);
        QCOMPARE(readAll(kept), QByteArray("neu"));
        QCOMPARE(int(statOf(kept).st_mode & 07777), 0664);
        QCOMPARE(statOf(kept).st_gid, Kollegium + 1);
        if (how == QLatin1String("database"))
            QCOMPARE(modeWhileWritten, 0664);
    }

    void copyNeedsSourceAndFolder()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("quelle.qmd"));
        write(source, "Daten");
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        shell::ReplaceFileByCopy(source, target);
        QCOMPARE(readAll(target), QByteArray("Daten"));
        QVERIFY_THROWS_EXCEPTION(KalmoError,
                                 shell::ReplaceFileByCopy(dir.filePath(QStringLiteral("fehlt.qmd")), target));
        QVERIFY_THROWS_EXCEPTION(
            KalmoError,
            shell::ReplaceFileByCopy(source, dir.filePath(QStringLiteral("fehlt/Kalmo7.qmd.bak"))));
        QCOMPARE(readAll(target), QByteArray("Daten"));
    }

    // Only the hidden temporaries named after the target (ReplaceFile's 8-digit ids, the database
    // library's 32-digit ones) and their journals are leftovers.
    void leftoversAreOnlyTheTargetsTemporaries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("removed");
        QTest::newRow("backup") << ".Kalmo7.qmd.bak.1a2b3c4d.tmp"
                                << "Kalmo7.qmd.bak" << true;
        QTest::newRow("its journal") << ".Kalmo7.qmd.bak.1a2b3c4d.tmp-journal"
                                     << "Kalmo7.qmd.bak" << true;
        QTest::newRow("automatic backup") << ".Kalmo7_2020-01-01_08-00-00.qmd.bak.0f0f0f0f.tmp"
                                          << "Kalmo7_*.qmd.bak" << true;
        QTest::newRow("library's id") << ".Kalmo7.tmp.0123456789abcdef0123456789abcdef.tmp"
                                      << "*" << true;
        QTest::newRow("another target") << ".Kalmo7.qmd.bak.1a2b3c4d.tmp"
                                        << "Kalmora-Klassendaten.qmd" << false;
        QTest::newRow("the target itself") << "Kalmo7.qmd.bak"
                                           << "Kalmo7.qmd.bak" << false;
        QTest::newRow("not hidden") << "Kalmo7.qmd.bak.1a2b3c4d.tmp"
                                    << "*" << false;
        QTest::newRow("no id") << ".Kalmo7.qmd.bak.tmp"
                               << "*" << false;
        QTest::newRow("other ending") << ".notizen.1a2b3c4d.txt"
                                      << "*" << false;
    }
    void leftoversAreOnlyTheTargetsTemporaries()
    {
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        write(dir.filePath(file), "Rest");
        shell::RemoveLeftoverTemps(dir.path(), target, shell::LeftoverScope::LockedFolder);
        QCOMPARE(QFile::exists(dir.filePath(file)), !removed);
    }

    // Another account may put a link, a FIFO or a folder under a leftover's name: it is no
    // leftover of a write, and neither it nor what a link leads to is removed.
    void plantedEntriesAreNoLeftovers_data()
    {
        QTest::addColumn<int>("kind");
        for (const Kind kind : PlantedEntries::AllKinds())
            if (kind != Kind::OtherAccountFile)
                QTest::newRow(qPrintable(PlantedEntries::NameOf(kind))) << int(kind);
    }
    void plantedEntriesAreNoLeftovers()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const PlantedEntries::Outside elsewhere;
        const PlantedEntries::OutsideSnapshot before(elsewhere.Path());
        const QString name = QStringLiteral(".Kalmo7.qmd.bak.1a2b3c4d.tmp");
        const QString why = PlantedEntries::Plant(Kind(kind), dir.path(), name, elsewhere);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        shell::RemoveLeftoverTemps(dir.path(), QStringLiteral("Kalmo7.qmd.bak"),
                                   shell::LeftoverScope::LockedFolder);
        QVERIFY(PlantedEntries::Stays(Kind(kind), dir.filePath(name)));
        QCOMPARE(before.Changes(), QStringList());
    }

    // A link that another account put in the place of a file (to have the program write over a file
    // of the teacher's) is not followed: nothing is replaced, and the file it leads to stays.
    void linkOfAnotherAccountIsNotFollowed()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: no link of another account was planted, so replacing a file "
                  "through one was not tried.");
        QTemporaryDir dir;
        const PlantedEntries::Outside home;
        const PlantedEntries::OutsideSnapshot before(home.Path());
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        const QString why =
            PlantedEntries::Plant(Kind::LinkToOutsideFile, dir.path(), QFileInfo(target).fileName(), home);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(::lchown(QFile::encodeName(target).constData(), PlantedEntries::OtherAccount,
                          PlantedEntries::OtherAccount),
                 0);
        for (const QString& how :
             {QStringLiteral("data"), QStringLiteral("copy"), QStringLiteral("database")}) {
            QVERIFY_THROWS_EXCEPTION(KalmoError, replace(how, target, "neu"));
            QCOMPARE(before.Changes(), QStringList());
            QVERIFY(PlantedEntries::Stays(Kind::LinkToOutsideFile, target));
        }
    }

    // Outside the data folder that this run holds locked, a leftover in a folder that other accounts
    // may write may be the write of another account's program running now: only one older than a
    // day goes, together with its journal. In the teacher's own folder, which no other account may
    // write, every leftover goes.
    void sharedFolderKeepsFreshLeftovers_data()
    {
        QTest::addColumn<int>("ageHours");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("removed");
        QTest::newRow("written just now") << 0 << true << false;
        QTest::newRow("23 hours old") << 23 << true << false;
        QTest::newRow("two days old") << 48 << true << true;
        QTest::newRow("own folder, written just now") << 0 << false << true;
    }
    void sharedFolderKeepsFreshLeftovers()
    {
        QFETCH(int, ageHours);
        QFETCH(bool, shared);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        // The temporary folder is the account's own; the group writes in a shared one.
        QFileDevice::Permissions mode =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        if (shared)
            mode |= QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
        QVERIFY(QFile::setPermissions(dir.path(), mode));
        const QString temp = dir.filePath(QStringLiteral(".Kalmo7_x.qmd.bak.0123abcd.tmp"));
        const QDateTime written = QDateTime::currentDateTime().addSecs(-3600 * ageHours);
        for (const QString& f : QStringList{temp, temp + QStringLiteral("-journal")}) {
            write(f, "Rest");
            QFile file(f);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        shell::RemoveLeftoverTemps(dir.path(), QStringLiteral("Kalmo7_*.qmd.bak"));
        QCOMPARE(QFile::exists(temp), !removed);
        QCOMPARE(QFile::exists(temp + QStringLiteral("-journal")), !removed);
    }

    // A journal never outlives its file: it would be applied to the next file of that name.
    void fileGoesWithItsJournal()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmo7.tmp"));
        write(file + QStringLiteral("-journal"), "Journal");
        QVERIFY(shell::RemoveWithJournal(file));
        QCOMPARE(entries(dir.path()), QStringList());
        write(file, "Datei");
        write(file + QStringLiteral("-journal"), "Journal");
        QVERIFY(shell::RemoveWithJournal(file));
        QCOMPARE(entries(dir.path()), QStringList());
    }
};

KALMORA_TEST_MAIN(TestFileReplace)
#include "tst_FileReplace.moc"
