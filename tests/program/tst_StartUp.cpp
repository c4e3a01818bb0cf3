#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBUsers.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/controls/ProgramInfo.h"
#include "program/StartUp.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Sets a password of the user with that name directly in the database file.
void setPassword(const QString& dbFile, const QString& bez, const QString& password)
{
    OVXKalmoDBDll72::clsDBZgnData zgn;
    zgn.ConnectDB(dbFile, QString());
    zgn.Connection().Execute(QStringLiteral("UPDATE tbUser SET UserKennwort = ? WHERE Bez = ?"),
                             {clsDBUsers::HashKennwort(password), bez});
    zgn.CloseDB();
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartMakesDatabaseAndLaterStartKeepsIt()
    {
        ErrorCatcher errors;
        ProgramRun run;
        const QString db = run.DataDir() + QStringLiteral("Kalmo7.qmd");
        QVERIFY(!QFile::exists(db));
        QVERIFY(run.Start());
        QVERIFY(QFile::exists(db));
        frm_Main* frm = run.Window();
        QVERIFY(frm);
        QCOMPARE(frm->windowTitle(), QStringLiteral("OVX Kalmora  7.2"));
        QVERIFY(frm->IsActivated());
        QVERIFY(!frm->IsFailed());
        // The delivered text-proposal bank came with the first start.
        QCOMPARE(frm->Panel(QStringLiteral("TextDB"))->text(), QStringLiteral("Kalmora-Text-DB-7.qmt"));
        QVERIFY(frm->Item(QStringLiteral("mnu_Klasse"))->isEnabled());
        QVERIFY(frm->isMaximized());
        // Without a password the window comes first; the splash screen has ended after it.
        QVERIFY(!mod_Main::gobjApp->ProgInfos()->IsSplashVisible());
        // The write probe made its file; the lock is held while the program runs.
        QVERIFY(QFile::exists(run.DataDir() + QStringLiteral("Azspell.ini")));
        QVERIFY(!mod_Main::Main());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, QStringLiteral("Das Programm ist bereits gestartet."));
        run.Close();
        QVERIFY(!mod_Main::gobjApp);

        {
            ado::Connection conn;
            conn.Open(db);
            conn.Execute(QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) "
                                        "VALUES (?, 3, 20102011, 1)"),
                         {QStringLiteral("3a")});
        }
        QVERIFY(run.Start());
        ado::Recordset rs = mod_Main::gobjApp->ZgnData()->GetZgnDataReadForward(
            QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas WHERE Klassenbezeichnung = ?"),
            {QStringLiteral("3a")});
        QCOMPARE(rs.Value(QStringLiteral("n")).toInt(), 1);
        run.Close();
        QCOMPARE(errors.Count(), 0);
    }

    void heldLockRefusesAndCreatesNothing_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::newRow("fresh") << 0;
        QTest::newRow("60 s old") << 60;
    }
    void heldLockRefusesAndCreatesNothing()
    {
        QFETCH(int, ageSeconds);
        ErrorCatcher errors;
        ProgramRun run;
        const QString lockPath = mod_Main::SingleInstanceLockFile();
        QDir().mkpath(QFileInfo(lockPath).absolutePath());
        QLockFile other(lockPath);
        QVERIFY(other.tryLock(0));
        if (ageSeconds) {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                  QFileDevice::FileModificationTime));
        }
        QVERIFY(!run.Start());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, QStringLiteral("Das Programm ist bereits gestartet."));
        QCOMPARE(errors.Boxes().first().title, QStringLiteral("OVX Kalmora"));
        QVERIFY(!run.Window());
        QVERIFY(!QFile::exists(run.DataDir() + QStringLiteral("Kalmo7.qmd")));
        QVERIFY(!mod_Main::gobjApp);
    }

    // A stored folder is never made: it may be a stick that is not plugged in.
    void unwritableDataFolderRefusesNamingIt_data()
    {
        QTest::addColumn<QString>("below");
        QTest::newRow("below a regular file") << "datei/Daten/";
        QTest::newRow("missing stick folder") << "Stick/Kalmora/";
    }
    void unwritableDataFolderRefusesNamingIt()
    {
        QFETCH(QString, below);
        ErrorCatcher errors;
        ProgramRun run;
        // Below a regular file no folder can be made, whoever runs the test.
        QFile plain(run.Home() + QStringLiteral("/datei"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString stored = run.Home() + QLatin1Char('/') + below;
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), stored);
        QVERIFY(!run.Start());
        QCOMPARE(errors.Boxes().size(), 1);
        const forms::MsgBoxRequest box = errors.Boxes().first();
        QCOMPARE(box.title, QStringLiteral("OVX Kalmora 7.2"));
        QCOMPARE(box.icon, forms::Icon::Exclamation);
        QCOMPARE(box.text,
                 QStringLiteral("Das Programm  OVX Kalmora 7.2  kann nicht ausgeführt werden.\n\nSie "
                                "benötigen Schreibrechte um im Ordner '%1' die Programmdaten ändern zu "
                                "können.\n\n» Informieren Sie Ihren Administrator.")
                     .arg(stored));
        QVERIFY(!QDir(stored).exists());
        QVERIFY(!run.Window());
        QVERIFY(!mod_Main::gobjApp);
        QVERIFY(!mod_Main::gobjSystem);
        // The lock was given up: a later start with the standard folder runs.
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), QString());
        QVERIFY(run.Start());
    }

    void probeKeepsSpellSettings()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QDir().mkpath(run.DataDir());
        QFile ini(run.DataDir() + QStringLiteral("Azspell.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Optionen]\nSprache=de\n");
        ini.close();
        QVERIFY(run.Start());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), QByteArray("[Optionen]\nSprache=de\n"));
        QCOMPARE(run.Window()->SpellSettingsFile(), run.DataDir() + QStringLiteral("Azspell.ini"));
    }

    void textFileAsDatabaseEndsWithOneReport()
    {
        ErrorCatcher errors(
            [](const forms::MsgBoxRequest&) { return forms::Answer::OK; },
            [](QDialog& d) { QFAIL(qPrintable(QStringLiteral("unexpected dialog ") + d.objectName())); });
        ProgramRun run;
        QDir().mkpath(run.DataDir());
        const QString db = run.DataDir() + QStringLiteral("Kalmo7.qmd");
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Dies ist keine Datenbank.\n");
        f.close();
        const QByteArray before = fileHash(db);
        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 1);
        QVERIFY(!run.Window());
        QVERIFY(!mod_Main::gobjApp);
        QCOMPARE(fileHash(db), before);
    }

    void login_data()
    {
        QTest::addColumn<bool>("withService");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("runs");
        QTest::newRow("standard password") << true << "Geheim12" << true;
        QTest::newRow("other letter case") << true << "geheim12" << false;
        QTest::newRow("service password") << true << "Dienst#99" << true;
        QTest::newRow("no service user, wrong") << false << "Dienst#99" << false;
        QTest::newRow("cancel") << true << "" << false;
    }
    void login()
    {
        QFETCH(bool, withService);
        QFETCH(QString, typed);
        QFETCH(bool, runs);
        ProgramRun run;
        {
            ErrorCatcher first;
            QVERIFY(run.Start());
            run.Close();
        }
        const QString db = run.DataDir() + QStringLiteral("Kalmo7.qmd");
        setPassword(db, QStringLiteral("Standard"), QStringLiteral("Geheim12"));
        if (withService) {
            setPassword(db, QStringLiteral("orvandis"), QStringLiteral("Dienst#99"));
        } else {
            ado::Connection conn;
            conn.Open(db);
            conn.Execute(QStringLiteral("DELETE FROM tbUser WHERE Bez = ?"), {QStringLiteral("orvandis")});
        }

        int logins = 0;
        QStringList fieldsAfterRefusal;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("frmLogin"));
            // The splash screen is gone before the login comes up.
            QVERIFY(!mod_Main::gobjApp->ProgInfos()->IsSplashVisible());
            QCOMPARE(d.windowTitle(), QStringLiteral("Anmelden"));
            ++logins;
            auto* field = d.findChild<QLineEdit*>(QStringLiteral("txtLogin"));
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            if (!typed.isEmpty()) {
                field->setText(typed);
                d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                if (!d.isVisible())
                    return;
                fieldsAfterRefusal << field->text();
            }
            d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        QCOMPARE(run.Start(), runs);
        QCOMPARE(logins, 1);
        QCOMPARE(errors.Count(), 0);
        if (!runs && !typed.isEmpty()) {
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().text,
                     QStringLiteral(
                         "Das eingegebene Kennwort ist falsch.\r\r»  Bitte geben Sie das Kennwort erneut "
                         "ein."));
            QCOMPARE(errors.Boxes().first().title, QStringLiteral("Anmelden"));
            QCOMPARE(fieldsAfterRefusal, QStringList{QString()});
        }
        QCOMPARE(bool(run.Window()), runs);
        QCOMPARE(bool(mod_Main::gobjApp), runs);
    }

    void machineValuesThatAreNoNumbersGiveDefaults()
    {
        ErrorCatcher errors;
        ProgramRun run;
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("WndIsMaximized"),
                             QStringLiteral("x"));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("SplashTime"),
                             QStringLiteral("lang"));
        QVERIFY(run.Start());
        QVERIFY(run.Window()->isMaximized());
        QCOMPARE(mod_Main::gobjApp->ProgInfos()->SplashTime(), 1500);
    }

    // Every window shows the program's own icon, not the toolkit's: the blue tile with the white
    // sheet, in the sizes a desktop asks for.
    void programIconOnEveryWindow()
    {
        mod_Main::PrepareApplication();
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage picture = icon.pixmap(QSize(128, 128)).toImage();
        QCOMPARE(picture.pixelColor(64, 10), QColor(0x2f, 0x6f, 0x9f));
        QCOMPARE(picture.pixelColor(40, 30), QColor(Qt::white));
        QDialog dialog;
        QCOMPARE(dialog.windowIcon().cacheKey(), icon.cacheKey());
    }
};

KALMORA_TEST_MAIN(TestStartUp)
#include "tst_StartUp.moc"
