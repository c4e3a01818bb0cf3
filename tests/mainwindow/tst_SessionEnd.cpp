#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "mainwindow/frm_Main.h"
#include "platform/ado/Connection.h"
#include "platform/controls/GridTable.h"
#include "platform/forms/EndOfWindows.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/print/PrinterList.h"
#include "platform/richtext/RichTextField.h"
#include "program/StartUp.h"
#include "pupils/frmNotenListe.h"
#include "support/AccountStart.h"
#include "support/DamagedFile.h"
#include "support/EndedChild.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/TypedForAnna.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSessionManager>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <X11/ICE/ICElib.h>

#include <csignal>
#include <cstdio>
#include <functional>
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
// question whether to delete them shown; mode "menu" the menu of the toolbar's sort button; mode "feld"
// the class list's print dialog with the menu of its „Feld einfügen“; mode "noten" the grade list by its
// command (which stores the card first) with a grade typed for Anna; mode "verloren" then loses the
// connection to the session manager, as the session manager's library tells it. Each window runs its own
// loop, as for her. Then "beendet", with every service report on the error output.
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
        if (!startAndTypeForAnnaInChild(run, errors, QString::fromLocal8Bit(argv[3])))
            return 201;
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
        } else if (mode == "menu" || mode == "feld" || mode == "noten") {
            // „bereit“ once the menu runs its own loop, or the window typed in does.
            const auto readyWhen = [ready](const char* what, const std::function<bool()>& open) {
                QTimer::singleShot(0, [ready, what, open] {
                    if (!open())
                        std::fprintf(stderr, "%s nicht offen\n", what);
                    ready();
                });
            };
            const auto menuOpen = [] {
                return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
            };
            // The windows a command opens run their own loops (what the test driver does in their
            // place is done first).
            listErrors.emplace(yesOrOK, [readyWhen, menuOpen](QDialog& d) {
                if (d.objectName() == QLatin1String("dlg_PrNamen")) {
                    QTimer::singleShot(0, &d, [&d, readyWhen, menuOpen] {
                        readyWhen("Feld einfügen", menuOpen);
                        d.findChild<QPushButton*>(QStringLiteral("cmdInsertField"))->showMenu();
                    });
                } else if (d.objectName() == QLatin1String("frmNotenListe")) {
                    d.findChild<QCheckBox*>(QStringLiteral("chkLock"))->setChecked(false);
                    GridTable* grid = static_cast<frmNotenListe&>(d).Grid();
                    grid->setCurrent(1, 5);
                    QTest::keyClicks(grid->View(), QStringLiteral("2"));
                    readyWhen("Notenliste", [&d] { return QApplication::activeModalWidget() == &d; });
                }
                d.exec();
            });
            QTimer::singleShot(0, run.Window(), [frm = run.Window(), mode, readyWhen, menuOpen] {
                if (mode == "menu") {
                    readyWhen("Sortiermenü", menuOpen);
                    qobject_cast<QToolButton*>(
                        frm->Toolbar(QStringLiteral("standard"))
                            ->widgetForAction(frm->Button(QStringLiteral("tlbToolbar"), 10)))
                        ->showMenu();
                } else {
                    frm->Item(mode == "feld" ? QStringLiteral("mnu_Ausgabe_KlassenlisteNamen")
                                             : QStringLiteral("mnuFasNos"))
                        ->trigger();
                }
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
    // ends it, with nobody to answer, whatever runs a loop of its own (a dialog, a button's menu, the
    // menu of a dialog's button): the report text typed and not stored is stored, and her data that only
    // the program still held, once another database was put at her database's name, are kept in
    // AutoBackup; the other database stays byte for byte. Grades typed in the grade list whose store
    // another program's read refuses go into one file of what she typed, each by its pupil and subject
    // as the window shows them, once. The program ends normally, without a service report. Started with
    // SIGHUP ignored (nohup), it keeps ignoring it.
    void theSessionsEndIsAnEnd_data()
    {
        // 0: the connection to the session manager is lost.
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("otherAtHerName");
        QTest::addColumn<QString>("mode");
        // Where AutoBackup cannot take her data (a file in its place), a folder of her home does.
        QTest::addColumn<bool>("autoBackupAFile");
        QTest::addColumn<bool>("hupIgnored");
        // Another program reads her file from „bereit“ on: every store of the end is refused.
        QTest::addColumn<bool>("otherReads");
        QTest::newRow("SIGTERM, Zeugnis getippt") << int(SIGTERM) << false << "0" << false << false << false;
        QTest::newRow("SIGHUP, Zeugnis getippt") << int(SIGHUP) << false << "0" << false << false << false;
        QTest::newRow("SIGINT, Zeugnis getippt") << int(SIGINT) << false << "0" << false << false << false;
        QTest::newRow("SIGTERM, Zeugnis getippt, Dialog offen")
            << int(SIGTERM) << false << "1" << false << false << false;
        QTest::newRow("SIGTERM, Zeugnis getippt, Menü des Sortierknopfs offen")
            << int(SIGTERM) << false << "menu" << false << false << false;
        QTest::newRow("SIGTERM, Zeugnis getippt, Menü „Feld einfügen“ im Druckdialog offen")
            << int(SIGTERM) << false << "feld" << false << false << false;
        QTest::newRow("SIGTERM, Noten getippt, Speichern verweigert")
            << int(SIGTERM) << false << "noten" << false << false << true;
        QTest::newRow("SIGTERM, andere Datenbank") << int(SIGTERM) << true << "0" << false << false << false;
        QTest::newRow("SIGTERM, andere Datenbank, AutoBackup eine Datei")
            << int(SIGTERM) << true << "0" << true << false << false;
        QTest::newRow("SIGHUP beim Start ignoriert, dann SIGTERM")
            << int(SIGTERM) << false << "0" << false << true << false;
        QTest::newRow("Sitzungsmanager verloren, andere Datenbank")
            << 0 << true << "verloren" << false << false << false;
    }
    void theSessionsEndIsAnEnd()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, otherAtHerName);
        QFETCH(QString, mode);
        QFETCH(bool, autoBackupAFile);
        QFETCH(bool, hupIgnored);
        QFETCH(bool, otherReads);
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
        EndedChild child(dir.filePath(QStringLiteral("home")));
        if (hupIgnored)
            child.Process().setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        QVERIFY2(child.Start({QStringLiteral("sitzungsende"), data,
                              otherAtHerName ? other : QStringLiteral("-"), mode}),
                 child.Err().constData());
        QCOMPARE(child.Out().contains("SIGHUP ignoriert"), hupIgnored);
        const QString dbFile = data + clsApp::ZgnDBFileName();
        ado::Connection reader;
        if (otherReads) {
            reader.Open(dbFile);
            reader.Execute(QStringLiteral("BEGIN"));
            reader.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues"));
        }
        if (hupIgnored)
            QCOMPARE(::kill(pid_t(child.Pid()), SIGHUP), 0);
        QElapsedTimer ending;
        ending.start();
        const bool ended = child.End(signalNumber);
        // Said, never judged: the machine may be busy.
        qInfo("%s: %lld ms von der Aufforderung bis zum Ende des Programms", QTest::currentDataTag(),
              ending.elapsed());
        reader.Close();
        QVERIFY2(ended, child.Err().constData());
        const QByteArray& err = child.Err();
        QVERIFY2(!err.contains("nicht offen"), err.constData());
        if (!otherAtHerName) {
            QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), Typed));
            const QStringList typedKept = QDir(data + QStringLiteral("AutoBackup/"))
                                              .entryList({QStringLiteral("Kalmo7_*_nicht-gespeichert.txt")});
            QCOMPARE(typedKept.size(), otherReads ? 1 : 0);
            if (otherReads) {
                QFile file(data + QStringLiteral("AutoBackup/") + typedKept.first());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                // The grade typed, once, by the subject the list heads its column with.
                for (const QString& part : {QStringLiteral("Notenliste"), QStringLiteral("Adler, Anna"),
                                            QStringLiteral("Englisch")})
                    QVERIFY2(text.count(part) == 1, qPrintable(text));
                QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("No\\d"))) &&
                             !text.contains(QStringLiteral("Religionslehre")),
                         qPrintable(text));
            }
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

    // The session's end comes while a step is on its way, in the program's own loops: a dialog the step
    // opened is closed by the end as every dialog is, and the step goes on, first in a loop of its own
    // (as a step that waits for something), then letting the loop run as a long step does, for far more
    // of the end's rounds than any limit the end ever had (a thousand rounds that found it on its way;
    // at the rate of its timer alone they would be fifty seconds). The step finishes with the window and
    // the application object there all along, and only then does the end run, from the main loop,
    // storing what she typed.
    void aStepOnItsWayFinishesBeforeTheEnd()
    {
        ProgramRun run;
        ErrorCatcher errors(yesOrOK);
        QVERIFY(QDir().mkpath(run.DataDir()));
        QVERIFY(startAndTypeForAnna(run, run.DataDir()));
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        frm_Main* frm = run.Window();
        bool alwaysThere = true;
        bool finished = false;
        int waited = 0;
        const auto there = [&] { alwaysThere = alwaysThere && mod_Main::gobjApp && run.Window(); };
        QTimer::singleShot(0, frm, [&] {
            // Its own loop, as she would have it open.
            QDialog dialog(frm);
            dialog.setModal(true);
            QTimer::singleShot(0, &dialog, [] { ::raise(SIGTERM); });
            dialog.exec();
            there();
            // Waiting in a loop of its own, each turn of which is a round of the end.
            QEventLoop wait;
            QTimer turn;
            turn.setInterval(0);
            QObject::connect(&turn, &QTimer::timeout, &wait, [&] {
                there();
                if (frm->TheEnd() && frm->TheEnd()->RoundsWaited() >= 1000)
                    wait.quit();
            });
            turn.start();
            wait.exec();
            // Letting the loop run, as a long step does: the end's timer comes round meanwhile.
            forms::ProgressPump pump(0);
            const int before = frm->TheEnd()->RoundsWaited();
            while (frm->TheEnd()->RoundsWaited() < before + 3) {
                pump.Tick();
                there();
            }
            waited = frm->TheEnd()->RoundsWaited();
            alwaysThere = alwaysThere && mod_Main::gobjApp && mod_Main::gobjApp->ZgnData();
            finished = true;
        });
        QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(finished);
        QVERIFY(alwaysThere);
        QVERIFY(waited >= 1003);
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

    // The session manager asks the program to save while a window runs a loop of its own. A dialog
    // that leaves the card alone keeps nothing from being stored: the card she typed is stored at once,
    // and the dialog stays open. The grade list works on the pupils the card shows (its command stored
    // the card before it): the card waits for it, so a grade she typed there and then drops with
    // „Abbrechen“ is stored by nobody.
    void aCheckpointWithAWindowOpen_data()
    {
        QTest::addColumn<bool>("gradeList");
        QTest::newRow("Dialog offen") << false;
        QTest::newRow("Notenliste offen") << true;
    }
    void aCheckpointWithAWindowOpen()
    {
        QFETCH(bool, gradeList);
        ProgramRun run;
        QStringList asked;
        bool storedWhileOpen = false;
        bool stillOpen = false;
        QSessionManager* manager = nullptr;
        const QString dbFile = run.DataDir() + clsApp::ZgnDBFileName();
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                asked << r.text;
                return yesOrOK(r);
            },
            [&](QDialog& d) {
                if (d.objectName() != QLatin1String("frmNotenListe"))
                    return;
                d.findChild<QCheckBox*>(QStringLiteral("chkLock"))->setChecked(false);
                GridTable* grid = static_cast<frmNotenListe&>(d).Grid();
                grid->setCurrent(1, 5);
                QTest::keyClicks(grid->View(), QStringLiteral("2"));
                Q_EMIT qApp->commitDataRequest(*manager);
                QCoreApplication::processEvents();
                stillOpen = d.isVisible();
                d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
        QVERIFY(QDir().mkpath(run.DataDir()));
        QVERIFY(startAndTypeForAnna(run, run.DataDir()));
        manager = qApp->findChild<QSessionManager*>();
        QVERIFY(manager);
        asked.clear();
        if (gradeList) {
            run.Window()->Item(QStringLiteral("mnuFasNos"))->trigger();
        } else {
            QTimer::singleShot(0, run.Window(), [&] {
                QDialog dialog(run.Window());
                QTimer::singleShot(0, &dialog, [&] {
                    Q_EMIT qApp->commitDataRequest(*manager);
                    storedWhileOpen = remarkStored(dbFile, QStringLiteral("Anna"), Typed);
                    stillOpen = dialog.isVisible();
                    dialog.accept();
                });
                dialog.exec();
                // Not quit(): that is the session manager's order to end.
                QCoreApplication::exit(0);
            });
            QApplication::exec();
        }
        QVERIFY(stillOpen);
        QTRY_VERIFY(remarkStored(dbFile, QStringLiteral("Anna"), Typed));
        QCOMPARE(storedWhileOpen, !gradeList);
        if (gradeList) {
            ado::Connection conn;
            conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
            QStringList grades;
            for (int p = 1; p <= 20; ++p)
                grades << QStringLiteral("d.No%1 <> 0").arg(p);
            QCOMPARE(
                conn.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues s JOIN tbZgn34Data d ON "
                                                  "d.SchueID = s.SchueID WHERE s.Vorname = 'Anna' AND (%1)")
                                       .arg(grades.join(QStringLiteral(" OR "))))
                    .toInt(),
                0);
        }
        QVERIFY(run.Window()->isVisible());
        // Only whether to leave the grade list without its grades.
        QCOMPARE(asked.size(), gradeList ? 1 : 0);
        QCOMPARE(errors.Places(), QStringList());
    }

    // The session ends while the pupil list asks whether to delete every pupil, „Ja“ being the box's
    // default button: nobody said „Ja“, so every pupil stays, and the card she typed is stored.
    void theSessionsEndDeletesNoPupil()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        EndedChild child(dir.filePath(QStringLiteral("home")));
        QVERIFY2(
            child.Start({QStringLiteral("sitzungsende"), data, QStringLiteral("-"), QStringLiteral("2")}),
            child.Err().constData());
        QVERIFY2(child.End(SIGTERM), child.Err().constData());
        const QString dbFile = data + clsApp::ZgnDBFileName();
        QCOMPARE(storedPupils(dbFile, 1),
                 (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Berg Ben")}));
        QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestSessionEnd, childMain)
#include "tst_SessionEnd.moc"
