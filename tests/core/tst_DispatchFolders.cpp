#include "core/DispatchFolders.h"
#include "core/OwnFolder.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(content) == content.size(), qPrintable(path));
}

using PlantedEntries::Kind;

// Another program of hers at work in a work folder of its own: it makes one, puts a copy in, says its
// path and waits until it is ended.
int childMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalmora72"));
    QString refusal;
    const QString work = OwnFolder::MakeWorkFolder(&refusal);
    QFile copy(work + QStringLiteral("Kalmo7.qmd"));
    if (work.isEmpty() || !copy.open(QIODevice::WriteOnly) || copy.write("Kopie") != 5)
        return 1;
    copy.close();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(QFile::encodeName(work) + '\n') < 0)
        return 1;
    out.flush();
    QFile in;
    if (in.open(stdin, QIODevice::ReadOnly))
        in.readAll();
    return 0;
}

} // namespace

// The folders of the class data sent by e-mail.
class tst_DispatchFolders : public QObject {
    Q_OBJECT

    // Each test has a cache folder of its own, the account's own folder below it.
    std::unique_ptr<QTemporaryDir> m_cache;
    QByteArray m_prevCache;

    static QFile::Permissions others()
    {
        return QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    }

private Q_SLOTS:
    void init()
    {
        m_prevCache = qgetenv("XDG_CACHE_HOME");
        m_cache = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CACHE_HOME", (m_cache->path() + QStringLiteral("/cache")).toLocal8Bit());
    }

    void cleanup()
    {
        qputenv("XDG_CACHE_HOME", m_prevCache);
        m_cache.reset();
    }

    // The sends lie in the account's own folder below its cache folder, which only this account may
    // enter whatever the umask; each send gets a new folder, also two in one second.
    void sendsLieInTheAccountsOwnFolder()
    {
        const mode_t before = ::umask(0);
        QString refusal;
        const QDateTime now(QDate(2014, 3, 20), QTime(12, 0));
        const QString first = DispatchFolders::Make(now, &refusal);
        const QString second = DispatchFolders::Make(now, &refusal);
        ::umask(before);
        QVERIFY2(!first.isEmpty() && !second.isEmpty(), qPrintable(refusal));
        QVERIFY(first != second);
        const QString own = m_cache->path() + QStringLiteral("/cache/Orvandis/Kalmora72/");
        QCOMPARE(OwnFolder::Path(), own);
        QCOMPARE(DispatchFolders::Root(), own + QStringLiteral("Versand/"));
        QVERIFY2(first.startsWith(own + QStringLiteral("Versand/2014-03-20_12-00-00_")), qPrintable(first));
        // Made with umask 000, the folders above the sends as well as the sends are the account's alone.
        for (const QString& folder : QStringList{m_cache->path() + QStringLiteral("/cache"),
                                                 m_cache->path() + QStringLiteral("/cache/Orvandis"), own,
                                                 DispatchFolders::Root(), first, second}) {
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
            QVERIFY2(S_ISDIR(st.st_mode), qPrintable(folder));
            QCOMPARE(st.st_mode & 0777, mode_t(0700));
        }
    }

    // Where the own folder is no real folder of this account, or others could move it away, no send
    // and no work folder is made there, and one sentence names the folder. An own folder of this
    // account that others may enter is closed to them.
    void ownFolderThatIsNotTheAccountsAloneIsRefused_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("link to another folder") << "link" << true;
        QTest::newRow("file in its place") << "file" << true;
        QTest::newRow("folder of another account") << "other" << true;
        QTest::newRow("folder above it others may write") << "open above" << true;
        QTest::newRow("own folder open to others") << "open" << false;
    }
    void ownFolderThatIsNotTheAccountsAloneIsRefused()
    {
        QFETCH(QString, planted);
        QFETCH(bool, refused);
        QTemporaryDir outside;
        const QString cache = m_cache->path() + QStringLiteral("/cache");
        const QString own = cache + QStringLiteral("/Orvandis/Kalmora72");
        QVERIFY(QDir().mkpath(cache + QStringLiteral("/Orvandis")));
        if (planted == QLatin1String("link")) {
            QVERIFY(QFile::link(outside.path(), own));
        } else if (planted == QLatin1String("file")) {
            write(own, "Datei");
        } else {
            QVERIFY(QDir().mkdir(own));
            if (planted == QLatin1String("other")) {
                if (::geteuid() != 0)
                    QSKIP("Only the administrator can make a folder of another account.");
                QCOMPARE(::chown(QFile::encodeName(own).constData(), 4242, 4242), 0);
            } else if (planted == QLatin1String("open above")) {
                QVERIFY(QFile::setPermissions(cache + QStringLiteral("/Orvandis"),
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | others()));
            } else {
                QVERIFY(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | others()));
            }
        }
        QString refusal;
        const QString send = DispatchFolders::Make(QDateTime::currentDateTime(), &refusal);
        const QString work = OwnFolder::MakeWorkFolder(&refusal);
        if (refused) {
            QVERIFY2(send.isEmpty() && work.isEmpty(), qPrintable(send + QLatin1Char(' ') + work));
            QVERIFY2(refusal.startsWith(QStringLiteral("Der Ordner „") + own + QStringLiteral("“")),
                     qPrintable(refusal));
            QCOMPARE(refusal.count(QLatin1Char('.')), 1);
            QVERIFY(QDir(outside.path()).isEmpty());
        } else {
            QVERIFY2(!send.isEmpty() && !work.isEmpty(), qPrintable(refusal));
            QCOMPARE(QFileInfo(own).permissions() & others(), QFile::Permissions());
        }
    }

    // A mail program may read an attachment days after the send: a folder goes after a week, and
    // folders of the user's own stay; so do sends of earlier versions in the data folder, which other
    // accounts may write.
    void oldFoldersGoAfterAWeek()
    {
        const QDateTime now = QDateTime::currentDateTime();
        QString refusal;
        const QString old = DispatchFolders::Make(now.addDays(-8), &refusal);
        const QString recent = DispatchFolders::Make(now.addDays(-6), &refusal);
        QVERIFY2(!old.isEmpty() && !recent.isEmpty(), qPrintable(refusal));
        write(old + QStringLiteral("Kalmora-Klassendaten.qmd"), "Klasse");
        const QString root = DispatchFolders::Root();
        QVERIFY(QDir().mkpath(root + QStringLiteral("Eigenes")));
        DispatchFolders::RemoveOld(root, now);
        QVERIFY(!QFileInfo::exists(old));
        QCOMPARE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{QFileInfo(QDir::cleanPath(recent)).fileName(), QStringLiteral("Eigenes")}));
    }

    // The work folders of single steps that a killed run left (a restore killed midway leaves her data's
    // copy there) go at the next start, however young: nobody holds their lock. One that a running
    // program holds stays, another program of hers at work on another data folder or this one's; so does
    // a folder of her own. Once the other program is killed, its folder goes as well.
    void leftoverWorkFoldersGoHeldOnesStay()
    {
        QString refusal;
        const QString own = OwnFolder::Provide(&refusal);
        QVERIFY2(!own.isEmpty(), qPrintable(refusal));
        const QString left = own + OwnFolder::WorkPrefix() + QStringLiteral("a1B2c3");
        QVERIFY(QDir().mkdir(left));
        write(left + QStringLiteral("/Kalmo7.qmd"), "Kopie");
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        QVERIFY(other.waitForReadyRead(60000));
        const QString others = QString::fromLocal8Bit(other.readLine()).trimmed();
        QVERIFY2(others.startsWith(own + OwnFolder::WorkPrefix()), qPrintable(others));
        const QString mine = OwnFolder::MakeWorkFolder(&refusal);
        QVERIFY2(!mine.isEmpty(), qPrintable(refusal));
        write(mine + QStringLiteral("Kalmo7.tmp"), "Vorlage");
        QVERIFY(QDir().mkdir(own + QStringLiteral("Eigenes")));

        OwnFolder::RemoveLeftovers(QDateTime::currentDateTime());
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo::exists(others + QStringLiteral("Kalmo7.qmd")));
        QVERIFY(QFileInfo::exists(mine + QStringLiteral("Kalmo7.tmp")));
        QVERIFY(QFileInfo::exists(own + QStringLiteral("Eigenes")));

        other.kill();
        QVERIFY(other.waitForFinished(60000));
        OwnFolder::RemoveLeftovers(QDateTime::currentDateTime());
        QVERIFY(!QFileInfo::exists(others));
        QVERIFY(QFileInfo::exists(mine + QStringLiteral("Kalmo7.tmp")));
        OwnFolder::RemoveRunFolder(mine);
        QVERIFY(!QFileInfo::exists(mine));
        QCOMPARE(QDir(own).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Eigenes")});
    }

    // Her own folder may lie on a server (her home on NFS, a share through sshfs), where a file lock
    // holds on one computer alone: a restore at work in a work folder on another computer holds none
    // that a start here sees. There a work folder nobody holds here goes only once it is a day old; on a
    // folder of this computer's own, a free lock is a program that ended, however young its folder.
    void workFoldersOnANetworkFolderGoOnlyADayOld_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("hoursOld");
        QTest::addColumn<bool>("stays");
        QTest::newRow("NFS, two hours old") << QByteArray("nfs4") << 2 << true;
        QTest::newRow("SMB, two hours old") << QByteArray("cifs") << 2 << true;
        QTest::newRow("sshfs, two hours old") << QByteArray("fuse.sshfs") << 2 << true;
        QTest::newRow("NFS, a day old") << QByteArray("nfs4") << 25 << false;
        QTest::newRow("local disk, two hours old") << QByteArray("ext4") << 2 << false;
    }
    void workFoldersOnANetworkFolderGoOnlyADayOld()
    {
        QFETCH(QByteArray, type);
        QFETCH(int, hoursOld);
        QFETCH(bool, stays);
        QString refusal;
        const QString own = OwnFolder::Provide(&refusal);
        QVERIFY2(!own.isEmpty(), qPrintable(refusal));
        // Made by a program on another computer: its lock is none this computer sees.
        const QString other = own + OwnFolder::WorkPrefix() + QStringLiteral("x7Y8z9");
        QVERIFY(QDir().mkdir(other));
        write(other + QStringLiteral("/Kalmo7.qmd"), "Kopie");
        const QDateTime made(QDate(2014, 3, 20), QTime(8, 0));
        const struct timespec times[2] = {{made.toSecsSinceEpoch(), 0}, {made.toSecsSinceEpoch(), 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0), 0);
        QStringList asked;
        OwnFolder::RemoveLeftovers(made.addSecs(hoursOld * 3600), [&](const QString& folder) {
            asked << folder;
            return type;
        });
        QCOMPARE(asked, QStringList{own});
        QCOMPARE(QFileInfo::exists(other + QStringLiteral("/Kalmo7.qmd")), stays);
        QCOMPARE(QFileInfo::exists(other), stays);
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

KALMORA_TEST_MAIN_WITH_CHILD(tst_DispatchFolders, childMain)
#include "tst_DispatchFolders.moc"
