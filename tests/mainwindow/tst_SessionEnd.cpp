#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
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
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace TypedForAnna;

namespace {

// The test program as a child process ("--child sitzungsende <data folder> <other database or -> <0|1>"):
// starts the program on the data folder, types a report text for Anna that is not stored, puts the
// other database (when given) onto her database's name, opens a dialog over the window (1), says
// "bereit" and runs the event loop until the program ends. Then "beendet", with every service report on the
// error output.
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
        ErrorCatcher errors([](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
        });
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
        const auto ready = [] {
            std::puts("bereit");
            std::fflush(stdout);
        };
        if (QByteArray(argv[5]) == "1") {
            // A dialog she left open, running its own event loop.
            QTimer::singleShot(0, run.Window(), [frm = run.Window(), ready] {
                QDialog dialog(frm);
                dialog.setModal(true);
                QTimer::singleShot(0, &dialog, ready);
                dialog.exec();
            });
        } else {
            ready();
        }
        QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (run.Window())
            return 203;
        reports = errors.Places();
    }
    for (const QString& place : reports)
        std::fprintf(stderr, "Systemfehler: %s\n", qPrintable(place));
    std::puts("beendet");
    std::fflush(stdout);
    return reports.isEmpty() ? 0 : 1;
}

} // namespace

// The whole program as a child process, ended as the desktop session ends it.
class TestSessionEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The desktop session ends (a logout, a shut-down, an administrator's kill): the program is sent
    // SIGTERM, SIGHUP or SIGINT and ends as „Beenden“ ends it, with nobody to answer: the report text
    // typed and not stored is stored, and her data that only the program still held, once another
    // database was put at her database's name, are kept in AutoBackup; the other database stays byte
    // for byte. The program ends normally, without a service report.
    void theSessionsEndIsAnEnd_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("otherAtHerName");
        QTest::addColumn<bool>("dialogOpen");
        // Where AutoBackup cannot take her data (a file in its place), a folder of her home does.
        QTest::addColumn<bool>("autoBackupAFile");
        QTest::newRow("SIGTERM, Zeugnis getippt") << int(SIGTERM) << false << false << false;
        QTest::newRow("SIGHUP, Zeugnis getippt") << int(SIGHUP) << false << false << false;
        QTest::newRow("SIGINT, Zeugnis getippt") << int(SIGINT) << false << false << false;
        QTest::newRow("SIGTERM, Zeugnis getippt, Dialog offen") << int(SIGTERM) << false << true << false;
        QTest::newRow("SIGTERM, andere Datenbank") << int(SIGTERM) << true << false << false;
        QTest::newRow("SIGTERM, andere Datenbank, AutoBackup eine Datei")
            << int(SIGTERM) << true << false << true;
    }
    void theSessionsEndIsAnEnd()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, otherAtHerName);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, autoBackupAFile);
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
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("sitzungsende"), data,
                     otherAtHerName ? other : QStringLiteral("-"),
                     dialogOpen ? QStringLiteral("1") : QStringLiteral("0")});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        while (!out.contains("bereit") && child.waitForReadyRead(120000))
            out += child.readAllStandardOutput();
        QVERIFY2(out.contains("bereit"), child.readAllStandardError().constData());
        QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
        QVERIFY(child.waitForFinished(120000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0 && out.contains("beendet"), err.constData());
        const QString dbFile = data + clsApp::ZgnDBFileName();
        if (!otherAtHerName) {
            QVERIFY(remarkStored(dbFile, QStringLiteral("Anna"), QStringLiteral("Sie liest gern.")));
            return;
        }
        QCOMPARE(DamagedFile::Read(dbFile), otherBytes);
        const QString keptIn = autoBackupAFile ? dir.filePath(QStringLiteral("home/Kalmora-Sicherung/"))
                                               : data + QStringLiteral("AutoBackup/");
        const QStringList kept =
            QDir(keptIn).entryList({QStringLiteral("Kalmo7_*_gesichert.qmd.bak")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(storedPupils(keptIn + kept.first(), 1),
                 (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Berg Ben")}));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestSessionEnd, childMain)
#include "tst_SessionEnd.moc"
