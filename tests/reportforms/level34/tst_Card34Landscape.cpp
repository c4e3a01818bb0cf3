// The landscape report cards of class levels 3 and 4, filled and blank, and the forms' hand-over.
#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/common/dlg_PrZgnEmpty.h"
#include "reportforms/level34/Card34TestPages.h"
#include "reportforms/level34/frm_Zgn3.h"
#include "reportforms/level34/frm_Zgn4.h"
#include "reportforms/level34/print/BlankCard3.h"
#include "reportforms/level34/print/BlankCard3_A4.h"
#include "reportforms/level34/print/BlankCard4.h"
#include "reportforms/level34/print/BlankCard4_A4.h"
#include "reportforms/level34/print/BlankCardHJ.h"
#include "reportforms/level34/print/BlankCardHJ_A4.h"
#include "reportforms/level34/print/Card34Landscape.h"
#include "reportforms/level34/print/Card34LandscapeGeometry.h"
#include "reportforms/level34/print/ZgnCard3.h"
#include "reportforms/level34/print/ZgnCard3_A4.h"
#include "reportforms/level34/print/ZgnCard4.h"
#include "reportforms/level34/print/ZgnCard4_A4.h"
#include "reportforms/level34/print/ZgnCardHJ.h"
#include "reportforms/level34/print/ZgnCardHJ_A4.h"
#include "support/ErrorCatcher.h"
#include "support/LargestFonts.h"
#include "support/PageOps.h"
#include "support/TestMain.h"
#include "support/TestZgnCard.h"
#include "support/Zgn34Fixture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using print::PrintOp;

namespace {

// A text without its blanks and line breaks: a text the engine wrapped in its box compares as written.
QString bare(QString t)
{
    // The parameter is taken by value, so removing in place changes a copy and the caller's string
    // stays as it was. Both sides of a comparison go through here: "Vor- und Zuname" and
    // "Vor-\nund Zuname" both become "Vor-undZuname".
    return t.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
}

// The order is left, top, right, bottom, in tenths of a millimetre. Where the bottom depends on
// the measured height of a text, the tests compare only mid(0, 3) of this list.
QList<int> boxOf(const PrintOp& op)
{
    return {op.x, op.y, op.x2, op.y2};
}

// A fixture's class with its options, a temporary folder and an engine on the PDF printer.
struct Cards {
    // The second fixture argument is fixed at 2, which stands for the year reports;
    // longestValuesPrint builds its own fixture because it also needs 1 for the half-year cards.
    // Mind the order of the numbers: the row distance comes before the margin here, while
    // Card34LandscapeGeometry takes the margin first.
    Cards(int klaSt, int fasDist, int rand, int pupils = 2) : f(klaSt, 2, fasDist, rand, 4, pupils)
    {
        // Without arms by default, a page has no picture unless a test asks for it. Tests that
        // want the arms set option 3 and a file after construction and before they print.
        opt()->setHeaderWappenOption(0);
        opt()->setHeaderCountryOption(1);
        const QString ini = dir.filePath(QStringLiteral("printer.ini"));
        // The QSettings object is a temporary. It is destroyed at the end of this statement and
        // writes its value to disk then, so PrinterSetup below reads a finished file. A named
        // object would still hold the value unwritten at that point.
        QSettings(ini, QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        vpe.PrinterSetup(ini, 0);
        vpe.OpenDocument();
    }
    clsSettingsOpt* opt() { return f.App().App()->Settings()->Optionen(); }
    clsKla& kla() { return *f.Kla(); }
    ZgnCard3 card3() { return ZgnCard3(kla(), opt(), QStringLiteral("frm_Zgn3")); }
    ZgnCard4 card4() { return ZgnCard4(kla(), opt(), QStringLiteral("frm_Zgn4")); }

    // Pages are counted from 1 in the tests and from 0 in the engine. A page that does not exist
    // trips the assertion in at(), so tests check PageCount first where the number of pages is in
    // question.
    const QList<PrintOp>& ops(int page) const { return vpe.Pages().at(page - 1).ops; }
    // Finds texts in drawing order, either by an exact match or by a match without blanks and
    // breaks. The loose match needs more than one character after trimming: a single blank would
    // become an empty string and match every text that is empty or blank, yet tests look for " "
    // as a value of its own.
    QList<PrintOp> texts(int page, const QString& t) const
    {
        QList<PrintOp> found;
        for (const PrintOp& op : ops(page))
            if (op.kind == PrintOp::Text &&
                (op.Joined() == t || (t.trimmed().size() > 1 && bare(op.Joined()) == bare(t))))
                found << op;
        return found;
    }
    // Takes the first match in drawing order. If there is none, value(0) gives a default PrintOp
    // instead of crashing, and the comparison of its box or colour is what reports the missing
    // text.
    PrintOp text(int page, const QString& t) const
    {
        const QList<PrintOp> found = texts(page, t);
        return found.value(0);
    }
    bool has(int page, const QString& t) const { return !texts(page, t).isEmpty(); }
    // Collects the boxes of one kind of operation in drawing order. Lines and pictures carry no
    // text to search for, so tests look for them by their coordinates.
    QList<QList<int>> shapes(int page, PrintOp::Kind kind) const
    {
        QList<QList<int>> out;
        for (const PrintOp& op : ops(page))
            if (op.kind == kind)
                out << boxOf(op);
        return out;
    }
    // The operation right after a text (its underline).
    PrintOp after(int page, const PrintOp& op) const
    {
        // The search compares whole operations, so of two equal ones the first counts. An
        // operation that is not on this page gives -1 and thereby the page's first operation, so
        // pass one taken from the same page. After the last operation a default PrintOp comes
        // back.
        const qsizetype at = ops(page).indexOf(op);
        return ops(page).value(at + 1);
    }
    // A page as comparable text: kind, box and written rows of every operation.
    QStringList dump(int page) const { return Card34PageDump(ops(page)); }
    // The document as a PDF to look at.
    void keep(const QString& name) const
    {
        // The file is only for looking at. If the folder cannot be written, nothing is saved and
        // the test goes on, so results do not depend on it.
        QFile file(QStringLiteral("/tmp/kalmora_%1.pdf").arg(name));
        if (file.open(QIODevice::WriteOnly))
            vpe.WritePdf(file);
    }
    // The height of one text row in the class's text font at a size, as the frame measures it.
    double rowHeight(int size)
    {
        // A second engine does the measuring, so that the document under test gets neither a
        // changed font nor additional operations.
        PrintEngine probe;
        probe.OpenDocument();
        probe.SetFont(kla().ZgnTexteFont(), size);
        // The string has nine breaks and therefore ten rows. Dividing the height of ten rows by
        // 10.0 keeps the fraction of a row's height; the height of a single row would carry its
        // whole rounding error into the count of rows that fit, which the overflow tests need
        // exact to the row.
        probe.MeasureText(200, 200, -100, -1, QStringLiteral(" \n \n \n \n \n \n \n \n \n "));
        return probe.MeasuredHeight() / 10.0;
    }

    // Members are destroyed in reverse order: the engine goes first, then the folder with its
    // printer file, then the fixture that owns the class and settings the cards refer to. Keep the
    // fixture at the top.
    Zgn34Fixture f;
    QTemporaryDir dir;
    PrintEngine vpe;
};

// Numbered rows make each text unique and show where it was cut: rows(2) is "Zeile 1\nZeile 2". A
// count of 0 gives an empty string.
QString rows(int count, const QString& word = QStringLiteral("Zeile"))
{
    QStringList r;
    for (int i = 1; i <= count; ++i)
        r << QStringLiteral("%1 %2").arg(word).arg(i);
    return r.join(QLatin1Char('\n'));
}

// The same rows in the form the pupil's data keeps them. Tests put stored(n) into the data and
// look for rows(n) on the page, so both must be called with the same count and word.
QString stored(int count, const QString& word = QStringLiteral("Zeile"))
{
    return TestZgnCard::Stored(rows(count, word).split(QLatin1Char('\n')));
}

// The two headings in front of the legend. leavingThenYear chooses between them by whether the
// class has combined subjects, and compares heading and legend as one text.
const QString kComb = QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:");
const QString kPlain = QStringLiteral("Leistungen in den einzelnen Fächern:");

} // namespace

// Qt Test runs each slot once, or once for each row of the slot with the same name and "_data".
// Most tests build a new Cards, draw with the preview flag set, and then read the recorded
// operations back instead of looking at pixels. Many checks step from a label to its value and on
// to its line with after(), so they fix the drawing order as well as the places.
class tst_Card34Landscape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The left half's edges follow from the margin R as L0 = 10R, H0 = L0 + 300, C2 = L0 + 620 and
    // E1 = L0 + 1170. The right half moves the other way: B0 = 1800 - 10R, T0 = B0 + 300 and E2 =
    // B0 + 1170. For R 25 that makes L0 250 and B0 1550.
    void geometry_data()
    {
        QTest::addColumn<int>("rand");
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<QList<int>>("edges");      // L0 H0 C2 E1 B0 T0 E2 h
        // Five values, since the seal has a left and a right edge. All hang on B0: B0 + 390, +
        // 520, + 650, + 780 and, for the parents' line, + 540. With R 15 and B0 1650 the seal lies
        // from 2170 to 2300, 130 away from the line on either side.
        QTest::addColumn<QList<int>>("signatures"); // head line end, seal, class line, parents line
        QTest::newRow("R 15, FasDist 90") << 15 << 90 << QList<int>{150, 450, 770, 1320, 1650, 1950, 2820, 45}
                                          << QList<int>{2040, 2170, 2300, 2430, 2190};
        QTest::newRow("R 25, FasDist 75") << 25 << 75 << QList<int>{250, 550, 870, 1420, 1550, 1850, 2720, 38}
                                          << QList<int>{1940, 2070, 2200, 2330, 2090};
        QTest::newRow("R 20, FasDist 95") << 20 << 95 << QList<int>{200, 500, 820, 1370, 1600, 1900, 2770, 48}
                                          << QList<int>{1990, 2120, 2250, 2380, 2140};
        // The value h is half the row distance, and a half is rounded to the even neighbour. 75
        // gives 37.5 and 38, 95 gives 47.5 and 48, but 85 gives 42.5 and 42. Rounding halves up
        // would turn this row's 42 into 43.
        QTest::newRow("FasDist 85, 73") << 20 << 85 << QList<int>{200, 500, 820, 1370, 1600, 1900, 2770, 42}
                                        << QList<int>{1990, 2120, 2250, 2380, 2140};
    }
    void geometry()
    {
        QFETCH(int, rand);
        QFETCH(int, fasDist);
        QFETCH(QList<int>, edges);
        QFETCH(QList<int>, signatures);
        const Card34LandscapeGeometry g(rand, fasDist);
        // The expected lists have no names in them, so the members here must stay in the order of
        // the column comments in geometry_data.
        QCOMPARE(QList<int>({g.L0, g.H0, g.C2, g.E1, g.B0, g.T0, g.E2, g.h}), edges);
        QCOMPARE(QList<int>({g.HeadLineX2(), g.SealX(), g.SealX2(), g.ClassLineX(), g.ParentsLineX()}),
                 signatures);
        QCOMPARE(g.HeadCaptionWidth(), 468);
        // The second odd distance that rounds down: 73 / 2 is 36.5 and becomes 36.
        QCOMPARE(Card34LandscapeGeometry(20, 73).h, 36);
    }

    // The class-3 year report: the left half's rows and grades, the right half's places.
    void year3_data()
    {
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<QList<int>>("rowTops");
        QList<int> tops90;
        // Row k starts at 755 + (2k - 1) * h, so rows are 2h apart and the first lies one h below
        // 755. With h 45 this runs 800, 890 and so on to 755 + 19 * 45 = 1610.
        for (int k = 1; k <= 10; ++k)
            tops90 << 755 + (2 * k - 1) * 45;
        QTest::newRow("FasDist 90") << 90 << tops90;
        QList<int> tops95;
        // With h rounded from 47.5 to 48, the rows end up 96 apart and not 95: 803, 899, 995. The
        // rounding error adds up down the page, so the expected tops must be built from h and not
        // from the row distance.
        for (int k = 1; k <= 10; ++k)
            tops95 << 755 + (2 * k - 1) * 48;
        QTest::newRow("FasDist 95") << 95 << tops95;
    }
    // Prints one pupil and walks the page in drawing order: label, grade, line for each of the
    // twenty positions, then the header, the class row, the legend and the right half. With a
    // margin of 15 the columns start at 150 and 770 and the right half at 1650.
    void year3()
    {
        QFETCH(int, fasDist);
        QFETCH(QList<int>, rowTops);
        Cards c(3, fasDist, 15);
        c.f.All20();
        // The lines under the grades and under the class values, which after() reads further down,
        // are expected with these two flags on.
        c.kla().setULNoDaten(true);
        c.kla().setULKlaDaten(true);
        c.kla().setFasNosAlign(1);
        c.f.Schue(1)->setKonf(QStringLiteral("ev."));
        // Only position 2 has a grade. The other nineteen show what a subject without a grade
        // prints.
        c.f.Schue(1)->Zgn36Data()->setNote(2, 200);
        // This is a global of the program and is not put back at the end.
        // classDesignationOf60Characters sets it to 1, so a test that compares the school year's
        // wording must set the format itself.
        mod_Main::gSJahrFormat = 2;
        // The arguments after the engine are the first and last pupil, counted from 1, then the
        // preview flag and the draft flag. With the draft flag set, as in leavingThenYear, the
        // page also carries the draft mark.
        c.card3().PrintZgn(c.vpe, 1, 1, true, false);
        QCOMPARE(c.vpe.PageCount(), 1);
        // 2970 tenths of a millimetre is the long side of A4, so the page lies in landscape.
        QCOMPARE(c.vpe.Pages().at(0).width, 2970);
        if (fasDist == 90) {
            // Numbers worked out by hand stand beside the formula of year3_data, so a wrong
            // formula there cannot agree with an equally wrong card.
            QCOMPARE(rowTops.first(), 800);
            QCOMPARE(rowTops.last(), 1610);
        } else {
            QCOMPARE(rowTops.mid(0, 2), QList<int>({803, 899}));
        }
        // Odd positions go to the left column and even ones to the right, two to a row: position 5
        // is row index 2 on the left, position 6 the same row on the right. A label is 290 wide,
        // and its grade begins 300 from the column's left edge.
        for (int i = 1; i <= 20; ++i) {
            const QString label =
                i == 1 ? QStringLiteral("Religionslehre\n( ev. )") : QStringLiteral("Fach %1").arg(i);
            const PrintOp op = c.text(1, label);
            QCOMPARE(QList<int>({op.x, op.y, op.x2}),
                     QList<int>({i % 2 ? 150 : 770, rowTops.at((i - 1) / 2), (i % 2 ? 150 : 770) + 290}));
            // The grade beside it, centred in its 250, with its line.
            const PrintOp grade = c.after(1, op);
            // The grade's top is derived from the label's top through the class, because the two
            // may use fonts of different size. Comparing both tops directly would hold only by
            // chance.
            QCOMPARE(QList<int>({grade.x, grade.y, grade.x2}),
                     QList<int>({i % 2 ? 450 : 1070, c.kla().GetZgnNotenYPosByLabel(op.y),
                                 (i % 2 ? 450 : 1070) + 250}));
            QCOMPARE(grade.align, 2);
            // A missing grade prints one blank, not nothing. The blank keeps the sequence label,
            // grade, line intact, and its bottom gives the height for the line.
            QCOMPARE(grade.Joined(), i == 2 ? c.kla().GetNotenText(200) : QStringLiteral(" "));
            // The line lies on the bottom of the grade's box and is as wide as the place, 250,
            // however short the grade is.
            QCOMPARE(boxOf(c.after(1, grade)), QList<int>({grade.x, grade.y2, grade.x + 250, grade.y2}));
        }
        // The grades were centred. An alignment left on the engine would carry over into whatever
        // is written next.
        QCOMPARE(c.vpe.TextAlign(), 0);
        c.keep(QStringLiteral("zgn3_card"));
        // Header, class row, name, legend and right half.
        QCOMPARE(boxOf(c.text(1, QStringLiteral("Baden-Württemberg"))).mid(0, 3),
                 QList<int>({450, 80, 1320}));
        QCOMPARE(boxOf(c.text(1, QStringLiteral("Klasse"))).mid(0, 3), QList<int>({150, 490, 450}));
        const PrintOp klaBez = c.text(1, QStringLiteral("3a"));
        QCOMPARE(QList<int>({klaBez.x, klaBez.x2}), QList<int>({450, 600}));
        QCOMPARE(boxOf(c.after(1, klaBez)), QList<int>({450, klaBez.y2, 600, klaBez.y2}));
        const PrintOp sj = c.text(1, mod_Main::GetSchuljahrText(20102011, mod_Main::gSJahrFormat));
        // The school year shares the designation's top, so the two read as one row; its place
        // starts 780 from the left margin.
        QCOMPARE(QList<int>({sj.x, sj.y}), QList<int>({930, klaBez.y}));
        QCOMPARE(boxOf(c.after(1, sj)), QList<int>({930, sj.y2, 1180, sj.y2}));
        QCOMPARE(c.text(1, QStringLiteral("Vor- und Zuname")).y, 580);
        QCOMPARE(c.text(1, QStringLiteral("Vor1 Name1")).x, 450);
        QCOMPARE(boxOf(c.text(1, c.kla().GetKlaFaHeader())).mid(0, 3), QList<int>({150, 730, 1320}));
        QCOMPARE(boxOf(c.text(1, QStringLiteral("Notenstufen:"))), QList<int>({150, 1970, 300, 2010}));
        // Heading and legend are written as one text. LegendText begins with two blanks to set it
        // off from the heading, and the search ignores both these and the breaks.
        const QString legend =
            c.kla().GetKlaFaHeader() + Card34Landscape::LegendText(false, c.kla().IsFaCombExistInKlaFas());
        QCOMPARE(boxOf(c.text(1, legend)), QList<int>({300, 1970, 1320, 2020}));
        // The box of the heading reaches 100 beyond the right edge of 2820, as the boxes of the
        // assessment and the remarks do.
        QCOMPARE(c.text(1, Card34Landscape::BeurtHeading()).x2, 2920);
        QCOMPARE(c.text(1, QStringLiteral("Datum")).y, 1600);
        // Both signature lines lie at 1840 and are 390 long: one begins at the half's left edge,
        // the other ends at its right edge, and the seal stands between them.
        QVERIFY(c.shapes(1, PrintOp::Line).contains(QList<int>({1650, 1840, 2040, 1840})));
        QVERIFY(c.shapes(1, PrintOp::Line).contains(QList<int>({2430, 1840, 2820, 1840})));
        QCOMPARE(boxOf(c.text(1, QStringLiteral("(Dienstsiegel der Schule)"))).mid(0, 3),
                 QList<int>({2170, 1820, 2300}));
        QVERIFY(c.has(1, QStringLiteral("Klassenlehrerin\nFrau Lind")));
        // An empty date writes one blank.
        QCOMPARE(c.text(1, QStringLiteral(" ")).kind, PrintOp::Text);
    }

    // The grades take the class's alignment in their 250, and the alignment goes back to left; a long
    // subject spans both columns with its addition below and its grade in the second column.
    void gradesAndLongSubject_data()
    {
        // The class and the engine number the alignments differently: the class has 1 for centred
        // and 2 for right, the engine 2 for centred and 1 for right. A number outside 0 to 2, such
        // as 7, falls back to left.
        QTest::addColumn<int>("fasNosAlign");
        QTest::addColumn<int>("align");
        QTest::newRow("left") << 0 << 0;
        QTest::newRow("centred") << 1 << 2;
        QTest::newRow("right") << 2 << 1;
        QTest::newRow("other") << 7 << 0;
    }
    void gradesAndLongSubject()
    {
        QFETCH(int, fasNosAlign);
        QFETCH(int, align);
        Cards c(3, 90, 15);
        c.f.Fa(1, QStringLiteral("Religionslehre"));
        c.f.Fa(2, QStringLiteral("Deutsch"));
        // The "#" in a subject name is a line break on the page. The flag marks the subject as a
        // long one, and the last text is its addition.
        c.f.Fa(3, QStringLiteral("Mensch, Natur#und Kultur"), true, QStringLiteral("Musik, Kunst"));
        c.f.Fa(6, QStringLiteral("Englisch"));
        c.kla().setFasNosAlign(fasNosAlign);
        c.kla().setULNoDaten(true);
        c.f.Schue(1)->Zgn36Data()->setNote(3, 300);
        c.card3().PrintZgn(c.vpe, 1, 1, true, false);
        const PrintOp label = c.text(1, QStringLiteral("Mensch, Natur\nund Kultur"));
        // Position 3 opens the second row, at 755 + 3 * 45 = 890. The label runs to 1060, which
        // leaves 10 before the grade place at 1070.
        QCOMPARE(boxOf(label).mid(0, 3), QList<int>({150, 890, 1060}));
        const PrintOp addition = c.after(1, label);
        // The addition hangs on the label's measured bottom, not on a fixed place, so a label of
        // two rows pushes it down.
        QCOMPARE(QList<int>({addition.x, addition.y, addition.x2}), QList<int>({150, label.y2 + 10, 1060}));
        QCOMPARE(addition.Joined(), QStringLiteral("Musik, Kunst"));
        QCOMPARE(addition.layout->Font().size, 6.0);
        const PrintOp grade = c.after(1, addition);
        // The grade is placed from the top of the label, 890. Neither the label's second row nor
        // the addition moves it down.
        QCOMPARE(QList<int>({grade.x, grade.y, grade.x2}),
                 QList<int>({1070, c.kla().GetZgnNotenYPosByLabel(890), 1320}));
        QCOMPARE(grade.Joined(), c.kla().GetNotenText(300));
        QCOMPARE(grade.align, align);
        // Position 4 stays empty; positions 5 and 7 have no subject, 6 keeps its row.
        QCOMPARE(c.text(1, QStringLiteral("Englisch")).y, 755 + 5 * 45);
        QCOMPARE(c.text(1, QStringLiteral("Englisch")).x, 770);
        // The excluded left edges are the grade places of both columns, 450 and 1070. Texts
        // elsewhere must be left-aligned whatever alignment the class gives its grades.
        for (const PrintOp& op : c.ops(1))
            if (op.kind == PrintOp::Text && op.x != grade.x && op.x != 450 && op.x != 1070)
                QCOMPARE(op.align, 0);
        QCOMPARE(c.vpe.TextAlign(), 0);
    }

    // The assessment and remarks share 131.5 mm by the stored height, read as the form shows it.
    void beurtHeights_data()
    {
        // In each row limit and room add up to 1315, and the label of the remarks stands 240 below
        // the limit's value: for 100 mm, 1000 + 315 and 1000 + 240 = 1240.
        QTest::addColumn<float>("mm");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("bemLabel");
        QTest::addColumn<int>("room");
        QTest::newRow("111") << 111.0f << 1110 << 1350 << 205;
        QTest::newRow("100") << 100.0f << 1000 << 1240 << 315;
        QTest::newRow("121") << 121.0f << 1210 << 1450 << 105;
        // Stored heights are held to the range from 7 to 124 mm before they are used. 140 is drawn
        // as 124, which leaves 1315 - 1240 = 75 for the remarks, and 3 is drawn as 7.
        QTest::newRow("140 prints as 124") << 140.0f << 1240 << 1480 << 75;
        QTest::newRow("3 prints as 7") << 3.0f << 70 << 310 << 1245;
    }
    void beurtHeights()
    {
        QFETCH(float, mm);
        QFETCH(int, limit);
        QFETCH(int, bemLabel);
        QFETCH(int, room);
        // Both year cards must share the room in the same way, so the whole check runs for each of
        // them with the same numbers.
        for (const int klaSt : {3, 4}) {
            Cards c(klaSt, 90, 15);
            const auto data = c.f.Schue(1)->Zgn36Data();
            data->setTextBeurtHeight(mm);
            const double rh = c.rowHeight(data->ZgnTexteFontSize());
            // Whole rows that fit into the height. The count is measured and not written down,
            // because it depends on the font the machine really provides.
            const int fitA = int(limit / rh);
            const int fitB = int(room / rh);
            // Fills both fields to the last fitting row plus "extra" and prints again. Opening the
            // document starts an empty one, so the new card is page 1 on each call. The preview
            // flag decides between showing the page with red marks and really printing it.
            auto draw = [&](int extra, bool preview) {
                c.f.Schue(1)->Zgn36Texte()->setBeurt(stored(fitA + extra, QStringLiteral("Beurteilung")));
                c.f.Schue(1)->Zgn36Texte()->setBem(stored(fitB + extra, QStringLiteral("Bemerkung")));
                c.vpe.OpenDocument();
                if (klaSt == 3)
                    c.card3().PrintZgn(c.vpe, 1, 1, preview, false);
                else
                    c.card4().PrintZgn(c.vpe, 1, 1, preview, false);
            };
            draw(0, true);
            const PrintOp beurt = c.text(1, rows(fitA, QStringLiteral("Beurteilung")));
            // The box goes 100 further down than the limit, yet the text is judged by the limit:
            // fitA rows are black, and one more row is red although the box could still take it.
            // The extra height lets the preview show the row that is too much.
            QCOMPARE(boxOf(beurt), QList<int>({1650, 200, 2920, 200 + limit + 100}));
            QCOMPARE(beurt.color, 0L);
            const PrintOp label = c.text(1, QStringLiteral("Bemerkungen:"));
            QCOMPARE(QList<int>({label.x, label.y}), QList<int>({1650, bemLabel}));
            const PrintOp bem = c.text(1, rows(fitB, QStringLiteral("Bemerkung")));
            // The remarks start at 1950, right of their label, and have the same 100 of extra
            // height below their room.
            QCOMPARE(QList<int>({bem.x, bem.x2, bem.y2 - bem.y}), QList<int>({1950, 2920, room + 100}));
            // Label and text may differ in size, so the text's top is worked out to put both on
            // one baseline.
            QCOMPARE(bem.y, ZgnPrintFrame::LabelAlignedY(label.y2, c.kla().ZgnLablesFontSize(),
                                                         data->ZgnTexteFontSize()));
            QCOMPARE(bem.color, 0L);
            // One row more in each: both red, listed assessment first, nothing printed.
            draw(1, true);
            QCOMPARE(c.text(1, rows(fitA + 1, QStringLiteral("Beurteilung"))).color, 255L);
            QCOMPARE(c.text(1, rows(fitB + 1, QStringLiteral("Bemerkung"))).color, 255L);
            int dialogs = 0;
            // Messages are collected by the catcher, while real dialogs reach this function and
            // are counted and turned down. The count tells whether the run got as far as asking
            // for the output file.
            ErrorCatcher errors(nullptr, [&dialogs](QDialog& d) {
                ++dialogs;
                d.reject();
            });
            // Without the preview flag a card with too much text stops the run. One message names
            // both fields, and no dialog opens.
            draw(1, false);
            QCOMPARE(dialogs, 0);
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().at(0).text,
                     QStringLiteral(
                         "Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Allgemeine Beurteilung'\n"
                         "Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Bemerkungen'\n"));
            // The counterpart: texts that just fit go through to the dialog. The catcher still
            // holds the one message from the run before, so an unchanged size of 1 means that
            // nothing new was reported.
            draw(0, false);
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(dialogs, 1);
        }
    }

    // The heading's rule lies below the heading's measured bottom and so sinks as the labels grow.
    // At size 8 it stays above 200 and the box keeps its usual top; from size 10 on the box has to
    // give way.
    void assessmentBelowRule_data()
    {
        QTest::addColumn<int>("labelSize");
        QTest::addColumn<int>("rand");
        QTest::addColumn<bool>("moves");
        QTest::newRow("size 8, margin 15") << 8 << 15 << false;
        QTest::newRow("size 10, margin 15") << 10 << 15 << true;
        QTest::newRow("size 12, margin 15") << 12 << 15 << true;
        QTest::newRow("size 12, margin 30") << 12 << 30 << true;
    }
    void assessmentBelowRule()
    {
        // The heading's rule never crosses the assessment: the box starts below it, its bottom and
        // so the remarks below stay, and a text that fills the smaller box passes.
        QFETCH(int, labelSize);
        QFETCH(int, rand);
        QFETCH(bool, moves);
        Cards c(3, 90, rand, 1);
        c.kla().setZgnLablesFontSize(labelSize);
        const auto data = c.f.Schue(1)->Zgn36Data();
        data->setTextBeurtHeight(111.0f);
        c.f.Schue(1)->Zgn36Texte()->setBeurt(stored(1, QStringLiteral("Beurteilung")));
        c.card3().PrintZgn(c.vpe, 1, 1, true, false);
        const PrintOp heading = c.text(1, Card34Landscape::BeurtHeading());
        const PrintOp rule = c.after(1, heading);
        QCOMPARE(rule.kind, PrintOp::Line);
        const PrintOp beurt = c.text(1, rows(1, QStringLiteral("Beurteilung")));
        // The bottom is 200 + 1110 + 100 = 1410 in every row of the table. Only the top moves, so
        // the remarks below are not touched.
        QCOMPARE(beurt.y2, 200 + 1210);
        QCOMPARE(beurt.y, moves ? rule.y + 10 : 200);
        QVERIFY(beurt.y > rule.y);

        // The room ends at 1310, the usual top of 200 plus the stored 1110. A box that starts
        // lower holds fewer rows, and the limit for "too much text" must shrink with it.
        const int fit = int((200 + 1110 - beurt.y) / c.rowHeight(data->ZgnTexteFontSize()));
        // One text at the limit and one a single row over it: the first must stay black and the
        // second turn red.
        for (const int n : {fit, fit + 1}) {
            c.f.Schue(1)->Zgn36Texte()->setBeurt(stored(n, QStringLiteral("Beurteilung")));
            c.vpe.OpenDocument();
            c.card3().PrintZgn(c.vpe, 1, 1, true, false);
            QCOMPARE(c.text(1, rows(n, QStringLiteral("Beurteilung"))).color, n == fit ? 0L : 255L);
        }
    }

    // The class-4 report: a promoted pupil's leaving certificate, then a pupil not promoted.
    void leavingThenYear_data()
    {
        QTest::addColumn<bool>("combined");
        QTest::newRow("subjects") << false;
        QTest::newRow("combined subjects") << true;
    }
    // One run over pupils 1 and 2 of three produces two different layouts, chosen for each pupil
    // by whether he is promoted. Comparing both pages shows that nothing of the first layout, such
    // as the birth data or the arms, leaks into the second.
    void leavingThenYear()
    {
        QFETCH(bool, combined);
        Cards c(4, 90, 15, 3);
        c.f.All20();
        c.kla().setIsFaCombExistInKlaFas(combined);
        c.kla().setULSchueDaten(true);
        // Two pairs of titles: the first is for the leaving certificate, the one with "Nv" for
        // pupils not promoted. An empty second title leaves a single row; with both set they
        // appear as two rows of one text.
        c.kla().setZgnTitle1(QStringLiteral("Abgangszeugnis"));
        c.kla().setZgnTitle2(QString());
        c.kla().setZgnTitleNv1(QStringLiteral("Zeugnis"));
        c.kla().setZgnTitleNv2(QStringLiteral("Klasse 4"));
        const QString arms = Card34Wappen(c.dir);
        c.opt()->setHeaderWappenOption(3);
        c.opt()->setHeaderWappenUserFile(arms);
        // Each pupil has a denomination, yet only the year card prints it. Page 1 must show the
        // bare subject name.
        for (int p = 1; p <= 3; ++p)
            c.f.Schue(p)->setKonf(QStringLiteral("rk."));
        c.f.Schue(1)->setGebDatum(QStringLiteral("01.02.2001"));
        // Only the first of the birthplace rows is filled. The next one keeps its line and prints
        // a blank as its value.
        c.f.Schue(1)->setGebOrt1(QStringLiteral("Ulm"));
        c.f.Schue(2)->Zgn36Data()->setIsVersetzt(false);
        c.card4().PrintZgn(c.vpe, 1, 2, true, true);
        QCOMPARE(c.vpe.PageCount(), 2);
        c.keep(QStringLiteral("zgn4_leaving_year"));

        // Page 1: name, birth data and the sentence, the arms, subjects from 1055 + h.
        for (const auto& [label, y] : {std::pair{"Vor- und Zuname", 535}, std::pair{"geboren am", 625},
                                       std::pair{"in", 715}, std::pair{" ", 805}}) {
            // The four rows are 90 apart. The label of the last is a single blank, which is
            // matched exactly, and the first blank on the page is taken: it has to be this label,
            // so a blank written earlier on the page would break the check.
            const PrintOp op = c.text(1, QString::fromUtf8(label));
            QCOMPARE(QList<int>({op.x, op.y, op.x2}), QList<int>({150, y, 450}));
            // The value on the label's baseline, a blank for an empty one, underlined.
            const PrintOp value = c.after(1, op);
            QCOMPARE(value.x, 450);
            QCOMPARE(value.y, ZgnPrintFrame::LabelAlignedY(op.y2, c.kla().ZgnLablesFontSize(),
                                                           c.kla().NameFontSize()));
            QCOMPARE(boxOf(c.after(1, value)), QList<int>({450, value.y2, 1320, value.y2}));
        }
        QCOMPARE(c.after(1, c.text(1, QStringLiteral("in"))).Joined(), QStringLiteral("Ulm"));
        QCOMPARE(c.after(1, c.text(1, QStringLiteral(" "))).Joined(), QStringLiteral(" "));
        // One more step of 90 below the last row: 805 + 90 = 895.
        QCOMPARE(c.text(1, QStringLiteral("hat das Ziel der Grundschule erreicht.")).y, 895);
        QCOMPARE(c.text(1, QStringLiteral("Abgangszeugnis")).y, 370);
        // The leaving layout has more rows at the top, so its subjects start 300 lower than on the
        // year card: the heading at 1030 and not 730, the first subject at 1055 + 45 = 1100 and
        // not 800.
        QCOMPARE(c.text(1, c.kla().GetKlaFaHeader()).y, 1030);
        QCOMPARE(c.text(1, QStringLiteral("Religionslehre")).y, 1100);
        QVERIFY(!c.has(1, QStringLiteral("Klasse")));
        // The arms begin at the left margin and are 254 wide and 127 high.
        QCOMPARE(c.shapes(1, PrintOp::Picture), QList<QList<int>>({{150, 100, 404, 227}}));
        const QString heading = combined ? kComb : kPlain;
        // The draft mark lies over the arms' corner, 12 pt, left.
        const PrintOp draft = c.text(1, QStringLiteral("E\nN\nT\nW\nU\nR\nF"));
        // The box starts at the same left edge as the arms and runs from 80 to 500, so its seven
        // rows, one letter each, pass over the picture.
        QCOMPARE(boxOf(draft), QList<int>({150, 80, 450, 500}));
        QCOMPARE(draft.align, 0);
        QCOMPARE(draft.layout->Font().size, 12.0);

        // Page 2: class row, name, the denomination, subjects from 755 + h, abbreviations.
        QCOMPARE(c.text(2, QStringLiteral("Zeugnis\nKlasse 4")).y, 350);
        QCOMPARE(c.text(2, QStringLiteral("Klasse")).y, 490);
        QCOMPARE(c.text(2, QStringLiteral("Schuljahr")).y, 490);
        QCOMPARE(c.text(2, QStringLiteral("Vor- und Zuname")).y, 580);
        QCOMPARE(c.text(2, c.kla().GetKlaFaHeader()).y, 730);
        QCOMPARE(c.text(2, QStringLiteral("Religionslehre\n( rk. )")).y, 800);
        QVERIFY(!c.has(2, QStringLiteral("geboren am")));
        // The option and the file are the same for the whole run; it is the year layout that
        // leaves the arms out.
        QVERIFY(c.shapes(2, PrintOp::Picture).isEmpty());
        // The first argument of LegendText is true for the leaving certificate, which explains the
        // grades without abbreviations, and false for the year card, which adds them.
        QVERIFY(c.has(2, heading + Card34Landscape::LegendText(false, combined)));
        QVERIFY(c.has(1, heading + Card34Landscape::LegendText(true, combined)));
        // The label's box is exactly as high as its laid-out text, measured from the legend's top
        // at 1970.
        QCOMPARE(c.text(2, QStringLiteral("Notenstufen:")).y2 - 1970,
                 c.text(2, QStringLiteral("Notenstufen:")).layout->Height());
    }

    void labelsWhole_data()
    {
        QTest::addColumn<int>("kind"); // 0 class-3 card, 1 class-4 card not promoted, 2 class-4 blank
        QTest::addColumn<int>("rand");
        QTest::newRow("year 3, margin 0") << 0 << 0;
        QTest::newRow("not promoted, margin 30") << 1 << 30;
        QTest::newRow("blank, margin 20") << 2 << 20;
    }

    void labelsWhole()
    {
        // At the largest label size "Klasse" and "Bemerkungen:" keep one row: nothing of them falls
        // onto the name row, and the remarks keep their top.
        QFETCH(int, kind);
        QFETCH(int, rand);
        Cards c(kind == 0 ? 3 : 4, 60, rand, 1);
        c.kla().setZgnLablesFontSize(12);
        // Only the year layout has a class row. The blank form follows the pupil's wording when it
        // is printed for all pupils, so this setting matters for it too.
        c.f.Schue(1)->Zgn36Data()->setIsVersetzt(false);
        if (kind == 0) {
            c.card3().PrintZgn(c.vpe, 1, 1, true, false);
        } else if (kind == 1) {
            c.card4().PrintZgn(c.vpe, 1, 1, true, false);
        } else {
            ZgnBlankOptions o;
            o.ForAllSchues = true;
            BlankCard4(c.kla(), c.opt(), QStringLiteral("frm_Zgn4")).PrintZgnEmpty(c.vpe, true, o);
        }
        for (const QString& label : {QStringLiteral("Klasse"), QStringLiteral("Bemerkungen:")}) {
            const PrintOp op = c.text(1, label);
            // The search itself ignores breaks and would also find a label that was wrapped.
            // Comparing the rows is what proves that it stayed whole.
            QCOMPARE(op.Rows(), QStringList{label});
        }
        // The label column keeps its width at the largest size: "Klasse" ends where the name's
        // label ends.
        QCOMPARE(c.text(1, QStringLiteral("Klasse")).x2, c.text(1, QStringLiteral("Vor- und Zuname")).x2);
    }

    // A class designation of 60 characters does not fit its box even at 6 pt: the preview shows
    // what of it fits its one row, in red, over nothing; the print lists the card.
    void classDesignationOf60Characters()
    {
        Cards c(3, 60, 20, 1);
        const QString bez = QStringLiteral("3b: Klasse der Grundschule am Sonnenhang mit Ganztagsangebot");
        // The literal's length is the point of the test, so a later change to its wording must
        // fail here and not weaken the test silently.
        QCOMPARE(bez.size(), 60);
        c.kla().setKlaBez(bez);
        c.kla().setZgnLablesFontSize(12);
        mod_Main::gSJahrFormat = 1;
        for (int i = 1; i <= 12; ++i)
            c.f.Fa(i, i == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("Fach %1").arg(i));
        c.card3().PrintZgn(c.vpe, 1, 1, true, false);
        PageOps::SavePicture(c.vpe.Pages().at(0), QStringLiteral("card3_landscape_designation60"));
        // Overprints lists the texts that lie over one another. Joined and compared with an empty
        // string, the list itself appears in the failure message.
        QCOMPARE(PageOps::Overprints(c.ops(1)).join(QLatin1Char('\n')), QString());
        // How many characters fit depends on the font, so the text is found as a beginning of the
        // designation. The minimum of three characters keeps very short texts from matching by
        // chance. The pointer leads into page 1 and is read only before the document is opened
        // again.
        const PrintOp* op = nullptr;
        for (const PrintOp& o : c.ops(1))
            if (o.kind == PrintOp::Text && !o.Joined().isEmpty() && bez.startsWith(o.Joined()) &&
                o.Joined().size() > 2)
                op = &o;
        QVERIFY(op);
        QCOMPARE(op->rowCount, 1);
        // 255 is red and 0 is black. At 6 pt shrinking ends, and a text that is still too wide is
        // marked instead.
        QCOMPARE(op->color, 255L);
        QCOMPARE(op->layout->Font().size, 6.0);
        // The red must not stay on the engine, or whatever is written next would look like an
        // overflow too.
        QCOMPARE(c.vpe.TextColor(), 0L);

        c.vpe.OpenDocument();
        ErrorCatcher errors(nullptr, [](QDialog& d) { d.reject(); });
        // The same card without the preview flag: what was only red above now leads to a message
        // that names the pupil and the field.
        c.card3().PrintZgn(c.vpe, 1, 1, false, false);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text,
                 QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Klasse'\n"));
    }

    // At the largest label size and the smallest row distance the religion label with its
    // denomination row shrinks to stay above the next subject row; nothing prints over anything.
    void religionLabelWithinRow_data()
    {
        QTest::addColumn<int>("kind"); // 0 class-3 card, 1 class-4 card not promoted, 2 blank class 3,
                                       // 3 blank class 4 with pupil data
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<QString>("religion");
        // The pupil's own denomination is expected wherever a card belongs to a pupil. The unnamed
        // blank form has nobody to take it from and shows a line to write on.
        const QString named = QStringLiteral("Religionslehre\n( rk. )");
        QTest::newRow("year 3") << 0 << 60 << named;
        QTest::newRow("year 3, 75") << 0 << 75 << named;
        QTest::newRow("not promoted") << 1 << 60 << named;
        QTest::newRow("blank 3") << 2 << 60 << QStringLiteral("Religionslehre\n( ______ )");
        QTest::newRow("blank 4, named") << 3 << 60 << named;
    }
    void religionLabelWithinRow()
    {
        QFETCH(int, kind);
        QFETCH(int, fasDist);
        QFETCH(QString, religion);
        Cards c(kind == 0 || kind == 2 ? 3 : 4, fasDist, 20, 1);
        c.kla().setZgnLablesFontSize(12);
        for (int i = 1; i <= 6; ++i)
            c.f.Fa(i, i == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("Fach %1").arg(i));
        c.f.Schue(1)->setKonf(QStringLiteral("rk."));
        // The leaving layout prints no denomination, so the class-4 kinds need a pupil who is not
        // promoted.
        c.f.Schue(1)->Zgn36Data()->setIsVersetzt(false);
        ErrorCatcher errors;
        ZgnBlankOptions o;
        // Kind 3 prints for the class's one pupil. Kind 2 takes the number of copies instead, here
        // one, and has no pupil data.
        o.ForAllSchues = kind == 3;
        o.CountZgns = 1;
        if (kind == 0)
            c.card3().PrintZgn(c.vpe, 1, 1, true, false);
        else if (kind == 1)
            c.card4().PrintZgn(c.vpe, 1, 1, true, false);
        else if (kind == 2)
            BlankCard3(c.kla(), c.opt(), QStringLiteral("frm_Zgn3")).PrintZgnEmpty(c.vpe, true, o);
        else
            BlankCard4(c.kla(), c.opt(), QStringLiteral("frm_Zgn4")).PrintZgnEmpty(c.vpe, true, o);
        QCOMPARE(errors.Count(), 0);
        // The picture's name comes from the row's name without commas and with underscores for
        // blanks: "year 3, 75" becomes "year_3_75".
        PageOps::SavePicture(c.vpe.Pages().at(0), QStringLiteral("card34_landscape_religion_label12_%1")
                                                      .arg(QString::fromLatin1(QTest::currentDataTag())
                                                               .remove(QLatin1Char(','))
                                                               .replace(QLatin1Char(' '), QLatin1Char('_'))));
        const PrintOp* label = PageOps::Text(c.ops(1), religion);
        QVERIFY(label);
        QCOMPARE(label->Rows().size(), 2);
        QCOMPARE(PageOps::Overprints(c.ops(1)).join(QLatin1Char('\n')), QString());
        // The label must have shrunk from the 12 pt set above, but not below 6, the smallest size
        // used for shrinking.
        QVERIFY(label->layout->Font().size >= 6 && label->layout->Font().size < 12);
    }

    // Every class level 3-4 card, filled and blank, with the longest values the dialogs accept: a
    // subject name of 30 characters in both columns, a class designation of 15, every font at the
    // largest size the settings offer (bold where they offer it) and word grades. The subject label
    // breaks between words and shrinks to its row distance, the designation and the grades shrink
    // to their places: nothing prints over anything, nothing is red or cut, and the print goes
    // ahead without a list.
    void longestValuesPrint_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<bool>("promoted");
        QTest::addColumn<int>("fasDist");
        // "hj" is 2 for the year reports and 1 for the half-year ones. The name in the first
        // column is also what longestValuesPrint uses to choose the card class, so its wording is
        // part of the test's logic.
        const struct {
            const char* card;
            int klaSt;
            int hj;
            bool promoted;
        } cards[] = {
            {"year 3", 3, 2, false},
            {"year 4 not promoted", 4, 2, false},
            {"year 4 leaving", 4, 2, true},
            {"year 3 A4", 3, 2, false},
            {"year 4 A4 not promoted", 4, 2, false},
            {"year 4 A4 leaving", 4, 2, true},
            {"half-year 3", 3, 1, false},
            {"half-year 4 A4", 4, 1, false},
            {"blank 3", 3, 2, false},
            {"blank 4 not promoted", 4, 2, false},
            {"blank 3 A4", 3, 2, false},
            {"blank 4 A4 not promoted", 4, 2, false},
            {"blank half-year 3", 3, 1, false},
            {"blank half-year 4 A4", 4, 1, false},
        };
        for (const auto& c : cards) {
            // Fourteen cards with the row distances 60 and 90 make 28 rows. The smaller distance
            // forces the labels to shrink; the larger one shows the same values with more room.
            for (int fasDist : {60, 90})
                QTest::addRow("%s, %d", c.card, fasDist)
                    << QString::fromLatin1(c.card) << c.klaSt << c.hj << c.promoted << fasDist;
        }
    }
    // Prints one card twice. The preview run is examined operation by operation; the run without
    // the flag then has to raise no message. Both use the same data, so a card that looks right
    // but would be refused fails as well.
    void longestValuesPrint()
    {
        QFETCH(QString, card);
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(bool, promoted);
        QFETCH(int, fasDist);
        const QString subject = QStringLiteral("Sachunterricht und Heimatkunde");
        const QString designation = QStringLiteral("4a Ganztagsklas");
        // The test stands for the longest accepted values, so both lengths are fixed here against
        // later rewording.
        QCOMPARE(subject.size(), 30);
        QCOMPARE(designation.size(), 15);
        Zgn34Fixture f(klaSt, hj, fasDist, 20, 1, 1);
        clsSettingsOpt* opt = f.App().App()->Settings()->Optionen();
        opt->setHeaderWappenOption(0);
        opt->setHeaderCountryOption(0);
        clsKla& kla = *f.Kla();
        kla.setKlaBez(designation);
        SetLargestReportFonts(kla);
        // The long name stands at positions 2 and 3, that is in the right column of the first row
        // and the left column of the second.
        const QStringList names{QStringLiteral("Religionslehre"),
                                subject,
                                subject,
                                QStringLiteral("Deutsch"),
                                QStringLiteral("Mathematik"),
                                QStringLiteral("Englisch")};
        // sehr gut, befriedigend, sehr gut, befriedigend, ausreichend, ungenügend
        const QList<int> grades{100, 300, 100, 300, 400, 600};
        auto pupil = f.Schue(1);
        pupil->setKonf(QStringLiteral("rk."));
        // Year and half-year reports keep their data in different objects: the promotion and the
        // year's grades in Zgn36Data, the half-year's grades in ZgnHj311Data. The grade loop below
        // makes the same distinction.
        if (hj == 2)
            pupil->Zgn36Data()->setIsVersetzt(promoted);
        for (int i = 1; i <= names.size(); ++i) {
            f.Fa(i, names.at(i - 1));
            if (hj == 2)
                pupil->Zgn36Data()->setNote(i, grades.at(i - 1));
            else
                pupil->ZgnHj311Data()->setNote(i, grades.at(i - 1));
        }
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("printer.ini"));
        QSettings(ini, QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        PrintEngine vpe;
        vpe.PrinterSetup(ini, 0);
        const bool blank = card.startsWith(QStringLiteral("blank"));
        const bool a4 = card.endsWith(QStringLiteral("A4"));
        ZgnBlankOptions o;
        // Blank forms printed for all pupils follow the pupil's layout. With a pupil not promoted
        // this brings the class row, in which the designation is looked for below.
        o.ForAllSchues = true;
        const auto print = [&](bool preview) {
            vpe.OpenDocument();
            const QString form = QStringLiteral("frm_Test");
            // The order of these tests matters. "year 3 A4" also begins with "year 3", so the A4
            // name has to be asked for first, or the A4 rows would silently test the other card.
            // The last branch takes what remains, "blank 4 not promoted".
            if (card.startsWith(QStringLiteral("year 3 A4")))
                ZgnCard3_A4(kla, opt, form).PrintZgn(vpe, 1, 1, preview, false);
            else if (card.startsWith(QStringLiteral("year 4 A4")))
                ZgnCard4_A4(kla, opt, form).PrintZgn(vpe, 1, 1, preview, false);
            else if (card.startsWith(QStringLiteral("year 3")))
                ZgnCard3(kla, opt, form).PrintZgn(vpe, 1, 1, preview, false);
            else if (card.startsWith(QStringLiteral("year 4")))
                ZgnCard4(kla, opt, form).PrintZgn(vpe, 1, 1, preview, false);
            else if (card.startsWith(QStringLiteral("half-year")) && a4)
                ZgnCardHJ_A4(kla, opt, form).PrintZgn(vpe, 1, 1, preview, false);
            else if (card.startsWith(QStringLiteral("half-year")))
                ZgnCardHJ(kla, opt, form).PrintZgn(vpe, 1, 1, preview, false, 0);
            else if (card.startsWith(QStringLiteral("blank half-year")) && a4)
                BlankCardHJ_A4(kla, opt, form).PrintZgnEmpty(vpe, preview, o);
            else if (card.startsWith(QStringLiteral("blank half-year")))
                BlankCardHJ(kla, opt, form).PrintZgnEmpty(vpe, preview, 0, o);
            else if (card == QStringLiteral("blank 3 A4"))
                BlankCard3_A4(kla, opt, form).PrintZgnEmpty(vpe, preview, o);
            else if (card.startsWith(QStringLiteral("blank 4 A4")))
                BlankCard4_A4(kla, opt, form).PrintZgnEmpty(vpe, preview, o);
            else if (card == QStringLiteral("blank 3"))
                BlankCard3(kla, opt, form).PrintZgnEmpty(vpe, preview, o);
            else
                BlankCard4(kla, opt, form).PrintZgnEmpty(vpe, preview, o);
        };

        ErrorCatcher errors;
        print(true);
        QCOMPARE(errors.Count(), 0);
        // Page and operations are references to the engine's current document. They are read only
        // up to the second print, which opens a new document.
        const print::PrintPage& sheet = vpe.Pages().at(0);
        PageOps::SavePicture(sheet, QStringLiteral("longest_values_%1")
                                        .arg(QString::fromLatin1(QTest::currentDataTag())
                                                 .remove(QLatin1Char(','))
                                                 .replace(QLatin1Char(' '), QLatin1Char('_'))));
        const QList<PrintOp>& page = sheet.ops;
        QCOMPARE(PageOps::Overprints(page).join(QLatin1Char('\n')), QString());
        QStringList red;
        for (const PrintOp& op : page)
            if (op.kind == PrintOp::Text && op.color == 255)
                red << op.Joined();
        QCOMPARE(red, QStringList());
        // The long subject whole in both columns, broken only between words.
        int subjects = 0;
        for (const PrintOp& op : page) {
            // The rows are joined without a separator, so a name counts only if no character was
            // lost at a break. A name that was cut is skipped here and shows up as a count that is
            // too low.
            if (op.kind != PrintOp::Text || op.Rows().join(QString()) != subject)
                continue;
            ++subjects;
            QVERIFY(PageOps::WholeWords(op.Rows(), subject));
            QVERIFY(op.layout->Font().size >= 6);
        }
        // Without this count the loop above would pass on a page where the name does not appear at
        // all.
        QVERIFY2(subjects >= 2, qPrintable(QString::number(subjects)));
        // The designation whole on its one row wherever the card has a class row.
        if (!promoted) {
            const PrintOp* value = PageOps::Text(page, designation);
            QVERIFY(value);
            QCOMPARE(value->Rows(), QStringList{designation});
        }
        // Each grade word on its one row.
        if (!blank) {
            // These are two of the four grade words used, and the ones given to the long subject:
            // 300 at position 2 is "befriedigend", 100 at position 3 is "sehr gut".
            for (const QString& grade : {QStringLiteral("befriedigend"), QStringLiteral("sehr gut")}) {
                const PrintOp* op = PageOps::Text(page, grade);
                QVERIFY2(op, qPrintable(grade));
                QCOMPARE(op->Rows(), QStringList{grade});
            }
        }

        // The print goes ahead: no card is listed.
        ErrorCatcher printed(nullptr, [](QDialog& d) { d.reject(); });
        print(false);
        // The messages are joined into one string, so a failure shows which field was reported and
        // not just that there was one.
        QStringList listed;
        for (const auto& box : printed.Boxes())
            listed << box.text;
        QCOMPARE(listed.join(QString()), QString());
    }

    // Subject rows that would run into the legend at the card's foot are left out, and the card is
    // listed.
    void subjectRowsPastTheFoot()
    {
        // A row distance of 200 makes h 100. The rows start at 855 and go down by 200, so the
        // tenth, with "Fach 20", would begin at 755 + 19 * 100 = 2655, far below the legend.
        Cards c(3, 200, 20, 1);
        for (int i = 1; i <= 20; ++i)
            c.f.Fa(i, i == 1 ? QStringLiteral("Religionslehre") : QStringLiteral("Fach %1").arg(i));
        c.card3().PrintZgn(c.vpe, 1, 1, true, false);
        QCOMPARE(PageOps::Overprints(c.ops(1)).join(QLatin1Char('\n')), QString());
        QVERIFY(c.has(1, QStringLiteral("Fach 2")));
        QVERIFY(!c.has(1, QStringLiteral("Fach 20")));
        // What counts is the lower edge of the ink, not of the box: a row may stay as long as its
        // letters end above the legend.
        for (const PrintOp& op : c.ops(1))
            if (op.Joined().startsWith(QStringLiteral("Fach ")))
                QVERIFY(PageOps::Ink(op).bottom() <= Card34LandscapeGeometry::LegendY);

        c.vpe.OpenDocument();
        ErrorCatcher errors(nullptr, [](QDialog& d) { d.reject(); });
        c.card3().PrintZgn(c.vpe, 1, 1, false, false);
        QCOMPARE(errors.Boxes().size(), 1);
        // Leaving rows out of the preview is not enough. The run without the flag must name the
        // field, so that a card with missing subjects is not printed unnoticed.
        QVERIFY(errors.Boxes().at(0).text.contains(QStringLiteral("Zuviel Text in Feld 'Fächer'")));
    }

    void legendTexts()
    {
        // The second argument moves the break. The heading in front is longer for combined
        // subjects, so the first row ends after "gut (2)"; otherwise it has room up to
        // "befriedigend (3)".
        QCOMPARE(Card34Landscape::LegendText(true, true),
                 QStringLiteral("  sehr gut (1),  gut (2),\nbefriedigend (3),  ausreichend (4),  mangelhaft "
                                "(5),  ungenügend (6)"));
        QCOMPARE(Card34Landscape::LegendText(true, false),
                 QStringLiteral("  sehr gut (1),  gut (2),  befriedigend (3),\nausreichend (4),  mangelhaft "
                                "(5),  ungenügend (6)"));
        QCOMPARE(
            Card34Landscape::LegendText(false, true),
            QStringLiteral(
                "  sehr gut (1) = sgt,  gut (2) = gut,\nbefriedigend (3) = bfr,  ausreichend (4) = ausr,  "
                "mangelhaft (5) = mgh,  ungenügend (6) = ung"));
        QCOMPARE(
            Card34Landscape::LegendText(false, false),
            QStringLiteral(
                "  sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\nausreichend (4) = ausr,  "
                "mangelhaft (5) = mgh,  ungenügend (6) = ung"));
    }

    // The coat of arms on the leaving certificates only; none without a file; a missing file is told
    // once a run and the cards print without it.
    void wappen_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("file"); // "bmp", "missing" or empty
        QTest::addColumn<bool>("secondPromoted");
        QTest::addColumn<QList<int>>("pagesWithArms");
        QTest::addColumn<bool>("told");
        // The second pupil is not promoted, so the middle one of the three cards is a year card
        // and has no arms.
        QTest::newRow("option 3 with a picture") << 3 << "bmp" << false << QList<int>{1, 3} << false;
        QTest::newRow("option 0") << 0 << "bmp" << true << QList<int>{} << false;
        QTest::newRow("option 3 without a file") << 3 << "" << true << QList<int>{} << false;
        // All three cards would need the picture, and still one message is expected for the whole
        // run.
        QTest::newRow("missing file, three promoted") << 3 << "missing" << true << QList<int>{} << true;
    }
    void wappen()
    {
        QFETCH(int, option);
        QFETCH(QString, file);
        QFETCH(bool, secondPromoted);
        QFETCH(QList<int>, pagesWithArms);
        QFETCH(bool, told);
        Cards c(4, 90, 15, 3);
        c.f.All20();
        c.f.Schue(2)->Zgn36Data()->setIsVersetzt(secondPromoted);
        QString path;
        if (file == QLatin1String("bmp"))
            path = Card34Wappen(c.dir);
        else if (file == QLatin1String("missing"))
            path = c.dir.filePath(QStringLiteral("Wappen_fehlt.bmp"));
        c.opt()->setHeaderWappenOption(option);
        c.opt()->setHeaderWappenUserFile(path);
        const QString pdf = c.dir.filePath(QStringLiteral("zeugnisse.pdf"));
        // Records in which order the message and the file dialog appear. The message has to come
        // first, while the user can still turn the print down in the dialog.
        QStringList order;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest&) {
                order << QStringLiteral("message");
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                order << QStringLiteral("file");
                if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                    // Giving the dialog a path lets the print run to its end, so the written file
                    // can be examined too and not only the recorded pages.
                    files->selectFile(pdf);
                    d.accept();
                }
            });
        c.card4().PrintZgn(c.vpe, 1, 3, false, false);
        QList<int> pages;
        for (int p = 1; p <= 3; ++p)
            if (!c.shapes(p, PrintOp::Picture).isEmpty())
                pages << p;
        QCOMPARE(pages, pagesWithArms);
        QCOMPARE(errors.Boxes().size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(
                errors.Boxes().at(0).text,
                QStringLiteral("Die Wappendatei '%1' fehlt oder ist kein lesbares Bild.\n\n»  Die Zeugnisse "
                               "werden ohne Wappen gedruckt.")
                    .arg(QFileInfo(path).fileName()));
            QCOMPARE(errors.Boxes().at(0).icon, forms::Icon::Information);
            QCOMPARE(order, QStringList({"message", "file"}));
        }
        QCOMPARE(c.vpe.PenWidth(), 1);
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The character after "/Page" is part of the search because a PDF also has "/Type /Pages"
        // nodes for its page tree, and these must not be counted as pages.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
                 3);
        // QFile::copy does not overwrite, so the file of an earlier run has to go first.
        QFile::remove(QStringLiteral("/tmp/kalmora_zgn4_cards.pdf"));
        QFile::copy(pdf, QStringLiteral("/tmp/kalmora_zgn4_cards.pdf"));
    }

    // Blank class-4 forms with a margin of 25 mm: the signature block, the rows of unnamed copies,
    // three equal pages.
    void blank4Copies()
    {
        Cards c(4, 75, 25);
        c.f.All20();
        c.kla().setZgnTitle1(QStringLiteral("Abgangszeugnis"));
        const QString arms = Card34Wappen(c.dir);
        c.opt()->setHeaderWappenOption(3);
        c.opt()->setHeaderWappenUserFile(arms);
        ZgnBlankOptions o;
        // Unnamed copies: the number of pages comes from CountZgns, not from the pupils of the
        // class. The line distance is given in millimetres, so 8 appears as 80 on the page.
        o.ForAllSchues = false;
        o.CountZgns = 3;
        o.DoPrnKlaDaten = true;
        o.TextLinesDist = 8;
        BlankCard4(c.kla(), c.opt(), QStringLiteral("frm_Zgn4")).PrintZgnEmpty(c.vpe, true, o);
        QCOMPARE(c.vpe.PageCount(), 3);
        c.keep(QStringLiteral("zgn4_blank_copies"));
        // The pages are compared as a whole, so a value that changes from one copy to the next,
        // such as a top that moves on, is found wherever it is.
        QCOMPARE(c.dump(2), c.dump(1));
        QCOMPARE(c.dump(3), c.dump(1));
        const QList<QList<int>> lines = c.shapes(1, PrintOp::Line);
        // With a margin of 25 the right half starts at 1550, and the lines of geometry_data's
        // second row appear here: 1550 to 1940 and 2330 to 2720.
        QVERIFY(lines.contains(QList<int>({1550, 1840, 1940, 1840})));
        QVERIFY(lines.contains(QList<int>({2330, 1840, 2720, 1840})));
        QCOMPARE(boxOf(c.text(1, QStringLiteral("(Dienstsiegel der Schule)"))).mid(0, 3),
                 QList<int>({2070, 1820, 2200}));
        QCOMPARE(c.text(1, QStringLiteral("Klassenlehrerin\nFrau Lind")).x, 2330);
        const PrintOp parents = c.text(1, QStringLiteral("Gesehen! Erziehungsberechtigte/r:"));
        QCOMPARE(boxOf(c.after(1, parents)), QList<int>({2090, parents.y2, 2720, parents.y2}));
        // Leaving wording, rows from 1055 + 38, no denomination, empty grade places with lines.
        for (int k = 1; k <= 10; ++k) {
            const PrintOp label = c.text(1, k == 1 ? QStringLiteral("Religionslehre")
                                                   : QStringLiteral("Fach %1").arg(2 * k - 1));
            // Only the left column is checked, positions 1, 3 and so on to 19. With h 38 the first
            // label is at 1055 + 38 = 1093.
            QCOMPARE(label.y, 1055 + (2 * k - 1) * 38);
            const PrintOp blank = c.after(1, label);
            QCOMPARE(blank.Joined(), QStringLiteral(" "));
            // On the blank form the empty grade place has the label's own top. The filled card
            // works the grade's top out from the label instead.
            QCOMPARE(QList<int>({blank.x, blank.y}), QList<int>({550, label.y}));
            QCOMPARE(boxOf(c.after(1, blank)), QList<int>({550, blank.y2, 800, blank.y2}));
        }
        // The last row worked out by hand: 1055 + 19 * 38 = 1777.
        QCOMPARE(c.text(1, QStringLiteral("Fach 19")).y, 1777);
        // Copies without a pupil get the leaving layout, since nobody is there whose promotion
        // could decide it.
        QVERIFY(c.has(1, QStringLiteral("hat das Ziel der Grundschule erreicht.")));
        QVERIFY(!c.has(1, QStringLiteral("Klasse")));
        QCOMPARE(c.shapes(1, PrintOp::Picture).size(), 1);
        // Name and birth fields are bare lines at their labels' bottoms.
        const PrintOp name = c.text(1, QStringLiteral("Vor- und Zuname"));
        // Here the line follows the label at once. No blank is written in between, unlike the
        // named form in blank4Named, where an empty value still prints one.
        QCOMPARE(boxOf(c.after(1, name)), QList<int>({550, name.y2, 1420, name.y2}));
        // Guide lines every 80 from 80 below the heading's rule to 1300, and from the bottom of
        // "Bemerkungen:" to 1550.
        const PrintOp heading = c.text(1, Card34Landscape::BeurtHeading());
        const int rule = heading.y2 + 5;
        QVERIFY(lines.contains(QList<int>({1550, rule, 2720, rule})));
        QList<int> beurt, bem;
        const int bemBottom = c.text(1, QStringLiteral("Bemerkungen:")).y2;
        // Guide lines are told apart by their left edge, 1550 for the assessment and 1850 for the
        // remarks. The heading's rule has the same edges as the former, so it is kept out by
        // asking for lines strictly below it.
        for (const QList<int>& l : lines) {
            if (l[0] == 1550 && l[2] == 2720 && l[1] > rule && l[1] <= 1300)
                beurt << l[1];
            if (l[0] == 1850 && l[2] == 2720 && l[1] >= bemBottom && l[1] <= 1550)
                bem << l[1];
        }
        // The first assessment line is one step below the rule, so whole steps are counted: a rule
        // at 200 would give 1100 / 80 = 13 lines. The remarks begin with a line at the label's
        // bottom itself, hence the + 1: a bottom at 1390 would give lines at 1390, 1470 and 1550.
        QCOMPARE(beurt.first(), rule + 80);
        QCOMPARE(beurt.size(), (1300 - rule) / 80);
        QCOMPARE(bem.first(), bemBottom);
        QCOMPARE(bem.size(), (1550 - bemBottom) / 80 + 1);
        QCOMPARE(c.text(1, QStringLiteral("Bemerkungen:")).y, 1350);
    }

    // Named blank class-4 forms take their pupils' wording; the class data only when asked.
    void blank4Named()
    {
        Cards c(4, 90, 20, 2);
        c.f.Fa(1, QStringLiteral("Religionslehre"));
        c.f.Fa(3, QStringLiteral("Sachunterricht"), true, QStringLiteral("Mensch, Natur"));
        c.f.Schue(2)->Zgn36Data()->setIsVersetzt(false);
        // Pupil 1 has no date of birth, which shows how a named form prints an empty value.
        c.f.Schue(1)->setGebDatum(QString());
        c.kla().setDatum(QStringLiteral("24.07.2011"));
        ZgnBlankOptions o;
        o.ForAllSchues = true;
        // Class data and date are switched separately: the class fields stay empty here while the
        // date is printed.
        o.DoPrnKlaDaten = false;
        o.DoPrnDate = true;
        BlankCard4(c.kla(), c.opt(), QStringLiteral("frm_Zgn4")).PrintZgnEmpty(c.vpe, true, o);
        QCOMPARE(c.vpe.PageCount(), 2);
        c.keep(QStringLiteral("zgn4_blank_named"));
        QVERIFY(c.has(1, QStringLiteral("Vor1 Name1")));
        const PrintOp born = c.text(1, QStringLiteral("geboren am"));
        const PrintOp blank = c.after(1, born);
        QCOMPARE(QList<int>({blank.x, blank.x2}), QList<int>({500, 1370}));
        QCOMPARE(blank.Joined(), QStringLiteral(" "));
        QCOMPARE(boxOf(c.after(1, blank)), QList<int>({500, blank.y2, 1370, blank.y2}));
        QVERIFY(c.has(1, QStringLiteral("Religionslehre")));
        // Page 2: the year wording, class fields empty but lined at the labels' bottoms.
        QVERIFY(c.has(2, QStringLiteral("Vor2 Name2")));
        // This pupil is given no denomination, so even the named form shows the line to write on.
        QVERIFY(c.has(2, QStringLiteral("Religionslehre\n( ______ )")));
        QVERIFY(!c.has(2, QStringLiteral("4a")));
        const PrintOp klasse = c.text(2, QStringLiteral("Klasse"));
        // Without class data the line is drawn at the bottom of the label, since there is no value
        // whose bottom could place it.
        QCOMPARE(boxOf(c.after(2, klasse)), QList<int>({500, klasse.y2, 650, klasse.y2}));
        const PrintOp sj = c.text(2, QStringLiteral("Schuljahr"));
        QCOMPARE(boxOf(c.after(2, sj)), QList<int>({980, sj.y2, 1230, sj.y2}));
        // A long subject: label across both columns, the addition in small print, the grade place
        // in the second column in the small font.
        const PrintOp longLabel = c.text(2, QStringLiteral("Sachunterricht"));
        QCOMPARE(QList<int>({longLabel.x, longLabel.x2}), QList<int>({200, 1110}));
        const PrintOp addition = c.after(2, longLabel);
        QCOMPARE(QList<int>({addition.x, addition.y, addition.x2}),
                 QList<int>({200, longLabel.y2 + 10, 1110}));
        QCOMPARE(addition.layout->Font().size, 6.0);
        const PrintOp place = c.after(2, addition);
        // The grade place of a long subject takes the label's top and starts 10 right of the
        // label's end, 1120 after 1110.
        QCOMPARE(QList<int>({place.x, place.y}), QList<int>({1120, longLabel.y}));
        QCOMPARE(place.layout->Font().size, 6.0);
        // The date in the class font, on its label's baseline.
        const PrintOp datum = c.text(2, QStringLiteral("24.07.2011"));
        QCOMPARE(datum.y,
                 ZgnPrintFrame::LabelAlignedY(c.text(2, QStringLiteral("Datum")).y2,
                                              c.kla().ZgnLablesFontSize(), c.kla().KlaBezFontSize()));
        QVERIFY(c.shapes(2, PrintOp::Picture).isEmpty());
    }

    // Blank class-3 forms: the placeholder for the denomination, the class data when asked.
    void blank3()
    {
        Cards c(3, 90, 15, 2);
        c.f.All20();
        // Only the first pupil has a denomination, so one run shows both forms of the label.
        c.f.Schue(1)->setKonf(QStringLiteral("ev."));
        ZgnBlankOptions o;
        o.ForAllSchues = true;
        o.DoPrnKlaDaten = true;
        o.DoPrnDate = false;
        BlankCard3(c.kla(), c.opt(), QStringLiteral("frm_Zgn3")).PrintZgnEmpty(c.vpe, true, o);
        QCOMPARE(c.vpe.PageCount(), 2);
        c.keep(QStringLiteral("zgn3_blank"));
        QVERIFY(c.has(1, QStringLiteral("Religionslehre\n( ev. )")));
        QVERIFY(c.has(2, QStringLiteral("Religionslehre\n( ______ )")));
        QVERIFY(c.has(1, QStringLiteral("3a")));
        QCOMPARE(c.text(1, QStringLiteral("Name der Schule")).x2, 1320);
        const PrintOp datum = c.text(1, QStringLiteral("Datum"));
        QCOMPARE(boxOf(c.after(1, datum)), QList<int>({1950, datum.y2, 2250, datum.y2}));
        // Opening the document again drops the two pages of the first run; the page count of 2
        // below belongs to the copies alone.
        c.vpe.OpenDocument();
        o.ForAllSchues = false;
        o.CountZgns = 2;
        BlankCard3(c.kla(), c.opt(), QStringLiteral("frm_Zgn3")).PrintZgnEmpty(c.vpe, true, o);
        QCOMPARE(c.vpe.PageCount(), 2);
        QVERIFY(c.has(1, QStringLiteral("Religionslehre\n( ______ )")));
        QVERIFY(!c.has(1, QStringLiteral("Vor1 Name1")));
    }

    // A run without a card says so: no blank sheet, no preview, no print.
    void emptyRun_data()
    {
        QTest::addColumn<bool>("forAll");
        QTest::newRow("no pupils") << true;
        QTest::newRow("no copies") << false;
    }
    void emptyRun()
    {
        QFETCH(bool, forAll);
        // The class has no pupils. With ForAllSchues set this empties the run; without it the
        // CountZgns of 0 does.
        Cards c(4, 90, 20, 0);
        ZgnBlankOptions o;
        o.ForAllSchues = forAll;
        o.CountZgns = 0;
        int dialogs = 0;
        ErrorCatcher errors(nullptr, [&dialogs](QDialog&) { ++dialogs; });
        // Called without the preview flag, so that a print would have to open a dialog, which the
        // counter above would notice.
        BlankCard4(c.kla(), c.opt(), QStringLiteral("frm_Zgn4")).PrintZgnEmpty(c.vpe, false, o);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, QStringLiteral("Es gibt keine Zeugnisse zu drucken."));
        // The document was opened by the Cards constructor, so an open document alone must not
        // count as output.
        QVERIFY(!c.vpe.HasOutput());
        QCOMPARE(dialogs, 0);
    }

    // The forms hand their print calls to the cards; a failure is reported under the form's name.
    void forms()
    {
        Cards c(3, 90, 20, 2);
        c.f.All20();
        frm_Zgn3 form3;
        form3.Init(c.f.Kla(), nullptr, c.f.App().App()->Settings());
        form3.PrintZgn(c.vpe, 1, 2, true, false);
        QCOMPARE(c.vpe.PageCount(), 2);
        QVERIFY(c.has(2, QStringLiteral("Vor2 Name2")));
        c.vpe.OpenDocument();
        // After the preview flag come "for all pupils" and the number of copies: false and 2 give
        // two unnamed forms, hence the placeholder in the religion label.
        form3.PrintZgnEmpty(c.vpe, true, false, 2, true, true, 5);
        QCOMPARE(c.vpe.PageCount(), 2);
        QVERIFY(c.has(1, QStringLiteral("Religionslehre\n( ______ )")));
        c.vpe.OpenDocument();
        ErrorCatcher errors;
        // The class has two pupils, so asking for the cards 1 to 5 has to fail. The place in the
        // report must be the form's and not that of the card class that did the work.
        form3.PrintZgn(c.vpe, 1, 5, true, false);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("frm_Zgn3 :: PrintZgn")});
        QVERIFY(!c.vpe.Preview() || !c.vpe.Preview()->isVisible());

        frm_Zgn4 form4;
        // The form is given the fixture's level 3 class. The leaving sentence checked below
        // therefore comes from the form's own cards and not from the level of the class.
        form4.Init(c.f.Kla(), nullptr, c.f.App().App()->Settings());
        c.vpe.OpenDocument();
        // For all pupils the copy count of 1 has no effect: two pupils give two pages.
        form4.PrintZgnEmpty(c.vpe, true, true, 1, true, true, 0);
        QCOMPARE(c.vpe.PageCount(), 2);
        QVERIFY(c.has(1, QStringLiteral("hat das Ziel der Grundschule erreicht.")));
    }

    // The blank-form dialog reaches the class-4 blank forms through the form, as it reaches every form.
    void blankFormDialog()
    {
        Cards c(4, 90, 20, 3);
        c.f.All20();
        QWidget main;
        main.show();
        // The engine belongs to the window "main", which deletes it. The form and the dialog are
        // declared later and are therefore gone before it.
        auto* vpe = new PrintEngine(&main);
        frm_Zgn4 form;
        form.Init(c.f.Kla(), nullptr, c.f.App().App()->Settings());
        bool previewed = false;
        // The answerer has to be in place before Exec, which returns only when the dialog is
        // closed. It presses the preview button, notes the result while the document is still
        // open, and then closes the dialog. Other dialogs are turned down so that the test cannot
        // hang.
        forms::ScopedAnswerer answer([&](QDialog& d) {
            if (auto* dlg = qobject_cast<dlg_PrZgnEmpty*>(&d)) {
                dlg->findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
                // Three pages, one for each pupil of the class, show that the call went through
                // the form to the cards.
                previewed = vpe->IsDocumentOpen() && vpe->PageCount() == 3;
                d.reject();
            } else {
                d.reject();
            }
        });
        dlg_PrZgnEmpty dialog(&main);
        dialog.Init(&form, vpe);
        forms::Exec(dialog);
        // The flag also stays false if the dialog never came up, so this one check covers both
        // cases.
        QVERIFY(previewed);
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated code has to be included
// below; without it the slots would have no meta-object to be found by.
KALMORA_TEST_MAIN(tst_Card34Landscape)
#include "tst_Card34Landscape.moc"
