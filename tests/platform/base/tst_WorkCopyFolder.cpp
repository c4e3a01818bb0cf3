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
};

KALMORA_TEST_MAIN(TestWorkCopyFolder)
#include "tst_WorkCopyFolder.moc"
