#include "platform/base/WorkCopyFolder.h"
#include "support/LockFiles.h"
#include "support/OwnTempFolder.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestWorkCopyFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folder is made in the temporary folder for this account alone, whatever the umask, under
    // the program's name for it; it goes with what was written in it. While it is in use, a start's
    // removal of leftovers leaves it alone; one no program holds any more goes.
    void heldWhileInUseAndGoneAfter()
    {
        const OwnTempFolder temp;
        const mode_t umaskBefore = ::umask(0);
        auto copy = std::make_unique<WorkCopyFolder>();
        ::umask(umaskBefore);
        QVERIFY(copy->IsValid());
        const QString file = copy->FilePath(QStringLiteral("Azspell.ini"));
        writeBytes(file, "[Optionen]\nOptionen=5\n");
        const QFileInfo folder(QFileInfo(file).absolutePath());
        QCOMPARE(folder.absolutePath(), QDir(temp.Path()).canonicalPath());
        QVERIFY2(folder.fileName().startsWith(QLatin1String("Kalmora72-Arbeitskopie-")),
                 qPrintable(folder.fileName()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(folder.absoluteFilePath()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QCOMPARE(st.st_uid, ::geteuid());

        // One that a killed program left beside it, for this account alone as the program makes it.
        const QString killed = temp.Path() + QStringLiteral("/Kalmora72-Arbeitskopie-x9Y8z7");
        QVERIFY(QDir().mkpath(killed));
        QCOMPARE(::chmod(QFile::encodeName(killed).constData(), 0700), 0);
        writeBytes(killed + QStringLiteral("/Azspell.ini"), "[Optionen]\n");
        WorkCopyFolder::RemoveLeftovers();
        QCOMPARE(temp.Entries(), QStringList{folder.fileName()});
        QCOMPARE(fileBytes(file), QByteArray("[Optionen]\nOptionen=5\n"));

        copy.reset();
        QCOMPARE(temp.Entries(), QStringList());
    }

    // A start killed while it judged her database on work copies leaves its folder with them: while it
    // runs, another start leaves the folder alone; once it is killed, the next start removes it.
    void killedStartsCopiesGoAtTheNextStart()
    {
        const OwnTempFolder temp;
        int pipeFds[2];
        QCOMPARE(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            const WorkCopyFolder work;
            for (const char* copy : {"Zurueck.qmd", "Zurueck.qmd-journal", "Protokoll.qmd",
                                     "Protokoll.qmd-wal", "Protokoll.qmd-shm", "Blick.qmd"}) {
                QFile file(work.FilePath(QString::fromLatin1(copy)));
                if (!file.open(QIODevice::WriteOnly) || file.write("Seite") != 5)
                    ::_exit(1);
            }
            [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], "1", 1);
            for (;;)
                ::pause();
        }
        ::close(pipeFds[1]);
        char said = 0;
        QCOMPARE(::read(pipeFds[0], &said, 1), ssize_t(1));
        ::close(pipeFds[0]);
        const QStringList working = temp.Entries();
        QCOMPARE(working.size(), 1);
        QCOMPARE(QDir(temp.Path() + QLatin1Char('/') + working.first()).entryList(QDir::Files).size(), 6);

        WorkCopyFolder::RemoveLeftovers();
        QCOMPARE(temp.Entries(), working);
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(temp.Entries(), working);
        WorkCopyFolder::RemoveLeftovers();
        QCOMPARE(temp.Entries(), QStringList());
    }

    // A folder under the work copy name goes only where no program holds it, it is this account's, made
    // as the program makes it (for this account alone), and holds nothing but what the program makes
    // there: a copy, the toolkit's temporary and lock beside it, the start's work copies of her database
    // with the engine's journal, log and index beside them, the file unit's temporary of a copy being
    // written. One that a running program holds, another account's, one of hers that only bears the name,
    // or one that holds anything of hers beside a copy, stays whole.
    void onlyTheProgramsOwnLeftoversGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("herFolder");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("goes");
        const QStringList startCopies{
            QStringLiteral("Zurueck.qmd"),       QStringLiteral("Zurueck.qmd-journal"),
            QStringLiteral("Protokoll.qmd"),     QStringLiteral("Protokoll.qmd-wal"),
            QStringLiteral("Protokoll.qmd-shm"), QStringLiteral("Blick.qmd"),
            QStringLiteral("Blick.qmd-journal"), QStringLiteral("Kalmo7.qmd")};
        QTest::newRow("killed while writing a copy")
            << QStringLiteral("Kalmora72-Arbeitskopie-q7W2e9")
            << QStringList{QStringLiteral("Azspell.ini"), QStringLiteral("Azspell.ini.lock"),
                           QStringLiteral("Azspell.ini.aB3dE9")}
            << false << QString() << true;
        QTest::newRow("killed before the copy was written")
            << QStringLiteral("Kalmora72-Arbeitskopie-k3L4m5") << QStringList() << false << QString() << true;
        QTest::newRow("killed start's work copies")
            << QStringLiteral("Kalmora72-Arbeitskopie-s7A8r9") << startCopies << false << QString() << true;
        QTest::newRow("killed while her file was copied in")
            << QStringLiteral("Kalmora72-Arbeitskopie-c1O2p3")
            << QStringList{QStringLiteral("Zurueck.qmd-journal"), QStringLiteral(".Zurueck.qmd.1a2b3c4d.tmp")}
            << false << QString() << true;
        QTest::newRow("start's work copies of a running program")
            << QStringLiteral("Kalmora72-Arbeitskopie-l4U5f6") << startCopies << false
            << QStringLiteral("running") << false;
        QTest::newRow("another account's work copies")
            << QStringLiteral("Kalmora72-Arbeitskopie-a7C8t9") << startCopies << false
            << QStringLiteral("account") << false;
        QTest::newRow("her letter under the name")
            << QStringLiteral("Kalmora72-Arbeitskopie-Brief1") << QStringList{QStringLiteral("Brief.odt")}
            << false << QString() << false;
        QTest::newRow("her file beside a copy")
            << QStringLiteral("Kalmora72-Arbeitskopie-Notiz2")
            << QStringList{QStringLiteral("kept.ini"), QStringLiteral("Notizen.txt")} << false << QString()
            << false;
        QTest::newRow("her database beside the start's copies")
            << QStringLiteral("Kalmora72-Arbeitskopie-Kopie3")
            << QStringList{QStringLiteral("Zurueck.qmd"), QStringLiteral("Zeugnisse2024.qmd")} << false
            << QString() << false;
        QTest::newRow("her folder under the name, a copy's name in it")
            << QStringLiteral("Kalmora72-Arbeitskopie-Altes4") << QStringList{QStringLiteral("Kalmo7.qmd")}
            << true << QString() << false;
    }

    void onlyTheProgramsOwnLeftoversGo()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, files);
        QFETCH(bool, herFolder);
        QFETCH(QString, holder);
        QFETCH(bool, goes);
        const OwnTempFolder temp;
        const QString folder = temp.Path() + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(folder));
        // The program makes its folder for this account alone; she makes hers as her umask has it.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), herFolder ? 0755 : 0700), 0);
        for (const QString& file : files)
            writeBytes(folder + QLatin1Char('/') + file, "Inhalt von " + file.toUtf8());
        // A running program holds its folder's file lock, through a descriptor of its own.
        const int held = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(held >= 0);
        const auto close = qScopeGuard([held] { ::close(held); });
        if (holder == QLatin1String("running"))
            QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        if (holder == QLatin1String("account")) {
            if (::geteuid() != 0)
                QSKIP("Not the administrator: no folder of another account was made, so it was not "
                      "tried whether it stays.");
            const QStringList entries = QStringList{QString()} + files;
            for (const QString& file : entries)
                QCOMPARE(::chown(QFile::encodeName(folder + QLatin1Char('/') + file).constData(),
                                 PlantedEntries::OtherAccount, PlantedEntries::OtherAccount),
                         0);
        }

        WorkCopyFolder::RemoveLeftovers();

        QCOMPARE(temp.Entries(), goes ? QStringList() : QStringList{name});
        if (goes)
            return;
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), [&] {
            QStringList sorted = files;
            sorted.sort();
            return sorted;
        }());
        for (const QString& file : files)
            QCOMPARE(fileBytes(folder + QLatin1Char('/') + file), "Inhalt von " + file.toUtf8());
    }
};

KALMORA_TEST_MAIN(TestWorkCopyFolder)
#include "tst_WorkCopyFolder.moc"
