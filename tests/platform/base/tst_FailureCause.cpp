#include "platform/base/EntryWording.h"
#include "platform/base/FailureCause.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"
#include "support/WithoutOverridingRights.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// How a failure's cause is told from the system's code and the folder of the file, and how it is
// worded for the teacher.
class tst_FailureCause : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A medium that takes no writes (a stick's write-protect switch, a disk the system made read-only
    // after errors) is no right the administrator could give.
    void readOnlyFileSystemIsAWriteProtectedMedium()
    {
        QCOMPARE(CauseOfSystemError(EROFS), FailureCause::ReadOnlyMedium);
        const CauseWording wording = WordingOf(FailureCause::ReadOnlyMedium, QStringLiteral("/media/stick/"));
        QCOMPARE(wording.text,
                 QStringLiteral("Der Datenträger des Ordners '/media/stick/' ist schreibgeschützt."));
        QCOMPARE(wording.because,
                 QStringLiteral("weil der Datenträger des Ordners '/media/stick/' schreibgeschützt ist"));
        QVERIFY2(wording.action.startsWith(QStringLiteral("Schalten Sie den Schreibschutz ab")),
                 qPrintable(wording.action));
        QVERIFY(!wording.action.contains(QStringLiteral("Administrator")));
        QCOMPARE(WordingOf(FailureCause::ReadOnlyMedium).text,
                 QStringLiteral("Der Datenträger ist schreibgeschützt."));
    }

    // Which of the two is missing, the file or its folder, and whether a missing right or file is
    // the medium's doing, is read from the folder.
    void causeInItsFolder_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>(
            "folder"); // "there", "gone", or "read-only" (a medium that takes no writes)
        QTest::addColumn<int>("told");
        QTest::addColumn<QString>("because");
        const int missing = int(FailureCause::FileMissing);
        const int noRight = int(FailureCause::NoWriteAccess);
        const int readOnly = int(FailureCause::ReadOnlyMedium);
        QTest::newRow("file missing, folder there")
            << missing << "there" << missing << "weil die Datei im Ordner '%1' nicht vorhanden ist";
        QTest::newRow("file missing, folder gone") << missing << "gone" << int(FailureCause::NotReachable)
                                                   << "weil der Ordner '%1' nicht erreichbar ist (USB-Stick "
                                                      "eingesteckt?)";
        QTest::newRow("no right on a writable medium")
            << noRight << "there" << noRight
            << "weil die Schreibrechte für die Datei oder ihren Ordner fehlen";
        // The database engine, refused a new file there, answers that the file is missing.
        QTest::newRow("file missing, medium write-protected")
            << missing << "read-only" << readOnly
            << "weil der Datenträger des Ordners '%1' schreibgeschützt ist";
        QTest::newRow("no right, medium write-protected")
            << noRight << "read-only" << readOnly
            << "weil der Datenträger des Ordners '%1' schreibgeschützt ist";
        QTest::newRow("in use, medium write-protected")
            << int(FailureCause::InUse) << "read-only" << int(FailureCause::InUse)
            << "weil die Datenbank gerade von einem anderen Programm verwendet wird";
        // A stick pulled answers with a read or write error too: its folder tells.
        const int diskError = int(CauseOfSystemError(EIO));
        QTest::newRow("disk error, folder there")
            << diskError << "there" << int(FailureCause::MediumError)
            << "weil der Datenträger einen Lese- oder Schreibfehler meldet";
        QTest::newRow("disk error, folder gone") << diskError << "gone" << int(FailureCause::NotReachable)
                                                 << "weil der Ordner '%1' nicht erreichbar ist (USB-Stick "
                                                    "eingesteckt?)";
        // A folder on the way her account may not enter (another group's shared folder): no stick.
        QTest::newRow("no right, folder on the way shut")
            << noRight << "shut" << noRight
            << "weil die Schreibrechte für die Datei oder ihren Ordner fehlen";
        // The new file lies beside the old one: a file system that answers "another device" refuses
        // to replace a file by renaming.
        QTest::newRow("rename refused")
            << int(CauseOfSystemError(EXDEV)) << "there" << int(FailureCause::ReplaceRefused)
            << "weil der Datenträger nicht zulässt, dass eine Datei durch ihre neue "
               "Fassung ersetzt wird";
    }
    void causeInItsFolder()
    {
        QFETCH(int, cause);
        QFETCH(QString, folder);
        QFETCH(int, told);
        QFETCH(QString, because);
        QTemporaryDir home;
        QString path = home.filePath(QStringLiteral("Stick")) + QLatin1Char('/');
        std::optional<SmallDisk> medium;
        if (folder == QLatin1String("read-only")) {
            medium.emplace(path, QStringLiteral("1m"));
            if (!medium->Mounted())
                QSKIP("No right to mount a small file system: the cause told for a folder on a "
                      "write-protected medium was not tried.");
            QVERIFY(medium->MakeReadOnly());
        } else if (folder == QLatin1String("there")) {
            QVERIFY(QDir().mkpath(path));
        }
        const QString shut = home.filePath(QStringLiteral("Geschlossen"));
        if (folder == QLatin1String("shut")) {
            path = shut + QStringLiteral("/Stick/");
            QVERIFY(QDir().mkpath(path));
            QVERIFY(QFile::setPermissions(shut, {}));
        }
        std::optional<WithoutOverridingRights> asTeacher;
        if (folder == QLatin1String("shut"))
            asTeacher.emplace();
        const FailureCause found = CauseInFolder(FailureCause(cause), path);
        asTeacher.reset();
        QFile::setPermissions(shut, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(int(found), told);
        QCOMPARE(WordingOf(found, path).because, QString(because).replace(QStringLiteral("%1"), path));
    }

    // Something else under a folder's name is named as it is, and the advice names it again by its
    // kind, never by a bare pronoun: hers to remove where it is her own, the administrator's where
    // another account's; a folder put back meanwhile, or nothing there any more, leaves nothing to
    // remove.
    void whatLiesInAFoldersPlace_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("owner"); // -1: her own
        QTest::addColumn<QString>("because");
        QTest::addColumn<QString>("action");
        const QString placed = QStringLiteral("weil unter dem Namen des Ordners '%1' kein Ordner liegt, "
                                              "sondern %2, die dem Benutzerkonto %3 gehört");
        const QString hers =
            QStringLiteral("Ihr Benutzerkonto darf %1 dort löschen: Löschen Sie %1 oder "
                           "verschieben Sie sie an einen anderen Ort, dann legt das Programm "
                           "den Ordner an.");
        QTest::newRow("her file") << "file" << -1
                                  << placed.arg(QStringLiteral("%1"), QStringLiteral("eine Datei"))
                                  << hers.arg(QStringLiteral("die Datei"));
        QTest::newRow("her link") << "link" << -1
                                  << placed.arg(QStringLiteral("%1"), QStringLiteral("eine Verknüpfung"))
                                  << hers.arg(QStringLiteral("die Verknüpfung"));
        QTest::newRow("her FIFO") << "fifo" << -1
                                  << placed.arg(QStringLiteral("%1"), QStringLiteral("eine Pipe (FIFO)"))
                                  << hers.arg(QStringLiteral("die Pipe (FIFO)"));
        QTest::newRow("another account's file")
            << "file" << 4242 << placed.arg(QStringLiteral("%1"), QStringLiteral("eine Datei"))
            << "Lassen Sie die Datei von Ihrem Administrator entfernen.";
        QTest::newRow("another account's link")
            << "link" << 4242 << placed.arg(QStringLiteral("%1"), QStringLiteral("eine Verknüpfung"))
            << "Lassen Sie die Verknüpfung von Ihrem Administrator entfernen.";
        QTest::newRow("a folder put back")
            << "folder" << -1
            << "weil der Ordner '%1' während des Vorgangs von einem anderen Programm ersetzt wurde"
            << "";
        QTest::newRow("nothing any more")
            << "nothing" << -1
            << "weil unter dem Namen des Ordners '%1' kein Ordner liegt, sondern etwas anderes"
            << "";
    }
    void whatLiesInAFoldersPlace()
    {
        QFETCH(QString, entry);
        QFETCH(int, owner);
        QFETCH(QString, because);
        QFETCH(QString, action);
        QTemporaryDir home;
        const QString path = home.filePath(QStringLiteral("AutoBackup"));
        const QByteArray native = QFile::encodeName(path);
        if (entry == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (entry == QLatin1String("link")) {
            QVERIFY(QFile::link(home.path(), path));
        } else if (entry == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (entry == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        }
        if (owner >= 0 && ::lchown(native.constData(), uid_t(owner), gid_t(owner)) != 0)
            QSKIP("Only the administrator can give an entry to another account; that was not tried.");
        const CauseWording wording = NoFolderWording(path);
        QCOMPARE(wording.because,
                 QString(because)
                     .replace(QStringLiteral("%1"), path)
                     .replace(QStringLiteral("%3"),
                              EntryWording::Account(owner >= 0 ? uid_t(owner) : ::geteuid())));
        QCOMPARE(wording.action, action);
        QCOMPARE(NoFolderBecause(path), wording.because);
    }
};

KALMORA_TEST_MAIN(tst_FailureCause)
#include "tst_FailureCause.moc"
