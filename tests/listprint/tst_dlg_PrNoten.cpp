/*
 * Drives the grade-list print dialog through its real widgets and checks the dialog's state, the
 * message boxes and the text operations left in the print engine. Each test opens a fixture class
 * with open(), then passes run() a lambda that works the dialog and, where needed, a second one
 * that answers the dialogs opened from it. The engine belongs to the test object and not to the
 * dialog, so pages, job name and document state can still be examined after run() returns. The
 * file-level helpers pick cells out of a page by position or text, which lets a test compare whole
 * printed rows.
 */
#include "listprint/NotenKlaFixture.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsDruStnd.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"
#include "listprint/clsTable.h"
#include "listprint/dlg_PrNoten.h"
#include "listprint/dlg_PrNotenColAdd.h"
#include "listprint/dlg_PrNotenColEdit.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "support/Child.h"
#include "support/CutHeadings.h"
#include "support/DialogRun.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

using print::PrintOp;

namespace {

// The body cells of one row of a page, left to right: the text operations at that height.
QList<PrintOp> rowAt(const QList<PrintOp>& ops, int y)
{
    // Turned text is left out, so column headings cannot mix with body cells. Empty cells do
    // count: they are text operations with an empty string, and the expected rows list them.
    QList<PrintOp> row;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.y == y && op.rotation == 0)
            row << op;
    // Sorting by x makes the result independent of the order in which the cells were drawn.
    std::sort(row.begin(), row.end(), [](const PrintOp& a, const PrintOp& b) { return a.x < b.x; });
    return row;
}

// Gives the first operation whose joined text matches exactly, or nullptr. The pointer points into
// the list passed in, so it is valid only while that list lives unchanged.
const PrintOp* textOp(const QList<PrintOp>& ops, const QString& text)
{
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.Joined() == text)
            return &op;
    return nullptr;
}

QStringList texts(const QList<PrintOp>& row)
{
    QStringList out;
    for (const PrintOp& op : row)
        out << op.Joined();
    return out;
}

} // namespace

class tst_dlg_PrNoten : public QObject {
    Q_OBJECT

    std::unique_ptr<NotenKlaFixture> m_fx;
    // Comes from the fixture's Open(), so cleanup() releases it before the fixture.
    std::shared_ptr<clsKla> m_kla;
    std::unique_ptr<PrintEngine> m_vpe;
    // Collects what happened during a run: the message boxes, the names of other dialogs, and
    // whether the dialog closed. It also holds the file name used to answer the PDF file dialog.
    DialogRun m_run;
    // Job name at the latest status change. It is recorded by signal because the document is
    // already closed again once a print has finished.
    QString m_jobName;

    // Goes through the global application object, so tests call it after open().
    clsSettingsDruStnd* settings() const { return mod_Main::gobjApp->Settings()->DruNos(); }

    // The fixture makes a pupil from each of these names, printed for instance as "Adler, VAdler".
    // The tests look for that text together with "Ober, Anna".
    void open(const QStringList& others = {QStringLiteral("Zander"), QStringLiteral("Adler")})
    {
        m_fx = std::make_unique<NotenKlaFixture>(others);
        m_kla = m_fx->Open();
        // With this printer cmdOk leads to the PDF file dialog, which m_run can answer, instead of
        // a real printer.
        m_fx->app.SetPrinter(QStringLiteral("PDF-Datei"));
    }

    // Runs the dialog; other dialogs (column dialogs, the PDF file dialog) go to `others`, else the
    // PDF file dialog is answered with a file in the fixture's folder and the rest rejected.
    void run(const std::function<void(dlg_PrNoten&)>& drive, const std::function<void(QDialog&)>& others = {})
    {
        // Every run builds a new dialog, and it is gone when run() returns. Widget state must
        // therefore be checked inside the drive lambda. A failed QCOMPARE in there leaves just the
        // lambda; the test function itself goes on.
        dlg_PrNoten dlg;
        dlg.Init(m_kla.get(), m_vpe.get(), mod_Main::gobjApp->Settings(), 4);
        m_run.Exec(
            dlg, [&] { drive(dlg); }, others);
    }

    // pos counts from 1 like GetPrFaItem(), while topLevelItem() counts from 0.
    static void selectRow(dlg_PrNoten& d, int pos)
    {
        auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwDataCols"));
        // Clearing first drops rows selected earlier; staleMark() depends on exactly one row being
        // selected afterwards.
        lvw->clearSelection();
        lvw->setCurrentItem(lvw->topLevelItem(pos - 1));
        lvw->topLevelItem(pos - 1)->setSelected(true);
    }
    // Column 0 holds the heading, 1 the width and 2 the content of the printed column.
    static QStringList listTexts(dlg_PrNoten& d, int col)
    {
        auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwDataCols"));
        QStringList out;
        for (int i = 0; i < lvw->topLevelItemCount(); ++i)
            out << lvw->topLevelItem(i)->text(col);
        return out;
    }
    static void click(dlg_PrNoten& d, const char* name)
    {
        Child<QPushButton>(d, QString::fromLatin1(name))->click();
    }

    // "Geburtsdatum" added through the add dialog, exactly 25 mm wide.
    static void addBirthDate(QDialog& d)
    {
        QVERIFY(qobject_cast<dlg_PrNotenColAdd*>(&d));
        auto* cbo = Child<QComboBox>(d, QStringLiteral("cboDBFas"));
        cbo->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the
        // user, so the signal is sent by hand.
        Q_EMIT cbo->activated(1);
        Child<QRadioButton>(d, QStringLiteral("optColWidth_1"))->click();
        auto* upd = Child<UpDown>(d, QStringLiteral("updColWidth"));
        // Steps up as a user would. The start value must not lie above 25, or the loop does
        // nothing and the 2,5 cm expected later fails.
        while (upd->Value() < 25)
            upd->StepUp();
        Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function, and for each data row, so no boxes, job name
    // or pages carry over.
    void init()
    {
        m_run.Clear();
        m_jobName.clear();
        m_vpe = std::make_unique<PrintEngine>();
        // The connection ends with the engine, so each new engine needs its own.
        connect(m_vpe.get(), &PrintEngine::JobStatusChanged, this, [this] { m_jobName = m_vpe->JobName(); });
    }
    void cleanup()
    {
        // Released in the reverse order of use: the engine first, then the class, then the fixture
        // that supplied it.
        m_vpe.reset();
        m_kla.reset();
        m_fx.reset();
    }

    void overview()
    {
        open();
        ErrorCatcher errors;
        run(
            [&](dlg_PrNoten& d) {
                SaveScreenshot(&d, QStringLiteral("dlg_PrNoten"));
                QCOMPARE(CutHeadings(d), QStringList());
                QCOMPARE(listTexts(d, 0).mid(0, 3),
                         (QStringList{QStringLiteral("Ø A"), QStringLiteral("Ø B"), "Religionslehre"}));
                QCOMPARE(listTexts(d, 1).first(), QStringLiteral("(auto) "));
                QCOMPARE(listTexts(d, 2).first(), QStringLiteral("Notendurchschnitt:  A"));
                // Row 3 is "Religionslehre"; once it is deleted, "Mathematik" moves up into its
                // place.
                selectRow(d, 3);
                click(d, "cmdDeleteCol");
                QCOMPARE(listTexts(d, 0).at(2), QStringLiteral("Mathematik"));
                // The add dialog is answered by addBirthDate() before click() returns, so the new
                // row can be checked at once.
                click(d, "cmdAddCol");
                QCOMPARE(listTexts(d, 0).last(), QStringLiteral("Geburtsdatum"));
                QCOMPARE(listTexts(d, 1).last(), QStringLiteral("2,5 cm "));
                auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwDataCols"));
                // The added column becomes the current row, which keeps the row buttons usable.
                QCOMPARE(lvw->currentItem(), lvw->topLevelItem(lvw->topLevelItemCount() - 1));
                QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdDeleteCol"))->isEnabled());
                click(d, "cmdPreview");
                QVERIFY(!m_run.Closed);
            },
            &addBirthDate);
        QCOMPARE(errors.Count(), 0);
        QVERIFY(m_run.Boxes.isEmpty());
        QVERIFY(m_vpe->IsDocumentOpen());
        // A preview leaves the job name empty; jobNameWhenPrinting() covers the name set for a
        // real print.
        QCOMPARE(m_vpe->JobName(), QString());
        const QList<PrintOp>& ops = m_vpe->Pages().at(0).ops;

        // Header row: the corner empty and unframed, 380 high; the headings turned.
        const int top = 200;
        // All text at the top edge, turned or not, which is why rowAt() cannot be used here.
        const QList<PrintOp> heads = [&] {
            QList<PrintOp> h;
            for (const PrintOp& op : ops)
                if (op.kind == PrintOp::Text && op.y == top)
                    h << op;
            std::sort(h.begin(), h.end(), [](const PrintOp& a, const PrintOp& b) { return a.x < b.x; });
            return h;
        }();
        QCOMPARE(heads.first().x, 200);
        QCOMPARE(heads.first().Joined(), QString());
        QCOMPARE(heads.first().penWidth, 0);
        QCOMPARE(heads.at(1).rotation, 2700);
        QCOMPARE(heads.at(1).y2 - heads.at(1).y, 380);
        QCOMPARE(heads.at(1).Joined(), QStringLiteral("Ø A"));
        QCOMPARE(heads.last().Joined(), QStringLiteral("Geburtsdatum"));

        // Anna's row in notation 4: averages, then 3, 5, 7, 9, 2, 4, 8 and the date.
        const PrintOp* anna = textOp(ops, QStringLiteral("Ober, Anna"));
        QVERIFY(anna);
        const QList<PrintOp> row = rowAt(ops, anna->y);
        // Eleven cells: the name, two averages, seven grades and the date. The two empty strings
        // hold their places, so a dropped cell would shift the rest and fail the comparison.
        QCOMPARE(texts(row), (QStringList{"Ober, Anna", "2,6", "2,5", "3", "3 +", "*)", "", "2", "2 - 3", "",
                                          "03.04.2003"}));
        QCOMPARE(row.at(0).align, 0);
        for (int j = 1; j < row.size(); ++j)
            QCOMPARE(row.at(j).align, 2);
        // The 25 mm chosen in the add dialog come out as 250 units, so one unit is a tenth of a
        // millimetre. The automatic grade column checked next is 100 units, or 10 mm.
        QCOMPARE(row.last().x2 - row.last().x, 250);
        QCOMPARE(row.at(7).x2 - row.at(7).x, 100);
        // A pupil without a stored report row is listed, with empty cells.
        const PrintOp* adler = textOp(ops, QStringLiteral("Adler, VAdler"));
        QVERIFY(adler);
        // Cells 1 to 9 are the two averages and seven grades; the date in cell 10 is not compared.
        QCOMPARE(texts(rowAt(ops, adler->y)).mid(1, 9), QStringList(9, QString()));

        // Pupils in the class's navigation order.
        QStringList names;
        // The name column starts at x 200. The lower bound 200 + 380 = 580 skips the header row,
        // and the upper bound leaves out text near the foot of the page.
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Text && op.x == 200 && op.y >= top + 380 && op.y < 2800)
                names << op.Joined();
        QStringList order;
        for (int i = 1; i <= m_kla->Schues()->Count(); ++i)
            order << m_kla->Schues()->Item(i)->Name() + QStringLiteral(", ") +
                         m_kla->Schues()->Item(i)->Vorname();
        QCOMPARE(names, order);
    }

    void jobNameWhenPrinting()
    {
        open();
        m_run.File = m_fx->app.Db().Path(QStringLiteral("noten.pdf"));
        run([&](dlg_PrNoten& d) { click(d, "cmdOk"); });
        QVERIFY(m_run.Closed);
        QCOMPARE(m_jobName, QStringLiteral("OVX Kalmora 7.2 :  Notenübersicht - Klasse 3a"));
        // Printing closes the document, whereas the preview in overview() leaves it open.
        QVERIFY(!m_vpe->IsDocumentOpen());
        QVERIFY(QFileInfo::exists(m_run.File));
    }

    // A print that did not happen (here the printer set-up, cancelled) keeps the dialog open with the
    // margin warning.
    void failedPrintStaysOpen()
    {
        open();
        m_fx->app.SetPrinter(QStringLiteral("Kein Drucker da"));
        // The second lambda replaces the default answers, so every dialog opened from this one is
        // rejected.
        run([&](dlg_PrNoten& d) { click(d, "cmdOk"); }, [](QDialog& d) { d.reject(); });
        QVERIFY(!m_run.Closed);
        QVERIFY(m_jobName.isEmpty());
        QCOMPARE(m_run.Boxes.size(), 1);
        QCOMPARE(
            m_run.Boxes.at(0).text,
            QStringLiteral("Ihre Randeinstellungen sind fehlerhaft...\nDruck über Seitenrand hinaus..."));
        QCOMPARE(m_run.Boxes.at(0).icon, forms::Icon::Exclamation);
        QCOMPARE(m_run.Boxes.at(0).title, QStringLiteral("Notenübersicht drucken"));
    }

    // A save cancelled in the PDF file dialog is no print, and no fault of the margins: the dialog
    // stays open without a word, with the teacher's columns and row distance.
    void cancelledSaveStaysOpen()
    {
        open();
        m_run.File.clear(); // the PDF file dialog is cancelled
        // Has to be read during the run, as the dialog no longer exists afterwards.
        bool openAfterCancel = false;
        run([&](dlg_PrNoten& d) {
            click(d, "cmdSelNotAll");
            auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwDataCols"));
            lvw->topLevelItem(1)->setCheckState(0, Qt::Checked);
            auto* cbo = Child<QComboBox>(d, QStringLiteral("cboRowDist"));
            cbo->setCurrentIndex(cbo->findText(QStringLiteral("Doppelt")));
            click(d, "cmdOk");
            openAfterCancel = d.isVisible();
            // Item 1 of the tree is row 2, and the index list counts from 1, hence {2}.
            QCOMPARE(d.Faecherliste()->PrFasSelIndexList(), QList<qint32>{2});
            QCOMPARE(lvw->topLevelItem(1)->checkState(0), Qt::Checked);
            QCOMPARE(cbo->currentText(), QStringLiteral("Doppelt"));
        });
        QVERIFY(openAfterCancel);
        QCOMPARE(m_run.Others, QStringList{QStringLiteral("dlgPdfFile")});
        QVERIFY(m_run.Boxes.isEmpty());
        QVERIFY(!m_vpe->IsDocumentOpen());
    }

    void noColumn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxes");
        const QString missing = QStringLiteral(
            "Sie haben keine Datenspalte ausgewählt.\r\r»  Es muß mindestens ein Fach ausgewählt werden.");
        QTest::newRow("Vorschau...") << "cmdPreview" << QStringList{missing};
        // Ok reports the missing column first and then, as nothing was printed, the margin warning
        // too. The preview shows just the first box.
        QTest::newRow("&Ok") << "cmdOk"
                             << QStringList{missing,
                                            QStringLiteral("Ihre Randeinstellungen sind fehlerhaft...\n"
                                                           "Druck über Seitenrand hinaus...")};
    }
    void noColumn()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxes);
        open();
        // The stored margin differs from the 25 set in the dialog, so the last check can tell that
        // the dialog's value was written back.
        settings()->setMarginL(30);
        run([&](dlg_PrNoten& d) {
            d.PageSetup()->setMarginL(25);
            click(d, "cmdSelNotAll");
            for (qint32 i = 1; i <= d.Faecherliste()->CountPrFas(); ++i)
                QVERIFY(!d.Faecherliste()->GetPrFaItem(i)->Selected());
            Child<QPushButton>(d, button)->click();
        });
        QVERIFY(!m_run.Closed);
        QStringList got;
        for (const auto& b : m_run.Boxes) {
            got << b.text;
            QCOMPARE(b.title, QStringLiteral("Notenübersicht drucken"));
        }
        QCOMPARE(got, boxes);
        QCOMPARE(m_run.Boxes.first().icon, forms::Icon::Information);
        QVERIFY(!m_vpe->IsDocumentOpen());
        // The page settings are kept though nothing printed.
        QCOMPARE(settings()->MarginL(), 25);
    }

    void rowHeight_data()
    {
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("height");
        // The factor is in tenths of a line, and 3 units are added to the result: 43 * 1,0 + 3 =
        // 46.
        QTest::newRow("single") << 43 << 10 << 46;
        // 43 * 1,5 = 64,5 becomes 64, plus 3 is 67. Together with the next row this fixes rounding
        // of halves to the even number: 67,5 becomes 68, plus 3 is 71. Cutting off would give 70
        // there, and rounding up would give 68 here.
        QTest::newRow("1,5 of 43") << 43 << 15 << 67;
        QTest::newRow("1,5 of 45") << 45 << 15 << 71;
        QTest::newRow("double") << 45 << 20 << 93;
    }
    void rowHeight()
    {
        QFETCH(int, lineHeight);
        QFETCH(int, factor);
        QFETCH(int, height);
        QCOMPARE(clsTable::GetRowHeight(lineHeight, factor), height);
    }

    // The rows of the preview follow the spacing; a list font of 10.5 prints at 10.
    void spacingInPreview()
    {
        open();
        settings()->setListeFontSize(10.5f);
        QList<int> pitch;
        // The choices are single, one and a half, and double, in the order of the combo box.
        for (int choice = 0; choice < 3; ++choice) {
            run([&](dlg_PrNoten& d) {
                Child<QComboBox>(d, QStringLiteral("cboRowDist"))->setCurrentIndex(choice);
                click(d, "cmdPreview");
            });
            const QList<PrintOp>& ops = m_vpe->Pages().at(0).ops;
            // Adler and Ober must be printed directly below each other; a pupil between them would
            // double the measured distance.
            const PrintOp* first = textOp(ops, QStringLiteral("Adler, VAdler"));
            const PrintOp* second = textOp(ops, QStringLiteral("Ober, Anna"));
            QVERIFY(first && second);
            QCOMPARE(first->layout->Font().size, 10.0);
            pitch << second->y - first->y;
        }
        // Recovers the line height from the single pitch, so no font metric is written into the
        // test. A pitch of 46 would give 43, and then 67 and 89 for the wider spacings.
        const int lh = pitch.at(0) - 3;
        QCOMPARE(pitch.at(1), clsTable::GetRowHeight(lh, 15));
        QCOMPARE(pitch.at(2), 2 * lh + 3);
    }

    void moveAndButtons()
    {
        open();
        run(
            [&](dlg_PrNoten& d) {
                auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwDataCols"));
                QCOMPARE(lvw->currentItem(), lvw->topLevelItem(0));
                selectRow(d, 3);
                click(d, "cmdMove_1");
                QCOMPARE(listTexts(d, 0).mid(1, 2), (QStringList{"Religionslehre", QStringLiteral("Ø B")}));
                // The selection follows the moved row, so cmdMove_2 takes the same column back
                // down.
                QCOMPARE(lvw->currentItem(), lvw->topLevelItem(1));
                click(d, "cmdMove_2");
                QCOMPARE(listTexts(d, 0).at(2), QStringLiteral("Religionslehre"));
                // An unticked row stays unticked through a move.
                lvw->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
                // The tick reaches the column list at once, without Ok. After the move, both the
                // list and the tree must show it at the new place.
                QVERIFY(!d.Faecherliste()->GetPrFaItem(3)->Selected());
                click(d, "cmdMove_1");
                QVERIFY(!d.Faecherliste()->GetPrFaItem(2)->Selected());
                QCOMPARE(lvw->topLevelItem(1)->checkState(0), Qt::Unchecked);
                // Delete all: the list is empty and the row buttons are off; adding a column brings them
                // back.
                while (lvw->topLevelItemCount() > 0)
                    click(d, "cmdDeleteCol");
                QVERIFY(!Child<QPushButton>(d, QStringLiteral("cmdDeleteCol"))->isEnabled());
                QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdAddCol"))->isEnabled());
                click(d, "cmdAddCol");
                QCOMPARE(lvw->topLevelItemCount(), 1);
                QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdMove_1"))->isEnabled());
            },
            &addBirthDate);
    }

    // Editing writes every row's selection into the marks: a mark of an earlier edit does not stay.
    void staleMark()
    {
        open();
        // Length of the heading shown each time the edit dialog opens. Two entries for three
        // clicks prove that the last click, with nothing selected, did not open it.
        QList<int> marks;
        run(
            [&](dlg_PrNoten& d) {
                auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwDataCols"));
                selectRow(d, 4);
                // Tree item 5 is row 6, so rows 4 and 6 are selected together.
                lvw->topLevelItem(5)->setSelected(true);
                click(d, "cmdEditCol");
                // Now row 6 alone. If the mark on row 4 had stayed, two columns would count as
                // marked and the heading would be empty again.
                selectRow(d, 6);
                click(d, "cmdEditCol");
                lvw->clearSelection();
                click(d, "cmdEditCol");
            },
            [&](QDialog& e) {
                auto* edit = qobject_cast<dlg_PrNotenColEdit*>(&e);
                QVERIFY(edit);
                marks << Child<QLineEdit>(e, QStringLiteral("txtColHeader"))->text().size();
                e.reject();
            });
        // First two marked (several: no heading), then only row 6 (its heading).
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks.at(0), 0);
        QVERIFY(marks.at(1) > 0);
        QCOMPARE(m_run.Boxes.size(), 1);
        QCOMPARE(m_run.Boxes.at(0).text, QStringLiteral("Sie haben keine Datenspalte ausgewählt."));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included after it, in
// the same file.
KALMORA_TEST_MAIN(tst_dlg_PrNoten)
#include "tst_dlg_PrNoten.moc"
