/*
 * Prints a class's pupil list from dlg_PrNamen and checks the dialog's fields, the engine's page
 * operations and, for a narrow column and a long list, the PDF on disk. A test sets up the class,
 * mostly with open(), then calls run() with one lambda that drives the dialog and, where needed, a
 * second that answers the dialogs it opens, such as the column width or the PDF file. preview()
 * fills the engine's pages without closing the dialog, so tests either check inside the lambda or
 * reject and check afterwards. Lengths are tenths of a millimetre.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsDruStnd.h"
#include "listprint/dlg_PrColWidth.h"
#include "listprint/dlg_PrNamen.h"
#include "model/clsSchues.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "pupils/PupilsFixture.h"
#include "support/Child.h"
#include "support/CutHeadings.h"
#include "support/DialogRun.h"
#include "support/PageOps.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTreeWidget>

using print::PrintOp;

namespace {

// The body texts of one column of a page, top to bottom: the texts whose box starts at x.
QStringList column(const QList<PrintOp>& ops, int x, int fromY = 0)
{
    // Takes framed cells only and stops above 2870, so the page foot at 2900 stays out. fromY is
    // exclusive: passing the y of the heading row gives the body without its heading. Empty cells
    // come back as empty strings, so the length of the list is the number of rows.
    QStringList out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.x == x && op.y > fromY && op.y < 2870 && op.framed)
            out << op.Joined();
    return out;
}

// Has pdftotext write one page to standard output ("-" as target, the same number for first and
// last page) and reads it as UTF-8, which keeps umlauts. page counts from 1. If the program cannot
// be started, the result is an empty string.
QString pdfPageText(const QString& path, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the number from the "Pages:" line of pdfinfo: "Pages:  3" without its first six characters
// and its blanks is 3. Returns 0 if there is no such line, as when the program does not start.
int pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

} // namespace

class TestDlgPrNamen : public QObject {
    Q_OBJECT

    std::unique_ptr<PupilsFixture> m_fx;
    std::shared_ptr<clsKla> m_kla;
    std::unique_ptr<PrintEngine> m_vpe;
    DialogRun m_run;

    // Goes through the running application at each call, so open() has to come first. The object
    // outlives the dialogs, which lets a test see what a closed dialog has stored.
    clsSettingsDruStnd* settings() const { return mod_Main::gobjApp->Settings()->DruSchues(); }

    // A level 3 class, shown as "3a". A test that needs another printer sets it after this call;
    // one that needs other pupil data builds the fixture itself, as narrowColumnStaysInItsFrame()
    // does.
    void open(const QStringList& names)
    {
        m_fx = std::make_unique<PupilsFixture>(3, names);
        m_kla = m_fx->Open();
        m_fx->app.SetPrinter(QStringLiteral("PDF-Datei"));
    }

    // others receives the dialogs that open on top of this one. If it is left empty, the PDF file
    // dialog is answered from m_run.File, as in cancelledSaveStaysOpen().
    void run(const std::function<void(dlg_PrNamen&)>& drive, const std::function<void(QDialog&)>& others = {})
    {
        dlg_PrNamen dlg;
        dlg.Init(m_kla.get(), m_vpe.get(), mod_Main::gobjApp->Settings());
        m_run.Exec(
            dlg, [&] { drive(dlg); }, others);
    }

    void preview(dlg_PrNamen& d) { Child<QPushButton>(d, QStringLiteral("cmdPreview"))->click(); }

private Q_SLOTS:
    void init()
    {
        m_run.Clear();
        m_vpe = std::make_unique<PrintEngine>();
    }
    void cleanup()
    {
        m_vpe.reset();
        m_kla.reset();
        m_fx.reset();
    }

    void defaults()
    {
        // Given out of order, so that Adler before Ober in the print shows the sorting.
        open({QStringLiteral("Ober"), QStringLiteral("Adler")});
        run([&](dlg_PrNamen& d) {
            SaveScreenshot(&d, QStringLiteral("dlg_PrNamen"));
            QCOMPARE(CutHeadings(d), QStringList());
            QCOMPARE(Child<QLabel>(d, QStringLiteral("lblKlasse"))->text(), QStringLiteral("3a "));
            auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwCols"));
            // Row numbers in this list serve as column numbers: later tests take 0 for "Nr." and 4
            // for "Geburtsdatum", which holds only while nothing re-sorts it.
            QVERIFY(!lvw->isSortingEnabled());
            QCOMPARE(lvw->topLevelItemCount(), 7);
            QCOMPARE(lvw->topLevelItem(0)->text(1), QStringLiteral("mind. 0,8"));
            QCOMPARE(lvw->topLevelItem(1)->text(1), QStringLiteral("( auto )"));
            QCOMPARE(lvw->topLevelItem(4)->text(0), QStringLiteral("Geburtsdatum"));
            QCOMPARE(lvw->topLevelItem(3)->checkState(0), Qt::Unchecked);
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("txtColWidth"))->text(), QStringLiteral("2,0 cm"));
            QCOMPARE(Child<QComboBox>(d, QStringLiteral("cboRowDist"))->currentText(),
                     QStringLiteral("Einfach"));
            QVERIFY(Child<QPushButton>(d, QStringLiteral("cmdOk"))->isEnabled());
            QVERIFY(!Child<QPushButton>(d, QStringLiteral("cmdHelp"))->isEnabled());
            d.PageSetup()->setHeaderL(QStringLiteral("Klasse %klasse%"));
            preview(d);
            d.reject();
        });
        const auto& ops = m_vpe->Pages().at(0).ops;
        const PrintOp* nr = PageOps::Text(ops, QStringLiteral("Nr."));
        QVERIFY(nr);
        QCOMPARE(QList<int>({nr->x, nr->y, nr->align}), QList<int>({200, 200, 2}));
        QCOMPARE(column(ops, 200, 200), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        const PrintOp* name = PageOps::Text(ops, QStringLiteral("Name"));
        QVERIFY(name);
        // The column is found by the x of its heading, as its place depends on the width of the
        // column before it.
        QCOMPARE(column(ops, name->x, 200), QStringList({QStringLiteral("Adler"), QStringLiteral("Ober")}));
        QVERIFY(PageOps::Text(ops, QStringLiteral("Klasse 3a")));
        // An automatic column is at least its bold heading + 5 mm wide.
        QVERIFY(name->x2 - name->x >=
                PageOps::Text(ops, QStringLiteral("Name"))->layout->MeasuredWidth() + 50);
    }

    // The school year of a header in the school's format; in the delivered format when the school
    // data could not be read, never left out.
    void schoolYearInTheHeader_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("printed");
        QTest::newRow("school's format") << 4 << QStringLiteral("Schuljahr 2010 - 11");
        QTest::newRow("school data unread") << 0 << QStringLiteral("Schuljahr 2010 / 2011");
    }
    void schoolYearInTheHeader()
    {
        QFETCH(int, format);
        QFETCH(QString, printed);
        open({QStringLiteral("Adler")});
        const qint16 before = mod_Main::gSJahrFormat;
        mod_Main::gSJahrFormat = qint16(format);
        run([&](dlg_PrNamen& d) {
            d.PageSetup()->setHeaderL(QStringLiteral("Schuljahr %sjahr%"));
            preview(d);
            d.reject();
        });
        // Put back before the check: a failed QVERIFY returns at once, and this global would then
        // carry its value into the next test.
        mod_Main::gSJahrFormat = before;
        QVERIFY(PageOps::Text(m_vpe->Pages().at(0).ops, printed));
    }

    void pageSettings_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("printed");
        // A half size goes to the even whole number in print: 10.5 to 10, 11.5 to 12. Both values
        // are exact in a float, so the stored size can be compared without a tolerance.
        QTest::newRow("10.5") << 10.5 << 10;
        QTest::newRow("11.5") << 11.5 << 12;
    }
    void pageSettings()
    {
        QFETCH(double, size);
        QFETCH(int, printed);
        open({QStringLiteral("Ober")});
        // Starting from a known 20 makes both outcomes visible: still 20 after the cancelled run,
        // 25 after the previewed one.
        settings()->setMarginL(20);
        // Cancelled without printing: nothing stored.
        run([&](dlg_PrNamen& d) {
            d.PageSetup()->setMarginL(25);
            d.reject();
        });
        QCOMPARE(settings()->MarginL(), 20);
        // A preview stores, and the table gets the values.
        run([&](dlg_PrNamen& d) {
            d.PageSetup()->setMarginL(25);
            d.PageSetup()->setListeFontSize(float(size));
            d.PageSetup()->setHeadlineFirstPageOnly(false);
            preview(d);
            // The reject takes nothing back; the values were stored with the preview.
            d.reject();
        });
        QCOMPARE(settings()->MarginL(), 25);
        QCOMPARE(double(settings()->ListeFontSize()), size);
        const PrintOp* ober = PageOps::Text(m_vpe->Pages().at(0).ops, QStringLiteral("Ober"));
        QVERIFY(ober);
        QCOMPARE(ober->layout->Font().size, double(printed));
        const PrintOp* nr = PageOps::Text(m_vpe->Pages().at(0).ops, QStringLiteral("Nr."));
        QCOMPARE(nr->x, 250);
        QVERIFY(nr->layout->Font().bold);
    }

    void rowHeights_data()
    {
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<int>("height");
        QTest::newRow("Doppelt") << "Doppelt" << 93;
        QTest::newRow("1,5 Zeilen") << "1,5 Zeilen" << 71;
    }
    void rowHeights()
    {
        QFETCH(QString, spacing);
        QFETCH(int, height);
        open({QStringLiteral("Ober")});
        // A font size whose line measures 45.
        int size = 0;
        // The line height depends on the fonts at hand, so the size is searched for: the loop ends
        // at the first size from 6 to 20 whose line is 45 high, and size stays 0 if there is none.
        // The sample has umlaut dots above and descenders below, to span the full line.
        for (int s = 6; s <= 20 && !size; ++s) {
            m_vpe->SetFont(QStringLiteral("Arial"), s);
            m_vpe->setBold(false);
            m_vpe->MeasureTextBox(500, 500, -1, -1, QStringLiteral("ÄÖjgy!?*"));
            if (m_vpe->MeasuredHeight() == 45)
                size = s;
        }
        QVERIFY2(size, "no Arial size measures 45");
        run([&](dlg_PrNamen& d) {
            d.PageSetup()->setListeFontName(QStringLiteral("Arial"));
            d.PageSetup()->setListeFontSize(size);
            auto* cbo = Child<QComboBox>(d, QStringLiteral("cboRowDist"));
            cbo->setCurrentIndex(cbo->findText(spacing));
            preview(d);
            d.reject();
        });
        const auto& ops = m_vpe->Pages().at(0).ops;
        const PrintOp* nr = PageOps::Text(ops, QStringLiteral("Nr."));
        const PrintOp* ober = PageOps::Text(ops, QStringLiteral("Ober"));
        QCOMPARE(nr->y2 - nr->y, height);
        QCOMPARE(ober->y2 - ober->y, height);
    }

    void widthDialog_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("mm");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("code");
        // ColWidth carries kind and width in one number: negative for "at least", positive for
        // "exactly", in tenths of a millimetre. So 30 mm at least is -300 and 25 mm exactly is
        // 250; automatic is stored as -50.
        QTest::newRow("auto") << 0 << 0 << true << "( auto )" << -50;
        QTest::newRow("at least") << 1 << 30 << true << "mind. 3,0" << -300;
        QTest::newRow("exactly") << 2 << 25 << true << "genau 2,5" << 250;
        // Set to exactly 40 mm and then cancelled, so the column keeps its default of at least 8
        // mm, which is -80.
        QTest::newRow("cancelled") << 2 << 40 << false << "mind. 0,8" << -80;
    }
    void widthDialog()
    {
        QFETCH(int, option);
        QFETCH(int, mm);
        QFETCH(bool, confirm);
        QFETCH(QString, shown);
        QFETCH(int, code);
        open({QStringLiteral("Ober")});
        run(
            [&](dlg_PrNamen& d) {
                auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwCols"));
                // The width button works on the current row of the list, so one has to be chosen
                // first.
                lvw->setCurrentItem(lvw->topLevelItem(0));
                // The click returns after the second lambda below has answered the width dialog,
                // so the new width can be read right after it.
                Child<QPushButton>(d, QStringLiteral("cmdColWidth"))->click();
                QCOMPARE(lvw->topLevelItem(0)->text(1), shown);
                QCOMPARE(d.Cols().at(0).ColWidth, code);
                d.reject();
            },
            [&](QDialog& w) {
                QCOMPARE(w.objectName(), QStringLiteral("dlg_PrColWidth"));
                SaveScreenshot(&w, QStringLiteral("dlg_PrColWidth"));
                QCOMPARE(Child<QLabel>(w, QStringLiteral("lblColName"))->text(), QStringLiteral("Nr. "));
                // "Nr." opens on "Mindestens" with its 8 mm, only the first spinner on.
                QVERIFY(Child<QRadioButton>(w, QStringLiteral("optColWidth_1"))->isChecked());
                QCOMPARE(Child<QLineEdit>(w, QStringLiteral("txtColWidth_1"))->text(),
                         QStringLiteral("0,8 cm"));
                QCOMPARE(Child<QLineEdit>(w, QStringLiteral("txtColWidth_2"))->text(),
                         QStringLiteral("0,8 cm"));
                QVERIFY(Child<UpDown>(w, QStringLiteral("udColWidth_1"))->isEnabled());
                QVERIFY(!Child<UpDown>(w, QStringLiteral("udColWidth_2"))->isEnabled());
                Child<QRadioButton>(w, QStringLiteral("optColWidth_%1").arg(option))->click();
                if (option > 0) {
                    auto* ud = Child<UpDown>(w, QStringLiteral("udColWidth_%1").arg(option));
                    // One below the target and then a step up: 29 and a step give 30, shown as
                    // "3,0 cm". That checks the arrow's step of 1 mm along with the text field.
                    ud->setValue(mm - 1);
                    ud->StepUp();
                    QCOMPARE(Child<QLineEdit>(w, QStringLiteral("txtColWidth_%1").arg(option))->text(),
                             QLocale().toString(mm / 10.0, 'f', 1) + QStringLiteral(" cm"));
                }
                if (confirm)
                    Child<QPushButton>(w, QStringLiteral("cmdOk"))->click();
                else
                    Child<QPushButton>(w, QStringLiteral("cmdCancel"))->click();
            });
    }

    // A narrow column keeps its texts inside its frame: a date too long even at 6 pt prints on its one
    // row, cut at the cell's inner edge as the message after the print says, and the heading breaks at
    // a hyphenation point, never inside the word; at 1,5 cm it prints whole.
    void narrowColumnStaysInItsFrame_data()
    {
        QTest::addColumn<int>("mm");
        QTest::addColumn<bool>("datesCut");
        QTest::addColumn<QStringList>("heading"); // empty: whole, broken where it may break
        // At 10 mm the exact rows of the heading are left open and just its break points are
        // checked; at 15 mm the rows are spelled out.
        QTest::newRow("1,0 cm") << 10 << true << QStringList{};
        QTest::newRow("1,5 cm") << 15 << false
                                << QStringList{QStringLiteral("Geburts-"), QStringLiteral("datum")};
    }
    void narrowColumnStaysInItsFrame()
    {
        QFETCH(int, mm);
        QFETCH(bool, datesCut);
        QFETCH(QStringList, heading);
        const QString date = QStringLiteral("12.12.2016");
        m_fx =
            std::make_unique<PupilsFixture>(3, QStringList{QStringLiteral("Ober"), QStringLiteral("Adler")});
        // Both pupils get the same date before Open() loads the class, so the checks below can
        // compare each body row with date and expect two lines in the message.
        m_fx->app.Db().Conn().Execute(QStringLiteral("UPDATE tbSchues SET GebDatum = ?"), {date});
        m_kla = m_fx->Open();
        m_fx->app.SetPrinter(QStringLiteral("PDF-Datei"));
        const QString pdf = QDir(m_fx->app.DataDir()).filePath(QStringLiteral("schmal.pdf"));
        run(
            [&](dlg_PrNamen& d) {
                auto* lvw = Child<QTreeWidget>(d, QStringLiteral("lvwCols"));
                lvw->topLevelItem(4)->setCheckState(0, Qt::Checked);
                lvw->setCurrentItem(lvw->topLevelItem(4));
                Child<QPushButton>(d, QStringLiteral("cmdColWidth"))->click();
                preview(d);
                // ops refers into the engine's pages, so whatever needs it has to come before the
                // Ok below, which prints anew.
                const auto& ops = m_vpe->Pages().at(0).ops;
                const PrintOp* head = nullptr;
                // A heading broken over rows may carry a hyphen in its middle, so it is found by
                // its ending.
                for (const PrintOp& op : ops)
                    if (op.kind == PrintOp::Text && op.Joined().endsWith(QStringLiteral("datum")))
                        head = &op;
                QVERIFY(head);
                QCOMPARE(head->x2 - head->x, 10 * mm);
                // The heading whole, its rows broken only where a row may end.
                const QStringList rows = head->Rows();
                // The last row is left out: it ends the word and needs no hyphen.
                for (int i = 0; i + 1 < rows.size(); ++i)
                    QVERIFY2(rows.at(i).endsWith(QLatin1Char('-')), qPrintable(rows.join(QLatin1Char('|'))));
                // Without the hyphens the rows must spell the word again, so no letter was lost at
                // a break: "Geburts-" and "datum" give "Geburtsdatum".
                QCOMPARE(rows.join(QString()).remove(QLatin1Char('-')), QStringLiteral("Geburtsdatum"));
                if (!heading.isEmpty())
                    QCOMPARE(rows, heading);
                QVERIFY(head->layout->Height() <= head->y2 - head->y);
                QCOMPARE(head->color, 0L);
                const QStringList dates = column(ops, head->x, head->y);
                QCOMPARE(dates.size(), 2);
                for (const PrintOp& op : ops) {
                    if (op.kind != PrintOp::Text || op.x != head->x || op.y <= head->y)
                        continue;
                    // One row within the cell's frame lines, at its inner edges.
                    QCOMPARE(op.Rows().size(), 1);
                    // The padding applies on both sides, so the row has to end by x2 - padding,
                    // not just by the frame line.
                    QVERIFY(op.x + op.padding + op.layout->RowWidth(0) <= op.x2 - op.padding);
                    QVERIFY(op.layout->Height() <= op.y2 - op.y);
                    // A cut date is a beginning of the whole one; the next line then tells whether
                    // it is shorter, at 10 mm yes, at 15 mm no.
                    QVERIFY(date.startsWith(op.Rows().at(0)));
                    QCOMPARE(op.Rows().at(0) != date, datesCut);
                }
                m_run.File = pdf;
                Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
            },
            [&](QDialog& w) {
                // Two dialogs are expected here: the width dialog after cmdColWidth and the file
                // dialog after Ok. Whatever is not the first is taken for the file dialog, so the
                // cast depends on no third one opening.
                if (w.objectName() != QStringLiteral("dlg_PrColWidth")) {
                    static_cast<QFileDialog&>(w).selectFile(pdf);
                    w.accept();
                    return;
                }
                Child<QRadioButton>(w, QStringLiteral("optColWidth_2"))->click();
                auto* ud = Child<UpDown>(w, QStringLiteral("udColWidth_2"));
                ud->setValue(mm - 1);
                ud->StepUp();
                Child<QPushButton>(w, QStringLiteral("cmdOk"))->click();
            });
        QVERIFY(m_run.Closed);
        QVERIFY(QFileInfo::exists(pdf));
        // The message names what was cut, and says it was cut.
        QCOMPARE(m_run.Boxes.size(), datesCut ? 1 : 0);
        if (datesCut) {
            // The message has one line per cut cell, with the row number, the column and the full
            // date, although the page shows only part of that date.
            const QString text = m_run.Boxes.at(0).text;
            QVERIFY(text.contains(QStringLiteral("sind gekürzt gedruckt")));
            QCOMPARE(
                text.split(QLatin1Char('\n')).filter(QStringLiteral("Zuviel Text")),
                QStringList(
                    {QStringLiteral("Fehler in Zeile 1 :   Zuviel Text in Spalte 'Geburtsdatum' (\u201E") +
                         date + QStringLiteral("\u201C)"),
                     QStringLiteral("Fehler in Zeile 2 :   Zuviel Text in Spalte 'Geburtsdatum' (\u201E") +
                         date + QStringLiteral("\u201C)")}));
        }
        // With KALMORA_SHOTS set, the PDF is kept there as schmal_10.pdf or schmal_15.pdf;
        // QFile::copy does not replace an existing file.
        if (!qEnvironmentVariable("KALMORA_SHOTS").isEmpty())
            QFile::copy(pdf, QDir(qEnvironmentVariable("KALMORA_SHOTS"))
                                 .filePath(QStringLiteral("schmal_%1.pdf").arg(mm)));
    }

    // The counts come by the arrows or typed into their fields, which Tab reaches after the width
    // button.
    void emptyRowsAndColumns_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("arrows") << false;
        QTest::newRow("typed") << true;
    }
    void emptyRowsAndColumns()
    {
        QFETCH(bool, typed);
        open({QStringLiteral("Ober"), QStringLiteral("Adler")});
        run([&](dlg_PrNamen& d) {
            auto* cols = Child<QLineEdit>(d, QStringLiteral("txtEmptyCols"));
            auto* rows = Child<QLineEdit>(d, QStringLiteral("txtEmptyRows"));
            if (typed) {
                // Focus starts on the button in front of the field, so that a single Tab shows the
                // tab order.
                Child<QPushButton>(d, QStringLiteral("cmdColWidth"))->setFocus();
                QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                QCOMPARE(d.focusWidget(), cols);
                // Selecting first makes the typed digit replace the count; otherwise it would join
                // the digits already there.
                cols->selectAll();
                QTest::keyClicks(cols, QStringLiteral("3"));
                rows->selectAll();
                QTest::keyClicks(rows, QStringLiteral("4"));
                SaveScreenshot(&d, QStringLiteral("dlg_PrNamen_typed"));
            } else {
                for (int i = 0; i < 3; ++i)
                    Child<UpDown>(d, QStringLiteral("udEmptyCols"))->StepUp();
                for (int i = 0; i < 4; ++i)
                    Child<UpDown>(d, QStringLiteral("udEmptyRows"))->StepUp();
            }
            QCOMPARE(Child<UpDown>(d, QStringLiteral("udEmptyCols"))->Value(), 3);
            QCOMPARE(rows->text(), QStringLiteral("4"));
            preview(d);
            d.reject();
        });
        const auto& ops = m_vpe->Pages().at(0).ops;
        // Six body rows, numbered for the pupils only, every cell framed.
        QCOMPARE(column(ops, 200, 200), QStringList({QStringLiteral("1"), QStringLiteral("2"), QString(),
                                                     QString(), QString(), QString()}));
        // The heading row is the one at y = 200. Its first three cells are Nr., Name and Vorname,
        // the next three the empty columns, each 200 or 2,0 cm wide.
        QList<int> widths;
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Text && op.y == 200)
                widths << op.x2 - op.x;
        QCOMPARE(widths.size(), 6);
        QCOMPARE(widths.mid(3), QList<int>({200, 200, 200}));
    }

    void noColumn()
    {
        open({QStringLiteral("Ober")});
        run([&](dlg_PrNamen& d) {
            // Unticks the columns, so Ok has nothing to print: it says so in a box, leaves the
            // dialog open and opens no document.
            Child<QPushButton>(d, QStringLiteral("cmdColSelNotAll"))->click();
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
            QVERIFY(d.isVisible());
            d.reject();
        });
        QCOMPARE(m_run.Boxes.size(), 1);
        QCOMPARE(m_run.Boxes.at(0).text, QStringLiteral("Es ist keine Spalte zum Drucken ausgewählt."));
        QCOMPARE(m_run.Boxes.at(0).title, QStringLiteral("Schülerliste drucken"));
        QCOMPARE(m_run.Boxes.at(0).icon, forms::Icon::Information);
        QVERIFY(!m_vpe->IsDocumentOpen());
    }

    // A save cancelled in the PDF file dialog is no print: the dialog stays open with the teacher's
    // columns, empty rows and row distance, and prints them on the next "Ok".
    void cancelledSaveStaysOpen()
    {
        open({QStringLiteral("Ober")});
        m_run.File.clear(); // the PDF file dialog is cancelled
        const QString pdf = QDir(m_fx->app.DataDir()).filePath(QStringLiteral("liste.pdf"));
        bool openAfterCancel = false;
        run([&](dlg_PrNamen& d) {
            auto* cols = Child<QTreeWidget>(d, QStringLiteral("lvwCols"));
            // A tick, a spinner and a combo box are changed, to be compared again after the
            // cancelled save.
            cols->topLevelItem(4)->setCheckState(0, Qt::Checked);
            Child<UpDown>(d, QStringLiteral("udEmptyRows"))->StepUp();
            auto* cbo = Child<QComboBox>(d, QStringLiteral("cboRowDist"));
            cbo->setCurrentIndex(cbo->findText(QStringLiteral("Doppelt")));
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
            openAfterCancel = d.isVisible();
            QCOMPARE(cols->topLevelItem(4)->checkState(0), Qt::Checked);
            QCOMPARE(Child<UpDown>(d, QStringLiteral("udEmptyRows"))->Value(), 1);
            QCOMPARE(cbo->currentText(), QStringLiteral("Doppelt"));
            m_run.File = pdf;
            Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
        });
        QVERIFY(openAfterCancel);
        QVERIFY(m_run.Closed);
        QCOMPARE(m_run.Others, QStringList({QStringLiteral("dlgPdfFile"), QStringLiteral("dlgPdfFile")}));
        QVERIFY(m_run.Boxes.isEmpty());
        QVERIFY(QFileInfo::exists(pdf));
    }

    void okClosesAfterFailedPrinterCheck()
    {
        open({QStringLiteral("Ober")});
        // Has to follow open(), which sets the PDF printer. An unknown name brings up the printer
        // setup dialog, recorded in Others; after that Ok closes the list dialog without a
        // message.
        m_fx->app.SetPrinter(QStringLiteral("Verschwunden"));
        run([&](dlg_PrNamen& d) { Child<QPushButton>(d, QStringLiteral("cmdOk"))->click(); });
        QVERIFY(m_run.Closed);
        QCOMPARE(m_run.Others, QStringList({QStringLiteral("dlgPrinterSetup")}));
        QVERIFY(m_run.Boxes.isEmpty());
    }

    void classOfThirty()
    {
        // Skips instead of failing where the tool is not installed, since pdfPageText() would then
        // return empty text.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        // Out of order and with umlauts: Ährens must come between Adler and Ober, and Özdemir
        // between Ober and Pauli. By code point both would come after the Zanders.
        QStringList names{QStringLiteral("Pauli"), QStringLiteral("Özdemir"), QStringLiteral("Ober"),
                          QStringLiteral("Ährens"), QStringLiteral("Adler")};
        // i from 6 to 30 gives the letters A to Y, 25 names on top of the five, and "Zander" puts
        // them behind Pauli.
        for (int i = 6; i <= 30; ++i)
            names << QStringLiteral("Zander%1").arg(QChar(u'A' + i - 6));
        open(names);
        QCOMPARE(m_kla->Schues()->Count(), 30);
        const QString pdf = QDir(m_fx->app.DataDir()).filePath(QStringLiteral("schueler.pdf"));
        int rowsPerPage = 0;
        QList<QList<PrintOp>> previewed;
        run(
            [&](dlg_PrNamen& d) {
                auto* cbo = Child<QComboBox>(d, QStringLiteral("cboRowDist"));
                cbo->setCurrentIndex(cbo->findText(QStringLiteral("Doppelt")));
                // Empty rows to three pages: as many as two more pages hold, and one.
                preview(d);
                const PrintOp* nr = PageOps::Text(m_vpe->Pages().at(0).ops, QStringLiteral("Nr."));
                const int h = nr->y2 - nr->y;
                // Rows that fit between the heading row and 2870, rounded down. With h = 93 this
                // is (2870 - 200 - 93) / 93 = 27.
                rowsPerPage = (2870 - 200 - h) / h;
                // Fills two pages and about half of the third. With 27 rows a page: 81 - 30 - 13 =
                // 38 empty rows, 68 rows in all, or 27 + 27 + 14.
                for (int i = 0; i < 3 * rowsPerPage - 30 - rowsPerPage / 2; ++i)
                    Child<UpDown>(d, QStringLiteral("udEmptyRows"))->StepUp();
                preview(d);
                // Copied, because the Ok below prints into the same engine.
                for (const print::PrintPage& p : m_vpe->Pages())
                    previewed << p.ops;
                Child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
            },
            [&](QDialog& file) {
                static_cast<QFileDialog&>(file).selectFile(pdf);
                file.accept();
            });
        QVERIFY(m_run.Closed);
        QCOMPARE(m_vpe->JobName(), QStringLiteral("OVX Kalmora:  Schuelerliste - Klasse 3a"));
        QCOMPARE(previewed.size(), 3);
        QCOMPARE(pdfPages(pdf), 3);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QStringList printedNames;
        for (int p = 1; p <= 3; ++p) {
            const QList<PrintOp>& ops = previewed.at(p - 1);
            QVERIFY(!PageOps::Shapes(ops, PrintOp::Line).isEmpty());
            QVERIFY(PageOps::Text(ops, today));
            const PrintOp* pageNo = PageOps::Text(ops, QString::number(p));
            // Finding the page number as a text is not proof enough, as "1" to "3" also stand in
            // the number column of the first page; so one has to be at y = 2900, in the foot.
            bool footer = false;
            for (const PrintOp& op : ops)
                footer =
                    footer || (op.kind == PrintOp::Text && op.y == 2900 && op.Joined() == QString::number(p));
            QVERIFY(pageNo && footer);
            for (const char* head : {"Nr.", "Name", "Vorname"}) {
                const PrintOp* h = PageOps::Text(ops, QString::fromLatin1(head));
                QVERIFY(h);
                QCOMPARE(h->y, 200);
            }
            const PrintOp* name = PageOps::Text(ops, QStringLiteral("Name"));
            printedNames << column(ops, name->x, 200);
            const QString text = pdfPageText(pdf, p);
            QVERIFY2(text.contains(today), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Vorname")));
        }
        QCOMPARE(printedNames.mid(0, 5),
                 QStringList({QStringLiteral("Adler"), QStringLiteral("Ährens"), QStringLiteral("Ober"),
                              QStringLiteral("Özdemir"), QStringLiteral("Pauli")}));
        // Empty rows count too, since column() returns their blank names; the sum is the 30 pupils
        // plus the steps made on udEmptyRows.
        QCOMPARE(printedNames.size(), 30 + 3 * rowsPerPage - 30 - rowsPerPage / 2);
        QVERIFY(printedNames.mid(30).join(QString()).isEmpty());
        QVERIFY(pdfPageText(pdf, 1).contains(QStringLiteral("Özdemir")));
    }
};

KALMORA_TEST_MAIN(TestDlgPrNamen)
#include "tst_dlg_PrNamen.moc"
