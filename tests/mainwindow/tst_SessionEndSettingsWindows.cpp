#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "mainwindow/frm_Main.h"
#include "platform/ado/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/EndedChild.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

const QString Teacher = QStringLiteral("Frau Özdemir");
const QString School = QStringLiteral("Grundschule Am Bach");

forms::Answer yesOrOK(const forms::MsgBoxRequest& r)
{
    return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
}

// The window of a row, the menu command that opens it and what she types there.
struct Row {
    const char* dialog;
    const char* command;
    bool classOpen;
};

Row rowOf(const QByteArray& row)
{
    if (row == "schuldaten")
        return {"frmEinstSData", "mnu_Einstellungen_Schule", false};
    if (row == "optionen")
        return {"frmEinstOptionen", "mnu_Einstellungen_Opts", false};
    return {"frmKlaEinst", "mnu_Einstellungen_Klasse", true};
}

void type(QDialog& d, const QByteArray& row)
{
    const auto typeInto = [&d](const char* name, const QString& text) {
        auto* field = d.findChild<QLineEdit*>(QString::fromLatin1(name));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    if (row == "schuldaten")
        typeInto("txtSName_1", School);
    else if (row == "optionen")
        d.findChild<QComboBox*>(QStringLiteral("cboFontSizeZgnTxt"))->setCurrentText(QStringLiteral("14"));
    else if (row == "klasse-doppelt")
        typeInto("txtKlaBez", QStringLiteral("3b"));
    else
        typeInto("txtKlaLehrer", Teacher);
}

// Types her entry into the row's window as soon as it is shown, then says "bereit".
class TypeWhenShown : public QObject {
public:
    TypeWhenShown(const QByteArray& row) : m_row(row), m_dialog(QString::fromLatin1(rowOf(row).dialog)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->objectName() == m_dialog && !m_typed) {
            m_typed = true;
            QTimer::singleShot(0, dialog, [dialog, row = m_row] {
                type(*dialog, row);
                std::puts("bereit");
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    QByteArray m_row;
    QString m_dialog;
    bool m_typed = false;
};

// The test program as a child ("--child fenster <data folder> <row>"): starts the program on the data
// folder (with the class "3a", and "3b", open for the class rows), opens the row's window through its
// menu command as she does, types her entry, says "bereit" and runs the event loop, the window's own
// loop among it, until the program ends. Then the option of the settings row as on the disk, the
// number of service reports since the start, and "beendet".
int childMain(int argc, char** argv)
{
    if (argc < 5 || QByteArray(argv[2]) != "fenster")
        return 200;
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    const QByteArray rowName(argv[4]);
    const Row row = rowOf(rowName);
    long reports = 0;
    QString option;
    {
        ProgramRun run;
        {
            ErrorCatcher errors(yesOrOK);
            RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"),
                                 QString::fromLocal8Bit(argv[3]));
            if (!run.Start())
                return 201;
            if (row.classOpen) {
                const QList<QPair<QString, QString>> pupils{
                    {QStringLiteral("Adler"), QStringLiteral("Anna")}};
                const qint32 id = run.AddKla(3, 2, QStringLiteral("3a"), pupils);
                if (id <= 0 || run.AddKla(3, 2, QStringLiteral("3b"), pupils) <= 0)
                    return 202;
                run.Window()->OpenKla(id);
            }
            if (errors.Count() > 0)
                return 203;
        }
        // From here on every window runs its own loop, as for her: no test seam answers it.
        const long reportedAtStart = CritErrorHandler::ReportedCount();
        TypeWhenShown typing(rowName);
        qApp->installEventFilter(&typing);
        QTimer::singleShot(0, run.Window(), [frm = run.Window(), command = QString::fromLatin1(row.command)] {
            frm->Item(command)->trigger();
        });
        QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (run.Window())
            return 204;
        reports = CritErrorHandler::ReportedCount() - reportedAtStart;
        option = RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                                          QStringLiteral("ZgnTexteFontSize"));
    }
    std::printf("Einstellung: %s\nDienstberichte: %ld\nbeendet\n", qPrintable(option), reports);
    std::fflush(stdout);
    return 0;
}

QString fromDb(const QString& dbFile, const QString& sql)
{
    ado::Connection conn;
    conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
    return conn.ExecuteScalar(sql).toString();
}

} // namespace

class TestSessionEndSettingsWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The session ends (SIGTERM) while she has typed in „Klasse einrichten“, „Schuldaten“ or
    // „Optionen“, opened from the menu: what she typed is in her database or settings afterwards, as
    // the window's OK stores it; where OK refuses it (another class of the same data), it is in the
    // file of what she typed, under the window's title and the label she sees. The program ends
    // without a service report.
    void herEntryOutlivesTheEnd_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("stored");
        // What the file of what she typed holds, its parts between '|'; empty: there is none.
        QTest::addColumn<QString>("kept");
        QTest::newRow("Klasse einrichten")
            << "klasse"
            << "SELECT Klassenlehrer FROM tbKlas WHERE Klassenbezeichnung = '3a'" << Teacher << QString();
        QTest::newRow("Klasse einrichten, Klasse gibt es schon")
            << "klasse-doppelt"
            << "SELECT count(*) FROM tbKlas WHERE Klassenbezeichnung = '3a'"
            << "1"
            << "Fenster „Klasse einrichten“|Klasse: 3a, Schuljahr|\nKlasse: 3b\n";
        QTest::newRow("Schuldaten") << "schuldaten"
                                    << "SELECT Schulname1 FROM tbSchule" << School << QString();
        QTest::newRow("Optionen") << "optionen" << QString() << "14" << QString();
    }
    void herEntryOutlivesTheEnd()
    {
        QFETCH(QString, row);
        QFETCH(QString, sql);
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        EndedChild child(dir.filePath(QStringLiteral("home")));
        QVERIFY2(child.Start({QStringLiteral("fenster"), data, row}), child.Err().constData());
        QVERIFY2(child.End(SIGTERM), child.Err().constData());
        const QByteArray& out = child.Out();
        QVERIFY2(out.contains("Dienstberichte: 0\n"), out.constData());
        if (sql.isEmpty())
            QVERIFY2(out.contains(QStringLiteral("Einstellung: %1\n").arg(stored).toUtf8()), out.constData());
        else
            QCOMPARE(fromDb(data + clsApp::ZgnDBFileName(), sql), stored);
        const QString autoBackup = data + QStringLiteral("AutoBackup/");
        const QStringList files =
            QDir(autoBackup).entryList({QStringLiteral("Kalmo7_*_nicht-gespeichert.txt")}, QDir::Files);
        if (kept.isEmpty()) {
            QCOMPARE(files, QStringList());
            return;
        }
        QCOMPARE(files.size(), 1);
        QFile file(autoBackup + files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& part : kept.split(QLatin1Char('|')))
            QVERIFY2(text.contains(part), qPrintable(text));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestSessionEndSettingsWindows, childMain)
#include "tst_SessionEndSettingsWindows.moc"
