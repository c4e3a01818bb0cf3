/*
 * Checks the printing and previewing of report cards by reading back the operations that
 * PrintEngine recorded per page, in units of 0.1 mm. TestZgnCard supplies pupils, texts and box
 * heights and makes the Run values; ZgnPrintFrame::PrintZgn calls a drawing function for each card
 * in the range. A preview shows overflowing text in red, while a print gathers the errors into one
 * message and starts no job. init() supplies an engine with an open document, and a test that runs
 * twice on it opens a new document in between.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "platform/print/TextLayout.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/TestMain.h"
#include "support/TestZgnCard.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

using print::PrintOp;

namespace {

// The draft mark as Joined() returns it: one letter to a row.
const QString kDraft = QStringLiteral("E\nN\nT\nW\nU\nR\nF");

// The text operations of a page whose rows read as the text.
QList<PrintOp> textOps(const PrintEngine& vpe, int page, const QString& text)
{
    // Pages are numbered from 1 here and from 0 in Pages(). A list is returned so that callers can
    // prove both absence and a single occurrence; those who take value(0) get an empty operation
    // when nothing matched, and their comparison fails instead of reading past the end.
    QList<PrintOp> found;
    for (const PrintOp& op : vpe.Pages().at(page - 1).ops)
        if (op.kind == PrintOp::Text && op.Joined() == text)
            found << op;
    return found;
}

QStringList rowsOf(int count)
{
    // Numbered rows make texts of different length distinguishable, so textOps can find the one
    // with exactly this many rows.
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringLiteral("Zeile %1").arg(i);
    return rows;
}

// The school name as the header writes it: the first line, then each further line given.
QString schoolLines(const ZgnPrintFrame::Run& run)
{
    // Empty lines are skipped, so a third line without a second one follows the first directly.
    QString school = run.Schulname1;
    for (const QString& line : {run.Schulname2, run.Schulname3})
        if (!line.isEmpty())
            school += QLatin1Char('\n') + line;
    return school;
}

// Gives four pupils, which is what lets the range 2..4 be full. Each has a text in the first of
// the four fields and nothing in the other three, so tests replace just what they need.
TestZgnCard threePupils()
{
    TestZgnCard card;
    for (const auto& [first, last] : {std::pair{"Anna", "Ober"}, std::pair{"Ben", "Unter"},
                                      std::pair{"Cem", "Mitte"}, std::pair{"Dana", "Vorn"}}) {
        TestZgnCard::Pupil p;
        p.Vorname = QString::fromUtf8(first);
        p.Name = QString::fromUtf8(last);
        p.Texts = {TestZgnCard::Stored({QStringLiteral("Gut.")}), QString(), QString(), QString()};
        card.Pupils << p;
    }
    return card;
}

// An output that moves every element into the right half of a landscape sheet, as a half-card
// writer does, and keeps its bottoms in the card's coordinates.
class RightHalf : public ZgnPrintFrame::Output {
public:
    // The engine is borrowed, not owned, and has to outlive this output.
    explicit RightHalf(PrintEngine& vpe) : m_vpe(vpe) {}
    int WriteText(int x, int y, int x2, int y2, const QString& text) override
    {
        // 1485 is half of the 2970 wide sheet. A negative x2 is a width or a free size rather than
        // an edge, so it is passed on unshifted: x 100 with x2 -300 becomes x 1585 with x2 -300,
        // still 30 mm wide.
        m_vpe.WriteText(x + 1485, y, x2 < 0 ? x2 : x2 + 1485, y2, text);
        return m_bottom = m_vpe.LastBottom();
    }
    void DrawLine(int x, int y, int x2, int y2) override
    {
        m_vpe.DrawLine(x + 1485, y, x2 < 0 ? x2 : x2 + 1485, y2);
        // Heights are not shifted, so y2 serves directly as the bottom in the card's own
        // coordinates.
        m_bottom = y2;
    }
    int LastBottom() const override { return m_bottom; }

private:
    PrintEngine& m_vpe;
    int m_bottom = 0;
};

QList<int> boxOf(const PrintOp& op)
{
    // As a list the four edges compare in one step, and mid(0, 3) leaves out a bottom that depends
    // on the font.
    return {op.x, op.y, op.x2, op.y2};
}

} // namespace

class TestZgnPrintFrame : public QObject {
    Q_OBJECT

    // Runs a range of the three pupils that gives no card: nothing may be previewed, no dialog
    // open and no job start. Hands out the failures and the message boxes reported.
    void printNoCard(qint32 start, qint32 end, bool preview, QStringList& places,
                     QList<forms::MsgBoxRequest>& boxes)
    {
        // Results go out through reference parameters because the QtTest macros leave with a plain
        // return, which needs a void function.
        const TestZgnCard card = threePupils();
        QSignalSpy status(m_vpe.get(), &PrintEngine::JobStatusChanged);
        int dialogs = 0;
        ErrorCatcher errors(nullptr, [&dialogs](QDialog&) { ++dialogs; });
        card.PrintZgn(*m_vpe, start, end, preview, false);
        places = errors.Places();
        boxes = errors.Boxes();
        // The three ways in which a card could get out are ruled out one by one: a preview, a
        // dialog and a job.
        QVERIFY(!m_vpe->Preview());
        QCOMPARE(dialogs, 0);
        QCOMPARE(status.size(), 0);
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each test function and each data row, so pages, font and colour of one row
        // cannot reach the next.
        m_vpe = std::make_unique<PrintEngine>();
        m_vpe->OpenDocument();
    }

    void pagesOfRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("pages");
        // Both ends belong to the range: 4 - 2 + 1 = 3 pages.
        QTest::newRow("2..4") << 2 << 4 << 3;
        QTest::newRow("1..1") << 1 << 1 << 1;
    }
    void pagesOfRange()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, pages);
        const TestZgnCard card = threePupils();
        ErrorCatcher errors;
        card.PrintZgn(*m_vpe, start, end, true, false);
        QCOMPARE(errors.Count(), 0);
        QVERIFY(errors.Boxes().isEmpty());
        QCOMPARE(m_vpe->PageCount(), pages);
        for (int p = 1; p <= pages; ++p) {
            QCOMPARE(m_vpe->Pages().at(p - 1).width, 2970);
            QCOMPARE(m_vpe->Pages().at(p - 1).height, 2100);
            // Page p shows pupil start + p - 1, whose list index is one lower. With start 2, page
            // 1 takes index 1, the second pupil.
            const QString name =
                card.Pupils.at(start + p - 2).Vorname + QLatin1Char(' ') + card.Pupils.at(start + p - 2).Name;
            QCOMPARE(textOps(*m_vpe, p, name).size(), 1);
        }
        // A value at the label-aligned y, underlined at its bottom.
        const auto& ops = m_vpe->Pages().at(0).ops;
        const PrintOp label = textOps(*m_vpe, 1, QStringLiteral("Klasse")).value(0);
        const PrintOp value = textOps(*m_vpe, 1, QStringLiteral("4a")).value(0);
        // The label is set in 10 pt and the value in 12 pt, so their tops differ; the expected y
        // comes from the bottom of the label.
        QCOMPARE(value.y, ZgnPrintFrame::LabelAlignedY(label.y2, 10, 12));
        // The underline has to be the very next operation after its value, and it runs along the
        // bottom that the value really got.
        const PrintOp line = ops.at(ops.indexOf(value) + 1);
        QCOMPARE(line.kind, PrintOp::Line);
        QCOMPARE(QList<int>({line.x, line.y, line.x2, line.y2}), QList<int>({750, value.y2, 1310, value.y2}));
        // The preview starts at page 1, zoomed to the screen.
        QVERIFY(m_vpe->Preview());
        QCOMPARE(m_vpe->Preview()->Page(), 1);
        QCOMPARE(m_vpe->Zoom(), 1.11);
        QCOMPARE(m_vpe->PreviewZoom(), 1.11);
        QCOMPARE(m_vpe->PageBreakMode(), 2);
        QCOMPARE(m_vpe->PenWidth(), 1);
    }

    void header_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("title2");
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("schoolY");
        QTest::addColumn<int>("titleY");
        // The y moves up by 20 for a second school line and by 40 as soon as the third is filled,
        // even if the second is empty: 200, 180, 160. A second title line moves the title from 440
        // to 400.
        QTest::newRow("line 1") << ""
                                << ""
                                << "" << 0 << 200 << 440;
        QTest::newRow("line 2") << "Am Park"
                                << ""
                                << "2. Halbjahr" << 1 << 180 << 400;
        QTest::newRow("lines 2, 3") << "Am Park"
                                    << "Nord"
                                    << "" << 2 << 160 << 440;
        QTest::newRow("line 3 alone") << ""
                                      << "Nord"
                                      << "" << 3 << 160 << 440;
    }
    void header()
    {
        QFETCH(QString, second);
        QFETCH(QString, third);
        QFETCH(QString, title2);
        QFETCH(int, country);
        QFETCH(int, schoolY);
        QFETCH(int, titleY);
        const TestZgnCard card = threePupils();
        ZgnPrintFrame::Run run = card.MakeRun();
        run.Schulname2 = second;
        run.Schulname3 = third;
        run.ZgnTitle2 = title2;
        run.HeaderCountryOption = country;
        run.HeaderCountryText = QStringLiteral("Land");
        // Passes the altered run explicitly, so the changes made above are what gets printed.
        card.PrintZgn(*m_vpe, run, 1, 1, true, false);

        const QString school = schoolLines(run);
        const QList<PrintOp> name = textOps(*m_vpe, 1, school);
        QCOMPARE(name.size(), 1);
        QCOMPARE(QList<int>({name[0].x, name[0].y, name[0].x2}), QList<int>({500, schoolY, 1310}));
        QCOMPARE(name[0].layout->Font().name, QStringLiteral("Times New Roman"));
        QVERIFY(name[0].layout->Font().bold);
        // The line under the school name and its caption.
        const auto& ops = m_vpe->Pages().at(0).ops;
        // The line is found by its place right after the school name, since a line operation has
        // no text to search for.
        const int at = int(ops.indexOf(name[0]));
        QCOMPARE(ops.at(at + 1).kind, PrintOp::Line);
        QCOMPARE(QList<int>({ops.at(at + 1).x, ops.at(at + 1).y, ops.at(at + 1).x2, ops.at(at + 1).y2}),
                 QList<int>({500, name[0].y2, 1310, name[0].y2}));
        const QList<PrintOp> caption = textOps(*m_vpe, 1, QStringLiteral("Name der Schule"));
        // The caption hangs on the actual bottom of the school name: 5 below the line and 30 high,
        // so it moves down when the name takes more rows.
        QCOMPARE(QList<int>({caption[0].x, caption[0].y, caption[0].x2, caption[0].y2}),
                 QList<int>({500, name[0].y2 + 5, 800, name[0].y2 + 35}));
        QCOMPARE(caption[0].layout->Font().size, 6.0);

        const QString titleText =
            title2.isEmpty() ? run.ZgnTitle1 : run.ZgnTitle1 + QLatin1Char('\n') + title2;
        const QList<PrintOp> title = textOps(*m_vpe, 1, titleText);
        QCOMPARE(QList<int>({title[0].x, title[0].y, title[0].x2}), QList<int>({500, titleY, 1310}));
        QCOMPARE(title[0].layout->Font().size, 16.0);

        const QList<PrintOp> land = textOps(*m_vpe, 1, QStringLiteral("Land"));
        // Option 0 leaves the country text out; the other options in the table print it once, at
        // the same place.
        QCOMPARE(land.size(), country != 0 ? 1 : 0);
        if (country != 0) {
            QCOMPARE(QList<int>({land[0].x, land[0].y, land[0].x2}), QList<int>({500, 100, 1310}));
            QCOMPARE(land[0].layout->Font().size, 8.0);
        }
    }

    void draftMark()
    {
        const TestZgnCard card = threePupils();
        card.PrintZgn(*m_vpe, 1, 3, true, true);
        for (int p = 1; p <= 3; ++p) {
            const QList<PrintOp> mark = textOps(*m_vpe, p, kDraft);
            QCOMPARE(mark.size(), 1);
            QCOMPARE(QList<int>({mark[0].x, mark[0].y, mark[0].x2, mark[0].y2}),
                     QList<int>({1310, 800, 1660, 1300}));
            QCOMPARE(mark[0].layout->Font().name, QStringLiteral("arial"));
            QCOMPARE(mark[0].layout->Font().size, 16.0);
            QVERIFY(mark[0].layout->Font().bold);
            QCOMPARE(mark[0].align, 2);
            // As the last operation of its page, the mark is drawn after the card's own content.
            QCOMPARE(m_vpe->Pages().at(p - 1).ops.last(), mark[0]);
        }
        // The mark is bold and has an alignment of its own, so the engine must get both settings
        // back or the following page would inherit them.
        QVERIFY(!m_vpe->Bold());
        QCOMPARE(m_vpe->TextAlign(), 0);

        // Starts again with an empty document; otherwise the marks of the first run would still be
        // found on pages 1 to 3.
        m_vpe->OpenDocument();
        card.PrintZgn(*m_vpe, 1, 3, true, false);
        for (int p = 1; p <= 3; ++p)
            QVERIFY(textOps(*m_vpe, p, kDraft).isEmpty());
    }

    void labelAlignedY_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("y");
        // With equal sizes the two font terms cancel, which leaves 600 - 42 = 558. A value larger
        // than its label starts higher (554), a smaller one lower (562).
        QTest::newRow("L 10, S 10") << 10 << 10 << 558;
        QTest::newRow("L 8, S 12") << 8 << 12 << 554;
        QTest::newRow("L 12, S 8") << 12 << 8 << 562;
        // 600 - 10.65 + 13.845 - 54 = 549.195; and a half going to the even neighbour.
        QTest::newRow("L 10, S 13") << 10 << 13 << 549;
    }
    void labelAlignedY()
    {
        QFETCH(int, label);
        QFETCH(int, value);
        QFETCH(int, y);
        QCOMPARE(ZgnPrintFrame::LabelAlignedY(600, label, value), y);
    }

    void runOfClass()
    {
        // The run's values come from the class, the school data and the settings.
        AppFixture app;
        // Schulname2 is left alone on purpose of the check below: the run must keep an empty
        // second line between the two filled ones and not close the gap.
        mod_Main::gSchulname1 = QStringLiteral("Grundschule");
        mod_Main::gSchulname3 = QStringLiteral("Nord");
        mod_Main::gSNameFont = QStringLiteral("Times New Roman");
        mod_Main::gZgnTitleFont = QStringLiteral("Arial");
        mod_Main::gobjApp->Settings()->Optionen()->setHeaderCountryOption(1);
        clsKla kla;
        kla.setRandAussen(15);
        kla.setZgnLablesFontSize(9);
        kla.setZgnTexteFont(QStringLiteral("Courier New"));
        kla.setSNameFontSize(18);
        kla.setSNameFontBold(true);
        kla.setZgnTitle1(QStringLiteral("Zeugnis"));
        kla.setZgnTitle2(QStringLiteral("2. Halbjahr"));
        kla.setZgnTitleFontSize(20);
        kla.setZgnTitleFontBold(false);
        const ZgnPrintFrame::Run run = ZgnPrintFrame::ReadRun(QStringLiteral("frm_Zgn12"), kla, false);
        QCOMPARE(run.FormName, QStringLiteral("frm_Zgn12"));
        QVERIFY(!run.Landscape);
        QCOMPARE(run.RandAussen, 15);
        QCOMPARE(run.LablesFontSize, 9);
        QCOMPARE(run.ZgnTexteFont, QStringLiteral("Courier New"));
        QCOMPARE(QStringList({run.Schulname1, run.Schulname2, run.Schulname3}),
                 QStringList({"Grundschule", "", "Nord"}));
        QCOMPARE(run.SNameFont, QStringLiteral("Times New Roman"));
        QCOMPARE(run.SNameFontSize, 18);
        QVERIFY(run.SNameFontBold);
        QCOMPARE(run.ZgnTitle2, QStringLiteral("2. Halbjahr"));
        QCOMPARE(run.ZgnTitleFontSize, 20);
        QVERIFY(!run.ZgnTitleFontBold);
        QCOMPARE(run.HeaderCountryOption, 1);
        QCOMPARE(run.HeaderCountryText, mod_Main::gobjApp->Settings()->Optionen()->GetHeaderCountryText());
        // The screen size depends on the machine that runs the test, so it is merely checked to be
        // positive.
        QVERIFY(run.ScreenWidth > 0 && run.ScreenHeight > 0);
        QCOMPARE(QList<int>({run.DraftX, run.DraftY, run.DraftX2, run.DraftY2}),
                 QList<int>({250, 800, 280, 1300}));
        // These globals outlast the test, so the names are emptied again for the tests that
        // follow.
        mod_Main::gSchulname1.clear();
        mod_Main::gSchulname3.clear();
    }

    void zoom_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("zoom");
        QTest::newRow("19200 x 15360 landscape") << 19200.0 << 15360.0 << true << 1.11;
        // This row and the next share a screen and differ in orientation alone: the upright page
        // gets the smaller zoom, 0.61 against 0.86.
        QTest::newRow("15360 x 11520 landscape") << 15360.0 << 11520.0 << true << 0.86;
        QTest::newRow("15360 x 11520 portrait") << 15360.0 << 11520.0 << false << 0.61;
    }
    void zoom()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, landscape);
        QFETCH(double, zoom);
        // QCOMPARE allows doubles hardly any difference, so the result has to be rounded to two
        // decimals already.
        QCOMPARE(ZgnPrintFrame::PreviewZoom(width, height, landscape), zoom);
    }

    void overflow()
    {
        // The row height of the card's text font is whole 0.1 mm, so ten rows need ten row heights.
        TestZgnCard card = threePupils();
        // A second engine measures the row height, so m_vpe has no font change or measuring behind
        // it when the cards are drawn. The font has to be the one the card uses for its texts.
        PrintEngine probe;
        probe.OpenDocument();
        probe.SetFont(QStringLiteral("Arial"), 10);
        probe.MeasureText(200, 200, -100, -1, QStringLiteral(" "));
        const int row = probe.MeasuredHeight();
        // Three boxes hold exactly ten rows and the last has a negative height. For the first
        // pupil ten rows just fit, eleven are one too many, three fit easily, and the empty fourth
        // text fits even -5, so one field is at fault.
        const QList<int> boxes{10 * row, 10 * row, 10 * row, -5};
        card.Pupils[0].Texts = {TestZgnCard::Stored(rowsOf(10)), TestZgnCard::Stored(rowsOf(11)),
                                TestZgnCard::Stored(rowsOf(3)), QString()};
        card.Pupils[0].BoxHeights = boxes;
        // No first name; a negative box height leaves no room for a text with rows.
        card.Pupils[1].Vorname.clear();
        card.Pupils[1].Name = QStringLiteral("Ober");
        card.Pupils[1].Texts = {QString(), QString(), QString(), TestZgnCard::Stored(rowsOf(1))};
        card.Pupils[1].BoxHeights = boxes;
        // The third pupil overflows too but stays outside the preview of 1 to 2; the fault turns
        // up in the print run of 1 to 3.
        card.Pupils[2].Texts = {TestZgnCard::Stored(rowsOf(12)), QString(), QString(), QString()};
        card.Pupils[2].BoxHeights = boxes;

        // Preview: red in place, no message.
        {
            ErrorCatcher errors;
            card.PrintZgn(*m_vpe, 1, 2, true, false);
            QVERIFY(errors.Boxes().isEmpty());
        }
        QVERIFY(m_vpe->Preview());
        // Exactly as many rows as the box holds still counts as fitting, so the text stays black.
        QCOMPARE(textOps(*m_vpe, 1, rowsOf(10).join(QLatin1Char('\n'))).value(0).color, 0L);
        // The red rows stay inside their box: cut at its bottom; a box without room shows none.
        const PrintOp red = textOps(*m_vpe, 1, rowsOf(11).join(QLatin1Char('\n'))).value(0);
        QCOMPARE(red.color, 255L);
        QVERIFY(red.clip);
        // The operation carries all eleven rows, but its box is ten rows high and clips the last
        // one.
        QCOMPARE(red.y2 - red.y, 10 * row);
        QCOMPARE(textOps(*m_vpe, 1, rowsOf(3).join(QLatin1Char('\n'))).value(0).color, 0L);
        QVERIFY(textOps(*m_vpe, 2, QStringLiteral("Zeile 1")).isEmpty());
        // Red must not stick to the engine, or the texts after it would come out red as well.
        QCOMPARE(m_vpe->TextColor(), 0L);
        m_vpe->Preview()->grab().save(QStringLiteral("/tmp/kalmora_frame_preview.png"));

        // Print: one message, pupil by pupil and field by field, nothing printed.
        m_vpe->OpenDocument();
        // Spy and dialog counter are set up before the print run, as they can only record what
        // happens after that.
        QSignalSpy status(m_vpe.get(), &PrintEngine::JobStatusChanged);
        int dialogs = 0;
        ErrorCatcher errors(nullptr, [&dialogs](QDialog&) { ++dialogs; });
        card.PrintZgn(*m_vpe, 1, 3, false, false);
        QCOMPARE(errors.Boxes().size(), 1);
        const forms::MsgBoxRequest box = errors.Boxes().at(0);
        // One fault per pupil, each in another field: the second text of pupil 1, the fourth of
        // pupil 2 and the first of pupil 3. The blank before the second name remains from the
        // emptied first name.
        QCOMPARE(box.text,
                 QStringLiteral("Fehler in Zeugnis 'Anna Ober' :   Zuviel Text in Feld 'Arbeiten'\n"
                                "Fehler in Zeugnis ' Ober' :   Zuviel Text in Feld 'Bemerkungen'\n"
                                "Fehler in Zeugnis 'Cem Mitte' :   Zuviel Text in Feld 'Verhalten'\n"));
        QCOMPARE(box.title, QStringLiteral("Zeugnisdruck ..."));
        QCOMPARE(box.icon, forms::Icon::Exclamation);
        QCOMPARE(box.buttons, forms::Buttons::OKOnly);
        QCOMPARE(dialogs, 0);
        QCOMPARE(status.size(), 0);
        QVERIFY(!m_vpe->Preview());
    }

    // A label or value of one row that its box cannot hold shrinks in half points to the largest
    // size that fits, on its baseline and with the bottom of its row; below 6 pt the card is listed
    // and the value shows in red, cut to its one row.
    void oneRow_data()
    {
        QTest::addColumn<QString>("text");
        // Three meanings in one number: -200 is a width of 200, 1300 is the right edge, and -1
        // means as wide as needed, up to the room in the next column.
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("fits");
        QTest::newRow("fits as chosen") << QStringLiteral("Klasse") << -200 << 0 << true;
        QTest::newRow("label in 20 mm") << QStringLiteral("Verhalten:") << -200 << 0 << true;
        QTest::newRow("name to an edge")
            << QStringLiteral("Maximiliane Wolkenstein-Rabenhorst") << 1300 << 0 << true;
        QTest::newRow("as wide as needed, within room")
            << QStringLiteral("Klasse 2b der Sonnenblumen") << -1 << 500 << true;
        QTest::newRow("60 characters in 15 mm") << QString(60, QLatin1Char('x')) << -150 << 0 << false;
        QTest::newRow("60 characters, room 30 mm") << QString(60, QLatin1Char('x')) << -1 << 300 << false;
    }
    void oneRow()
    {
        QFETCH(QString, text);
        QFETCH(int, x2);
        QFETCH(int, room);
        QFETCH(bool, fits);
        const TestZgnCard card = threePupils();
        ZgnPrintFrame frame(*m_vpe, card.MakeRun());
        int bottom = 0;
        // WriteRow is called from within the run because the frame then knows the current pupil,
        // whose name goes into the error text.
        frame.PrintZgn(1, 1, true, false, [&](ZgnPrintFrame& f, qint32) {
            f.SetFont(QStringLiteral("arial"), 12, true);
            bottom = f.WriteRow(800, 600, x2, text, QStringLiteral("Klasse"), room);
        });
        const print::TextFont chosen{QStringLiteral("arial"), 12, true};
        const print::TextLayout full(text, chosen, 0);
        // The returned bottom is that of a row in the chosen 12 pt even when the text was shrunk,
        // so whatever is placed below does not move with the length of the text.
        QCOMPARE(bottom, 600 + full.RowHeight());
        QCOMPARE(m_vpe->Font().size, 12.0);
        QVERIFY(m_vpe->Font().bold);
        // No draft mark is asked for, so the row is the last thing drawn on the page.
        const PrintOp op = m_vpe->Pages().at(0).ops.last();
        QCOMPARE(op.kind, PrintOp::Text);
        // Holds in both cases: a fitting text is there in full, a cut one is a beginning of it.
        QVERIFY(text.startsWith(op.layout->Rows().join(QString())));
        const double size = op.layout->Font().size;
        // Twice a size in half points is a whole number: 9.5 gives 19 with remainder 0, while 9.3
        // gives 18.6 and fails.
        QCOMPARE(std::fmod(size * 2, 1.0), 0.0);
        QVERIFY(op.layout->Font().bold);
        // The width available in each form: -1 gives the room, 500; -200 gives 200; the edge 1300
        // gives 1300 - 800 = 500.
        const int width = x2 == -1 ? room : (x2 < 0 ? -x2 : x2 - 800);
        if (fits) {
            QCOMPARE(op.rowCount, 1);
            QCOMPARE(op.layout->Rows().value(0), text);
            QVERIFY(size >= 6);
            QVERIFY(frame.Errors().isEmpty());
            QCOMPARE(op.color, 0L);
            if (size < 12) {
                // The next half point up would break the row.
                print::TextFont larger = chosen;
                larger.size = size + 0.5;
                QVERIFY(print::TextLayout(text, larger, width).RowCount() > 1);
                // Top plus ascent is the baseline. It must match the one of the unshrunk row, with
                // 1 unit (0.1 mm) allowed for rounding.
                QVERIFY(std::abs(op.y + op.layout->Ascent() - (600 + full.Ascent())) <= 1);
                QCOMPARE(op.y2, bottom);
            }
            QVERIFY(op.x2 - op.x <= width);
        } else {
            // Shrinking stops at 6 pt. What does not fit then is cut to the first row, and the box
            // keeps its full width.
            QCOMPARE(size, 6.0);
            QCOMPARE(op.rowCount, 1);
            QVERIFY(op.layout->Rows().value(0).size() < text.size());
            QCOMPARE(op.y2, bottom);
            QCOMPARE(op.x2 - op.x, width);
            QCOMPARE(op.color, 255L);
            // The error is collected in a preview too, although no message box shows it there.
            QCOMPARE(frame.Errors(),
                     QStringLiteral("Fehler in Zeugnis 'Anna Ober' :   Zuviel Text in Feld 'Klasse'\n"));
        }
        QCOMPARE(m_vpe->TextColor(), 0L);
    }

    // A subject label must stand within its row distance: one too long for its row breaks between
    // words onto more rows, all shrinking together to the largest half point at which they stand
    // within the height; a label that does not fit even at 6 pt, or whose one word is wider than its
    // box, is listed and shows in red.
    void subjectLabel_data()
    {
        QTest::addColumn<QString>("text");
        // The row distance in 0.1 mm, so 60 stands for 6 mm; it limits a label that runs over
        // several rows.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fits");
        const QString sachunterricht = QStringLiteral("Sachunterricht und Heimatkunde");
        QTest::newRow("one row as chosen") << QStringLiteral("Deutsch") << 60 << 1 << true;
        QTest::newRow("30 characters, row distance 9 mm") << sachunterricht << 90 << 2 << true;
        QTest::newRow("30 characters, row distance 6 mm") << sachunterricht << 60 << 2 << true;
        // A line break in the text itself is kept and counts as one of the rows.
        QTest::newRow("two rows given, 6 mm")
            << QStringLiteral("Heimat- und\nSachunterricht") << 60 << 2 << true;
        QTest::newRow("30 characters, 3 mm") << sachunterricht << 30 << 1 << false;
        // More height does not help here: the word would have to be split, so the label is refused
        // at 90 as well.
        QTest::newRow("one word wider than its box")
            << QStringLiteral("Sachunterrichtsheimatkundliches") << 90 << 1 << false;
    }
    void subjectLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(bool, fits);
        // A label column of 29 mm, passed to WriteRow as a negative x2.
        constexpr int width = 290;
        const TestZgnCard card = threePupils();
        ZgnPrintFrame frame(*m_vpe, card.MakeRun());
        frame.PrintZgn(1, 1, true, false, [&](ZgnPrintFrame& f, qint32) {
            f.SetFont(QStringLiteral("arial"), 12, false);
            // The 0 is the room, which matters for x2 -1; the height after it is what permits more
            // than one row.
            f.WriteRow(800, 600, -width, text, QStringLiteral("Sachunterricht"), 0, height);
        });
        const PrintOp op = m_vpe->Pages().at(0).ops.last();
        QCOMPARE(op.kind, PrintOp::Text);
        QCOMPARE(op.rowCount, rows);
        const double size = op.layout->Font().size;
        QVERIFY(size >= 6 && size <= 12);
        QVERIFY(op.y >= 600);
        QVERIFY(op.x2 - op.x <= width);
        QCOMPARE(m_vpe->Font().size, 12.0);
        if (fits) {
            // Rows joined without a separator must give the text again, so the blank at a break
            // stays at the end of its row and no character is lost.
            QCOMPARE(op.Rows().join(QString()), QString(text).remove(QLatin1Char('\n')));
            QVERIFY(PageOps::WholeWords(op.Rows(), text));
            // The height binds labels of two or more rows; a label on one row is exempt, since it
            // stands like an ordinary row.
            QVERIFY(op.Rows().size() == 1 || op.y + op.layout->Height() <= 600 + height);
            QCOMPARE(op.color, 0L);
            QVERIFY(frame.Errors().isEmpty());
            if (size < 12) {
                // Half a point more and the rows stand neither on one row nor within the height.
                print::TextFont larger{QStringLiteral("arial"), size + 0.5, false};
                const print::TextLayout more(text, larger, width);
                // Proves that the size is the largest possible: half a point more either splits a
                // word or needs several rows that are too high together.
                QVERIFY(!PageOps::WholeWords(more.Rows(), text) ||
                        (more.RowCount() > 1 && more.Height() > height));
            }
        } else {
            QCOMPARE(size, 6.0);
            QCOMPARE(op.color, 255L);
            QCOMPARE(
                frame.Errors(),
                QStringLiteral("Fehler in Zeugnis 'Anna Ober' :   Zuviel Text in Feld 'Sachunterricht'\n"));
        }
        QCOMPARE(m_vpe->TextColor(), 0L);
    }

    // Texts stored before the last paragraph got its "{\par}" print as the same texts stored now:
    // the same rows in the same boxes, the same text in the PDF.
    void textsStoredBeforePrintAsNow()
    {
        const QList<QStringList> paragraphs{{QStringLiteral("Anna arbeitet "), QStringLiteral("sorgfältig.")},
                                            {QStringLiteral("Fleiß und C:\\")},
                                            {QStringLiteral("Eins"), QString()}};
        // Builds the stored form from plain rows. Rows before the last are ended in both variants,
        // and lastEnded decides about the last one: "Eins" plus an empty row gets the flags true,
        // false in the earlier form and true, true in the present one.
        const auto storedAs = [](const QStringList& rows, bool lastEnded) {
            QList<StoredRow> stored;
            for (int i = 0; i < rows.size(); ++i)
                stored.append(StoredRow{rows.at(i), !rows.at(i).isEmpty(), i + 1 < rows.size() || lastEnded});
            return StoredText::Write(stored, QStringLiteral("Arial"), 10);
        };
        QStringList pages[2];
        QString pdfText[2];
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The counter doubles as the flag: 0 stores the texts with the last paragraph left open, 1
        // with it ended, and the results land in the slot of the same number.
        for (int now = 0; now < 2; ++now) {
            TestZgnCard card = threePupils();
            card.Pupils[0].Texts = {storedAs(paragraphs[0], now), storedAs(paragraphs[1], now),
                                    storedAs(paragraphs[2], now), QString()};
            // A new engine per pass keeps the pages of the two forms apart.
            PrintEngine vpe;
            vpe.OpenDocument();
            card.PrintZgn(vpe, 1, 1, true, false);
            // Flattening box, row count and text into one string lets a single list comparison
            // cover the page, and a difference can be read from the failure output.
            for (const PrintOp& op : vpe.Pages().at(0).ops)
                if (op.kind == PrintOp::Text)
                    pages[now] << QStringLiteral("%1 %2 %3 %4 %5 [%6]")
                                      .arg(op.x)
                                      .arg(op.y)
                                      .arg(op.x2)
                                      .arg(op.y2)
                                      .arg(op.rowCount)
                                      .arg(op.Joined());
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("karte.pdf"));
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly) && vpe.WritePdf(file));
            file.close();
            // Without the pdftotext tool both strings stay empty: the PDF comparison then passes
            // without saying anything, and the page comparison carries the test.
            if (!pdftotext.isEmpty()) {
                QProcess run;
                run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
                QVERIFY(run.waitForFinished());
                pdfText[now] = QString::fromUtf8(run.readAllStandardOutput());
            }
        }
        // Makes sure that the equality below is not one of two empty lists, and that the two
        // paragraphs really stand on separate rows.
        QVERIFY(pages[0].join(QLatin1Char('|')).contains(QStringLiteral("[Anna arbeitet \nsorgfältig.]")));
        QCOMPARE(pages[1], pages[0]);
        QCOMPARE(pdfText[1], pdfText[0]);
        if (!pdftotext.isEmpty())
            QVERIFY(pdfText[0].contains(QStringLiteral("Fleiß und C:\\")));
    }

    void unreadableText()
    {
        TestZgnCard card = threePupils();
        // Cutting the last six characters leaves a stored text whose end is missing while its
        // beginning is still there.
        const QString damaged =
            TestZgnCard::Stored({QStringLiteral("Gut"), QStringLiteral("gelesen")}).chopped(6);
        card.Pupils[0].Texts = {QString(), damaged, TestZgnCard::Stored({QStringLiteral("Heil")}), QString()};
        {
            ErrorCatcher errors;
            card.PrintZgn(*m_vpe, 1, 1, true, false);
            QCOMPARE(errors.Count(), 0);
            QVERIFY(errors.Boxes().isEmpty());
        }
        // A damaged text is left out as a whole, so not even its intact first row may appear; the
        // undamaged field beside it still prints.
        for (const PrintOp& op : m_vpe->Pages().at(0).ops)
            QVERIFY(!op.Joined().contains(QStringLiteral("Gut")));
        QCOMPARE(textOps(*m_vpe, 1, QStringLiteral("Heil")).size(), 1);

        m_vpe->OpenDocument();
        int dialogs = 0;
        ErrorCatcher errors(nullptr, [&dialogs](QDialog&) { ++dialogs; });
        // The preview kept quiet about the damage, but the print is refused, with a wording
        // different from the one for too much text.
        card.PrintZgn(*m_vpe, 1, 1, false, false);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().at(0).text,
            QStringLiteral("Fehler in Zeugnis 'Anna Ober' :   Text in Feld 'Arbeiten' ist nicht lesbar\n"));
        QCOMPARE(dialogs, 0);
    }

    void printsWhenAllFit()
    {
        const TestZgnCard card = threePupils();
        QSignalSpy status(m_vpe.get(), &PrintEngine::JobStatusChanged);
        int fileDialogs = 0;
        // The dialog is counted and turned down, so the run gets as far as asking where to print
        // and then ends without output.
        ErrorCatcher errors(nullptr, [&fileDialogs](QDialog& d) {
            ++fileDialogs;
            d.reject();
        });
        card.PrintZgn(*m_vpe, 1, 3, false, false);
        QVERIFY(errors.Boxes().isEmpty());
        QCOMPARE(fileDialogs, 1);
        // One job status for the whole range, not one per card.
        QCOMPARE(status.size(), 1);
        QVERIFY(!m_vpe->Preview());
    }

    void emptyRange_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("print") << false;
    }
    void emptyRange()
    {
        QFETCH(bool, preview);
        QStringList places;
        QList<forms::MsgBoxRequest> boxes;
        // Start 3 lies behind end 2, so the range holds no card. That is answered with an
        // information box, not treated as a failure.
        printNoCard(3, 2, preview, places, boxes);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).text, QStringLiteral("Es gibt keine Zeugnisse zu drucken."));
        QCOMPARE(boxes.at(0).title, QStringLiteral("Zeugnisdruck ..."));
        QCOMPARE(boxes.at(0).icon, forms::Icon::Information);
    }

    void failureEndsRun_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview") << true;
        QTest::newRow("print") << false;
    }
    void failureEndsRun()
    {
        QFETCH(bool, preview);
        QStringList places;
        QList<forms::MsgBoxRequest> boxes;
        // The range runs past the four pupils. Cards 3 and 4 could still be drawn, yet the run
        // ends without showing them, and the failure is reported by its place rather than in a
        // message box.
        printNoCard(3, 9, preview, places, boxes);
        QCOMPARE(places, QStringList{QStringLiteral("frm_Test :: PrintZgn")});
        QVERIFY(boxes.isEmpty());
    }

    void headerOfLevel34_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("title2");
        QTest::addColumn<int>("schoolY");
        QTest::addColumn<int>("titleY");
        // As in header(), the school name moves up by 20 for the second line and by 40 for the
        // third, here from 150. The title gives way by 20 for its second line, from 370 to 350.
        QTest::newRow("line 1") << ""
                                << ""
                                << "" << 150 << 370;
        QTest::newRow("line 2") << "Am Park"
                                << ""
                                << "der Grundschule" << 130 << 350;
        QTest::newRow("line 3 alone") << ""
                                      << "Nord"
                                      << "" << 110 << 370;
    }
    void headerOfLevel34()
    {
        // The class level 3-4 values: country line at 80, school name at 150/130/110, the caption in
        // its own box, the title lines the card gives at 370/350.
        QFETCH(QString, second);
        QFETCH(QString, third);
        QFETCH(QString, title2);
        QFETCH(int, schoolY);
        QFETCH(int, titleY);
        const TestZgnCard card = threePupils();
        ZgnPrintFrame::Run run = card.MakeRun();
        run.Schulname2 = second;
        run.Schulname3 = third;
        run.HeaderCountryOption = 1;
        run.HeaderCountryText = QStringLiteral("Land");
        ZgnPrintFrame frame(*m_vpe, run);
        int titleBottom = 0;
        frame.PrintZgn(1, 1, true, false, [&](ZgnPrintFrame& f, qint32) {
            // 450 and 1320 are the left and right edges of the header, as the boxes checked below
            // show. The title comes as arguments, not from the run.
            titleBottom = f.WriteHeader(ZgnPrintFrame::HeaderValues::Level34(450, 1320),
                                        QStringLiteral("Abgangszeugnis"), title2);
        });
        QCOMPARE(boxOf(textOps(*m_vpe, 1, QStringLiteral("Land")).value(0)).mid(0, 3),
                 QList<int>({450, 80, 1320}));
        const QString school = schoolLines(run);
        const PrintOp name = textOps(*m_vpe, 1, school).value(0);
        QCOMPARE(boxOf(name).mid(0, 3), QList<int>({450, schoolY, 1320}));
        const auto& ops = m_vpe->Pages().at(0).ops;
        QCOMPARE(boxOf(ops.at(ops.indexOf(name) + 1)), QList<int>({450, name.y2, 1320, name.y2}));
        const PrintOp caption = textOps(*m_vpe, 1, QStringLiteral("Name der Schule")).value(0);
        // The caption has a right edge of its own, 650, and still starts 5 below the underline.
        QCOMPARE(QList<int>({caption.x, caption.y, caption.x2}), QList<int>({450, name.y2 + 5, 650}));
        const QString titleText =
            title2.isEmpty() ? QStringLiteral("Abgangszeugnis") : QStringLiteral("Abgangszeugnis\n") + title2;
        const PrintOp title = textOps(*m_vpe, 1, titleText).value(0);
        QCOMPARE(boxOf(title).mid(0, 3), QList<int>({450, titleY, 1320}));
        // WriteHeader returns the bottom of the title, so a card can go on from there whatever the
        // number of title lines.
        QCOMPARE(titleBottom, title.y2);
    }

    void draftMarkOfRun()
    {
        // Size, alignment and box are the card's; a box of free height takes the letters' height.
        const TestZgnCard card = threePupils();
        ZgnPrintFrame::Run run = card.MakeRun();
        run.DraftX = 150;
        run.DraftY = 80;
        run.DraftX2 = 450;
        run.DraftY2 = -1;
        run.DraftFontSize = 12;
        run.DraftAlign = 0;
        ZgnPrintFrame frame(*m_vpe, run);
        // The drawing function writes nothing, so the mark on both pages comes from the frame
        // alone.
        frame.PrintZgn(1, 2, true, true, [](ZgnPrintFrame&, qint32) {});
        for (int p = 1; p <= 2; ++p) {
            const PrintOp mark = textOps(*m_vpe, p, kDraft).value(0);
            QCOMPARE(boxOf(mark).mid(0, 3), QList<int>({150, 80, 450}));
            // With a DraftY2 of -1 the box has no height given and ends where the letters end.
            QCOMPARE(mark.y2 - mark.y, mark.layout->Height());
            QCOMPARE(mark.layout->Font().size, 12.0);
            QVERIFY(mark.layout->Font().bold);
            QCOMPARE(mark.align, 0);
        }
        QCOMPARE(m_vpe->TextAlign(), 0);
        QVERIFY(!m_vpe->Bold());
    }

    void placement_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::newRow("filled") << false;
        QTest::newRow("blank") << true;
    }
    void placement()
    {
        // A placement that draws every pupil twice on one sheet, the copy into the right half, and
        // starts a new sheet after the copy unless it was the last.
        QFETCH(bool, blank);
        const TestZgnCard pupils = threePupils();
        ZgnPrintFrame frame(*m_vpe, pupils.MakeRun());
        RightHalf right(*m_vpe);
        bool inRight = false;
        // The returned position is the pupil to draw next. Pupil 1 is drawn on the left, 1 is
        // returned and the output switched; after the copy a new page starts and 2 is returned.
        frame.SetPlacement([&](ZgnPrintFrame& f, qint32 position, bool last) {
            if (!inRight) {
                inRight = true;
                f.SetOutput(&right);
                return position;
            }
            // Without this condition the copy of the last pupil would be followed by an empty
            // fourth page.
            if (!last)
                f.VPE().NewPage();
            inRight = false;
            // A null output sends the writing back to the engine itself, which puts the next card
            // into the left half.
            f.SetOutput(nullptr);
            return position + 1;
        });
        QStringList drawn;
        auto card = [&](ZgnPrintFrame& f, qint32 position) {
            // Noted in drawing order, so a pupil left out, doubled or out of turn shows up in the
            // list.
            drawn << QString::number(position);
            f.WriteLabel(100, 500, -300, -1, QStringLiteral("Pupil %1").arg(position));
            f.Underline(100, -300);
        };
        if (blank)
            frame.PrintZgnEmpty(3, true, card);
        else
            frame.PrintZgn(1, 3, true, true, card);
        QCOMPARE(drawn, QStringList({"1", "1", "2", "2", "3", "3"}));
        QCOMPARE(m_vpe->PageCount(), 3);
        for (int p = 1; p <= 3; ++p) {
            const QList<PrintOp> labels = textOps(*m_vpe, p, QStringLiteral("Pupil %1").arg(p));
            QCOMPARE(labels.size(), 2);
            QCOMPARE(labels.at(0).x, 100);
            QCOMPARE(labels.at(1).x, 1585);
            // The underline and the draft mark follow their card into the half.
            QList<int> lines;
            for (const PrintOp& op : m_vpe->Pages().at(p - 1).ops)
                if (op.kind == PrintOp::Line)
                    lines << op.x << op.y;
            // Each line lies at the bottom of its own label. The second one shows that Underline
            // asks the current output for the last bottom and draws through it as well.
            QCOMPARE(lines, QList<int>({100, labels.at(0).y2, 1585, labels.at(1).y2}));
            const QList<PrintOp> marks = textOps(*m_vpe, p, kDraft);
            // Blank cards get no draft mark; filled ones have one for each half.
            QCOMPARE(marks.size(), blank ? 0 : 2);
            if (!blank)
                QCOMPARE(marks.at(1).x, marks.at(0).x + 1485);
        }
    }

    void signedRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("listed");
        QTest::newRow("room 0, one row") << 0 << 1 << true;
        QTest::newRow("room -300, one row") << -300 << 1 << true;
        QTest::newRow("room 0, empty") << 0 << 0 << false;
        QTest::newRow("room -300, empty") << -300 << 0 << false;
    }
    void signedRoom()
    {
        // A box without room holds no row; an empty text still fits it.
        QFETCH(int, room);
        QFETCH(int, rows);
        QFETCH(bool, listed);
        TestZgnCard card = threePupils();
        // For 0 rows the text is an empty string, not a stored text without rows.
        card.Pupils[0].Texts = {rows ? TestZgnCard::Stored(rowsOf(rows)) : QString(), QString(), QString(),
                                QString()};
        card.Pupils[0].BoxHeights = {room, 350, 350, 350};
        // The rows with an empty text reach the print dialog, which has to be turned down for the
        // test to go on.
        ErrorCatcher errors(nullptr, [](QDialog& d) { d.reject(); });
        card.PrintZgn(*m_vpe, 1, 1, false, false);
        QCOMPARE(errors.Boxes().size(), listed ? 1 : 0);
        if (listed)
            QCOMPARE(errors.Boxes().at(0).text,
                     QStringLiteral("Fehler in Zeugnis 'Anna Ober' :   Zuviel Text in Feld 'Verhalten'\n"));
    }

    void wappen_data()
    {
        QTest::addColumn<QString>("file"); // "bmp", "missing", "damaged" or empty
        QTest::addColumn<bool>("preview");
        QTest::newRow("picture, preview") << "bmp" << true;
        QTest::newRow("picture, print") << "bmp" << false;
        QTest::newRow("no file name") << "" << true;
        QTest::newRow("missing, preview") << "missing" << true;
        QTest::newRow("missing, refusal") << "missing" << false;
        QTest::newRow("damaged, print") << "damaged" << false;
    }
    void wappen()
    {
        QFETCH(QString, file);
        QFETCH(bool, preview);
        // A directory of its own gives each data row a path not used before. A missing picture is
        // told once while the program runs, so with a fixed path the second of the two "missing"
        // rows would get no message.
        QTemporaryDir dir;
        QString path;
        if (file == QLatin1String("bmp")) {
            // 300 × 150 pixels at 300 dpi: 25.4 × 12.7 mm.
            QImage image(300, 150, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            // The resolution is stored per metre: 300 dots in 0.0254 m make 11811.
            image.setDotsPerMeterX(qRound(300 / 0.0254));
            image.setDotsPerMeterY(qRound(300 / 0.0254));
            path = dir.filePath(QStringLiteral("Wappen.bmp"));
            QVERIFY(image.save(path, "BMP"));
        } else if (file == QLatin1String("missing")) {
            path = dir.filePath(QStringLiteral("fehlt.bmp"));
        } else if (file == QLatin1String("damaged")) {
            path = dir.filePath(QStringLiteral("kaputt.bmp"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("BM kein Bild");
        }
        TestZgnCard card = threePupils();
        ZgnPrintFrame::Run run = card.MakeRun();
        run.WappenFile = path;
        // Pupils 1 and 3 are asked for the arms; pupil 2 shall overflow when printed.
        card.Pupils[1].Texts = {TestZgnCard::Stored(rowsOf(3)), QString(), QString(), QString()};
        // A box of 10 (1 mm) has no room for three rows. It matters in the "missing" rows, where
        // the callback below draws the card for pupil 2 as well.
        card.Pupils[1].BoxHeights = {10, 350, 350, 350};
        ZgnPrintFrame frame(*m_vpe, run);
        QStringList order;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& box) {
                order << (box.text.startsWith(QStringLiteral("Die Wappendatei")) ? "arms" : "refusal");
                // An extra entry would break the comparison with the expected order, so a message
                // shown after the preview has opened fails the test.
                if (m_vpe->Preview())
                    order << "after the preview";
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                order << "print";
                d.reject();
            });
        QList<int> pens;
        frame.PrintZgn(1, 3, preview, false, [&](ZgnPrintFrame& f, qint32 position) {
            f.WriteLabel(150, 1000, -300, -1, QStringLiteral("Seite"));
            if (position != 2)
                f.DrawWappen(150, 100);
            // The picture is recorded with pen width 0, but the pen has to be back at 1 for the
            // lines that follow.
            pens << f.VPE().PenWidth();
            if (position == 2 && file == QLatin1String("missing"))
                card.Draw(f, position);
        });
        QCOMPARE(pens, QList<int>({1, 1, 1}));
        int pictures = 0;
        for (int p = 1; p <= 3; ++p)
            for (const PrintOp& op : m_vpe->Pages().at(p - 1).ops)
                if (op.kind == PrintOp::Picture) {
                    ++pictures;
                    QVERIFY(p != 2);
                    // 254 × 127 units at (150, 100): 150 + 254 = 404 and 100 + 127 = 227.
                    QCOMPARE(boxOf(op), QList<int>({150, 100, 404, 227}));
                    QCOMPARE(op.file, path);
                    QCOMPARE(op.flags, 2);
                    QCOMPARE(op.penWidth, 0);
                }
        const bool bad = file == QLatin1String("missing") || file == QLatin1String("damaged");
        // Two pictures, on pages 1 and 3, as pupil 2 does not ask for one. An unusable file leaves
        // them out but does not stop the run.
        QCOMPARE(pictures, file == QLatin1String("bmp") ? 2 : 0);
        QStringList expected;
        // The message about the arms comes first and just once, though two cards ask for them. A
        // print then goes on to its dialog, or to the refusal if pupil 2 overflows; a preview adds
        // nothing.
        if (bad)
            expected << "arms";
        if (!preview)
            expected << (file == QLatin1String("missing") ? "refusal" : "print");
        QCOMPARE(order, expected);
        if (bad) {
            QCOMPARE(errors.Boxes().at(0).text,
                     QStringLiteral("Die Wappendatei '%1' fehlt oder ist kein lesbares Bild.\n\n"
                                    "»  Die Zeugnisse werden ohne Wappen gedruckt.")
                         .arg(QFileInfo(path).fileName()));
            QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Zeugnisdruck ..."));
            QCOMPARE(errors.Boxes().at(0).icon, forms::Icon::Information);
        }
        QCOMPARE(bool(m_vpe->Preview()), preview);
    }

    // A missing picture is named by its file name alone, once while the program runs; another missing
    // picture is named in its turn.
    void wappenMissingToldOncePerRun()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("fehlt.bmp"));
        const QString second = dir.filePath(QStringLiteral("auch weg.png"));
        QStringList told;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& box) {
                told << box.text;
                return forms::Answer::OK;
            },
            [](QDialog& d) { d.reject(); });
        // Each round has a new frame, so what was already told is remembered outside the frame.
        // Coming back to the first path after the second shows that more than the latest one is
        // remembered.
        for (const QString& path : {first, first, second, first}) {
            TestZgnCard card = threePupils();
            ZgnPrintFrame::Run run = card.MakeRun();
            run.WappenFile = path;
            ZgnPrintFrame frame(*m_vpe, run);
            frame.PrintZgn(1, 1, false, false, [](ZgnPrintFrame& f, qint32) { f.DrawWappen(150, 100); });
        }
        QCOMPARE(told, QStringList({QStringLiteral("Die Wappendatei 'fehlt.bmp' fehlt oder ist kein lesbares "
                                                   "Bild.\n\n»  Die Zeugnisse werden ohne Wappen gedruckt."),
                                    ZgnPrintFrame::WappenMissingText(second)}));
        // The message must not give away the directory, just the file name.
        QVERIFY(!told.at(1).contains(dir.path()));
    }

private:
    // Replaced by init() before each test. Frames hold a reference to the engine, so they are kept
    // local to a test.
    std::unique_ptr<PrintEngine> m_vpe;
};

KALMORA_TEST_MAIN(TestZgnPrintFrame)
#include "tst_ZgnPrintFrame.moc"
