#include "platform/base/KalmoError.h"
#include "platform/shell/Drives.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/Mail.h"
#include "platform/shell/ProgramFolder.h"
#include "support/Script.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>

using namespace shell;

class tst_Shell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freeSpace();
    void removableMountPoints();
    void mailGoesToXdgEmailAsArguments();
    void mailWithEmptySubjectOrBodyStillOpens_data();
    void mailWithEmptySubjectOrBodyStillOpens();
    void mailWithoutProgramSaysSo();
    void mailThatNoProgramTakesFails_data();
    void mailThatNoProgramTakesFails();
    void mailWithMissingAttachmentFails();
    void mailHelperFailingAfterAWhileStillFails_data();
    void mailHelperFailingAfterAWhileStillFails();
    void copyBrokenOffHalfWayLeavesTheTargetAsItWas();
    void programFolderLiesBesideTheProgramsBinFolder();

private:
    // A folder with a fake xdg-email that writes its arguments, one per NUL, to a log file.
    struct FakeMail {
        QTemporaryDir dir;
        QString log() const { return dir.filePath(QStringLiteral("args.log")); }
        QStringList args() const
        {
            QFile f(log());
            if (!f.open(QIODevice::ReadOnly))
                return {};
            QStringList result = QString::fromUtf8(f.readAll()).split(QLatin1Char('\0'));
            result.removeLast();
            return result;
        }
    };
};

void tst_Shell::freeSpace()
{
    QTemporaryDir dir;
    QVERIFY(FreeSpaceKB(dir.path()) > 0);
    QCOMPARE(FreeSpaceKB(QString()), 0.0);
    QCOMPARE(FreeSpaceKB(dir.path() + QStringLiteral("/gibt/es/nicht")), 0.0);
}

void tst_Shell::removableMountPoints()
{
    // A stand-in for the kernel's block device folder.
    QTemporaryDir sys;
    const QDir root(sys.path());
    auto mark = [&](const QString& dir, const char* value) {
        QVERIFY(root.mkpath(dir));
        QFile f(root.filePath(dir + QStringLiteral("/removable")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(value);
    };
    auto partition = [&](const QString& disk, const QString& part) {
        QVERIFY(root.mkpath(QStringLiteral("devices/%1/%2").arg(disk, part)));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("devices/%1/%2").arg(disk, part)),
                            root.filePath(QStringLiteral("block/") + part)));
    };
    QVERIFY(root.mkpath(QStringLiteral("block")));
    mark(QStringLiteral("block/sdb"), "1\n");                 // a stick without partitions
    mark(QStringLiteral("devices/sdc"), "1\n");               // a card reader …
    partition(QStringLiteral("sdc"), QStringLiteral("sdc1")); // … with one partition
    mark(QStringLiteral("devices/sda"), "0\n");               // the fixed disk
    partition(QStringLiteral("sda"), QStringLiteral("sda1"));
    partition(QStringLiteral("sda"), QStringLiteral("sda2"));
    mark(QStringLiteral("block/fd0"), "1\n");
    mark(QStringLiteral("block/fd1"), "1\n");

    const QList<Volume> volumes{
        {QStringLiteral("/"), QStringLiteral("/dev/sda1")},
        {QStringLiteral("/mnt/stick"), QStringLiteral("/dev/sdb")},
        {QStringLiteral("/home"), QStringLiteral("/dev/sda2")},
        {QStringLiteral("/mnt/karte"), QStringLiteral("/dev/sdc1")},
        {QStringLiteral("/run"), QStringLiteral("tmpfs")},
        {QStringLiteral("/media/anna/USB"), QStringLiteral("/dev/sdd1")}, // mounted by the desktop
        {QStringLiteral("/mnt/a"), QStringLiteral("/dev/fd0")},           // the first floppy: never
        {QStringLiteral("/mnt/b"), QStringLiteral("/dev/fd1")},
    };
    QCOMPARE(RemovableMountPoints(volumes, root.filePath(QStringLiteral("block"))),
             (QStringList{QStringLiteral("/mnt/stick"), QStringLiteral("/mnt/karte"),
                          QStringLiteral("/media/anna/USB"), QStringLiteral("/mnt/b")}));
    // This machine's own list is made the same way; it never holds the root.
    QVERIFY(!RemovableMountPoints().contains(QStringLiteral("/")));
}

void tst_Shell::mailGoesToXdgEmailAsArguments()
{
    FakeMail fake;
    const QString script = fake.dir.filePath(QStringLiteral("xdg-email"));
    {
        QVERIFY(WriteScript(
            script, QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                        .arg(fake.log())
                        .toUtf8()));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", fake.dir.path().toLocal8Bit() + ':' + oldPath);
    QCOMPARE(MailProgram(), script);

    const QString attachment = fake.dir.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
    {
        QFile f(attachment);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Quotes, a command substitution and umlauts reach the program untouched: no shell reads them.
    const QString subject = QStringLiteral("Klasse 3a – O'Brien \"$(touch x)\"");
    const QString body = QStringLiteral("Grüße\nZeile 2; `rm -rf /`");
    ComposeMail(subject, body, {attachment});
    qputenv("PATH", oldPath);

    QTRY_VERIFY(QFile::exists(fake.log()));
    QCOMPARE(fake.args(),
             (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                          QStringLiteral("--body"), body, QStringLiteral("--attach"), attachment}));
    QVERIFY(!QFile::exists(QStringLiteral("x")));
}

void tst_Shell::mailWithEmptySubjectOrBodyStillOpens_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty body") << "Klassendaten 3a"
                                << "" << QStringList{"--utf8", "--subject", "Klassendaten 3a"};
    QTest::newRow("empty subject") << ""
                                   << "Anbei" << QStringList{"--utf8", "--body", "Anbei"};
    QTest::newRow("both empty") << ""
                                << "" << QStringList{"--utf8"};
}

void tst_Shell::mailWithEmptySubjectOrBodyStillOpens()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    FakeMail fake;
    const QString script = fake.dir.filePath(QStringLiteral("xdg-email"));
    {
        // Like the real xdg-email: an option followed by an empty text is a syntax error and no
        // mail is shown.
        QVERIFY(WriteScript(
            script, QStringLiteral("#!/bin/sh\n"
                                   "prev=\n"
                                   "for a in \"$@\"; do\n"
                                   "  case \"$prev\" in --subject|--body) [ -z \"$a\" ] && exit 1;; esac\n"
                                   "  prev=$a\n"
                                   "done\n"
                                   "case \"$prev\" in --subject|--body) exit 1;; esac\n"
                                   "printf '%s\\0' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                        .arg(fake.log())
                        .toUtf8()));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", fake.dir.path().toLocal8Bit() + ':' + oldPath);
    ComposeMail(subject, body, {});
    qputenv("PATH", oldPath);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fake.log()), 3000);
    QCOMPARE(fake.args(), expected);
}

void tst_Shell::mailWithoutProgramSaysSo()
{
    QTemporaryDir empty;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", empty.path().toLocal8Bit());
    QVERIFY(MailProgram().isEmpty());
    try {
        ComposeMail(QStringLiteral("Betreff"), QStringLiteral("Text"), {});
        QFAIL("no failure without a mail program");
    } catch (const KalmoError& e) {
        QCOMPARE(e.Number(), NoMailProgram);
        QVERIFY2(e.Description().contains(QStringLiteral("kein E-Mail-Programm")),
                 qPrintable(e.Description()));
    }
    qputenv("PATH", oldPath);
}

void tst_Shell::mailThatNoProgramTakesFails_data()
{
    // Exit codes of xdg-email: 0 handed on, 3 no tool to hand the mail to, 4 the handing on failed.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("taken");
    QTest::newRow("handed on") << 0 << true;
    QTest::newRow("no mail program") << 3 << false;
    QTest::newRow("mail program failed") << 4 << false;
}

void tst_Shell::mailThatNoProgramTakesFails()
{
    QFETCH(int, exitCode);
    QFETCH(bool, taken);
    FakeMail fake;
    {
        QVERIFY(WriteScript(fake.dir.filePath(QStringLiteral("xdg-email")),
                            QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\nexit %2\n")
                                .arg(fake.log())
                                .arg(exitCode)
                                .toUtf8()));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", fake.dir.path().toLocal8Bit() + ':' + oldPath);
    bool failed = false;
    try {
        // A text written with CR LF line ends reaches the mail with one break per line end.
        ComposeMail(QStringLiteral("Betreff"), QStringLiteral("Zeile 1\r\nZeile 2\r\n\r\nZeile 4\rEnde"), {});
    } catch (const KalmoError& e) {
        failed = true;
        QCOMPARE(e.Number(), NoMailProgram);
        QCOMPARE(e.Description(), QStringLiteral("Kein E-Mail-Programm hat die Nachricht übernommen."));
    }
    qputenv("PATH", oldPath);
    QCOMPARE(failed, !taken);
    const QStringList args = fake.args();
    QCOMPARE(args.value(args.indexOf(QStringLiteral("--body")) + 1),
             QStringLiteral("Zeile 1\nZeile 2\n\nZeile 4\nEnde"));
}

void tst_Shell::mailWithMissingAttachmentFails()
{
    FakeMail fake;
    const QString script = fake.dir.filePath(QStringLiteral("xdg-email"));
    {
        QVERIFY(WriteScript(script, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(fake.log()).toUtf8()));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", fake.dir.path().toLocal8Bit() + ':' + oldPath);
    QVERIFY_THROWS_EXCEPTION(KalmoError, ComposeMail(QStringLiteral("B"), QStringLiteral("T"),
                                                     {fake.dir.filePath(QStringLiteral("fehlt.qmd"))}));
    qputenv("PATH", oldPath);
    QTest::qWait(100);
    QVERIFY(!QFile::exists(fake.log())); // the mail program was not started
}

void tst_Shell::mailHelperFailingAfterAWhileStillFails_data()
{
    QTest::addColumn<int>("answerMs"); // how long the call waits for the helper's answer
    QTest::addColumn<QString>("failure");
    QTest::newRow("fails while awaited") << 8000 << "exit 3";
    QTest::newRow("fails after the wait") << 300 << "exit 4";
    QTest::newRow("crashes after the wait") << 300 << "kill -KILL $$";
}

// A helper that takes a while and then fails: the event loop runs meanwhile, and its failure counts
// as no mail program however late it comes.
void tst_Shell::mailHelperFailingAfterAWhileStillFails()
{
    QFETCH(int, answerMs);
    QFETCH(QString, failure);
    FakeMail fake;
    {
        QVERIFY(WriteScript(fake.dir.filePath(QStringLiteral("xdg-email")),
                            QStringLiteral("#!/bin/sh\nsleep 1.5\n%1\n").arg(failure).toUtf8()));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", fake.dir.path().toLocal8Bit() + ':' + oldPath);
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    bool late = false;
    bool failedAtOnce = false;
    try {
        ComposeMail(
            QStringLiteral("Betreff"), QStringLiteral("Text"), {}, [&] { late = true; },
            std::chrono::milliseconds(answerMs));
    } catch (const KalmoError& e) {
        failedAtOnce = true;
        QCOMPARE(e.Number(), NoMailProgram);
    }
    const int ticksInCall = ticks;
    const bool lateInCall = late;
    qputenv("PATH", oldPath);
    QVERIFY(!lateInCall);
    QVERIFY2(ticksInCall >= 3, qPrintable(QString::number(ticksInCall)));
    QCOMPARE(failedAtOnce, answerMs > 1500);
    if (!failedAtOnce)
        QTRY_VERIFY_WITH_TIMEOUT(late, 20000);
}

void tst_Shell::copyBrokenOffHalfWayLeavesTheTargetAsItWas()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("neu.qmd"));
    const QString stick = dir.filePath(QStringLiteral("ziel"));
    const SmallDisk disk(stick, QStringLiteral("8m"));
    if (!disk.Mounted())
        QSKIP("No right to mount a small file system here.");
    const QString target = stick + QStringLiteral("/alt.qmd");
    QByteArray content(3 * 1024 * 1024 + 17, 'n');
    content[5] = 'x';
    for (const auto& [file, bytes] : {std::pair{source, content}, std::pair{target, QByteArray("alt")}}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Room for half the copy.
    disk.Fill(content.size() / 2);
    const auto failure = [&]() -> long {
        try {
            ReplaceFileByCopy(source, target);
        } catch (const KalmoError& e) {
            return e.SystemError();
        }
        return 0;
    }();
    QCOMPARE(failure, long(ENOSPC));
    QFile old(target);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("alt"));
    old.close();
    QCOMPARE(QDir(stick).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("alt.qmd"), QStringLiteral("voll.bin")}));
    // With room on the disk the same copy goes through whole.
    QVERIFY(QFile::remove(stick + QStringLiteral("/voll.bin")));
    ReplaceFileByCopy(source, target);
    QFile copied(target);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), content);
}

// The build lays out bin/ and share/kalmora72 as an installation does, with the delivered bank.
void tst_Shell::programFolderLiesBesideTheProgramsBinFolder()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    QCOMPARE(ProgramFolder(), QDir::cleanPath(bin.filePath(QStringLiteral("../share/kalmora72"))));
    QVERIFY(QFileInfo(ProgramFolder() + QStringLiteral("/Kalmora-Text-DB-7.qmt")).isFile());
    QTemporaryDir elsewhere;
    {
        ScopedProgramFolder program(elsewhere.path());
        QCOMPARE(ProgramFolder(), QDir::cleanPath(elsewhere.path()));
    }
    QCOMPARE(ProgramFolder(), QDir::cleanPath(bin.filePath(QStringLiteral("../share/kalmora72"))));
}

KALMORA_TEST_MAIN(tst_Shell)
#include "tst_Shell.moc"
