/*
 * Prints cover sheets from dlg_ADeck through a PrintEngine and checks the pages operation by
 * operation. Each test goes through run(), which opens the dialog, lets a lambda fill its fields
 * by object name and press Ok, and leaves the outcome in m_run. A slot on the engine's status
 * signal, connected in init(), counts the signals and copies the pages when the status is 0, so
 * the tests read that copy after the dialog has gone. Positions are tenths of a millimetre: 2970
 * by 2100 is A4 landscape.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "listprint/dlg_ADeck.h"
#include "platform/print/PrintEngine.h"
#include "support/AppFixture.h"
#include "support/Child.h"
#include "support/DialogRun.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using print::PrintOp;

namespace {

// Keeps the drawing order, which sheets() relies on: the imprint comes first, then the lines that
// are not empty.
QList<PrintOp> textOps(const print::PrintPage& page)
{
    QList<PrintOp> out;
    for (const PrintOp& op : page.ops)
        if (op.kind == PrintOp::Text)
            out << op;
    return out;
}

// What a page shows: each text's box, rows, font and alignment.
QStringList texts(const print::PrintPage& page)
{
    // The text and the font name go in through one two-argument arg(), which fills %5 and %6 in a
    // single pass; with two calls, a text holding a marker such as %1 would take up the font name.
    QStringList out;
    for (const PrintOp& op : textOps(page))
        out << QStringLiteral("%1,%2,%3,%4 %5 %6 %7 %8 %9")
                   .arg(op.x)
                   .arg(op.y)
                   .arg(op.x2)
                   .arg(op.y2)
                   .arg(op.Joined(), op.layout->Font().name)
                   .arg(op.layout->Font().size)
                   .arg(op.layout->Font().bold)
                   .arg(op.align);
    return out;
}

} // namespace

class tst_dlg_ADeck : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<PrintEngine> m_vpe;
    // The document as the engine printed it.
    QList<print::PrintPage> m_printed;
    // Counts each status signal, whatever its status, so 1 means that the print sent exactly one
    // and 0 that none came.
    int m_jobs = 0;
    // The job's name as the engine printed it.
    QString m_jobName;
    DialogRun m_run;

    // The dialog is a local of run(), so its widgets can be looked at only inside drive; what is
    // needed later has to be copied out, as openAfterCancel is.
    void run(const std::function<void(dlg_ADeck&)>& drive)
    {
        dlg_ADeck dlg;
        dlg.setVPrEng(m_vpe.get());
        // Set before each Exec, so a test that wants the file dialog cancelled has to clear File
        // inside its lambda; a value set before run() is overwritten here.
        m_run.File = m_app->Db().Path(QStringLiteral("deckblatt.pdf"));
        m_run.Exec(dlg, [&] { drive(dlg); });
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppFixture>();
        m_vpe = std::make_unique<PrintEngine>();
        m_printed.clear();
        m_jobName.clear();
        m_jobs = 0;
        m_run.Clear();
        // init() makes a new engine for each test and this connection ends with it in cleanup(),
        // so the count cannot double up from test to test.
        connect(m_vpe.get(), &PrintEngine::JobStatusChanged, this, [this](int status) {
            ++m_jobs;
            m_jobName = m_vpe->JobName();
            if (status == 0)
                m_printed = m_vpe->Pages();
        });
        m_app->SetPrinter(QStringLiteral("PDF-Datei"));
    }
    void cleanup()
    {
        m_vpe.reset();
        m_app.reset();
    }

    void defaults()
    {
        run([&](dlg_ADeck& d) {
            SaveScreenshot(&d, QStringLiteral("dlg_ADeck"));
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("ed_Text"))->text(), QStringLiteral("Schulbericht"));
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("ed_Text"))->maxLength(), 50);
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("ed_Text2"))->text(), QString());
            auto* sizes = Child<QComboBox>(d, QStringLiteral("cb_Fontsize"));
            QCOMPARE(sizes->count(), 21);
            QCOMPARE(sizes->currentText(), QStringLiteral("20"));
            QCOMPARE(sizes->itemText(11), QStringLiteral("18"));
            QCOMPARE(sizes->itemText(20), QStringLiteral("72"));
            auto* count = Child<QComboBox>(d, QStringLiteral("cb_Anzahl"));
            // Entry 0 is "1", so n sheets are entry n - 1; sheets() picks three sheets with index
            // 2.
            QCOMPARE(count->count(), 100);
            QCOMPARE(count->currentText(), QStringLiteral("1"));
            QCOMPARE(Child<QComboBox>(d, QStringLiteral("cb_Font"))->currentText(), QStringLiteral("Arial"));
            QVERIFY(!Child<QCheckBox>(d, QStringLiteral("ch_Fett"))->isChecked());
            d.reject();
        });
        QCOMPARE(m_jobs, 0);
    }

    // One row per print: the two lines, bold and the number of sheets; each sheet carries the
    // imprint and the lines that are not empty.
    void sheets_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("count");
        QTest::newRow("default") << "Schulbericht"
                                 << "" << false << 1;
        QTest::newRow("two lines, bold, three sheets") << "Schulbericht"
                                                       << "Klasse 3a" << true << 3;
        QTest::newRow("second line alone") << ""
                                           << "Klasse 3a" << false << 1;
        // Bold is ticked, yet there is no line to print in bold: both sheets carry just the
        // imprint, which has to stay light.
        QTest::newRow("both empty") << ""
                                    << "" << true << 2;
        // Too long for the box from 1680 to 2770 at 20 points, so it takes two rows and pushes the
        // second line further down.
        QTest::newRow("first line in two rows") << "Grundschule am Schlossberg in Oberkirchheim"
                                                << "Schuljahr 2010/11" << false << 1;
    }
    void sheets()
    {
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(bool, bold);
        QFETCH(int, count);
        // An earlier print left the engine bold, on another page size and with its job name: a cover
        // sheet has none.
        m_vpe->setJobName(QStringLiteral("OVX Kalmora 7.2 :  Notenübersicht - Klasse 3a"));
        m_vpe->setBold(true);
        m_vpe->setPageWidth(1480);
        m_vpe->setPageHeight(2100);
        run([&](dlg_ADeck& d) {
            Child<QLineEdit>(d, QStringLiteral("ed_Text"))->setText(text1);
            Child<QLineEdit>(d, QStringLiteral("ed_Text2"))->setText(text2);
            Child<QCheckBox>(d, QStringLiteral("ch_Fett"))->setChecked(bold);
            Child<QComboBox>(d, QStringLiteral("cb_Anzahl"))->setCurrentIndex(count - 1);
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
        });
        QVERIFY(m_run.Closed);
        QCOMPARE(m_jobs, 1);
        QCOMPARE(m_jobName, QString());
        QVERIFY(!m_vpe->IsDocumentOpen());
        QCOMPARE(m_printed.size(), count);
        for (const print::PrintPage& page : m_printed) {
            QCOMPARE(page.width, 2970);
            QCOMPARE(page.height, 2100);
            QCOMPARE(texts(page), texts(m_printed.first()));
            const QList<PrintOp> ops = textOps(page);
            // Two filled lines give 1 + 1 + 1 = 3 operations, two empty ones just the imprint.
            QCOMPARE(ops.size(), 1 + (text1.isEmpty() ? 0 : 1) + (text2.isEmpty() ? 0 : 1));
            const PrintOp& imprint = ops.at(0);
            QCOMPARE((QList<int>{imprint.x, imprint.y, imprint.x2, imprint.y2}),
                     (QList<int>{200, 1900, 1000, 1950}));
            QCOMPARE(imprint.Joined(), QStringLiteral("Erstellt mit OVX Kalmora 7.2 (Orvandis)"));
            QCOMPARE(imprint.layout->Font().name, QStringLiteral("arial"));
            QCOMPARE(imprint.layout->Font().size, 6.0);
            QVERIFY(!imprint.layout->Font().bold);
            QCOMPARE(imprint.align, 0);
            // The first line that is not empty starts at 700, whichever field it came from, and
            // next skips the imprint at index 0. For "second line alone" the text of ed_Text2 is
            // therefore operation 1 at 700.
            int y = 700;
            int next = 1;
            for (const QString& text : {text1, text2}) {
                if (text.isEmpty())
                    continue;
                const PrintOp& line = ops.at(next++);
                // A row break may swallow the blank it falls on, so the rows are joined once
                // without and once with a blank.
                QVERIFY(line.Rows().join(QString()) == text || line.Rows().join(QLatin1Char(' ')) == text);
                QCOMPARE((QList<int>{line.x, line.y, line.x2}), (QList<int>{1680, y, 2770}));
                QCOMPARE(line.y2, line.y + line.layout->Height());
                QCOMPARE(line.align, 2);
                QCOMPARE(line.layout->Font().name, QStringLiteral("Arial"));
                QCOMPARE(line.layout->Font().size, 20.0);
                QCOMPARE(line.layout->Font().bold, bold);
                y = line.y2 + 50;
            }
        }
        // The tag is a const char*; wrapping the literal in QByteArray compares the characters,
        // not the addresses.
        if (QTest::currentDataTag() == QByteArray("first line in two rows"))
            QCOMPARE(textOps(m_printed.first()).at(1).rowCount, 2);
    }

    // Escape in the PDF file dialog prints nothing: the dialog stays open with what was typed and
    // chosen, and the next Ok prints it.
    void cancelledSaveStaysOpen()
    {
        bool openAfterCancel = false;
        run([&](dlg_ADeck& d) {
            const QString file = m_run.File;
            m_run.File.clear(); // the PDF file dialog is cancelled
            Child<QLineEdit>(d, QStringLiteral("ed_Text"))->setText(QStringLiteral("Zeugnisse 2024/25"));
            Child<QLineEdit>(d, QStringLiteral("ed_Text2"))->setText(QStringLiteral("Klasse 3a"));
            Child<QCheckBox>(d, QStringLiteral("ch_Fett"))->setChecked(true);
            Child<QComboBox>(d, QStringLiteral("cb_Anzahl"))->setCurrentIndex(1);
            // click() runs the whole Ok handler, file dialog included, before it returns, so the
            // next line sees the state after the cancel.
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
            openAfterCancel = d.isVisible();
            SaveScreenshot(&d, QStringLiteral("dlg_ADeck_afterCancel"));
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("ed_Text"))->text(),
                     QStringLiteral("Zeugnisse 2024/25"));
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("ed_Text2"))->text(), QStringLiteral("Klasse 3a"));
            QVERIFY(Child<QCheckBox>(d, QStringLiteral("ch_Fett"))->isChecked());
            QCOMPARE(Child<QComboBox>(d, QStringLiteral("cb_Anzahl"))->currentText(), QStringLiteral("2"));
            QVERIFY(!m_vpe->IsDocumentOpen());
            m_run.File = file;
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
        });
        QVERIFY(openAfterCancel);
        QVERIFY(m_run.Closed);
        QCOMPARE(m_run.Others, QStringList({QStringLiteral("dlgPdfFile"), QStringLiteral("dlgPdfFile")}));
        QVERIFY(m_run.Boxes.isEmpty());
        // The two sheets chosen before the cancel. Operation 1 below is the first line, after the
        // imprint.
        QCOMPARE(m_printed.size(), 2);
        QCOMPARE(textOps(m_printed.first()).at(1).Joined(), QStringLiteral("Zeugnisse 2024/25"));
        QVERIFY(QFileInfo::exists(m_run.File));
    }

    // A printer that does not exist ends the dialog on Ok, where a cancelled save keeps it open;
    // no job starts and no document stays open.
    void failedPrinterCheck()
    {
        m_app->SetPrinter(QStringLiteral("Kein Drucker da"));
        run([&](dlg_ADeck& d) { Child<QPushButton>(d, QStringLiteral("cmdOk"))->click(); });
        QVERIFY(m_run.Closed);
        QCOMPARE(m_jobs, 0);
        QVERIFY(!m_vpe->IsDocumentOpen());
    }
};

KALMORA_TEST_MAIN(tst_dlg_ADeck)
#include "tst_dlg_ADeck.moc"
