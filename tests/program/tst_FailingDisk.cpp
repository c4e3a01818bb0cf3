// A working day on a disk that fails under the program: a stick whose database blocks report read
// and write errors, a file system that refuses to put a new file in the place of the old one, an
// account's own folder on a full disk. The start goes on with the database as it is, every step that
// fails says so in one sentence that names the true cause, never with the service report, and
// nothing that was stored before is lost.

#include "support/AccountStart.h"
#include "support/DbFixture.h"
#include "support/LockFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"
#include "support/WorkingDay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>

namespace {

int childMain(int argc, char** argv)
{
    if (argc > 4 && QByteArray(argv[2]) == "workday")
        return WorkingDay::Child(argc, argv, QString::fromLocal8Bit(argv[3]),
                                 QString::fromLocal8Bit(argv[4]));
    if (argc > 5 && QByteArray(argv[2]) == "step")
        return WorkingDay::StepChild(argc, argv, QString::fromLocal8Bit(argv[3]),
                                     QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    return 200;
}

// What a working day in a child process said: its last line ("fertig", "abgelehnt", "fehler"), each
// message box, each service report's place and each step not done.
struct Day {
    bool ended = false;
    QByteArray out;
    QStringList messages;
    QStringList reports;
    QStringList undone;
    // Windows that stayed open after the step (WorkingDay::StepChild).
    QStringList shown;
};

// The working day (WorkingDay::Child) on the data folder data of the account whose home is home, with
// the file-call stand-ins preloaded and the faults given as their variables.
Day workday(const QString& home, const QString& data, const QString& exchange,
            const QProcessEnvironment& faults = {}, const QString& step = {})
{
    QProcessEnvironment env = PreloadedEnvironment(AccountStart::HomeEnvironment(home));
    // The program's settings and own folder lie in a home that the day makes below the temporary
    // folder (WorkingDay.h): in this one, where the faults meet them.
    // A temporary folder that does not exist is none: the toolkit would fall back to the root.
    QDir().mkpath(home);
    env.insert(QStringLiteral("TMPDIR"), home);
    for (const QString& name : faults.keys())
        env.insert(name, faults.value(name));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                step.isEmpty()
                    ? QStringList{QStringLiteral("--child"), QStringLiteral("workday"), data, exchange}
                    : QStringList{QStringLiteral("--child"), QStringLiteral("step"), data, exchange, step});
    Day day;
    day.ended = child.waitForFinished(240000);
    if (!day.ended) {
        child.kill();
        child.waitForFinished();
    }
    day.out = child.readAllStandardOutput().trimmed();
    for (const QString& line :
         QString::fromLocal8Bit(child.readAllStandardError()).split(QLatin1Char('\n'))) {
        const auto take = [&](const QString& mark, QStringList& into) {
            if (!line.startsWith(mark))
                return false;
            into << line.mid(mark.size());
            return true;
        };
        take(QStringLiteral("Meldung: "), day.messages) ||
            take(QStringLiteral("Systemfehler: "), day.reports) ||
            take(QStringLiteral("nicht erledigt: "), day.undone) ||
            take(QStringLiteral("gezeigt: "), day.shown);
    }
    return day;
}

// What a message may never say of a look that the medium failed: that something lies there of another
// kind or another account's, a damaged or another database, a full disk or a missing right, that an
// error met the attempt without its cause, or a sentence of the service report.
const QRegularExpression& wrongCauses()
{
    static const QRegularExpression wrong(QStringLiteral(
        "Benutzerkonto|ist beschädigt|beschädigt oder|Schreibrechte|voll|kein Ordner|keine Datei|"
        "andere Zeugnisdatenbank|"
        "Fehler aufgetreten|Systemfehler|nicht geöffnet werden|darf die Datei"));
    return wrong;
}

// Every row of the report-card database in data, or none when it cannot be read whole.
QStringList rowsIn(const QString& data)
{
    try {
        // The counters of new keys move on with every row added; they hold nothing of hers.
        QStringList rows = DbFixture::Content(data + QStringLiteral("Kalmo7.qmd"));
        rows.removeIf([](const QString& row) { return row.startsWith(QLatin1String("sqlite_sequence:")); });
        return rows;
    } catch (...) {
        return {};
    }
}

} // namespace

class TestFailingDisk : public QObject {
    Q_OBJECT

    // A data folder ("Stick") in which the teacher has worked a first day on a sound disk: a class with
    // a pupil and her report text, a backup, automatic backups, a text criterion. Each row works in a
    // copy of it.
    QTemporaryDir m_seed;

    // Copies the seeded folders (data folder, home, exchange folder) into dir.
    bool seeded(const QTemporaryDir& dir) const
    {
        return QProcess::execute(QStringLiteral("cp"),
                                 {QStringLiteral("-a"), m_seed.path() + QStringLiteral("/."), dir.path()}) ==
               0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString data = m_seed.filePath(QStringLiteral("Stick/"));
        const QString exchange = m_seed.filePath(QStringLiteral("Austausch/"));
        QVERIFY(QDir().mkpath(data) && QDir().mkpath(exchange));
        const Day first = workday(m_seed.filePath(QStringLiteral("home")), data, exchange);
        QVERIFY2(first.ended && first.out == "fertig", qPrintable(first.messages.join(QLatin1Char('\n'))));
    }

    void everyFailureNamesItsCause_data()
    {
        QTest::addColumn<QString>("failing");    // below the home: the folder the faults meet
        QTest::addColumn<QStringList>("faults"); // variable=value of the stand-ins
        QTest::addColumn<QString>("cause");      // what every sentence of a failure says
        QTest::addColumn<bool>("fullCache");     // the account's own folder on a full disk
        // The blocks of the database's files and the text banks gone bad; a new file elsewhere on the
        // stick (the start's probe, the spelling settings) still finds good ones.
        const QString readWriteError = QStringLiteral("Lese- oder Schreibfehler");
        QTest::newRow("flush fails with EIO") << QStringLiteral("Stick")
                                              << QStringList{QStringLiteral("KALMORA_FAIL_FSYNC=%1").arg(EIO),
                                                             QStringLiteral("KALMORA_FAIL_NAMES=Kalmo7:.qmt")}
                                              << readWriteError << false;
        // A flush refused for want of room is the full disk, as a write refused so is, never a read or
        // write error.
        QTest::newRow("flush fails with ENOSPC")
            << QStringLiteral("Stick")
            << QStringList{QStringLiteral("KALMORA_FAIL_FSYNC=%1").arg(ENOSPC),
                           QStringLiteral("KALMORA_FAIL_NAMES=Kalmo7:.qmt")}
            << QStringLiteral("nicht genügend (freier )?Speicherplatz") << false;
        QTest::newRow("write fails with EIO") << QStringLiteral("Stick")
                                              << QStringList{QStringLiteral("KALMORA_FAIL_WRITE=%1").arg(EIO),
                                                             QStringLiteral("KALMORA_FAIL_NAMES=Kalmo7:.qmt")}
                                              << readWriteError << false;
        // Every file of the account: data folder, settings, her own folder.
        QTest::newRow("rename fails with EXDEV")
            << QString() << QStringList{QStringLiteral("KALMORA_FAIL_RENAME=%1").arg(EXDEV)}
            << QStringLiteral(
                   "(nicht zulässt|lässt nicht zu), dass eine Datei durch ihre neue Fassung ersetzt wird")
            << false;
        QTest::newRow("own folder on a full disk")
            << QString() << QStringList() << QStringLiteral("nicht genügend (freier )?Speicherplatz") << true;
    }
    void everyFailureNamesItsCause()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, faults);
        QFETCH(QString, cause);
        QFETCH(bool, fullCache);
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QString exchange = dir.filePath(QStringLiteral("Austausch/"));
        const QStringList before = rowsIn(data);
        QVERIFY(!before.isEmpty());

        std::unique_ptr<SmallDisk> cache;
        QProcessEnvironment env;
        if (fullCache) {
            cache = std::make_unique<SmallDisk>(dir.filePath(QStringLiteral("cache")), QStringLiteral("4m"));
            if (!cache->Mounted())
                QSKIP("No right to mount a small file system: a send from a full own folder was not tried.");
            // The account's own, as the folder it lies in is.
            QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("cache")), QFileDevice::ReadOwner |
                                                                                     QFileDevice::WriteOwner |
                                                                                     QFileDevice::ExeOwner));
            cache->Fill();
            env.insert(QStringLiteral("KALMORA_TEST_CACHE"), dir.filePath(QStringLiteral("cache")));
        }
        env.insert(QStringLiteral("KALMORA_FAIL_UNDER"),
                   failing.isEmpty() ? dir.path() : dir.filePath(failing));
        for (const QString& fault : faults)
            env.insert(fault.section(QLatin1Char('='), 0, 0), fault.section(QLatin1Char('='), 1));
        const Day day = workday(home, data, exchange, env);
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));

        // The start goes on, and nothing goes to the service report.
        QVERIFY2(!day.undone.contains(QStringLiteral("Start")), qPrintable(said));
        QVERIFY2(day.reports.isEmpty(), qPrintable(day.reports.join(QLatin1Char('\n'))));
        // Every sentence of a failure names the cause, none a right or a guess, and none is followed by
        // a second one that the same step stopped.
        const QRegularExpression causeSaid(cause);
        const QRegularExpression failure(QStringLiteral(
            "abgebrochen|nicht (gespeichert|ersetzt|angelegt|geprüft|vollständig)|konnte nicht|konnten nicht|"
            "Fehler aufgetreten|nicht erstellt|nicht gesichert"));
        int named = 0;
        for (int i = 0; i < day.messages.size(); ++i) {
            const QString& m = day.messages.at(i);
            QVERIFY2(!m.contains(QStringLiteral("Schreibberechtigung")) &&
                         !m.contains(QStringLiteral("Schreibrechte")) &&
                         !m.contains(QStringLiteral("Systemfehler")),
                     qPrintable(m));
            // No mail program took the send, and the teacher did not save it elsewhere: that is no
            // failure.
            const bool sendDeclined = m == QLatin1String("Der Versandvorgang wurde abgebrochen !") && i > 0 &&
                                      day.messages.at(i - 1).contains(QStringLiteral("kein E-Mail-Programm"));
            if (sendDeclined || !m.contains(failure))
                continue;
            QVERIFY2(m.contains(causeSaid), qPrintable(m + QStringLiteral("\n\n") + said));
            ++named;
        }
        QVERIFY2(named > 0, qPrintable(said));
        if (!fullCache)
            QVERIFY2(said.contains(QStringLiteral("nicht geprüft und komprimiert")), qPrintable(said));
        else
            QVERIFY2(said.contains(QStringLiteral("Der Versandvorgang wurde abgebrochen, denn")),
                     qPrintable(said));

        // Nothing stored on the first day is gone, and the database is whole.
        cache.reset();
        const QStringList after = rowsIn(data);
        QStringList lost;
        for (const QString& row : before)
            if (!after.contains(row))
                lost << row;
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1Char('\n'))));
    }

    // A stick on which no write gets through refuses the start's probe already: the start ends and
    // says that the disk reports a write error, not that a right is missing.
    void startOnADiskThatTakesNoWriteSaysItsError()
    {
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QStringList before = rowsIn(data);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KALMORA_FAIL_UNDER"), dir.filePath(QStringLiteral("Stick")));
        env.insert(QStringLiteral("KALMORA_FAIL_WRITE"), QString::number(EIO));
        const Day day = workday(dir.filePath(QStringLiteral("home")), data,
                                dir.filePath(QStringLiteral("Austausch/")), env);
        QVERIFY(day.ended);
        QCOMPARE(day.undone, QStringList{QStringLiteral("Start")});
        QCOMPARE(day.reports, QStringList());
        QCOMPARE(day.messages.size(), 1);
        QVERIFY2(day.messages.first().contains(QStringLiteral("meldet einen Schreibfehler")) &&
                     !day.messages.first().contains(QStringLiteral("Schreibrechte")),
                 qPrintable(day.messages.first()));
        QCOMPARE(rowsIn(data), before);
    }

    // A stick that cannot flush the start's new lock (a write error of its blocks): the start ends
    // with that write error, named as the disk's, not as a lock that the administrator must mend.
    void aLockThatCannotBeFlushedIsTheDisksFailure()
    {
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QStringList before = rowsIn(data);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KALMORA_FAIL_UNDER"), dir.filePath(QStringLiteral("Stick")));
        env.insert(QStringLiteral("KALMORA_FAIL_NAMES"), QStringLiteral("Kalmora72.lock"));
        env.insert(QStringLiteral("KALMORA_FAIL_FSYNC"), QString::number(EIO));
        const Day day = workday(dir.filePath(QStringLiteral("home")), data,
                                dir.filePath(QStringLiteral("Austausch/")), env);
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        QCOMPARE(day.undone, QStringList{QStringLiteral("Start")});
        QCOMPARE(day.reports, QStringList());
        QCOMPARE(day.messages.size(), 1);
        QVERIFY2(said.contains(QStringLiteral("Lese- oder Schreibfehler")) &&
                     !said.contains(QStringLiteral("Administrator")) && !said.contains(wrongCauses()),
                 qPrintable(said));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("Kalmora72.lock")));
        QCOMPARE(rowsIn(data), before);
    }

    // A file system that refuses to put a new file in the place of the old one, met by a step later in
    // the day: the step says so in its one sentence, never a full disk, a missing right or an error
    // without its cause, and never in the service report.
    void aRefusedReplacementIsSaidInOneSentence_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("faults");   // the stand-ins' variables; %1: the temporary folder
        QTest::addColumn<QString>("sentence"); // what a box says
        QTest::addColumn<bool>("whole");       // one box says that sentence and nothing else
        const QString refused =
            QStringLiteral("weil der Datenträger nicht zulässt, dass eine Datei durch ihre neue Fassung "
                           "ersetzt wird");
        const QString settings =
            QStringLiteral(
                "Die Einstellungen konnten nicht in der Datei „Kalmora72.ini“ gespeichert werden, ") +
            refused;
        QTest::newRow("backup, its rename refused")
            << QStringLiteral("Datensicherung")
            << QStringLiteral("KALMORA_FAIL_UNDER=%1/Stick/Backup;KALMORA_FAIL_RENAME=") +
                   QString::number(EXDEV)
            << QStringLiteral("Der Sicherungsvorgang wurde abgebrochen, ") + refused + QLatin1Char('.')
            << true;
        // The compaction writes its copy beside the database and renames it over it: the stick refuses
        // the rename, and the database and the bank stay as they were.
        const QString stickRefuses =
            QStringLiteral("KALMORA_FAIL_UNDER=%1/Stick;KALMORA_FAIL_RENAME=") + QString::number(EXDEV);
        QTest::newRow("compaction from the menu, its rename refused")
            << QStringLiteral("Komprimieren") << stickRefuses
            << QStringLiteral("Die Zeugnisdatenbank wurde nicht komprimiert und bleibt, wie sie war, ") +
                   refused + QLatin1Char('.')
            << true;
        QTest::newRow("text bank compacted, its rename refused")
            << QStringLiteral("Textdatenbank komprimieren") << stickRefuses
            << QStringLiteral("Die Textdatenbank wurde nicht komprimiert und bleibt, wie sie war, ") +
                   refused + QLatin1Char('.')
            << true;
        // A file system that takes a new name but refuses to rename a file onto one that is there.
        QTest::newRow("settings saved, the rename onto the settings file refused")
            << QStringLiteral("Einstellungen")
            << QStringLiteral("KALMORA_FAIL_UNDER=%1/home;KALMORA_FAIL_REPLACING_RENAME=") +
                   QString::number(EXDEV)
            << settings << false;
        // Her settings file open to other accounts, on a file system that refuses the rename that must
        // replace nothing: it can be neither taken nor put aside.
        QTest::newRow("settings file open to others, its rename aside refused")
            << QStringLiteral("Einstellungsdatei offen")
            << QStringLiteral("KALMORA_FAIL_UNDER=%1/home;KALMORA_FAIL_RENAMEAT2=") + QString::number(EXDEV)
            << settings << false;
    }
    void aRefusedReplacementIsSaidInOneSentence()
    {
        QFETCH(QString, step);
        QFETCH(QString, faults);
        QFETCH(QString, sentence);
        QFETCH(bool, whole);
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QStringList before = rowsIn(data);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KALMORA_LATER"), faults.arg(dir.path()));
        const Day day = workday(dir.filePath(QStringLiteral("home")), data,
                                dir.filePath(QStringLiteral("Austausch/")), env, step);
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        QCOMPARE(day.reports, QStringList());
        QVERIFY2(!said.contains(QStringLiteral("voll")) && !said.contains(QStringLiteral("Schreibrechte")) &&
                     !said.contains(QStringLiteral("Fehler aufgetreten")),
                 qPrintable(said));
        const QStringList told = day.messages.filter(sentence);
        QVERIFY2(!told.isEmpty(), qPrintable(said));
        if (whole)
            QCOMPARE(told, QStringList{sentence});
        const QStringList after = rowsIn(data);
        for (const QString& row : before)
            QVERIFY2(after.contains(row), qPrintable(row));
    }

    // A medium that went away answers a look at an entry with an error (ENOTCONN): that is the
    // medium's failure, never something of another account lying there, a damaged database, a full
    // disk or a right that is missing, and never the service report. Where the program's own look
    // fails, the start ends with the one sentence of a folder out of reach; where only the toolkit's
    // look fails, the start goes on with the database as it is.
    void aFailedLookIsTheMediumsFailure_data()
    {
        QTest::addColumn<QString>("fault"); // the stand-in's variable
        QTest::addColumn<QString>("names"); // the entries whose look fails; empty: every one
        QTest::addColumn<bool>("startGoesOn");
        QTest::newRow("look at the journal")
            << QStringLiteral("KALMORA_FAIL_STAT") << QStringLiteral("Kalmo7.qmd-journal") << false;
        QTest::newRow("look at every entry of the data folder")
            << QStringLiteral("KALMORA_FAIL_STAT") << QString() << false;
        QTest::newRow("toolkit's look at every entry of the data folder")
            << QStringLiteral("KALMORA_FAIL_STATX") << QString() << true;
    }
    void aFailedLookIsTheMediumsFailure()
    {
        QFETCH(QString, fault);
        QFETCH(QString, names);
        QFETCH(bool, startGoesOn);
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QStringList before = rowsIn(data);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KALMORA_FAIL_UNDER"), dir.filePath(QStringLiteral("Stick")));
        env.insert(fault, QString::number(ENOTCONN));
        if (!names.isEmpty())
            env.insert(QStringLiteral("KALMORA_FAIL_NAMES"), names);
        const Day day = workday(dir.filePath(QStringLiteral("home")), data,
                                dir.filePath(QStringLiteral("Austausch/")), env);
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        for (const QString& m : day.messages)
            QVERIFY2(!m.contains(QStringLiteral("Benutzerkonto")) &&
                         !m.contains(QStringLiteral("beschädigt")) &&
                         !m.contains(QStringLiteral("Schreibrechte")) && !m.contains(QStringLiteral("voll")),
                     qPrintable(m));
        if (startGoesOn) {
            // What the later steps meet with every look failing is theirs; the start says nothing of its
            // own to the service report.
            QVERIFY2(!day.undone.contains(QStringLiteral("Start")), qPrintable(said));
            for (const QString& report : day.reports)
                QVERIFY2(!report.contains(QStringLiteral("InitData")), qPrintable(report));
        } else {
            QCOMPARE(day.undone, QStringList{QStringLiteral("Start")});
            QCOMPARE(day.reports, QStringList());
            QCOMPARE(day.messages.size(), 1);
            QVERIFY2(day.messages.first().contains(
                         QStringLiteral("Der Ordner '%1' ist nicht erreichbar.").arg(data)),
                     qPrintable(said));
        }
        // Nothing stored before is gone.
        const QStringList after = rowsIn(data);
        for (const QString& row : before)
            QVERIFY2(after.contains(row), qPrintable(row));
    }

    // A medium that goes away while the program starts answers the looks below its folders with an
    // error from some look on (the toolkit's statx or the program's own fstatat, each counted on its
    // own among the looks below the folder): whatever the start meets then is said as the medium's
    // failure, naming a folder, never as a full disk, a missing right, an owner or another database,
    // never in the service report and never the same box twice; and the start never goes on with the
    // standard data folder for the one the settings name but could not be read.
    void aLookFailingFromItsNthCallIsTheMediumsFailure_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("from");
        for (const int from : {1, 30})
            for (const auto& [kind, fault] : {std::pair{"toolkit's", "KALMORA_FAIL_STATX"},
                                              std::pair{"program's", "KALMORA_FAIL_FSTATAT"}})
                for (const auto& [name, error] : {std::pair{"EIO", EIO}, std::pair{"ENOTCONN", ENOTCONN}})
                    QTest::addRow("%s look from its %d. call, %s", kind, from, name)
                        << QString::fromLatin1(fault) << error << from;
    }
    void aLookFailingFromItsNthCallIsTheMediumsFailure()
    {
        QFETCH(QString, fault);
        QFETCH(int, error);
        QFETCH(int, from);
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QStringList before = rowsIn(data);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KALMORA_FAIL_UNDER"), dir.path());
        env.insert(fault, QString::number(error));
        env.insert(QStringLiteral("KALMORA_FAIL_LOOKS_FROM"), QString::number(from));
        const QString home = dir.filePath(QStringLiteral("home"));
        const Day day = workday(home, data, dir.filePath(QStringLiteral("Austausch/")), env);
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        QVERIFY2(day.reports.isEmpty(),
                 qPrintable(day.reports.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + said));
        for (const QString& m : day.messages) {
            QVERIFY2(!m.contains(wrongCauses()), qPrintable(m));
            // The standard data folder lies in the home: the start never took it for hers.
            QVERIFY2(!m.contains(QStringLiteral("/data/")), qPrintable(m));
            QVERIFY2(day.messages.count(m) == 1, qPrintable(said));
        }
        // A start that ended said why in the medium's words.
        if (day.undone.contains(QStringLiteral("Start")))
            QVERIFY2(said.contains(QRegularExpression(
                         QStringLiteral("nicht erreichbar|Lesefehler|Lese- oder Schreibfehler"))),
                     qPrintable(said));
        const QStringList after = rowsIn(data);
        for (const QString& row : before)
            QVERIFY2(after.contains(row), qPrintable(row));
    }

    // A lock left in the data folder by another computer, whose look the medium fails: the start ends
    // with the medium's sentence, never saying that the lock cannot be made for a cause the
    // administrator must mend, nor naming an owner or a computer it did not read; the lock stays.
    void aFailedLookAtALeftLockIsTheMediumsFailure()
    {
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QByteArray left = lockLines(4242, OtherComputer(), OtherBoot, QStringLiteral("kollegin"));
        writeBytes(data + QStringLiteral("Kalmora72.lock"), left);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KALMORA_FAIL_UNDER"), dir.filePath(QStringLiteral("Stick")));
        env.insert(QStringLiteral("KALMORA_FAIL_NAMES"), QStringLiteral("Kalmora72.lock"));
        env.insert(QStringLiteral("KALMORA_FAIL_FSTATAT"), QString::number(ENOTCONN));
        const Day day = workday(dir.filePath(QStringLiteral("home")), data,
                                dir.filePath(QStringLiteral("Austausch/")), env);
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        QCOMPARE(day.undone, QStringList{QStringLiteral("Start")});
        QCOMPARE(day.reports, QStringList());
        QCOMPARE(day.messages.size(), 1);
        QVERIFY2(said.contains(QStringLiteral("Der Ordner '%1' ist nicht erreichbar.").arg(data)),
                 qPrintable(said));
        QVERIFY2(!said.contains(wrongCauses()) && !said.contains(QStringLiteral("Administrator")),
                 qPrintable(said));
        QCOMPARE(fileBytes(data + QStringLiteral("Kalmora72.lock")), left);
    }

    // The medium goes away later in the day, right before a step: the step says the medium's one
    // sentence, naming the folder whose look failed, and no wrong cause, no service report.
    void aFailedLookLaterInTheDayIsTheMediumsFailure_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("fault"); // the stand-ins' variables, the last one failing with error
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("failing");  // below the temporary folder
        QTest::addColumn<QString>("expected"); // with %1 for the temporary folder
        QTest::addColumn<bool>("alone");       // the step says that one box and no other
        const QString readError =
            QStringLiteral("Der Datenträger des Ordners '%1/%2' meldet einen Lesefehler.");
        const QString away = QStringLiteral("Der Ordner '%1/%2' ist nicht erreichbar.");
        QTest::newRow("automatic backups listed, toolkit's look")
            << QStringLiteral("Wiederherstellen") << QStringLiteral("KALMORA_FAIL_STATX") << EIO
            << QStringLiteral("Stick")
            << readError.arg(QStringLiteral("%1"), QStringLiteral("Stick/AutoBackup")) << false;
        QTest::newRow("automatic backups listed, program's look")
            << QStringLiteral("Wiederherstellen") << QStringLiteral("KALMORA_FAIL_FSTATAT") << ENOTCONN
            << QStringLiteral("Stick") << away.arg(QStringLiteral("%1"), QStringLiteral("Stick/AutoBackup"))
            << false;
        // The walk into the data folder goes folder by folder; its open meets a link in the backup
        // folder's place that no look sees, and the look after it fails.
        QTest::newRow("automatic backups listed, the look after an open that met a link")
            << QStringLiteral("Wiederherstellen")
            << QStringLiteral(
                   "KALMORA_NO_OPENAT2=1;KALMORA_SWAP_AT_OPEN=AutoBackup;KALMORA_FAIL_NAMES=AutoBackup;"
                   "KALMORA_FAIL_FSTATAT")
            << EIO << QStringLiteral("Stick")
            << readError.arg(QStringLiteral("%1"), QStringLiteral("Stick/AutoBackup")) << false;
        QTest::newRow("backup, toolkit's look at the data folder")
            << QStringLiteral("Datensicherung") << QStringLiteral("KALMORA_FAIL_STATX") << EIO
            << QStringLiteral("Stick")
            << QStringLiteral("Der Sicherungsvorgang wurde abgebrochen, weil der Datenträger des Ordners "
                              "'%1/Stick/' einen Lesefehler meldet.")
            << false;
        // The bank on a stick whose looks report a read error: that read error, never a folder out of
        // reach.
        QTest::newRow("text criterion added, toolkit's look")
            << QStringLiteral("Textkriterium") << QStringLiteral("KALMORA_FAIL_STATX") << EIO
            << QStringLiteral("Stick")
            << QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden, weil der "
                              "Datenträger des Ordners '%1/Stick/' einen Lesefehler meldet")
            << false;
        QTest::newRow("text bank compacted, toolkit's look")
            << QStringLiteral("Textdatenbank komprimieren") << QStringLiteral("KALMORA_FAIL_STATX") << EIO
            << QStringLiteral("Stick")
            << QStringLiteral("Die Textdatenbank wurde nicht komprimiert und bleibt, wie sie war, weil der "
                              "Datenträger einen Lese- oder Schreibfehler meldet")
            << false;
        QTest::newRow("report text saved, program's look")
            << QStringLiteral("Speichern") << QStringLiteral("KALMORA_FAIL_FSTATAT") << EIO
            << QStringLiteral("Stick") << QStringLiteral("Ihre Änderungen wurden nicht gespeichert, weil")
            << true;
        QTest::newRow("report text saved, every look")
            << QStringLiteral("Speichern") << QStringLiteral("KALMORA_FAIL_STAT") << EIO
            << QStringLiteral("Stick") << QStringLiteral("Ihre Änderungen wurden nicht gespeichert, weil")
            << true;
        QTest::newRow("spelling settings saved, program's look")
            << QStringLiteral("Rechtschreibung") << QStringLiteral("KALMORA_FAIL_FSTATAT") << EIO
            << QStringLiteral("Stick") << readError.arg(QStringLiteral("%1"), QStringLiteral("Stick"))
            << false;
        QTest::newRow("spelling settings saved, toolkit's look")
            << QStringLiteral("Rechtschreibung") << QStringLiteral("KALMORA_FAIL_STATX") << EIO
            << QStringLiteral("Stick") << readError.arg(QStringLiteral("%1"), QStringLiteral("Stick"))
            << false;
        QTest::newRow("settings saved, toolkit's look")
            << QStringLiteral("Einstellungen") << QStringLiteral("KALMORA_FAIL_STATX") << ENOTCONN
            << QStringLiteral("home")
            << QStringLiteral(
                   "Die Einstellungen konnten nicht in der Datei „Kalmora72.ini“ gespeichert werden, "
                   "weil der Ordner '%1/home/")
            << false;
        QTest::newRow("work folder of a text import, program's look")
            << QStringLiteral("Textimport") << QStringLiteral("KALMORA_FAIL_FSTATAT") << EIO
            << QStringLiteral("home")
            << QStringLiteral("Der Ordner für die Arbeitsdateien des Programms kann nicht verwendet werden, "
                              "weil der Datenträger des Ordners '%1/home/")
            << false;
        QTest::newRow("exchange file of a text import, program's look")
            << QStringLiteral("Textimport") << QStringLiteral("KALMORA_FAIL_FSTATAT") << ENOTCONN
            << QStringLiteral("Austausch")
            << QStringLiteral(
                   "Die Datei „Kollegin.qmt“ wird nicht kopiert, weil der Ordner '%1/Austausch' nicht "
                   "erreichbar ist")
            << false;
        QTest::newRow("export into the exchange folder, toolkit's look")
            << QStringLiteral("Export") << QStringLiteral("KALMORA_FAIL_STATX") << EIO
            << QStringLiteral("Austausch") << readError.arg(QStringLiteral("%1"), QStringLiteral("Austausch"))
            << false;
        QTest::newRow("class import in the work folder, toolkit's look")
            << QStringLiteral("Klassenimport") << QStringLiteral("KALMORA_FAIL_STATX") << EIO
            << QStringLiteral("home") << QStringLiteral("Der Datenträger des Ordners '%1/home/") << false;
        QTest::newRow("report text saved, every look, medium gone")
            << QStringLiteral("Speichern") << QStringLiteral("KALMORA_FAIL_STAT") << ENOTCONN
            << QStringLiteral("Stick")
            << QStringLiteral("Ihre Änderungen wurden nicht gespeichert, weil der "
                              "Ordner '%1/Stick/' nicht erreichbar ist")
            << true;
        // The bank on a stick whose every look reports a read error gives nothing to manage: said as the
        // manager opens.
        // Whichever look the medium fails, the toolkit's or the program's own, it is said once.
        const QList<QPair<const char*, const char*>> looks = {{"every look", "KALMORA_FAIL_STAT"},
                                                              {"toolkit's look", "KALMORA_FAIL_STATX"},
                                                              {"program's look", "KALMORA_FAIL_FSTATAT"}};
        for (const auto& [look, fault] : looks)
            QTest::addRow("text proposal manager opened, %s", look)
                << QStringLiteral("Textverwaltung") << QString::fromLatin1(fault) << EIO
                << QStringLiteral("Stick")
                << QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden, weil der "
                                  "Datenträger des Ordners '%1/Stick/' einen Lesefehler meldet")
                << true;
        // Opened as she opens it, through the main window's menu: said once, whatever window is active
        // before and after.
        QTest::newRow("text proposal manager opened through the menu, every look")
            << QStringLiteral("Textverwaltung aus dem Hauptfenster") << QStringLiteral("KALMORA_FAIL_STAT")
            << EIO << QStringLiteral("Stick")
            << QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden, weil der "
                              "Datenträger des Ordners '%1/Stick/' einen Lesefehler meldet")
            << true;
    }

    void aFailedLookLaterInTheDayIsTheMediumsFailure()
    {
        QFETCH(QString, step);
        QFETCH(QString, fault);
        QFETCH(int, error);
        QFETCH(QString, failing);
        QFETCH(QString, expected);
        QFETCH(bool, alone);
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QStringList before = rowsIn(data);
        QProcessEnvironment env;
        env.insert(
            QStringLiteral("KALMORA_LATER"),
            QStringLiteral("KALMORA_FAIL_UNDER=%1;%2=%3").arg(dir.filePath(failing), fault).arg(error));
        const Day day = workday(dir.filePath(QStringLiteral("home")), data,
                                dir.filePath(QStringLiteral("Austausch/")), env, step);
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        QVERIFY2(!day.undone.contains(QStringLiteral("Start")), qPrintable(said));
        QVERIFY2(day.reports.isEmpty(),
                 qPrintable(day.reports.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + said));
        for (const QString& m : day.messages) {
            QVERIFY2(!m.contains(wrongCauses()), qPrintable(m));
            QVERIFY2(day.messages.count(m) == 1, qPrintable(said));
            // A medium that reports a read error is there: never a folder out of reach.
            if (error == EIO)
                QVERIFY2(!m.contains(QStringLiteral("nicht erreichbar")), qPrintable(m));
        }
        QVERIFY2(said.contains(expected.arg(dir.path())), qPrintable(said));
        if (alone)
            QVERIFY2(day.messages.size() == 1, qPrintable(said));
        // A window that said it cannot read what lies on the medium does not stay open on it.
        QVERIFY2(day.shown.isEmpty(),
                 qPrintable(day.shown.join(QLatin1Char('\n')) + QLatin1Char('\n') + said));
        const QStringList after = rowsIn(data);
        for (const QString& row : before)
            QVERIFY2(after.contains(row), qPrintable(row));
    }

    // The medium of her data folder goes away right after the restore put the backup in her database's
    // place (every look fails from then on): that is the medium's failure, said as one (the folder out of
    // reach, the restore broken off or not made lasting), never as another file put at her database's
    // place, and her data are named only where they were written and flushed before.
    void aMediumGoneRightAfterTheRestoresRenameIsTheMediumsFailure()
    {
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        QProcessEnvironment env;
        env.insert(
            QStringLiteral("KALMORA_LATER"),
            QStringLiteral("KALMORA_FAIL_UNDER=%1;KALMORA_FAIL_LOOKS_AFTER_EXCHANGE=1;KALMORA_FAIL_STAT=%2")
                .arg(QDir::cleanPath(data))
                .arg(ENOTCONN));
        const Day day =
            workday(dir.filePath(QStringLiteral("home")), data, dir.filePath(QStringLiteral("Austausch/")),
                    env, QStringLiteral("Sicherung einspielen"));
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        QVERIFY2(day.reports.isEmpty(),
                 qPrintable(day.reports.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + said));
        QVERIFY2(day.undone == QStringList{QStringLiteral("Sicherung einspielen")}, qPrintable(said));
        const QStringList gone =
            day.messages.filter(QStringLiteral("weil der Ordner '%1' nicht erreichbar ist").arg(data));
        QVERIFY2(gone.size() == 1, qPrintable(said));
        for (const QString& m : day.messages) {
            QVERIFY2(!m.contains(QStringLiteral("andere Datei")), qPrintable(m));
            QVERIFY2(!m.contains(wrongCauses()), qPrintable(m));
        }
    }

    // The backup's copy is whole and in place, but the medium refuses to flush the folder that names
    // it: the backup is not said done, the medium's write error is said once, naming the backup there,
    // and no service report. Her database stays as it was.
    void aBackupTheMediumDoesNotMakeLastingIsNotSaidDone_data()
    {
        QTest::addColumn<QString>("faults"); // below the backup folder, after the step's start
        // The engine flushes the folder twice while it writes the copy (once unchecked, once as its
        // journal goes); the third flush of the folder is the one after the rename.
        QTest::newRow("the backup folder's flush after the rename")
            << QStringLiteral("KALMORA_FAIL_NAMES=Backup;KALMORA_FAIL_FSYNCS_FROM=3;KALMORA_FAIL_FSYNC=%1")
                   .arg(EIO);
        // The copy, its journal and the folder flushed six times before; the seventh flush is the last.
        QTest::newRow("every flush from the last one on")
            << QStringLiteral("KALMORA_FAIL_FSYNCS_FROM=7;KALMORA_FAIL_FSYNC=%1").arg(EIO);
    }
    void aBackupTheMediumDoesNotMakeLastingIsNotSaidDone()
    {
        QFETCH(QString, faults);
        QTemporaryDir dir;
        QVERIFY(seeded(dir));
        const QString data = dir.filePath(QStringLiteral("Stick/"));
        const QString backup = data + QStringLiteral("Backup/");
        const QStringList before = rowsIn(data);
        QProcessEnvironment env;
        env.insert(QStringLiteral("KALMORA_LATER"),
                   QStringLiteral("KALMORA_FAIL_UNDER=%1;%2").arg(QDir::cleanPath(backup), faults));
        const Day day =
            workday(dir.filePath(QStringLiteral("home")), data, dir.filePath(QStringLiteral("Austausch/")),
                    env, QStringLiteral("Datensicherung"));
        const QString said = day.messages.join(QLatin1Char('\n'));
        QVERIFY2(day.ended, qPrintable(said));
        QVERIFY2(day.reports.isEmpty(),
                 qPrintable(day.reports.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + said));
        QCOMPARE(day.undone, QStringList{QStringLiteral("Datensicherung")});
        QVERIFY2(!said.contains(QStringLiteral("erfolgreich")), qPrintable(said));
        const QStringList notLasting =
            day.messages.filter(QStringLiteral("Die Datei „Kalmo7.qmd.bak“ liegt jetzt im Ordner '%1', ist "
                                               "aber nicht sicher gespeichert, weil "
                                               "der Datenträger des Ordners '%1' einen Schreibfehler meldet.")
                                    .arg(backup));
        QVERIFY2(notLasting.size() == 1, qPrintable(said));
        QVERIFY(QFileInfo::exists(backup + QStringLiteral("Kalmo7.qmd.bak")));
        const QStringList after = rowsIn(data);
        for (const QString& row : before)
            QVERIFY2(after.contains(row), qPrintable(row));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestFailingDisk, childMain)
#include "tst_FailingDisk.moc"
