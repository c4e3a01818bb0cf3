#include "core/DispatchFolders.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(content) == content.size(), qPrintable(path));
}

using PlantedEntries::Kind;

} // namespace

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

    // Other accounts may write the dispatch folder. An old send's name on a link to a folder, or on
    // another account's folder, is no send of this account: nothing is removed there, nor anything
    // a link inside a send of her own leads to.
    void onlyOwnSendsGo_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("link to a folder") << "link";
        QTest::newRow("folder of another account") << "other";
        QTest::newRow("own send holding a link") << "inner link";
    }
    void onlyOwnSendsGo()
    {
        QFETCH(QString, planted);
        QTemporaryDir root;
        const PlantedEntries::Outside home;
        const PlantedEntries::OutsideSnapshot before(home.Path());
        const QString name = QStringLiteral("2000-01-01_00-00-00");
        const QString old = root.filePath(name);
        if (planted == QLatin1String("link")) {
            const QString why = PlantedEntries::Plant(Kind::LinkToOutsideFolder, root.path(), name, home);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else if (planted == QLatin1String("other")) {
            const QString why = PlantedEntries::Plant(Kind::OtherAccountFile, old,
                                                      QStringLiteral("Kalmora-Klassendaten.qmd"), home);
            if (!why.isEmpty())
                QSKIP(qPrintable(why));
            QCOMPARE(::chown(QFile::encodeName(old).constData(), PlantedEntries::OtherAccount,
                             PlantedEntries::OtherAccount),
                     0);
        } else {
            QVERIFY(QDir().mkdir(old));
            write(old + QStringLiteral("/Kalmora-Klassendaten.qmd"), "Klasse");
            const QString why =
                PlantedEntries::Plant(Kind::LinkToOutsideFolder, old, QStringLiteral("Zuhause"), home);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        DispatchFolders::RemoveOld(root.path(), QDateTime(QDate(2014, 3, 20), QTime(12, 0)));
        QCOMPARE(before.Changes(), QStringList());
        QVERIFY(QFileInfo(old).exists());
        if (planted == QLatin1String("other"))
            QVERIFY(PlantedEntries::Stays(Kind::OtherAccountFile,
                                          old + QStringLiteral("/Kalmora-Klassendaten.qmd")));
        if (planted == QLatin1String("inner link")) {
            // Her own attachment goes; the link stays, and with it the folder.
            QVERIFY(!QFileInfo::exists(old + QStringLiteral("/Kalmora-Klassendaten.qmd")));
            QVERIFY(PlantedEntries::Stays(Kind::LinkToOutsideFolder, old + QStringLiteral("/Zuhause")));
        }
    }
};

KALMORA_TEST_MAIN(tst_DispatchFolders)
#include "tst_DispatchFolders.moc"
