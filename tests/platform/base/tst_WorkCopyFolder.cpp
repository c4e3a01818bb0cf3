#include "platform/base/WorkCopyFolder.h"
#include "support/LockFiles.h"
#include "support/OwnTempFolder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <sys/stat.h>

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

        // One that a killed program left beside it.
        const QString killed = temp.Path() + QStringLiteral("/Kalmora72-Arbeitskopie-x9Y8z7");
        QVERIFY(QDir().mkpath(killed));
        writeBytes(killed + QStringLiteral("/Azspell.ini"), "[Optionen]\n");
        WorkCopyFolder::RemoveLeftovers();
        QCOMPARE(temp.Entries(), QStringList{folder.fileName()});
        QCOMPARE(fileBytes(file), QByteArray("[Optionen]\nOptionen=5\n"));

        copy.reset();
        QCOMPARE(temp.Entries(), QStringList());
    }

    // A folder under the work copy name that no program holds goes only where it holds nothing but
    // what the program makes there (a copy, the toolkit's temporary and lock beside it); one of hers
    // that only bears the name, or that holds anything of hers beside a copy, stays whole.
    void onlyTheProgramsOwnLeftoversGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("goes");
        QTest::newRow("killed while writing a copy")
            << QStringLiteral("Kalmora72-Arbeitskopie-q7W2e9")
            << QStringList{QStringLiteral("Azspell.ini"), QStringLiteral("Azspell.ini.lock"),
                           QStringLiteral("Azspell.ini.aB3dE9")}
            << true;
        QTest::newRow("killed before the copy was written")
            << QStringLiteral("Kalmora72-Arbeitskopie-k3L4m5") << QStringList() << true;
        QTest::newRow("her letter under the name") << QStringLiteral("Kalmora72-Arbeitskopie-Brief1")
                                                   << QStringList{QStringLiteral("Brief.odt")} << false;
        QTest::newRow("her file beside a copy")
            << QStringLiteral("Kalmora72-Arbeitskopie-Notiz2")
            << QStringList{QStringLiteral("kept.ini"), QStringLiteral("Notizen.txt")} << false;
    }

    void onlyTheProgramsOwnLeftoversGo()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, files);
        QFETCH(bool, goes);
        const OwnTempFolder temp;
        const QString folder = temp.Path() + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(folder));
        for (const QString& file : files)
            writeBytes(folder + QLatin1Char('/') + file, "Inhalt von " + file.toUtf8());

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
