#include "platform/base/KalmoError.h"
#include "platform/shell/MailJob.h"
#include "support/Script.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace shell;
using Outcome = MailJob::Outcome;

namespace {

// A folder with a stand-in xdg-email, first on PATH while it lives. The stand-in writes its
// arguments, one per NUL, to args.log and touches "ended" when it ends (a kill touches nothing).
struct FakeMail {
    QTemporaryDir dir;
    QByteArray oldPath = qgetenv("PATH");

    explicit FakeMail(const QString& commands = QString())
    {
        WriteScript(dir.filePath(QStringLiteral("xdg-email")),
                    QStringLiteral("#!/bin/sh\ntrap \"touch '%1'\" EXIT\n"
                                   "printf '%s\\0' \"$@\" > '%2.tmp' && mv '%2.tmp' '%2'\n%3\n")
                        .arg(ended(), log(), commands)
                        .toUtf8());
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    ~FakeMail() { qputenv("PATH", oldPath); }

    QString log() const { return dir.filePath(QStringLiteral("args.log")); }
    QString ended() const { return dir.filePath(QStringLiteral("ended")); }
    QStringList args() const { return ReadArgsLog(log()); }
};

} // namespace

// A new mail through the desktop's mail helper: started and left to run, its end told once.
class tst_MailJob : public QObject {
    Q_OBJECT

    // Starts a mail through a fresh job and returns what it told once the helper ended or the wait
    // ran out.
    static QList<Outcome> run(const QString& subject, const QString& body, const QStringList& files = {})
    {
        MailJob job;
        QList<Outcome> told;
        connect(&job, &MailJob::Ended, [&told](Outcome o) { told << o; });
        job.Start(subject, body, files);
        QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000);
        return told;
    }

private Q_SLOTS:
    void argumentsReachTheHelperUntouched()
    {
        FakeMail fake;
        const QString attachment = fake.dir.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
        {
            QFile f(attachment);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Quotes, a command substitution and umlauts reach the program untouched: no shell reads
        // them. A text written with CR LF line ends reaches the mail with one break per line end.
        const QString subject = QStringLiteral("Klasse 3a – O'Brien \"$(touch x)\"");
        const QString body = QStringLiteral("Grüße\r\nZeile 2; `rm -rf /`\r\n\r\nZeile 4\rEnde");
        QCOMPARE(run(subject, body, {attachment}), QList<Outcome>{Outcome::Taken});
        QCOMPARE(fake.args(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                                           QStringLiteral("--body"),
                                           QStringLiteral("Grüße\nZeile 2; `rm -rf /`\n\nZeile 4\nEnde"),
                                           QStringLiteral("--attach"), attachment}));
        QVERIFY(!QFile::exists(QStringLiteral("x")));
    }

    void emptySubjectOrBodyIsLeftOut_data()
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

    // Like the real xdg-email, the stand-in takes an option followed by an empty text as a syntax
    // error and shows no mail.
    void emptySubjectOrBodyIsLeftOut()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QStringList, expected);
        FakeMail fake(QStringLiteral("prev=\n"
                                     "for a in \"$@\"; do\n"
                                     "  case \"$prev\" in --subject|--body) [ -z \"$a\" ] && exit 1;; esac\n"
                                     "  prev=$a\n"
                                     "done\n"
                                     "case \"$prev\" in --subject|--body) exit 1;; esac\n"));
        QCOMPARE(run(subject, body), QList<Outcome>{Outcome::Taken});
        QCOMPARE(fake.args(), expected);
    }

    void startFailsWithoutHelperOrAttachment_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("no xdg-email") << false << NoMailProgram << "kein E-Mail-Programm";
        QTest::newRow("attachment missing") << true << long(KalmoError::FileNotFound) << "fehlt.qmd";
    }

    // Nothing starts, and nothing is told later.
    void startFailsWithoutHelperOrAttachment()
    {
        QFETCH(bool, installed);
        QFETCH(long, number);
        QFETCH(QString, description);
        FakeMail fake;
        QTemporaryDir empty;
        if (!installed)
            qputenv("PATH", empty.path().toLocal8Bit());
        QCOMPARE(MailProgram().isEmpty(), !installed);
        MailJob job;
        QList<Outcome> told;
        connect(&job, &MailJob::Ended, [&told](Outcome o) { told << o; });
        try {
            job.Start(QStringLiteral("B"), QStringLiteral("T"),
                      {fake.dir.filePath(QStringLiteral("fehlt.qmd"))});
            QFAIL("started");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Number(), number);
            QVERIFY2(e.Description().contains(description), qPrintable(e.Description()));
        }
        QVERIFY(!job.IsWaiting());
        QTest::qWait(200);
        QVERIFY(told.isEmpty());
        QVERIFY(!QFile::exists(fake.log())); // the helper was not started
    }

    void endsOnceWheneverTheHelperEnds_data()
    {
        // Exit codes of xdg-email: 0 handed on, 3 no tool to hand the mail to, 4 the handing on failed.
        QTest::addColumn<QString>("helper");
        QTest::addColumn<int>("handOverMs");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("ends well at once") << "exit 0" << 5000 << Outcome::Taken;
        QTest::newRow("fails at once") << "exit 3" << 5000 << Outcome::Failed;
        QTest::newRow("crashes") << "kill -KILL $$" << 5000 << Outcome::Failed;
        QTest::newRow("fails after a while") << "sleep 0.8; exit 4" << 5000 << Outcome::Failed;
        // A mail program in the foreground keeps the helper: past the hand-over time it has the
        // message, and how the helper ends later says nothing about the mail.
        QTest::newRow("keeps running past the hand-over time")
            << "sleep 0.8; exit 0" << 200 << Outcome::HandedOver;
        QTest::newRow("fails past the hand-over time") << "sleep 0.8; exit 4" << 200 << Outcome::HandedOver;
    }

    // Start returns at once; the event loop runs while the helper does, and the job tells one
    // outcome, never inside Start and never a second one.
    void endsOnceWheneverTheHelperEnds()
    {
        QFETCH(QString, helper);
        QFETCH(int, handOverMs);
        QFETCH(Outcome, outcome);
        FakeMail fake(helper);
        MailJob job;
        job.setHandOverTime(std::chrono::milliseconds(handOverMs));
        QList<Outcome> told;
        connect(&job, &MailJob::Ended, [&told](Outcome o) { told << o; });
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        job.Start(QStringLiteral("Betreff"), QStringLiteral("Text"), {});
        QVERIFY(told.isEmpty());
        QVERIFY(job.IsWaiting());
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 10000);
        QCOMPARE(told, QList<Outcome>{outcome});
        QVERIFY(!job.IsWaiting());
        if (helper.startsWith(QLatin1String("sleep")))
            QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        // The helper's own end, when it comes after the outcome, adds nothing.
        if (!helper.startsWith(QLatin1String("kill")))
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fake.ended()), 10000);
        QTest::qWait(100);
        QCOMPARE(told, QList<Outcome>{outcome});
    }

    // The mail program that a helper keeps open may still read the attachment: a job that goes
    // while its helper runs leaves the helper running.
    void helperOutlivesItsJob()
    {
        FakeMail fake(QStringLiteral("sleep 0.6"));
        {
            MailJob job;
            job.Start(QStringLiteral("Betreff"), QStringLiteral("Text"), {});
            QTRY_VERIFY(QFile::exists(fake.log()));
        }
        QVERIFY(!QFile::exists(fake.ended()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fake.ended()), 5000);
    }
};

KALMORA_TEST_MAIN(tst_MailJob)
#include "tst_MailJob.moc"
