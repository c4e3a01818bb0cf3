#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "platform/richtext/RichTextField.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/TypedForAnna.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <X11/ICE/ICElib.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace TypedForAnna;

namespace {

const QString Typed = QStringLiteral("Sie liest gern.");

forms::Answer yesOrOK(const forms::MsgBoxRequest& r)
{
    return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
}

// The test program as a child process ("--child sitzungsende <data folder> <other database or -> <mode>"):
// starts the program on the data folder, types a report text for Anna that is not stored, puts the
// other database (when given) onto her database's name, says "bereit" (and "SIGHUP ignoriert" where
// that signal is still ignored, as it was at the start) and runs the event loop until the program ends.
// Mode "1" opens a dialog over the window first; mode "2" the pupil list with every pupil marked and its
// question whether to delete them shown; mode "verloren" then loses the connection to the
// session manager, as the session manager's library tells it. Then "beendet", with every service report on
// the error output.
int childMain(int argc, char** argv)
{
    if (argc < 6 || QByteArray(argv[2]) != "sitzungsende")
        return 200;
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    QStringList reports;
    {
        // The new data folder gets its empty database.
        ErrorCatcher errors(yesOrOK);
        ProgramRun run;
        if (!startAndTypeForAnna(run, QString::fromLocal8Bit(argv[3]))) {
            for (const forms::MsgBoxRequest& box : errors.Boxes())
                std::fprintf(stderr, "Meldung: %s\n", qPrintable(box.text));
            for (const QString& place : errors.Places())
                std::fprintf(stderr, "Systemfehler: %s\n", qPrintable(place));
            return 201;
        }
        const QString other = QString::fromLocal8Bit(argv[4]);
        if (other != QLatin1String("-") &&
            std::rename(
                QFile::encodeName(other).constData(),
                QFile::encodeName(mod_Main::gobjApp->DataPath() + clsApp::ZgnDBFileName()).constData()) != 0)
            return 202;
        const QByteArray mode(argv[5]);
        const auto ready = [mode] {
            struct sigaction hup {};
            ::sigaction(SIGHUP, nullptr, &hup);
            std::puts(hup.sa_handler == SIG_IGN ? "bereit\nSIGHUP ignoriert" : "bereit");
            std::fflush(stdout);
            if (mode == "verloren") {
                // The handler the session manager's library calls once its connection is lost.
                const IceIOErrorHandler lost = IceSetIOErrorHandler(nullptr);
                IceSetIOErrorHandler(lost);
                lost(nullptr);
            }
        };
        // The delete question is shown as to her, waiting for her answer when the end comes.
        std::optional<ErrorCatcher> listErrors;
        if (mode == "2") {
            listErrors.emplace(
                [ready](const forms::MsgBoxRequest& r) {
                    if (r.title != QStringLiteral("Schüler löschen"))
                        return yesOrOK(r);
                    const forms::ScopedAnswerer shown{forms::MsgBoxAnswerer(), forms::DialogDriver()};
                    QTimer::singleShot(0, ready);
                    return forms::MsgBox(r);
                },
                [](QDialog& d) {
                    if (d.objectName() != QLatin1String("frmSchuelerListe"))
                        return;
                    d.findChild<QTreeWidget*>(QStringLiteral("lvwSchues"))->selectAll();
                    d.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
                });
            QTimer::singleShot(0, run.Window(), [frm = run.Window()] {
                frm->Item(QStringLiteral("mnu_Schueler_Liste"))->trigger();
            });
        } else if (mode == "1") {
            // A dialog she left open, running its own event loop.
            QTimer::singleShot(0, run.Window(), [frm = run.Window(), ready] {
                QDialog dialog(frm);
                dialog.setModal(true);
                QTimer::singleShot(0, &dialog, ready);
                dialog.exec();
            });
        } else {
            QTimer::singleShot(0, run.Window(), ready);
        }
        QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (run.Window())
            return 203;
        reports = errors.Places();
        if (listErrors)
            reports += listErrors->Places();
    }
    for (const QString& place : reports)
        std::fprintf(stderr, "Systemfehler: %s\n", qPrintable(place));
    std::puts("beendet");
    std::fflush(stdout);
    return reports.isEmpty() ? 0 : 1;
}

// Her data kept in the folder given, as copies of the database by the name the keep gives them.
QStringList keptIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("Kalmo7_*_gesichert.qmd.bak")}, QDir::Files);
}

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The desktop session ends (a logout, a shut-down, an administrator's kill): the program is sent
    // SIGTERM, SIGHUP or SIGINT, or loses its connection to the session manager, and ends as „Beenden“
    // ends it, with nobody to answer: the report text typed and not stored is stored, and her data
    // that only the program still held, once another database was put at her database's name, are kept
    // in AutoBackup; the other database stays byte for byte. The program ends normally, without a
    // service report. Started with SIGHUP ignored (nohup), it keeps ignoring it.
    void theSessionsEndIsAnEnd_data()
    {
        // 0: the connection to the session manager is lost.
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("otherAtHerName");
        QTest::addColumn<bool>("dialogOpen");
        // Where AutoBackup cannot take her data (a file in its place), a folder of her home does.
        QTest::addColumn<bool>("autoBackupAFile");
        QTest::addColumn<bool>("hupIgnored");
        QTest::newRow("SIGTERM, Zeugnis getippt") << int(SIGTERM) << false << false << false << false;
        QTest::newRow("SIGHUP, Zeugnis getippt") << int(SIGHUP) << false << false << false << false;
        QTest::newRow("SIGINT, Zeugnis getippt") << int(SIGINT) << false << false << false << false;
        QTest::newRow("SIGTERM, Zeugnis getippt, Dialog offen")
            << int(SIGTERM) << false << true << false << false;
        QTest::newRow("SIGTERM, andere Datenbank") << int(SIGTERM) << true << false << false << false;
        QTest::newRow("SIGTERM, andere Datenbank, AutoBackup eine Datei")
            << int(SIGTERM) << true << false << true << false;
        QTest::newRow("SIGHUP beim Start ignoriert, dann SIGTERM")
            << int(SIGTERM) << false << false << false << true;
        QTest::newRow("Sitzungsmanager verloren, andere Datenbank") << 0 << true << false << false << false;
    }
    void theSessionsEndIsAnEnd()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, otherAtHerName);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, autoBackupAFile);
        QFETCH(bool, hupIgnored);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        if (autoBackupAFile) {
            QFile file(data + QStringLiteral("AutoBackup"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString other = dir.filePath(QStringLiteral("andere.qmd"));
        basDBSchema::CreateZgnDB(other);
        const QByteArray otherBytes = DamagedFile::Read(other);
        QProcess child;
        child.setProcessEnvironment(AccountStart::HomeEnvironment(dir.filePath(QStringLiteral("home"))));
        if (hupIgnored)
            child.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        const QString mode = signalNumber == 0 ? QStringLiteral("verloren")
                             : dialogOpen      ? QStringLiteral("1")
                                               : QStringLiteral("0");
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sitzungsende"), data,
                     otherAtHerName ? other : QStringLiteral("-"), mode});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        while (!out.contains("bereit") && child.waitForReadyRead(120000))
            out += child.readAllStandardOutput();
        QVERIFY2(out.contains("bereit"), child.readAllStandardError().constData());
        QCOMPARE(out.contains("SIGHUP ignoriert"), hupIgnored);
        if (hupIgnored)
            QCOMPARE(::kill(pid_t(child.processId()), SIGHUP), 0);
        if (signalNumber > 0)
            QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
        QVERIFY(child.waitForFinished(120000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0 && out.contains("beendet"), err.constData());
        const QString dbFile = data + clsApp::ZgnDBFileName();
        if (!otherAtHerName) {
            QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), Typed));
            return;
        }
        QCOMPARE(DamagedFile::Read(dbFile), otherBytes);
        const QString folder = autoBackupAFile ? dir.filePath(QStringLiteral("home/Kalmora-Sicherung/"))
                                               : data + QStringLiteral("AutoBackup/");
        const QStringList kept = keptIn(folder);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(storedPupils(folder + kept.first(), 1),
                 (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Berg Ben")}));
    }

    // The session's end comes while a step of the window lets the event loop run (here a dialog's
    // driver that goes on pumping after the end closed its dialog): the step finishes with the window
    // and the application object there all along, and only then does the end run, from the main loop,
    // storing what she typed.
    void aStepOnItsWayFinishesBeforeTheEnd()
    {
        ProgramRun run;
        bool alwaysThere = true;
        const auto drive = [&](QDialog& dialog) {
            if (dialog.objectName() != QLatin1String("Schritt"))
                return;
            ::raise(SIGTERM);
            while (dialog.isVisible())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The step goes on after its dialog, for longer than the end ever waited.
            bool over = false;
            QTimer::singleShot(500, [&over] { over = true; });
            while (!over) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                alwaysThere = alwaysThere && mod_Main::gobjApp && run.Window();
            }
        };
        ErrorCatcher errors(yesOrOK, drive);
        QVERIFY(QDir().mkpath(run.DataDir()));
        QVERIFY(startAndTypeForAnna(run, run.DataDir()));
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        bool finished = false;
        QTimer::singleShot(0, run.Window(), [&] {
            QDialog dialog;
            dialog.setObjectName(QStringLiteral("Schritt"));
            forms::Exec(dialog);
            alwaysThere = alwaysThere && mod_Main::gobjApp && mod_Main::gobjApp->ZgnData();
            finished = true;
        });
        QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(finished);
        QVERIFY(alwaysThere);
        QVERIFY(!run.Window());
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), Typed));
        QCOMPARE(errors.Places(), QStringList());
    }

    // The session manager asks the program to save (a checkpoint, or a logout that another program may
    // still cancel): what she typed is stored, and her data that only the program still holds (another
    // database put at her name) are kept; nobody is asked and the window stays open with what she typed.
    // Its order to end is an end as a signal is: nobody is asked either.
    void theSessionManagersRequests_data()
    {
        QTest::addColumn<bool>("toEnd");
        QTest::addColumn<bool>("otherAtHerName");
        QTest::newRow("Sichern") << false << false;
        QTest::newRow("Sichern, andere Datenbank") << false << true;
        QTest::newRow("Beenden, andere Datenbank") << true << true;
    }
    void theSessionManagersRequests()
    {
        QFETCH(bool, toEnd);
        QFETCH(bool, otherAtHerName);
        QStringList asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r.text;
            return yesOrOK(r);
        });
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        QVERIFY(startAndTypeForAnna(run, run.DataDir()));
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("andere.qmd"));
        basDBSchema::CreateZgnDB(other);
        const QByteArray otherBytes = DamagedFile::Read(other);
        if (otherAtHerName)
            QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(dbFile).constData()),
                     0);
        auto* manager = qApp->findChild<QSessionManager*>();
        QVERIFY(manager);
        asked.clear();
        if (toEnd) {
            // As the session manager's order to end reaches the application.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            Q_EMIT qApp->commitDataRequest(*manager);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(asked, QStringList());
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(!run.Window(), toEnd);
        if (!toEnd) {
            QVERIFY(run.Window()->isVisible());
            QVERIFY(reportText(run.Window())->Text().contains(Typed));
        }
        if (!otherAtHerName) {
            QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), Typed));
            return;
        }
        QCOMPARE(DamagedFile::Read(dbFile), otherBytes);
        const QString autoBackup = run.DataDir() + QStringLiteral("AutoBackup/");
        const QStringList kept = keptIn(autoBackup);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(storedPupils(autoBackup + kept.first(), 1),
                 (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Berg Ben")}));
    }

    // The session ends while the pupil list asks whether to delete every pupil, „Ja“ being the box's
    // default button: nobody said „Ja“, so every pupil stays, and the card she typed is stored.
    void theSessionsEndDeletesNoPupil()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        QProcess child;
        child.setProcessEnvironment(AccountStart::HomeEnvironment(dir.filePath(QStringLiteral("home"))));
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sitzungsende"), data, QStringLiteral("-"),
                     QStringLiteral("2")});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        while (!out.contains("bereit") && child.waitForReadyRead(120000))
            out += child.readAllStandardOutput();
        QVERIFY2(out.contains("bereit"), child.readAllStandardError().constData());
        QCOMPARE(::kill(pid_t(child.processId()), SIGTERM), 0);
        QVERIFY(child.waitForFinished(120000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0 && out.contains("beendet"), err.constData());
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QCOMPARE(storedPupils(dbFile, 1),
                 (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Berg Ben")}));
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestSessionEnd, childMain)
#include "tst_SessionEnd.moc"
