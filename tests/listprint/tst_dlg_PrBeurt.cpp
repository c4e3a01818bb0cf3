/*
 * Prints the report texts of one class from dlg_PrBeurt and checks the printed cells by their
 * place. open() builds a class of three pupils, one of them with stored texts, run() shows the
 * dialog on it and drives it through a lambda, and column0() turns the engine's pages into one
 * list of body cells. That list falls into equal blocks, one per pupil: an empty cell, the name,
 * then a label and a text for each kind chosen. The tests find cells by index in these blocks.
 * open() has to come before run(), which needs the class and the running application.
 */
#include "pupils/PupilsFixture.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsDruStnd.h"
#include "listprint/dlg_PrBeurt.h"
#include "model/clsSchues.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "support/Child.h"
#include "support/DialogRun.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>

using print::PrintOp;

namespace {

// A typed text as the report field stores it: escapes for "ß", "Ł" and braces, a word hyphenated at
// a row end and two paragraphs.
const QString Stored = QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue0;}"
                                      "{\\cf1 Flei\\'df und \\u321?ukasz: \\{Test\\} Rechen\\'ad}"
                                      "{\\cf1 aufgaben gut.}{\\par}{\\cf1 Zweiter Absatz.}{\\par}}");
const QString Running = QStringLiteral("Fleiß und Łukasz: {Test} Rechenaufgaben gut.\nZweiter Absatz.");

// The body operations of the first column on every page, top to bottom, below the header row.
QList<PrintOp> column0(const PrintEngine& vpe, int x = 200)
{
    // y starts again on each page, so a page is sorted on its own before it is appended. The band
    // from 280 to 2870 leaves out the header row above and the page foot below. With x = 1550 the
    // same search gives the correction column.
    QList<PrintOp> out;
    for (const print::PrintPage& page : vpe.Pages()) {
        QList<PrintOp> onPage;
        for (const PrintOp& op : page.ops)
            if (op.kind == PrintOp::Text && op.x == x && op.y >= 280 && op.y < 2870)
                onPage << op;
        // Stable, so that cells at the same height stay in drawing order.
        std::stable_sort(onPage.begin(), onPage.end(),
                         [](const PrintOp& a, const PrintOp& b) { return a.y < b.y; });
        out << onPage;
    }
    return out;
}

// Whether the cell is drawn with a frame (an unframed cell is written with the pen off).
bool framed(const PrintOp& op)
{
    return op.framed && op.penWidth > 0;
}

} // namespace

class tst_dlg_PrBeurt : public QObject {
    Q_OBJECT

    std::unique_ptr<PupilsFixture> m_fx;
    std::shared_ptr<clsKla> m_kla;
    std::unique_ptr<PrintEngine> m_vpe;
    DialogRun m_run;

    // A class of that level with "Anna Ober" (her stored texts all Stored) and two pupils without a
    // stored report row.
    void open(int klaSt, int hj = 2)
    {
        m_fx = std::make_unique<PupilsFixture>(klaSt, QStringList{}, hj);
        const QString anna =
            m_fx->app.Db().AddSchue(m_fx->kla, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        m_fx->app.Db().AddZgn(anna, klaSt < 3 ? 1 : 2, Stored);
        m_fx->app.Db().AddSchue(m_fx->kla, QStringLiteral("Zander"), QStringLiteral("Zoe"), false);
        // Added last, yet printed first: the print goes by surname, which makes Anna the second
        // block of three.
        m_fx->app.Db().AddSchue(m_fx->kla, QStringLiteral("Bauer"), QStringLiteral("Ben"), true);
        m_kla = m_fx->Open();
        m_fx->app.SetPrinter(QStringLiteral("PDF-Datei"));
    }

    void run(const std::function<void(dlg_PrBeurt&)>& drive)
    {
        dlg_PrBeurt dlg;
        dlg.Init(m_kla.get(), m_vpe.get(), mod_Main::gobjApp->Settings());
        m_run.Exec(dlg, [&] { drive(dlg); });
    }
    static void preview(dlg_PrBeurt& d) { Child<QPushButton>(d, QStringLiteral("cmdPreview"))->click(); }

private Q_SLOTS:
    void init()
    {
        m_run.Clear();
        m_vpe = std::make_unique<PrintEngine>();
    }
    void cleanup()
    {
        // The fixture holds the application and its database, so it goes last, after the engine
        // and the class.
        m_vpe.reset();
        m_kla.reset();
        m_fx.reset();
    }

    void level2Defaults()
    {
        open(2);
        // Created before run(), so that it covers the opening of the dialog as well as the
        // preview.
        ErrorCatcher errors;
        run([&](dlg_PrBeurt& d) {
            SaveScreenshot(&d, QStringLiteral("dlg_PrBeurt"));
            QVERIFY(Child<QRadioButton>(d, QStringLiteral("optSSel_0"))->isChecked());
            QVERIFY(Child<QWidget>(d, QStringLiteral("picTexteKla12"))->isVisible());
            QVERIFY(!Child<QWidget>(d, QStringLiteral("picTexteKla36"))->isVisible());
            QVERIFY(!Child<UpDown>(d, QStringLiteral("updKorrRand"))->isEnabled());
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("txtKorrRand"))->text(), QStringLiteral("40 mm"));
            QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdOk"))->isEnabled());
            preview(d);
        });
        QVERIFY(!m_run.Closed);
        QCOMPARE(errors.Count(), 0);
        const QList<PrintOp> col = column0(*m_vpe);
        // Three pupils with 2 + 2 * 3 cells each.
        QCOMPARE(col.size(), 24);
        const PrintEngine& vpe = *m_vpe;
        // Stays null if no header is found, which the QVERIFY below catches before the pointer is
        // used.
        const PrintOp* head = nullptr;
        for (const PrintOp& op : vpe.Pages().at(0).ops)
            if (op.kind == PrintOp::Text && op.Joined() == QStringLiteral("Vorname  Nachname"))
                head = &op;
        QVERIFY(head);
        QCOMPARE(head->x2, 1950);
        QVERIFY(!framed(*head));
        // Bauer, Ober, Zander: Anna's block is the second.
        const QList<PrintOp> anna = col.mid(8, 8);
        QStringList texts;
        for (const PrintOp& op : anna)
            texts << op.Joined();
        QCOMPARE(texts, (QStringList{"", "Anna  Ober", "Verhalten:", Running, "Arbeiten:", Running,
                                     "Lernen:", Running}));
        // A frame marks a label: cells 2, 4 and 6 of a block have one, while the blank, the name
        // and the texts are written without.
        QVERIFY(!framed(anna.at(0)));
        QVERIFY(!framed(anna.at(1)));
        QCOMPARE(anna.at(1).layout->Font().name, QStringLiteral("Arial"));
        QVERIFY(anna.at(1).layout->Font().bold);
        QVERIFY(framed(anna.at(2)));
        QCOMPARE(anna.at(2).layout->Font().size, 8.0);
        QVERIFY(anna.at(2).layout->Font().italic);
        QVERIFY(!anna.at(2).layout->Font().bold);
        QVERIFY(!framed(anna.at(3)));
        QCOMPARE(anna.at(3).layout->Font().size, 10.0);
        QVERIFY(!anna.at(3).layout->Font().italic);
        // One line break between the paragraphs, no empty row after the text.
        QCOMPARE(anna.at(3).Rows().last(), QStringLiteral("Zweiter Absatz."));
        QCOMPARE(anna.at(3).y2, anna.at(3).y + anna.at(3).layout->Height());
        // A pupil without a stored report row: empty texts under their labels.
        QCOMPARE(col.at(3).Joined(), QString());
        // Ben Bauer is the first block, so index 2 is his first label and index 3 the empty text
        // under it.
        QCOMPARE(col.at(2).Joined(), QStringLiteral("Verhalten:"));
    }

    void kindsAndPupils_data()
    {
        QTest::addColumn<int>("klaSt");
        // Check boxes to tick on top of those the dialog ticks by itself.
        QTest::addColumn<QStringList>("tick");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("rows");
        // rows is pupils * (2 + 2 * labels): 3 * 4 = 12 here, 3 * 6 = 18 with the remarks, 3 * 12
        // = 36 for all five kinds and 1 * 8 = 8 for the current pupil alone.
        QTest::newRow("level 4") << 4 << QStringList{} << false << QStringList{"Allg. Beurteilung:"} << 12;
        QTest::newRow("level 4, remarks too") << 4 << QStringList{"chkKla36TxtBem"} << false
                                              << QStringList{"Allg. Beurteilung:", "Bemerkungen:"} << 18;
        QTest::newRow("level 1, all five")
            << 1 << QStringList{"chkKla12TxtHinw", "chkKla12TxtBem"} << false
            << QStringList{"Verhalten:", "Arbeiten:", "Lernen:", "Hinweise:", "Bemerkungen:"} << 36;
        QTest::newRow("current pupil only")
            << 2 << QStringList{} << true << QStringList{"Verhalten:", "Arbeiten:", "Lernen:"} << 8;
    }
    void kindsAndPupils()
    {
        QFETCH(int, klaSt);
        QFETCH(QStringList, tick);
        QFETCH(bool, current);
        QFETCH(QStringList, labels);
        QFETCH(int, rows);
        open(klaSt);
        // Positions count from 1 in the order Bauer, Ober, Zander, so this makes Anna the current
        // pupil before the dialog opens.
        m_kla->Schues()->MoveToPos(2);
        run([&](dlg_PrBeurt& d) {
            for (const QString& name : tick)
                Child<QCheckBox>(d, name)->setChecked(true);
            if (current)
                Child<QRadioButton>(d, QStringLiteral("optSSel_1"))->click();
            preview(d);
        });
        const QList<PrintOp> col = column0(*m_vpe);
        QCOMPARE(col.size(), rows);
        QStringList got;
        // Labels stand at the even places of the first block from 2 on; with two labels i runs
        // over 2 and 4.
        for (int i = 2; i < 2 + 2 * labels.size(); i += 2)
            got << col.at(i).Joined();
        QCOMPARE(got, labels);
        if (current)
            QCOMPARE(col.at(1).Joined(), QStringLiteral("Anna  Ober"));
    }

    void correctionColumn()
    {
        open(2);
        run([&](dlg_PrBeurt& d) {
            d.PageSetup()->setMarginL(20);
            d.PageSetup()->setMarginR(15);
            Child<QCheckBox>(d, QStringLiteral("chkKorrCol"))->setChecked(true);
            QVERIFY(Child<UpDown>(d, QStringLiteral("updKorrRand"))->isEnabled());
            // One step is 5 mm. The step back restores 40 mm, the width the checks below count on.
            Child<UpDown>(d, QStringLiteral("updKorrRand"))->StepUp();
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("txtKorrRand"))->text(), QStringLiteral("45 mm"));
            Child<UpDown>(d, QStringLiteral("updKorrRand"))->StepDown();
            SaveScreenshot(&d, QStringLiteral("dlg_PrBeurt_Korrektur"));
            preview(d);
        });
        const QList<PrintOp> col = column0(*m_vpe);
        // The correction column starts where the narrowed text column ends: 200 + 1350 = 1550. Its
        // 400 are the 40 mm of the spinner, and 1550 + 400 = 1950 is the right edge of the header
        // row.
        const QList<PrintOp> korr = column0(*m_vpe, 1550);
        QCOMPARE(col.size(), 24);
        QCOMPARE(korr.size(), 24);
        for (const PrintOp& op : col)
            QCOMPARE(op.x2 - op.x, 1350);
        for (int i = 0; i < 24; ++i) {
            // Place in the block of eight: 2, 4 and 6 are labels, so i = 10 is Anna's first label.
            // Beside a label stands "Korrekturen:" in a frame, beside the other cells an empty
            // cell without one.
            const bool label = i % 8 == 2 || i % 8 == 4 || i % 8 == 6;
            QCOMPARE(korr.at(i).x2 - korr.at(i).x, 400);
            QCOMPARE(framed(korr.at(i)), label);
            QCOMPARE(korr.at(i).Joined(), label ? QStringLiteral("Korrekturen:") : QString());
            QCOMPARE(framed(col.at(i)), label);
        }
        const PrintOp* head = nullptr;
        for (const PrintOp& op : m_vpe->Pages().at(0).ops)
            if (op.kind == PrintOp::Text && op.Joined() == QStringLiteral("Vorname  Nachname"))
                head = &op;
        QVERIFY(head);
        QCOMPARE(head->x, 200);
        QCOMPARE(head->x2, 1950);
        QVERIFY(!framed(*head));
    }

    // "&Ok" prints and closes; the page settings are kept. A save cancelled in the PDF file dialog
    // is no print: the dialog stays open with the teacher's choice.
    void okCloses()
    {
        open(2);
        m_run.File.clear(); // the PDF file dialog is cancelled
        const QString pdf = QDir(m_fx->app.DataDir()).filePath(QStringLiteral("beurteilungen.pdf"));
        bool openAfterCancel = false;
        run([&](dlg_PrBeurt& d) {
            d.PageSetup()->setMarginT(33);
            Child<QCheckBox>(d, QStringLiteral("chkKorrCol"))->setChecked(true);
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
            openAfterCancel = d.isVisible();
            QVERIFY(Child<QCheckBox>(d, QStringLiteral("chkKorrCol"))->isChecked());
            // Filling File between the two clicks turns the second Ok into a real save.
            m_run.File = pdf;
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
        });
        QVERIFY(openAfterCancel);
        QVERIFY(m_run.Closed);
        QVERIFY(QFileInfo::exists(pdf));
        QVERIFY(!m_vpe->IsDocumentOpen());
        QCOMPARE(mod_Main::gobjApp->Settings()->DruBeurtVerb()->MarginT(), 33);
    }
};

KALMORA_TEST_MAIN(tst_dlg_PrBeurt)
#include "tst_dlg_PrBeurt.moc"
