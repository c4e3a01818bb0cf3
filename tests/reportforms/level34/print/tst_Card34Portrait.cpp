// The portrait A4 year reports of class levels 3 and 4, filled and blank, on one geometry.
#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/common/dlg_PrZgnEmpty.h"
#include "reportforms/level34/Card34TestPages.h"
#include "reportforms/level34/frm_Zgn3_A4.h"
#include "reportforms/level34/frm_Zgn4_A4.h"
#include "reportforms/level34/print/BlankCard3_A4.h"
#include "reportforms/level34/print/BlankCard4_A4.h"
#include "reportforms/level34/print/Card34Portrait.h"
#include "reportforms/level34/print/ZgnCard3_A4.h"
#include "reportforms/level34/print/ZgnCard4_A4.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/TestMain.h"
#include "support/TestZgnCard.h"
#include "support/Zgn34Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

using print::PrintOp;

namespace {

using Ints = QList<int>;

// Collects copies of one page's operations of a kind, in recorded order. Pages count from 1 here
// but from 0 in the engine, hence the subtraction; the page must exist, because at() does not
// tolerate an index out of range.
QList<PrintOp> ops(const PrintEngine& vpe, int page, PrintOp::Kind kind)
{
    QList<PrintOp> found;
    for (const PrintOp& op : vpe.Pages().at(page - 1).ops)
        if (op.kind == kind)
            found << op;
    return found;
}

// The text operation of a page that reads as the text (rows joined by line feeds); none: kind Line.
PrintOp text(const PrintEngine& vpe, int page, const QString& joined)
{
    // Matches exactly or after simplified(), which turns line breaks and runs of blanks into
    // single blanks. A text may thus be found however it is broken, and the first match wins. A
    // search for a lone blank would match any blank text, so tests that count blanks compare
    // Joined() themselves.
    for (const PrintOp& op : ops(vpe, page, PrintOp::Text))
        if (op.Joined() == joined || op.Joined().simplified() == joined.simplified())
            return op;
    PrintOp none;
    none.kind = PrintOp::Line;
    return none;
}

// Matches by the beginning only, so whatever follows the heading's first words is left open.
// Without a match it returns a default operation, which is why a caller checks that y is above 0.
PrintOp assessmentHeading(const PrintEngine& vpe, int page)
{
    for (const PrintOp& op : ops(vpe, page, PrintOp::Text))
        if (op.Joined().startsWith(QStringLiteral("Allgemeine Beurteilung")))
            return op;
    return PrintOp();
}

// The lowest bottom of the texts of a page that start above y.
int lowestBottomAbove(const PrintEngine& vpe, int page, int y)
{
    // Starts from 0, which is also the result when no text begins above y. A text starting exactly
    // at y is left out, so a heading's own y can be passed without counting the heading.
    int bottom = 0;
    for (const PrintOp& op : ops(vpe, page, PrintOp::Text))
        if (op.y < y)
            bottom = std::max(bottom, op.y2);
    return bottom;
}

// Relies on the marker of text(): a miss comes back with the kind Line, which no match can have,
// as only text operations are searched.
bool hasText(const PrintEngine& vpe, int page, const QString& joined)
{
    return text(vpe, page, joined).kind == PrintOp::Text;
}

// The horizontal lines of a page that start at x, top to bottom.
QList<PrintOp> linesFrom(const PrintEngine& vpe, int page, int x)
{
    // Nothing is sorted here: the lines keep the order in which the page recorded them. The
    // callers that take a first or last entry depend on lines being drawn downwards.
    QList<PrintOp> found;
    for (const PrintOp& op : ops(vpe, page, PrintOp::Line))
        if (op.x == x && op.y == op.y2)
            found << op;
    return found;
}

// Asks for an exact horizontal line, drawn from the left end to the right. The same line recorded
// from right to left, or off by one unit, does not count.
bool hasLine(const PrintEngine& vpe, int page, int x, int y, int x2)
{
    for (const PrintOp& op : ops(vpe, page, PrintOp::Line))
        if (op.x == x && op.y == y && op.x2 == x2 && op.y2 == y)
            return true;
    return false;
}

// Builds numbered rows, so rowsOf(2) is "Zeile 1" and "Zeile 2". The tests choose n by whether the
// text should fit its box.
QStringList rowsOf(int n)
{
    QStringList rows;
    for (int i = 1; i <= n; ++i)
        rows << QStringLiteral("Zeile %1").arg(i);
    return rows;
}

// A fixture's class with its first three subjects, the first pupil's denomination, the class
// teacher's name with outer blanks, the options (no country line, no coat of arms) and the cards.
struct Class34 {
    // The blanks around the teacher's name are deliberate, since the card is expected to print it
    // trimmed. A class may be built with no pupils; the denomination is then skipped, because
    // there is no first pupil to set it on.
    Class34(int klaSt, int rand = 15, int fasDist = 60, int pupils = 2)
        : f(klaSt, 2, fasDist, rand, 4, pupils), kla(f.Kla())
    {
        opt()->setHeaderWappenOption(0);
        opt()->setHeaderCountryOption(0);
        kla->setKlaLehrer(QStringLiteral(" Frau Gül "));
        kla->setKlaLehrerGeschl(2);
        if (pupils > 0)
            pupil(1)->setKonf(QStringLiteral("rk."));
        fa(1, QStringLiteral("Religionslehre"));
        fa(2, QStringLiteral("Deutsch"));
        fa(3, QStringLiteral("Mathematik"));
    }
    void fa(int pos, const QString& bez, bool isLong = false) { f.Fa(pos, bez, isLong); }
    // Fills positions 4 to 20; the constructor has already named 1 to 3. Tests that need the
    // longest subject table call this before printing.
    void all20()
    {
        for (int p = 4; p <= 20; ++p)
            fa(p, QStringLiteral("Fach %1").arg(p));
    }
    std::shared_ptr<clsSchue> pupil(int i) { return f.Schue(i); }
    clsSettingsOpt* opt() { return f.App().App()->Settings()->Optionen(); }
    // These four functions build a new card at each call, from the class and the options of this
    // fixture, so the fixture must outlive the returned card's use.
    ZgnCard3_A4 card3() { return ZgnCard3_A4(*kla, opt(), QStringLiteral("frm_Zgn3_A4")); }
    ZgnCard4_A4 card4() { return ZgnCard4_A4(*kla, opt(), QStringLiteral("frm_Zgn4_A4")); }
    BlankCard3_A4 blank3() { return BlankCard3_A4(*kla, opt(), QStringLiteral("frm_Zgn3_A4")); }
    BlankCard4_A4 blank4() { return BlankCard4_A4(*kla, opt(), QStringLiteral("frm_Zgn4_A4")); }

    // Must stay declared before kla: members are initialised in the order of declaration, and kla
    // is fetched from f.
    Zgn34Fixture f;
    std::shared_ptr<clsKla> kla;
    QTemporaryDir dir;
};

// Options for a number of copies without pupil names. The distance of the guide lines is in
// millimetres, so 8 puts them 80 units apart on the page.
ZgnBlankOptions unnamed(qint32 count, qint32 dist = 0)
{
    ZgnBlankOptions o;
    o.ForAllSchues = false;
    o.CountZgns = count;
    o.TextLinesDist = dist;
    return o;
}

// Options for one form a pupil. CountZgns keeps its default here, as the number of pages is
// expected to follow the class.
ZgnBlankOptions named(qint32 dist = 0)
{
    ZgnBlankOptions o;
    o.ForAllSchues = true;
    o.TextLinesDist = dist;
    return o;
}

// Lists the pages that carry the test's coat of arms at its exact place and size: 300 × 150 pixels
// at 300 dpi are 25.4 × 12.7 mm, hence 254 × 127 units from (250, 100). A picture at another place
// or scale is not counted.
QList<int> picturePages(const PrintEngine& vpe)
{
    QList<int> pages;
    for (int p = 1; p <= vpe.PageCount(); ++p)
        for (const PrintOp& op : ops(vpe, p, PrintOp::Picture))
            if (op.x == 250 && op.y == 100 && op.x2 == 250 + 254 && op.y2 == 100 + 127)
                pages << p;
    return pages;
}

} // namespace

// The tests share the engine in m_vpe, replaced before each run, and the school's global settings.
// Printing goes into the open document, so a test that prints a second time calls OpenDocument
// first and then finds its new pages counted from 1 again.
class tst_Card34Portrait : public QObject {
    Q_OBJECT

    std::unique_ptr<PrintEngine> m_vpe;

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. The globals outlive a
    // single test, and pdfPages sets the second school name, so all of them are put back here. The
    // headmaster's name has outer blanks on purpose: the card must print it without them.
    void init()
    {
        m_vpe = std::make_unique<PrintEngine>();
        m_vpe->OpenDocument();
        mod_Main::gSchulname1 = QStringLiteral("Grundschule am Park");
        mod_Main::gSchulname2.clear();
        mod_Main::gSchulname3.clear();
        mod_Main::gSchulleiter = QStringLiteral(" Herr Berg ");
        mod_Main::gSchulleiterGeschlecht = 1;
        mod_Main::gSJahrFormat = 1;
    }
    void cleanup() { m_vpe.reset(); }

    // --- Geometry

    void signatureThirds_data()
    {
        // The width from 250 to R is split into thirds. At margin 15, R is 2100 − 150 = 1950 and a
        // third is 1700 / 3, about 567: the head's line ends at 250 + 567 = 817 and the teacher's
        // begins at 1950 − 567 = 1383. The seal stands 65 left of the middle between them, at 1100
        // − 65 = 1035.
        QTest::addColumn<int>("rand");
        QTest::addColumn<Ints>("places"); // R, head line end, seal, class line start
        QTest::newRow("margin 15") << 15 << Ints{1950, 817, 1035, 1383};
        QTest::newRow("margin 30") << 30 << Ints{1800, 767, 960, 1283};
        QTest::newRow("margin 20") << 20 << Ints{1900, 800, 1010, 1350};
        QTest::newRow("margin 0") << 0 << Ints{2100, 867, 1110, 1483};
    }
    void signatureThirds()
    {
        QFETCH(int, rand);
        QFETCH(Ints, places);
        const Card34Portrait g(rand, Card34Portrait::Year3);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in the list would otherwise split the macro's arguments.
        QCOMPARE((Ints{g.R, g.HeadSignatureX2(), g.SealX(), g.ClassSignatureX()}), places);
    }

    void remarks_data()
    {
        // The top is 2350 − 10 H and the room 10 H + 20. For 12.25 the unrounded top is 2227.5,
        // which becomes 2228, while the room keeps its half at 142.5. The room is therefore not
        // derived from the rounded top.
        QTest::addColumn<float>("H");
        QTest::addColumn<int>("top");
        QTest::addColumn<double>("room");
        QTest::newRow("new report") << 10.0f << 2250 << 120.0;
        QTest::newRow("half to even") << 12.25f << 2228 << 142.5;
        QTest::newRow("12.5") << 12.5f << 2225 << 145.0;
        QTest::newRow("15") << 15.0f << 2200 << 170.0;
    }
    void remarks()
    {
        QFETCH(float, H);
        QFETCH(int, top);
        QFETCH(double, room);
        QCOMPARE(Card34Portrait::RemarksTop(H), top);
        QCOMPARE(Card34Portrait::RemarksRoom(H), room);
    }

    void rowsAndHeading()
    {
        const Card34Portrait y3(15, Card34Portrait::Year3);
        const Card34Portrait leaving(15, Card34Portrait::Leaving);
        const Card34Portrait other(15, Card34Portrait::NotPromoted);
        // Subjects fill two columns, odd positions at 250 and even ones at 1300, so a row is
        // (position − 1) / 2 in integer division. Position 20 gives 19 / 2 = 9 and stands nine
        // pitches below the first row.
        QCOMPARE(y3.SubjectRowY(1, 60), 800);
        QCOMPARE(y3.SubjectRowY(2, 60), 800);
        QCOMPARE(y3.SubjectRowY(20, 60), 800 + 9 * 60);
        QCOMPARE((Ints{y3.SubjectX(3), y3.SubjectX(4)}), (Ints{250, 1300}));
        // FasDist 60: the heading at 1400 after position 19 or 20, at 860 after 1 or 2.
        QCOMPARE(y3.AssessmentHeadingY(20, 60), 1400);
        QCOMPARE(y3.AssessmentHeadingY(19, 60), 1400);
        QCOMPARE(y3.AssessmentHeadingY(2, 60), 860);
        // No position drawn: one row pitch below the subject heading, (0 − 1) halved being 0.
        QCOMPARE(y3.AssessmentHeadingY(0, 60), 860);
        // The leaving certificate starts its subject part at 980 and the first row 90 lower. Nine
        // subjects take five rows, so the heading comes to 980 + 300 + 50 = 1330; on the other
        // class-4 card it is 700 + 300 + 100 = 1100.
        QCOMPARE(leaving.SubjectRowY(1, 60), 1070);
        QCOMPARE(leaving.AssessmentHeadingY(9, 60), 980 + 5 * 60 + 50);
        QCOMPARE(other.AssessmentHeadingY(9, 60), 700 + 5 * 60 + 100);
        // Date, signatures and legend stand 20 lower on the class-4 cards than on the class-3
        // card.
        QCOMPARE((Ints{y3.DateY(), y3.SignatureY(), y3.LegendY()}), (Ints{2400, 2550, 2750}));
        QCOMPARE((Ints{leaving.DateY(), leaving.SignatureY(), other.LegendY()}), (Ints{2420, 2570, 2770}));
    }

    void legends_data()
    {
        // The two flags act independently on the wording and on the line break. Short forms add
        // the abbreviation after each grade, while the combined form breaks after the second
        // grade. Not combined, the text breaks after the third grade with short forms and not at
        // all without them.
        QTest::addColumn<bool>("shortForms");
        QTest::addColumn<bool>("combined");
        QTest::addColumn<QString>("legend");
        QTest::newRow("promoted, combined")
            << false << true
            << "  sehr gut (1),  gut (2),\nbefriedigend (3),  ausreichend (4),  "
               "mangelhaft (5),  ungenügend (6)";
        QTest::newRow("promoted") << false << false
                                  << "  sehr gut (1),  gut (2),  befriedigend (3),  ausreichend (4),  "
                                     "mangelhaft (5),  ungenügend (6)";
        QTest::newRow("short forms, combined")
            << true << true
            << "  sehr gut (1) = sgt,  gut (2) = gut,\nbefriedigend (3) = bfr,  ausreichend (4) = ausr,  "
               "mangelhaft (5) = mgh,  ungenügend (6) = ung";
        QTest::newRow("short forms")
            << true << false
            << "  sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\n"
               "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung";
    }
    void legends()
    {
        QFETCH(bool, shortForms);
        QFETCH(bool, combined);
        QFETCH(QString, legend);
        QCOMPARE(Card34Portrait::Legend(shortForms, combined), legend);
    }

    // --- Filled class-3 card

    void year3Card()
    {
        Class34 c(3, 15, 60, 1);
        // Together with the empty date below, these switches bring out the underlined blanks. The
        // grade set at position 2 leaves positions 1 and 3 empty, and those are the two grade
        // lines counted later.
        c.kla->setULNoDaten(true);
        c.kla->setULDate(true);
        c.kla->setDatum(QString());
        auto data = c.pupil(1)->Zgn36Data();
        data->setTextBeurtHeightA4(12.25f);
        data->setNote(2, 200);
        ErrorCatcher errors;
        c.card3().PrintZgn(*m_vpe, 1, 1, true, false);
        QCOMPARE(errors.Count(), 0);
        QVERIFY(errors.Boxes().isEmpty());
        QCOMPARE(m_vpe->PageCount(), 1);
        QCOMPARE(m_vpe->PageOrientation(), 1);
        // Signature thirds of R 1950.
        QVERIFY(hasLine(*m_vpe, 1, 250, 2550, 817));
        QVERIFY(hasLine(*m_vpe, 1, 1383, 2550, 1950));
        const PrintOp seal = text(*m_vpe, 1, QStringLiteral("(Dienstsiegel\nder Schule)"));
        QCOMPARE((Ints{seal.x, seal.y}), (Ints{1035, 2530}));
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Klassenlehrerin\nFrau Gül")).x, 1383);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Schulleiter\nHerr Berg")).y, 2555);
        // H 12.25: the remarks label at 2228.
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Bemerkungen:")).y, 2228);
        // The class-3 card prints the denomination of any pupil.
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Religionslehre\n( rk. )")));
        // Empty grades and an empty date write one blank with their lines under it.
        const PrintOp grade = text(*m_vpe, 1, c.kla->GetNotenText(200));
        // Position 2 is in the right column, which begins at 1300, and the grade stands 400
        // further right. In the left column the same offset gives 650, the x used for the blanks
        // and lines below.
        QCOMPARE(grade.x, 1300 + 400);
        int blanks = 0;
        // Empty grades are also single blanks at x 650, so the limit of 2350 picks out the date
        // row, which starts at 2400.
        for (const PrintOp& op : ops(*m_vpe, 1, PrintOp::Text))
            if (op.Joined() == QLatin1String(" ") && op.x == 650 && op.y > 2350)
                ++blanks;
        QCOMPARE(blanks, 1);
        int gradeLines = 0; // the grade lines of Religionslehre and Mathematik in the left column
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 650))
            if (op.x2 == 900 && op.y > 800 && op.y < 1000)
                ++gradeLines;
        QCOMPARE(gradeLines, 2);
        // The legend is recorded as one text with the subject heading in front, so the search
        // string has to be put together the same way.
        const PrintOp legend = text(*m_vpe, 1, c.kla->GetKlaFaHeader() + Card34Portrait::Legend(true, false));
        QCOMPARE((Ints{legend.x, legend.y}), (Ints{400, 2750}));
    }

    void year3Overflow()
    {
        // 20 subjects at FasDist 100 and a remarks height of 50 mm leave the assessment no room: one
        // row is too much, an empty assessment passes.
        Class34 c(3, 15, 100, 2);
        // Ten rows of 100 put the assessment heading at 800 + 1000 = 1800. A remarks height of 50
        // puts the remarks at 2350 − 500 = 1850, so only 50 units are left for the heading and its
        // text.
        c.all20();
        for (int i = 1; i <= 2; ++i)
            c.pupil(i)->Zgn36Data()->setTextBeurtHeightA4(50.0f);
        // Only the first pupil gets a text. The second has the same lack of room but nothing to
        // print, and must not appear in the message.
        c.pupil(1)->Zgn36Texte()->setBeurt(TestZgnCard::Stored({QStringLiteral("Eine Zeile")}));
        {
            ErrorCatcher errors;
            // The preview shows the page without reporting the overflow; the message belongs to
            // the real print run further down.
            c.card3().PrintZgn(*m_vpe, 1, 2, true, false);
            QVERIFY(errors.Boxes().isEmpty());
        }
        // Without room none of it shows: the red marking stays inside its box.
        QVERIFY(!text(*m_vpe, 1, QStringLiteral("Eine Zeile")).layout);
        m_vpe->OpenDocument();
        // Watches for job status changes from the engine. Zero signals at the end show that the
        // run stopped at the message and started no print job.
        QSignalSpy status(m_vpe.get(), &PrintEngine::JobStatusChanged);
        ErrorCatcher errors;
        c.card3().PrintZgn(*m_vpe, 1, 2, false, false);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text,
                 QStringLiteral(
                     "Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Allgemeine Beurteilung'\n"));
        QCOMPARE(status.size(), 0);
    }

    // Twenty subjects at row distance 200: the rows that would run into the remarks are left out,
    // the assessment behind them too, nothing prints over anything, and a filled card is listed.
    // At the largest label size and the smallest row distance the religion label with its
    // denomination row shrinks to stay above the next subject row; nothing prints over anything.
    void religionLabelWithinRow_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<QString>("religion");
        const QString named = QStringLiteral("Religionslehre\n( rk. )");
        QTest::newRow("class 3") << 3 << false << 60 << named;
        QTest::newRow("class 3, 75") << 3 << false << 75 << named;
        QTest::newRow("class 4, not promoted") << 4 << false << 60 << named;
        QTest::newRow("blank class 3, unnamed")
            << 3 << true << 60 << QStringLiteral("Religionslehre\n( ______ )");
        QTest::newRow("blank class 4, named") << 4 << true << 60 << named;
    }
    void religionLabelWithinRow()
    {
        QFETCH(int, klaSt);
        QFETCH(bool, blank);
        QFETCH(int, fasDist);
        QFETCH(QString, religion);
        Class34 c(klaSt, 15, fasDist, 1);
        c.all20();
        // Size 12 in rows of 60 or 75 is too large for a label of two lines, so the test can
        // expect a reduced size, from 6 up to but not including 12.
        c.kla->setZgnLablesFontSize(12);
        // The class-4 card prints the denomination only for a pupil who is not promoted; a leaving
        // certificate would have just one label row to check.
        c.pupil(1)->Zgn36Data()->setIsVersetzt(false);
        ErrorCatcher errors;
        if (blank && klaSt == 3)
            c.blank3().PrintZgnEmpty(*m_vpe, true, unnamed(1));
        else if (blank)
            c.blank4().PrintZgnEmpty(*m_vpe, true, named());
        else if (klaSt == 3)
            c.card3().PrintZgn(*m_vpe, 1, 1, true, false);
        else
            c.card4().PrintZgn(*m_vpe, 1, 1, true, false);
        QCOMPARE(errors.Count(), 0);
        const QList<PrintOp>& page = m_vpe->Pages().at(0).ops;
        // Saves the page as a picture named after the data row, with blanks turned into
        // underscores and commas removed. It is done before the checks, so the picture also exists
        // when one of them fails.
        PageOps::SavePicture(m_vpe->Pages().at(0), QStringLiteral("card%1_a4_religion_label12_%2")
                                                       .arg(klaSt)
                                                       .arg(QString::fromLatin1(QTest::currentDataTag())
                                                                .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                                .remove(QLatin1Char(','))));
        const PrintOp* label = PageOps::Text(page, religion);
        QVERIFY(label);
        QCOMPARE(label->Rows().size(), 2);
        // Joining the overlaps and comparing them with an empty string makes a failure print the
        // texts concerned, not just their number.
        QCOMPARE(PageOps::Overprints(page).join(QLatin1Char('\n')), QString());
        QVERIFY(label->layout->Font().size >= 6 && label->layout->Font().size < 12);
    }

    void subjectRowsPastTheFoot_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<bool>("promoted");
        QTest::newRow("class 3") << 3 << false << true;
        QTest::newRow("class 4, leaving") << 4 << false << true;
        QTest::newRow("class 4, not promoted") << 4 << false << false;
        QTest::newRow("blank class 3") << 3 << true << true;
        QTest::newRow("blank class 4, not promoted") << 4 << true << false;
    }
    void subjectRowsPastTheFoot()
    {
        QFETCH(int, klaSt);
        QFETCH(bool, blank);
        QFETCH(bool, promoted);
        // At a pitch of 200 the tenth row would start at 800 + 9 × 200 = 2600 on the class-3 card,
        // far below the remarks at 2250. Position 4 lies in the second row and still fits,
        // position 20 does not.
        Class34 c(klaSt, 15, 200, 1);
        c.all20();
        c.pupil(1)->Zgn36Data()->setIsVersetzt(promoted);
        // Chooses the card by level and kind, so the same call can serve for the preview and the
        // print run. The preview flag decides whether the left-out rows are reported.
        const auto print = [&](bool preview) {
            if (blank && klaSt == 3)
                c.blank3().PrintZgnEmpty(*m_vpe, preview, named());
            else if (blank)
                c.blank4().PrintZgnEmpty(*m_vpe, preview, named());
            else if (klaSt == 3)
                c.card3().PrintZgn(*m_vpe, 1, 1, preview, false);
            else
                c.card4().PrintZgn(*m_vpe, 1, 1, preview, false);
        };
        print(true);
        // This reference points into the engine's pages. It must not be used after OpenDocument is
        // called again below.
        const QList<PrintOp>& page = m_vpe->Pages().at(0).ops;
        PageOps::SavePicture(m_vpe->Pages().at(0), QStringLiteral("card%1_a4_%2_rows200_subjects20")
                                                       .arg(klaSt)
                                                       .arg(QString::fromLatin1(QTest::currentDataTag())
                                                                .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                                .remove(QLatin1Char(','))));
        QCOMPARE(PageOps::Overprints(page).join(QLatin1Char('\n')), QString());
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Fach 4")));
        QVERIFY(!hasText(*m_vpe, 1, QStringLiteral("Fach 20")));
        const int remarks = text(*m_vpe, 1, QStringLiteral("Bemerkungen:")).y;
        // Measures the ink of each subject label, not just its starting point, so a label that
        // begins above the remarks but reaches into them fails as well.
        for (const PrintOp& op : page)
            if (op.Joined().startsWith(QStringLiteral("Fach ")))
                QVERIFY2(PageOps::Ink(op).bottom() <= remarks, qPrintable(op.Joined()));
        // The message names a pupil's filled report, so blank forms end here with the check of the
        // page alone.
        if (blank)
            return;

        m_vpe->OpenDocument();
        QSignalSpy status(m_vpe.get(), &PrintEngine::JobStatusChanged);
        ErrorCatcher errors;
        print(false);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text,
                 QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Fächer'\n"));
        QCOMPARE(status.size(), 0);
    }

    // --- Filled class-4 card

    void year4PromotedThenNot()
    {
        Class34 c(4, 15, 60, 2);
        c.kla->setULSchueDaten(true);
        c.pupil(2)->Zgn36Data()->setIsVersetzt(false);
        // Both pupils now have the same denomination. Any difference between the two pages in the
        // religion label thus comes from the promotion.
        c.pupil(2)->setKonf(QStringLiteral("rk."));
        ErrorCatcher errors;
        c.card4().PrintZgn(*m_vpe, 1, 2, true, false);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(m_vpe->PageCount(), 2);
        // The leaving certificate: name and birth rows, the statement, the subjects from 980.
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Vor- und Zuname")).y, 535);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("geboren am")).y, 625);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("in")).y, 715);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("hat das Ziel der Grundschule erreicht.")).y, 890);
        QCOMPARE(text(*m_vpe, 1, c.kla->GetKlaFaHeader()).y, 980);
        QVERIFY(hasText(*m_vpe, 1, c.kla->ZgnTitle1()));
        QVERIFY(!hasText(*m_vpe, 1, QStringLiteral("Klasse")));
        // A promoted pupil's denomination is not printed; empty birth values are one blank, underlined.
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Religionslehre")));
        // Counts blanks with an exact comparison because text() would ignore them. The window from
        // 600 to 890 leaves out the name row at 535 and the statement at 890.
        int birthBlanks = 0;
        for (const PrintOp& op : ops(*m_vpe, 1, PrintOp::Text))
            if (op.Joined() == QLatin1String(" ") && op.x == 650 && op.y > 600 && op.y < 890)
                ++birthBlanks;
        QCOMPARE(birthBlanks, 3);
        int birthLines = 0;
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 650))
            if (op.y > 500 && op.y < 890)
                ++birthLines;
        QCOMPARE(birthLines, 4); // name and three birth rows
        // The promoted pupil's legend has no short forms while the other page's has them, although
        // both cards come from the same run.
        QCOMPARE(text(*m_vpe, 1, c.kla->GetKlaFaHeader() + Card34Portrait::Legend(false, false)).y, 2770);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Datum")).y, 2420);

        // Not promoted: class and name rows, the subjects from 700, the denomination under religion.
        QCOMPARE(text(*m_vpe, 2, QStringLiteral("Klasse")).y, 500);
        QCOMPARE(text(*m_vpe, 2, QStringLiteral("Vor- und Zuname")).y, 600);
        QCOMPARE(text(*m_vpe, 2, c.kla->GetKlaFaHeader()).y, 700);
        QVERIFY(hasText(*m_vpe, 2, QStringLiteral("Religionslehre\n( rk. )")));
        QVERIFY(!hasText(*m_vpe, 2, QStringLiteral("hat das Ziel der Grundschule erreicht.")));
        QCOMPARE(text(*m_vpe, 2, c.kla->GetKlaFaHeader() + Card34Portrait::Legend(true, false)).y, 2770);
        // The heading one row pitch below the last row, 230 lower on the leaving certificate, where
        // at this row distance its place (20 below the last row's top) lies inside the row: there it
        // starts at the row's bottom.
        QCOMPARE(assessmentHeading(*m_vpe, 1).y, lowestBottomAbove(*m_vpe, 1, 980 + 2 * 60 + 50));
        QVERIFY(assessmentHeading(*m_vpe, 1).y > 980 + 2 * 60 + 50);
        QCOMPARE(assessmentHeading(*m_vpe, 2).y, 700 + 2 * 60 + 100);
    }

    void assessmentHeadingClearOfRows_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<bool>("promoted");
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<int>("labelSize");
        QTest::addColumn<bool>("longLast");
        QTest::addColumn<int>("partY"); // the heading's place; -1: it moves below the rows
        // Ten rows put the planned place at 980 + 600 + 50 = 1630, but the last row starts at 1070
        // + 540 = 1610 and its label reaches further down. With a pitch of 100 the place is 2030
        // and the row starts at 1970, so size 12 fits and nothing moves.
        QTest::newRow("leaving 60 size 8") << false << true << 60 << 8 << false << -1;
        QTest::newRow("leaving 60 size 12 long") << false << true << 60 << 12 << true << -1;
        QTest::newRow("leaving 100 size 12") << false << true << 100 << 12 << false << 980 + 10 * 100 + 50;
        QTest::newRow("not promoted 60 size 8") << false << false << 60 << 8 << false << 700 + 10 * 60 + 100;
        QTest::newRow("not promoted 60 long") << false << false << 60 << 12 << true << -1;
        QTest::newRow("blank leaving 60 size 10") << true << true << 60 << 10 << false << -1;
    }

    void assessmentHeadingClearOfRows()
    {
        // Twenty subjects: the heading never stands on the last row's label, addition or grade.
        QFETCH(bool, blank);
        QFETCH(bool, promoted);
        QFETCH(int, fasDist);
        QFETCH(int, labelSize);
        QFETCH(bool, longLast);
        QFETCH(int, partY);
        Class34 c(4, 20, fasDist, 1);
        c.all20();
        // Gives the last left-hand subject a long name and an addition, which makes its label
        // taller than the grade beside it needs. The heading must then clear the label, not only
        // the row's nominal place.
        if (longLast) {
            c.fa(19, QStringLiteral("Fächerverbund mit langem Namen"), true);
            c.kla->KlaFas()->Item(19)->setBezZusatz(QStringLiteral("(mit Zusatz)"));
        }
        c.kla->setZgnLablesFontSize(labelSize);
        c.pupil(1)->Zgn36Data()->setIsVersetzt(promoted);
        if (blank)
            c.blank4().PrintZgnEmpty(*m_vpe, true, named());
        else
            c.card4().PrintZgn(*m_vpe, 1, 1, true, false);
        const int y = assessmentHeading(*m_vpe, 1).y;
        QVERIFY(y > 0);
        // The first check rules out any overlap with the texts above. The second is stricter: an
        // unmoved heading keeps its planned place, and a moved one begins exactly at the lowest
        // bottom, with no extra gap.
        QVERIFY2(lowestBottomAbove(*m_vpe, 1, y) <= y, qPrintable(QString::number(y)));
        if (partY >= 0)
            QCOMPARE(y, partY);
        else
            QCOMPARE(y, lowestBottomAbove(*m_vpe, 1, y));
    }

    void year4BothTooLong()
    {
        Class34 c(4, 15, 60, 1);
        auto texte = c.pupil(1)->Zgn36Texte();
        // Sixty rows and eight rows are both more than their boxes hold. This shows that the check
        // goes on after the first fault and gathers both lines in one message.
        texte->setBeurt(TestZgnCard::Stored(rowsOf(60)));
        texte->setBem(TestZgnCard::Stored(rowsOf(8)));
        QSignalSpy status(m_vpe.get(), &PrintEngine::JobStatusChanged);
        int dialogs = 0;
        // The callback counts the dialogs that open during the run. With the count at 0 and no
        // status signal, the run ended before any printer or file dialog.
        ErrorCatcher errors(nullptr, [&dialogs](QDialog&) { ++dialogs; });
        c.card4().PrintZgn(*m_vpe, 1, 1, false, false);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().at(0).text,
            QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Allgemeine Beurteilung'\n"
                           "Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Bemerkungen'\n"));
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Zeugnisdruck ..."));
        QCOMPARE(status.size(), 0);
        QCOMPARE(dialogs, 0);
    }

    // --- Blank forms

    void blank3()
    {
        Class34 c(3, 15, 60, 1);
        c.kla->setDatum(QStringLiteral("01.07.2011"));
        ErrorCatcher errors;
        c.blank3().PrintZgnEmpty(*m_vpe, true, unnamed(1, 8));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(m_vpe->PageCount(), 1);
        // Religion always has its second line: six underscores without a pupil.
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Religionslehre\n( ______ )")));
        // Class data on request, also on unnamed copies.
        QCOMPARE(text(*m_vpe, 1, c.kla->KlaBez()).x, 650);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Bemerkungen:")).y, 2250);
        const PrintOp date = text(*m_vpe, 1, QStringLiteral("01.07.2011"));
        QCOMPARE(date.layout->Font().size, c.kla->KlaBezFontSize());
        // Legend caption and legend in boxes of 4 and 5 mm.
        const PrintOp caption = text(*m_vpe, 1, QStringLiteral("Notenstufen:"));
        QCOMPARE(caption.y2 - caption.y, 40);
        const PrintOp legend = text(*m_vpe, 1, c.kla->GetKlaFaHeader() + Card34Portrait::Legend(true, false));
        QCOMPARE(legend.y2 - legend.y, 50);
        // Guide lines 8 mm apart: in the assessment down to 2200, in the remarks down to 2350.
        QList<int> assessment, remarks;
        // Separates the guide lines by their left end: the assessment's begin at 250, the remarks'
        // at 650 beside the label. The limits on y keep out the signature line, which also starts
        // at 250.
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 250))
            if (op.x2 == 1950 && op.y > 1000 && op.y < 2250)
                assessment << op.y;
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 650))
            if (op.x2 == 1950 && op.y >= 2250 && op.y < 2400)
                remarks << op.y;
        QVERIFY(assessment.size() > 2);
        // The first entry is the rule of the assessment heading, not a guide line, so the pitch is
        // measured between the second and third: 8 mm are 80 units.
        QCOMPARE(assessment.at(2) - assessment.at(1), 80);
        // Checks both sides of the limit: the last line is not beyond 2200, 50 above the remarks
        // at 2250, and one more line would be. The remarks are treated alike, with 2350 lying 50
        // above the date at 2400.
        QVERIFY(assessment.last() <= 2200 && assessment.last() + 80 > 2200);
        QVERIFY(!remarks.isEmpty());
        QVERIFY(remarks.last() <= 2350 && remarks.last() + 80 > 2350);

        // One form a pupil: the name and the pupil's denomination.
        m_vpe->OpenDocument();
        c.blank3().PrintZgnEmpty(*m_vpe, true, named());
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Vor1 Name1")));
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Religionslehre\n( rk. )")));
    }

    void blank4UnnamedCopies()
    {
        // With no pupils in the class, everything on these pages has to come from the class and
        // the options; the three copies are asked for by count.
        Class34 c(4, 15, 60, 0);
        c.kla->setZgnTitle2(QStringLiteral("der Grundschule"));
        c.blank4().PrintZgnEmpty(*m_vpe, true, unnamed(3));
        QCOMPARE(m_vpe->PageCount(), 3);
        // Reduces a page to text lines with kind, corners and content for each operation, so that
        // a difference between copies shows up as a readable line in the failure message.
        auto signature = [this](int page) { return Card34PageDump(m_vpe->Pages().at(page - 1).ops); };
        QCOMPARE(signature(2), signature(1));
        QCOMPARE(signature(3), signature(1));
        // Leaving certificates without pupil data: bare rules, no denomination, remarks at 2250.
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("hat das Ziel der Grundschule erreicht.")).y, 895);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Religionslehre")).kind, PrintOp::Text);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Bemerkungen:")).y, 2250);
        QCOMPARE(text(*m_vpe, 1, c.kla->ZgnTitle1() + QStringLiteral("\nder Grundschule")).y, 350);
        QVERIFY(!hasText(*m_vpe, 1, c.kla->KlaBez()));
        // The range from 500 to the statement at 895 holds the name row and the three birth rows,
        // one rule each. On the blank form they appear although no underline switch was set on the
        // class.
        int rules = 0;
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 650))
            if (op.y > 500 && op.y < 895)
                ++rules;
        QCOMPARE(rules, 4);
    }

    void blank4Pupils()
    {
        Class34 c(4, 15, 60, 2);
        // Height 15 puts the remarks at 2350 − 150 = 2200, where an unnamed form has 2250. A named
        // blank form thus follows the pupil's stored height.
        c.pupil(1)->Zgn36Data()->setTextBeurtHeightA4(15.0f);
        c.pupil(2)->Zgn36Data()->setIsVersetzt(false);
        // Clears the denomination, which leaves the six underscores also found on unnamed forms.
        c.pupil(2)->setKonf(QString());
        c.blank4().PrintZgnEmpty(*m_vpe, true, named());
        QCOMPARE(m_vpe->PageCount(), 2);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Bemerkungen:")).y, 2200);
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Vor1 Name1")));
        // Not promoted, no denomination: six underscores; class data only on request.
        QVERIFY(hasText(*m_vpe, 2, QStringLiteral("Religionslehre\n( ______ )")));
        QCOMPARE(text(*m_vpe, 2, QStringLiteral("Klasse")).y, 500);
        QVERIFY(hasText(*m_vpe, 2, c.kla->KlaBez()));
        QCOMPARE(text(*m_vpe, 2, c.kla->GetKlaFaHeader() + Card34Portrait::Legend(true, false)).y, 2770);
    }

    void blank4GuideLineOnLimit()
    {
        // The assessment's guide lines count from 2 mm below its rule and end 5 mm above the remarks: a
        // remarks height that puts that end on a line keeps the line.
        Class34 c(4, 15, 60, 1);
        // This first run only serves to find the rule under the assessment heading, whose place
        // depends on the subjects. The height worked out from it is then used in the second run.
        c.blank4().PrintZgnEmpty(*m_vpe, true, named(5));
        int rule = 0;
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 250))
            if (op.x2 == 1950 && op.y > 1000 && rule == 0)
                rule = op.y;
        QVERIFY(rule > 1000);
        const int y0 = rule + 20;
        // Picks the last guide line not below 2230 and then sets the height that makes it the
        // limit. If the rule were at 1200, y0 is 1220, k is 1010 / 50 = 20 and the limit 2220. The
        // height becomes 80 / 10 = 8, which puts the remarks at 2350 − 80 = 2270, exactly 50 below
        // the limit.
        const int k = (2230 - y0) / 50;
        const int limit = y0 + k * 50;
        c.pupil(1)->Zgn36Data()->setTextBeurtHeightA4(float(2300 - limit) / 10.0f);
        m_vpe->OpenDocument();
        c.blank4().PrintZgnEmpty(*m_vpe, true, named(5));
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Bemerkungen:")).y, limit + 50);
        // A line exactly on the limit is kept and the next one is not drawn. At the other end, y0
        // is only the origin of the count: the first line comes one pitch below it.
        QVERIFY(hasLine(*m_vpe, 1, 250, limit, 1950));
        QVERIFY(!hasLine(*m_vpe, 1, 250, limit + 50, 1950));
        QVERIFY(hasLine(*m_vpe, 1, 250, y0 + 50, 1950));
        QVERIFY(!hasLine(*m_vpe, 1, 250, y0, 1950));
    }

    void emptyRuns()
    {
        Class34 c(4, 15, 60, 0);
        ErrorCatcher errors;
        // Two ways to have nothing to print: blank forms for all pupils of an empty class, and a
        // range whose end lies before its start. Each gives its own message, hence two boxes, and
        // neither may leave output or open a preview.
        c.blank4().PrintZgnEmpty(*m_vpe, true, named());
        c.card3().PrintZgn(*m_vpe, 2, 1, true, false);
        QCOMPARE(errors.Boxes().size(), 2);
        QCOMPARE(errors.Boxes().at(0).text, QStringLiteral("Es gibt keine Zeugnisse zu drucken."));
        QVERIFY(!m_vpe->HasOutput());
        QVERIFY(!m_vpe->Preview());
    }

    // --- Coat of arms

    void wappen()
    {
        Class34 c(4, 15, 60, 3);
        // The second pupil is the only one not promoted. The arms belong to the leaving
        // certificate, so they are expected on pages 1 and 3 but not on 2.
        c.pupil(2)->Zgn36Data()->setIsVersetzt(false);
        c.opt()->setHeaderWappenOption(3);
        c.opt()->setHeaderWappenUserFile(Card34Wappen(c.dir));
        ErrorCatcher errors;
        c.card4().PrintZgn(*m_vpe, 1, 3, true, true);
        QCOMPARE(picturePages(*m_vpe), (Ints{1, 3}));
        QCOMPARE(m_vpe->PenWidth(), 1);
        // The draft mark stands left in the corner where the arms are.
        const PrintOp draft = text(*m_vpe, 1, QStringLiteral("E\nN\nT\nW\nU\nR\nF"));
        QCOMPARE((Ints{draft.x, draft.y, draft.x2, draft.y2, draft.align}), (Ints{250, 80, 650, 500, 0}));
        m_vpe->OpenDocument();
        // Unnamed class-4 forms are leaving certificates, so every copy carries the arms, while
        // the named run below again leaves out the second pupil's page.
        c.blank4().PrintZgnEmpty(*m_vpe, true, unnamed(2));
        QCOMPARE(picturePages(*m_vpe), (Ints{1, 2}));
        m_vpe->OpenDocument();
        c.blank4().PrintZgnEmpty(*m_vpe, true, named());
        QCOMPARE(picturePages(*m_vpe), (Ints{1, 3}));
        // Option 0: none.
        c.opt()->setHeaderWappenOption(0);
        m_vpe->OpenDocument();
        c.card4().PrintZgn(*m_vpe, 1, 3, true, false);
        QVERIFY(picturePages(*m_vpe).isEmpty());
        QVERIFY(errors.Boxes().isEmpty());
        QCOMPARE(errors.Count(), 0);
    }

    void wappenMissing()
    {
        // Three promoted pupils, a picture file that is not there: one message, pages without arms,
        // the PDF written.
        Class34 c(4, 15, 60, 3);
        c.opt()->setHeaderWappenOption(3);
        const QString missing = c.dir.filePath(QStringLiteral("fehlt.bmp"));
        c.opt()->setHeaderWappenUserFile(missing);
        const QString ini = c.dir.filePath(QStringLiteral("printer.ini"));
        // The settings object is a temporary and is destroyed at the end of the statement, which
        // writes the file to disk before PrinterSetup is given its path.
        QSettings(ini, QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        m_vpe->PrinterSetup(ini, 0);
        m_vpe->OpenDocument();
        const QString pdf = c.dir.filePath(QStringLiteral("zeugnisse.pdf"));
        // Answers the file dialog with a path in the temporary folder; without this the run would
        // wait for a user. Other kinds of dialog are left as they are by this callback.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                files->selectFile(pdf);
                d.accept();
            }
        });
        c.card4().PrintZgn(*m_vpe, 1, 3, false, false);
        QCOMPARE(m_vpe->PageCount(), 3);
        QVERIFY(picturePages(*m_vpe).isEmpty());
        // Three pages lack the picture, but the message comes once for the run. It is no error
        // either, and the file is still written.
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, ZgnPrintFrame::WappenMissingText(missing));
        QCOMPARE(errors.Count(), 0);
        QVERIFY(QFileInfo::exists(pdf));
    }

    // --- The forms and the blank-form dialog

    void forms()
    {
        Class34 c(3, 20, 75, 2);
        frm_Zgn3_A4 form3;
        // A form has to be given its class and settings through Init before it prints. The calls
        // after that go through the form, not the card classes used directly in the tests above.
        form3.Init(c.kla, nullptr, c.f.App().App()->Settings());
        form3.PrintZgn(*m_vpe, 1, 2, true, false);
        QCOMPARE(m_vpe->PageCount(), 2);
        QCOMPARE(m_vpe->PageOrientation(), 1);
        QVERIFY(hasText(*m_vpe, 2, QStringLiteral("Vor2 Name2")));
        m_vpe->OpenDocument();
        form3.PrintZgnEmpty(*m_vpe, true, false, 2, true, true, 5);
        QCOMPARE(m_vpe->PageCount(), 2);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Bemerkungen:")).y, 2250);
        m_vpe->OpenDocument();
        {
            ErrorCatcher errors;
            // Asks for pupils 1 to 5 in a class of two. The failure is caught inside the form and
            // reported under its method name, and no preview is left showing. The inner block
            // limits the error catcher to this expected error.
            form3.PrintZgn(*m_vpe, 1, 5, true, false);
            QCOMPARE(errors.Places(), QStringList{QStringLiteral("frm_Zgn3_A4 :: PrintZgn")});
            QVERIFY(!m_vpe->Preview() || !m_vpe->Preview()->isVisible());
        }

        // The same class is raised to level 4 before the second form is initialised with it, so no
        // new fixture is needed.
        c.kla->setKlaSt(4);
        frm_Zgn4_A4 form4;
        form4.Init(c.kla, nullptr, c.f.App().App()->Settings());
        m_vpe->OpenDocument();
        form4.PrintZgn(*m_vpe, 1, 1, true, false);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("hat das Ziel der Grundschule erreicht.")).y, 890);
        m_vpe->OpenDocument();
        form4.PrintZgnEmpty(*m_vpe, true, true, 1, true, true, 0);
        QCOMPARE(m_vpe->PageCount(), 2);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("hat das Ziel der Grundschule erreicht.")).y, 895);
    }

    void blankFormDialog()
    {
        Class34 c(4, 15, 75, 3);
        QWidget main;
        main.show();
        // Has the window as its parent and is deleted with it, so it needs no delete here. The
        // dialog below is declared after the window and is therefore destroyed before it.
        auto* vpe = new PrintEngine(&main);
        frm_Zgn4_A4 form;
        form.Init(c.kla, nullptr, c.f.App().App()->Settings());
        bool previewed = false;
        // Runs while Exec has the dialog open: it presses the preview button, notes the state of
        // the engine and then rejects the dialog, without which Exec would not return. It has to
        // exist before Exec is called.
        forms::ScopedAnswerer answer([&](QDialog& d) {
            if (auto* dlg = qobject_cast<dlg_PrZgnEmpty*>(&d)) {
                dlg->findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
                // Three pages with a count of one form a pupil, upright, and the statement found
                // on the last page. The && chain looks at page 3 only once the page count is known
                // to be 3.
                previewed = vpe->IsDocumentOpen() && vpe->PageCount() == 3 && vpe->PageOrientation() == 1 &&
                            hasText(*vpe, 3, QStringLiteral("hat das Ziel der Grundschule erreicht."));
            }
            d.reject();
        });
        dlg_PrZgnEmpty dialog(&main);
        dialog.Init(&form, vpe);
        forms::Exec(dialog);
        QVERIFY(previewed);
    }

    // The pages as a teacher sees them, written to PDF files in the temporary folder for a look.
    void pdfPages()
    {
        Class34 c(4, 20, 75, 2);
        c.opt()->setHeaderCountryOption(1);
        c.opt()->setHeaderWappenOption(3);
        c.opt()->setHeaderWappenUserFile(Card34Wappen(c.dir));
        c.all20();
        c.fa(5, QStringLiteral("Mensch, Natur und Kultur"), true);
        // Turns position 6 into a slot without subject and name, in the middle of a full table, so
        // the pages also show how a gap looks.
        c.kla->KlaFas()->Item(6)->setFachID(0);
        c.kla->KlaFas()->Item(6)->setBez(QString());
        c.kla->setULNoDaten(true);
        c.kla->setULSchueDaten(true);
        mod_Main::gSchulname2 = QStringLiteral("Ganztagsschule");
        for (int i = 1; i <= 2; ++i) {
            auto schue = c.pupil(i);
            schue->setGebDatum(QStringLiteral("03.04.2001"));
            schue->setGebOrt1(QStringLiteral("Stuttgart"));
            auto data = schue->Zgn36Data();
            // Runs through five different grade values: j = 1 gives 200, j = 4 gives 500, and j =
            // 5 starts again with 100.
            for (int j = 1; j <= 20; ++j)
                data->setNote(j, 100 * (1 + j % 5));
            data->setTextBeurtHeightA4(14.0f);
            schue->Zgn36Texte()->setBeurt(TestZgnCard::Stored(rowsOf(6)));
            schue->Zgn36Texte()->setBem(TestZgnCard::Stored(rowsOf(2)));
        }
        c.pupil(2)->Zgn36Data()->setIsVersetzt(false);
        // Writes whatever document the engine holds at that moment, so it has to be called before
        // the next OpenDocument. The checks inside return from the lambda only; after a failure
        // the test goes on with the next file.
        auto write = [this](const QString& name) {
            QFile file(QDir::temp().filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(m_vpe->WritePdf(file));
        };
        c.card4().PrintZgn(*m_vpe, 1, 2, true, true);
        write(QStringLiteral("kalmora_card4_a4.pdf"));
        m_vpe->OpenDocument();
        c.card3().PrintZgn(*m_vpe, 1, 1, true, false);
        write(QStringLiteral("kalmora_card3_a4.pdf"));
        m_vpe->OpenDocument();
        c.blank4().PrintZgnEmpty(*m_vpe, true, named(8));
        write(QStringLiteral("kalmora_blank4_a4.pdf"));
        m_vpe->OpenDocument();
        c.blank3().PrintZgnEmpty(*m_vpe, true, unnamed(1, 8));
        write(QStringLiteral("kalmora_blank3_a4.pdf"));
    }
};

KALMORA_TEST_MAIN(tst_Card34Portrait)
#include "tst_Card34Portrait.moc"
