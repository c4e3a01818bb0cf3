#include "core/DispatchFolders.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The folders of the class data sent by e-mail.
class tst_DispatchFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A mail program may read an attachment days after the send: a folder goes after a week, and
    // folders of the user's own stay.
    void oldFoldersGoAfterAWeek()
    {
        QTemporaryDir root;
        const QDateTime now(QDate(2014, 3, 20), QTime(12, 0));
        QCOMPARE(DispatchFolders::Folder(root.path(), now),
                 root.path() + QStringLiteral("/2014-03-20_12-00-00/"));
        for (const QDateTime& at : {now.addDays(-8), now.addDays(-6)})
            QVERIFY(QDir().mkpath(DispatchFolders::Folder(root.path(), at)));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("Eigenes"))));
        DispatchFolders::RemoveOld(root.path(), now);
        QCOMPARE(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("2014-03-14_12-00-00"), QStringLiteral("Eigenes")}));
    }
};

KALMORA_TEST_MAIN(tst_DispatchFolders)
#include "tst_DispatchFolders.moc"
