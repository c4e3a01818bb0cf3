#include "app/TypedKept.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/AppFolders.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBUsers.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "program/StartUp.h"
#include "support/DamagedFile.h"
#include "support/EndedChild.h"
#include "support/ErrorCatcher.h"
#include "support/FixedDrives.h"
#include "support/KilledWrite.h"
#include "support/LockFiles.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// What she typed that an earlier end could not store.
const QList<TypedKept::Window> Typed{
    {QStringLiteral("Bemerkungen"),
     {{{QStringLiteral("Klasse 3a"), QStringLiteral("Adler, Anna")},
       {{QStringLiteral("Bemerkung"), QStringLiteral("Sie liest gern.")}}}}}};

// Whether a box of the start is the one the row is about: the file of what she typed named, a journal not
// hers kept aside, her kept data offered, a lock left by another computer to take over. The login is a
// dialog (frmLogin).
bool isTheBox(const QByteArray& box, const forms::MsgBoxRequest& r)
{
    if (box == "getippt")
        return r.text.contains(QStringLiteral("_nicht-gespeichert.txt"));
    if (box == "journal")
        return r.text.contains(QStringLiteral(".qmd-journal.nicht-angewendet"));
    if (box == "angebot")
        return r.buttons == forms::Buttons::YesNo &&
               r.text.contains(QStringLiteral("Sollen Ihre Daten wieder an die Stelle der Zeugnisdatenbank"));
    if (box == "sperre")
        return r.text.contains(QStringLiteral("Soll Kalmora den Datenordner übernehmen?"));
    return false;
}

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

// The program as a child ("--child anfang <box> <step>") in the home its parent gave it, on the standard
// data folder, started as main() starts it:
//   vorbereiten: a first start (making the database), with the check and compaction and the automatic
//                backup on and two backups in the rotation, then what makes the next start show the box: the
//                file of what she typed kept (getippt), another database's journal beside hers (journal),
//                another database put at her database's name and the program closed (angebot: her data
//                kept aside), a password for the standard user (anmeldung); says "Daten: <data folder>" and
//                "bereit".
//   zeigen:      starts; the box (or the login) is shown as to her, and "bereit" said once it waits.
//   wieder:      starts answering every box as she would, having read it („OK“, „Nein“, the login
//                cancelled), says "wieder gesagt" where the box comes again, then "bereit".
// A main window that opened says "Hauptfenster" and runs until its end. Then "beendet", with every service
// report on the error output ("Fehlermeldung: <place>").
int childMain(int argc, char** argv)
{
    if (argc < 5 || QByteArray(argv[2]) != "anfang")
        return 200;
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    const QByteArray box(argv[3]);
    const QByteArray step(argv[4]);
    const auto answer = [](const forms::MsgBoxRequest& r) {
        return r.buttons == forms::Buttons::OKOnly  ? forms::Answer::OK
               : r.buttons == forms::Buttons::YesNo ? forms::Answer::No
                                                    : forms::Answer::Cancel;
    };
    if (step == "vorbereiten") {
        ErrorCatcher errors([](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
        });
        if (!mod_Main::Main(TestDrives()))
            return 201;
        const QString data = AppFolders::DefaultDataFolder();
        const QString dbFile = data + QStringLiteral("Kalmo7.qmd");
        if (box == "getippt" && TypedKept::Keep(mod_Main::gobjApp, Typed).isEmpty())
            return 202;
        clsSettingsOpt* opt = mod_Main::gobjApp->Settings()->Optionen();
        if (!opt->setIsAutoCheckDbOn(true) || !opt->setIsAutoBackupDbOn(true) || !opt->setCountAutoBackups(2))
            return 204;
        if (box == "angebot") {
            const QString other = data + QStringLiteral("andere.qmd");
            basDBSchema::CreateZgnDB(other);
            if (std::rename(QFile::encodeName(other).constData(), QFile::encodeName(dbFile).constData()) != 0)
                return 203;
        }
        frm_Main::Current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!QDir().mkpath(data + QStringLiteral("AutoBackup")))
            return 205;
        for (const char* name : {"Kalmo7_2020-01-01_08-00-00.qmd.bak", "Kalmo7_2020-01-02_08-00-00.qmd.bak"})
            if (!QFile::copy(dbFile, data + QStringLiteral("AutoBackup/") + QLatin1String(name)))
                return 205;
        if (box == "journal") {
            QTemporaryDir other;
            const QString mid = other.filePath(QStringLiteral("mitten.qmd"));
            basDBSchema::CreateZgnDB(other.filePath(QStringLiteral("andere.qmd")));
            if (!KilledWrite::CopyMidTransaction(other.filePath(QStringLiteral("andere.qmd")), mid) ||
                !QFile::copy(mid + QStringLiteral("-journal"), dbFile + QStringLiteral("-journal")))
                return 206;
        }
        if (box == "anmeldung") {
            OVXKalmoDBDll72::clsDBZgnData zgn;
            zgn.ConnectDB(dbFile, QString());
            zgn.Connection().Execute(
                QStringLiteral("UPDATE tbUser SET UserKennwort = ? WHERE Bez = ?"),
                {clsDBUsers::HashKennwort(QStringLiteral("Geheim12")), QStringLiteral("Standard")});
            zgn.CloseDB();
        }
        std::printf("Daten: %s\n", qPrintable(data));
        say("bereit");
        say("beendet");
        return 0;
    }
    const bool shows = step == "zeigen";
    bool runs = false;
    {
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                if (!isTheBox(box, r))
                    return answer(r);
                if (!shows) {
                    say("wieder gesagt");
                    return answer(r);
                }
                const forms::ScopedAnswerer shown{forms::MsgBoxAnswerer(), forms::DialogDriver()};
                QTimer::singleShot(0, [] { say("bereit"); });
                return forms::MsgBox(r);
            },
            [&](QDialog& d) {
                if (d.objectName() != QLatin1String("frmLogin") || !shows) {
                    if (d.objectName() == QLatin1String("frmLogin"))
                        say("wieder gesagt");
                    d.reject();
                    return;
                }
                // Open as to her, in a loop of its own, until the end closes it.
                say("bereit");
                while (d.isVisible())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            });
        runs = mod_Main::Main(TestDrives());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& place : errors.Places())
            std::fprintf(stderr, "Fehlermeldung: %s\n", qPrintable(place));
    }
    if (runs) {
        say("Hauptfenster");
        if (!shows)
            frm_Main::Current()->close();
        else
            QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!shows)
        say("bereit");
    say("beendet");
    return 0;
}

// The files of a folder matching the patterns, and their bytes.
QMap<QString, QByteArray> filesIn(const QString& folder, const QStringList& patterns)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden))
        files.insert(name, DamagedFile::Read(folder + name));
    return files;
}

// The files of what she typed and of her data kept aside in a folder, and their bytes.
QMap<QString, QByteArray> keptIn(const QString& folder)
{
    return filesIn(folder,
                   {QStringLiteral("*_nicht-gespeichert.txt"), QStringLiteral("*_gesichert.qmd.bak")});
}

} // namespace

class TestEndAtStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The session ends (a logout, a shut-down, SIGTERM, SIGHUP, SIGINT) while a box of the start waits for
    // her, before the main window is there: the program ends normally, the box answered as nobody there
    // answers it, losing nothing; the main window never opens, and no later step of the start runs: her
    // database is neither compacted nor replaced, and her automatic backups lie as they lay, so do the file
    // of what she typed, her kept data and a lock she was asked to take over. A box that tells her of
    // something kept is said again by the next start, whatever ended the program (SIGKILL too); once she
    // read it, the start after says it no more.
    void theEndAtABoxOfTheStart_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("Datei des Getippten, SIGTERM") << "getippt" << int(SIGTERM);
        QTest::newRow("Datei des Getippten, SIGHUP") << "getippt" << int(SIGHUP);
        QTest::newRow("Datei des Getippten, SIGINT") << "getippt" << int(SIGINT);
        QTest::newRow("Datei des Getippten, SIGKILL") << "getippt" << int(SIGKILL);
        QTest::newRow("Journal beiseitegelegt, SIGTERM") << "journal" << int(SIGTERM);
        QTest::newRow("Journal beiseitegelegt, SIGHUP") << "journal" << int(SIGHUP);
        QTest::newRow("Journal beiseitegelegt, SIGINT") << "journal" << int(SIGINT);
        QTest::newRow("Journal beiseitegelegt, SIGKILL") << "journal" << int(SIGKILL);
        QTest::newRow("Angebot ihrer Daten, SIGTERM") << "angebot" << int(SIGTERM);
        QTest::newRow("Anmeldung, SIGTERM") << "anmeldung" << int(SIGTERM);
        QTest::newRow("Sperre übernehmen, SIGHUP") << "sperre" << int(SIGHUP);
    }
    void theEndAtABoxOfTheStart()
    {
        QFETCH(QString, box);
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        QString data;
        {
            EndedChild first(home);
            QVERIFY2(first.Start({QStringLiteral("anfang"), box, QStringLiteral("vorbereiten")}),
                     first.Err().constData());
            QVERIFY2(first.End(0), first.Err().constData());
            const int at = first.Out().indexOf("Daten: ");
            QVERIFY(at >= 0);
            data = QString::fromLocal8Bit(first.Out().mid(at + 7).split('\n').first());
        }
        const QString lock = data + QStringLiteral("Kalmora72.lock");
        if (box == QLatin1String("sperre"))
            writeBytes(lock, lockLines(endedPid(), OtherComputer(), OtherBoot, QStringLiteral("lehrerin")));
        const QString autoBackup = data + QStringLiteral("AutoBackup/");
        const QMap<QString, QByteArray> kept = keptIn(autoBackup);
        QVERIFY(box != QLatin1String("getippt") && box != QLatin1String("angebot") || !kept.isEmpty());
        const QMap<QString, QByteArray> backups = filesIn(autoBackup, {QStringLiteral("*")});
        const QMap<QString, QByteArray> atHerName = filesIn(data, {QStringLiteral("Kalmo7.qmd*")});
        const QByteArray lockBytes = DamagedFile::Read(lock);

        EndedChild child(home);
        QVERIFY2(child.Start({QStringLiteral("anfang"), box, QStringLiteral("zeigen")}),
                 child.Err().constData());
        QElapsedTimer ending;
        ending.start();
        const bool ended = child.End(signalNumber);
        // Said, never judged: the machine may be busy.
        qInfo("%s: %lld ms bis zum Ende des Programms", QTest::currentDataTag(), ending.elapsed());
        if (signalNumber == SIGKILL)
            QVERIFY2(!ended && child.Process().exitStatus() == QProcess::CrashExit, child.Err().constData());
        else
            QVERIFY2(ended, child.Err().constData());
        QVERIFY2(!child.Out().contains("Hauptfenster"), child.Out().constData());
        QVERIFY2(!child.Err().contains("Fehlermeldung"), child.Err().constData());
        // Nothing lost: what lay in AutoBackup lies there as it lay, none of her backups left the rotation,
        // nothing at her name changed (the journal not hers went aside before its box), and a lock of
        // another computer is not taken over. The login comes after the start's steps.
        if (box != QLatin1String("anmeldung")) {
            const QMap<QString, QByteArray> after = filesIn(autoBackup, {QStringLiteral("*")});
            for (auto it = backups.cbegin(); it != backups.cend(); ++it)
                QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
            QMap<QString, QByteArray> before = atHerName;
            if (box == QLatin1String("journal"))
                before.remove(QStringLiteral("Kalmo7.qmd-journal"));
            QCOMPARE(filesIn(data, {QStringLiteral("Kalmo7.qmd*")}), before);
        }
        if (box == QLatin1String("sperre"))
            QCOMPARE(DamagedFile::Read(lock), lockBytes);

        for (const bool again : {true, false}) {
            EndedChild next(home);
            QVERIFY2(next.Start({QStringLiteral("anfang"), box, QStringLiteral("wieder")}),
                     next.Err().constData());
            QVERIFY2(next.End(0), next.Err().constData());
            // What she read (the file of what she typed, the journal kept aside, her data offered and
            // answered „Nein“) is said once; the login and the lock come at every start.
            const bool read = box == QLatin1String("getippt") || box == QLatin1String("journal") ||
                              box == QLatin1String("angebot");
            QVERIFY2(next.Out().contains("wieder gesagt") == (again || !read), next.Out().constData());
        }
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestEndAtStart, childMain)
#include "tst_EndAtStart.moc"
