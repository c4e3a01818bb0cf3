#include "platform/base/KalmoError.h"
#include "platform/shell/FileReplace.h"
#include "support/Failure.h"
#include "support/FullDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <cerrno>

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

    // A disk that runs full at any point of the new file (the last byte, or only when a file that the
    // database engine wrote is flushed) leaves the old file and nothing beside it, and the failure
    // carries the system's code for it. (A copy broken off: tst_Shell.)
    void fullDiskLeavesTarget_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("fits");
        QTest::newRow("data, nothing fits") << "data" << qint64(0);
        QTest::newRow("data, all but a byte") << "data" << qint64(99);
        QTest::newRow("written by another, half") << "other" << qint64(50);
    }
    void fullDiskLeavesTarget()
    {
        QFETCH(QString, how);
        QFETCH(qint64, fits);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        const QByteArray content(100, 'n');
        write(target, "alt");
        const QStringList before = entries(dir.path());
        const FullDisk full(fits);
        const auto failure = FailureOf([&] {
            if (how == QLatin1String("data"))
                shell::ReplaceFileWithData(target, content, full);
            else
                shell::ReplaceFile(
                    target, [&](const QString& tmp) { write(tmp, content); }, QString(), full);
        });
        QVERIFY(failure);
        QCOMPARE(failure->SystemError(), long(ENOSPC));
        QCOMPARE(full.Count(), 1);
        QCOMPARE(readAll(target), QByteArray("alt"));
        QCOMPARE(entries(dir.path()), before);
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
