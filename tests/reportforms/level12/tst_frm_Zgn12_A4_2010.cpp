/*
 * Drives the portrait A4 report form for class levels 1 and 2 through its life: a new report,
 * stored heights, margins, the printed card, the joint length check and the PDF. Each test builds
 * a fixture (level, half-year, pupils), puts a Sheet on it, shows a report and then compares the
 * controls in twips or the recorded print operations in tenths of a millimetre. The fixture must
 * be built first because the Sheet is constructed from it. Where a test changes report data or
 * typed text, it does so before the save or print whose result it checks.
 */
#include "app/clsApp.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/frm_Zgn12_A4_2010.h"
#include "reportforms/level12/print/Card12Geometry.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/Zgn12Fixture.h"
#include "support/Zgn12Form.h"

#include <QFile>
#include <QLineEdit>

using print::PrintOp;

namespace {

// Converts millimetres to twips, 1440 to the inch, the unit in which the form's control heights
// and positions are compared. For example, t(28) is about 1587.4.
double t(double mm)
{
    return mm / 25.4 * 1440;
}

// Absolute tolerance of a tenth of a twip: it absorbs floating-point residue, while a height that
// is wrong by a single millimetre (about 56.7 twips) fails.
bool near(double a, double b)
{
    return qAbs(a - b) < 0.1;
}

// The portrait form from 2010/11 of a fixture's class, shown.
struct Sheet : Zgn12Form {
    // Keeps a reference-based link to the caller's fixture through the base constructor, so
    // declare the fixture before the Sheet in a test; locals are destroyed in reverse order and
    // the form then goes first.
    explicit Sheet(Zgn12Fixture& f) : Zgn12Form(f, Portrait2010, QSize(900, 800)) {}
};

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once for every
// row. Each function builds its own fixture and form, so no state passes from one test to the next
// through this class.
class tst_frm_Zgn12_A4_2010 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The portrait forms print the portrait blanks: one A4 page upright a pupil.
    void blankFormsArePortrait()
    {
        Zgn12Fixture f(1, 2, 2);
        Sheet s(f);
        // The copy count passed is 1, yet two pages are expected: with the flag for all pupils
        // set, the number of forms follows the two pupils of the class.
        s.Form().PrintZgnEmpty(s.Vpe(), true, true, 1, true, true, 0);
        QCOMPARE(s.Vpe().PageCount(), 2);
        QCOMPARE(s.Vpe().Pages().at(0).width, 2100);
    }
    // A new report: one column from the top, notes and remarks of one height (19 mm, with the grade
    // row 14 mm), the sheet's height by the class; saved: the portrait pair 26 and 48 alone.
    void newReport_data()
    {
        // The last column follows from the third. With grades, both lower fields lose 5 mm,
        // together 10 mm or 566.9 twips, while the grade row adds 315 + 120 = 435. The sheet
        // therefore shrinks by 131.9 twips, from 11272.8 to 11140.9.
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<double>("notesMm");
        QTest::addColumn<double>("sheet");
        QTest::newRow("level 1") << 1 << 2 << 19.0 << 11272.8;
        QTest::newRow("level 2, half-year 1") << 2 << 1 << 19.0 << 11272.8;
        QTest::newRow("level 2, half-year 2") << 2 << 2 << 14.0 << 11140.9;
    }
    void newReport()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(double, notesMm);
        QFETCH(double, sheet);
        Zgn12Fixture f(klaSt, hj);
        Sheet s(f);
        // Before a report is shown nothing has been laid out, so the bottom of the remarks is
        // still zero.
        QCOMPARE(s.Form().BemBottom(), 0.0);
        f.Kla()->Schues()->AddNew();
        s.Form().ShowNewZgn();
        const bool grades = klaSt == 2 && hj == 2;
        // A field is 2 mm taller than its text height. The default pair 26 and 48 gives 28 and 50
        // here, and the working field takes the rest of 65 mm: 65 − 26 + 2 = 41.
        QVERIFY(near(s.Height("hed_VERHALTEN"), t(28)));
        QVERIFY(near(s.Height("hed_ARBEITEN"), t(41)));
        QVERIFY(near(s.Height("hed_LERNEN"), t(50)));
        QVERIFY(near(s.Top("hed_LERNEN"), s.Top("hed_ARBEITEN") + t(41) + 480));
        QVERIFY(near(s.Height("hed_HINWEISE"), t(notesMm)));
        QVERIFY(near(s.Height("hed_BEMERKUNGEN"), t(notesMm)));
        QVERIFY(near(s.Top("hed_BEMERKUNGEN"), s.Top("hed_HINWEISE") + t(notesMm) + 120));
        QVERIFY(near(s.Form().BemBottom(), s.Top("hed_BEMERKUNGEN") + t(notesMm)));
        QVERIFY(near(s.Height("pb_Paper"), sheet));
        QVERIFY(near(s.Height("pb_Paper"), s.Form().BemBottom() + 360));
        // The expected place of the notes label is built up from the second divider. Only a grade
        // card inserts the grade row, 315 twips high with a gap of 120, and pushes the label down
        // by 435.
        const double below = s.Top("imgHEdDivider2") + 100 + 120;
        QVERIFY(near(s.Top("la_Hinweise"), grades ? below + 315 + 120 : below));
        // isVisibleTo asks whether the field would show once the form does, so the result doesn't
        // depend on the state of the form's own window.
        QCOMPARE(s.Form().findChild<QWidget*>(QStringLiteral("ed_DEUTSCH"))->isVisibleTo(&s.Form()), grades);
        QCOMPARE(s.Form().Hed(Zgn12Sheet::Bemerkungen)->Text(),
                 grades ? QStringLiteral("Versetzt") : QString());
        if (grades)
            SaveScreenshot(&s.Form(), QStringLiteral("frm_Zgn12_A4_2010_level2_hj2"));
        const auto data = f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data();
        // Gives the other pair of heights values that differ from 26 and 48. If saving wrote to
        // the wrong pair, the last two comparisons would notice it.
        data->setTextVerhHeight(40);
        data->setTextLernHeight(70);
        QVERIFY(s.Form().SaveZgn());
        QCOMPARE(data->TextVerhHeightA4(), 26);
        QCOMPARE(data->TextLernHeightA4(), 48);
        QCOMPARE(data->TextVerhHeight(), 40);
        QCOMPARE(data->TextLernHeight(), 70);
    }

    // Stored heights: the portrait pair alone decides; notes (82 − L) / 2, with the grade row
    // (72 − L) / 2, half to even; out-of-range values are clamped and stored corrected.
    void storedHeights_data()
    {
        // The expected notes height includes the 2 mm of field border. For learning 47, (82 − 47)
        // / 2 = 17.5 rounds to 18 and gives 20; for 45, 18.5 also rounds to 18 and gives 20; for
        // 49, 16.5 rounds to 16 and gives 18.
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("verh");
        QTest::addColumn<int>("lern");
        QTest::addColumn<int>("shownVerh");
        QTest::addColumn<int>("shownLern");
        QTest::addColumn<int>("notesMm");
        QTest::newRow("30 / 50") << 1 << 30 << 50 << 30 << 50 << 18;
        QTest::newRow("learning 47") << 1 << 26 << 47 << 26 << 47 << 20;
        QTest::newRow("learning 45") << 1 << 26 << 45 << 26 << 45 << 20;
        QTest::newRow("learning 49") << 1 << 26 << 49 << 26 << 49 << 18;
        // Each limit leaves the neighbouring text 7 mm: 65 − 58 for working and (82 − 68) / 2 for
        // notes. On the grade card learning stops at 58 instead, as (72 − 58) / 2 is again 7.
        QTest::newRow("beyond the dividers") << 1 << 150 << 150 << 58 << 68 << 9;
        QTest::newRow("grade card beyond") << 2 << 150 << 150 << 58 << 58 << 9;
    }
    void storedHeights()
    {
        QFETCH(int, hj);
        QFETCH(int, verh);
        QFETCH(int, lern);
        QFETCH(int, shownVerh);
        QFETCH(int, shownLern);
        QFETCH(int, notesMm);
        Zgn12Fixture f(2, hj, 1);
        f.App().Db().AddZgn(f.SchueIDs().at(0), 1, QString());
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        const auto data = f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data();
        // The unsuffixed pair is set to 40 and 70, values that occur in no row, so that a form
        // reading or writing it by mistake would give wrong heights.
        data->setTextVerhHeight(40);
        data->setTextLernHeight(70);
        data->setTextVerhHeightA4(verh);
        data->setTextLernHeightA4(lern);
        ErrorCatcher errors;
        s.ShowFirst();
        QCOMPARE(errors.Count(), 0);
        // A correction is announced by one message box, even when both values were out of range,
        // and does not count as an error. Values already in range raise no box.
        QCOMPARE(errors.Boxes().size(), verh == shownVerh && lern == shownLern ? 0 : 1);
        QVERIFY(near(s.Height("hed_VERHALTEN"), t(shownVerh + 2)));
        // Behaviour and working share 65 mm, so one grows as the other shrinks: 30 leaves 35,
        // shown as fields of 32 and 37 mm.
        QVERIFY(near(s.Height("hed_ARBEITEN"), t(65 - shownVerh + 2)));
        QVERIFY(near(s.Height("hed_LERNEN"), t(shownLern + 2)));
        QVERIFY(near(s.Height("hed_HINWEISE"), t(notesMm)));
        QVERIFY(s.Height("hed_HINWEISE") > 0);
        QVERIFY(s.Form().SaveZgn());
        QCOMPARE(data->TextVerhHeightA4(), shownVerh);
        QCOMPARE(data->TextLernHeightA4(), shownLern);
        QCOMPARE(data->TextVerhHeight(), 40);
        QCOMPARE(data->TextLernHeight(), 70);
    }

    // The outer margin sets the widths: 166 and 130 mm at 20 mm; the sheet follows behaviour.
    void margins()
    {
        Zgn12Fixture f(1, 2, 1);
        Sheet s(f);
        s.ShowFirst();
        QVERIFY(near(s.Form().Geo(QStringLiteral("hed_VERHALTEN")).Width(), t(166)));
        QVERIFY(near(s.Form().Geo(QStringLiteral("hed_LERNEN")).Width(), t(166)));
        QVERIFY(near(s.Form().Geo(QStringLiteral("imgHEdDivider2")).Width(), t(166)));
        QVERIFY(near(s.Form().Geo(QStringLiteral("hed_HINWEISE")).Width(), t(130)));
        QVERIFY(near(s.Form().Geo(QStringLiteral("pb_Paper")).Width(), 120 + t(166) + 120));
        // Behind a 1-cm left margin the lines are 156 and 120 mm long on the reported page width.
        qint32 page = 0;
        qint32 unused = 0;
        s.Form().Hed(Zgn12Sheet::Verhalten)->GetPageExtent(page, unused);
        // The extent comes in thousandths of a centimetre, so 21000 becomes 21.0 cm. The line
        // length is what remains after the left margin of 1 cm and the field's right margin, and
        // is compared in millimetres.
        const float P = float(page) / 1000;
        QCOMPARE(qRound((P - 1 - s.Form().Hed(Zgn12Sheet::Lernen)->RightMargin()) * 10), 156);
        QCOMPARE(qRound((P - 1 - s.Form().Hed(Zgn12Sheet::Bemerkungen)->RightMargin()) * 10), 120);
        // The absolute right margin is only fixed for an A4-wide page: 21 − 1 − 12 = 8 cm. On
        // another reported width just the line lengths above must hold.
        if (page == 21000)
            QCOMPARE(qRound(s.Form().Hed(Zgn12Sheet::Hinweise)->RightMargin() * 10), 80);
    }

    // The card of the default heights at margin 20: frames, labels, the lower block by the card kind.
    void card_data() { Zgn12Fixture::AddCardKinds(); }
    void card()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        Zgn12Fixture f(klaSt, hj, 1);
        Sheet s(f);
        s.ShowFirst();
        s.Preview();
        const bool grades = klaSt == 2 && hj == 2;
        QCOMPARE(s.Vpe().Pages().at(0).width, 2100);
        QCOMPARE(s.Vpe().Pages().at(0).height, 2970);
        // Each frame is 9 mm taller than its text height: 26 + 9 = 35 mm from 630 to 980, 39 + 9 =
        // 48 to 1460, and 48 + 9 = 57 to 2030. The right edge is 2100 less the margin of 200.
        const QList<QList<int>> boxes = s.Shapes(PrintOp::Box);
        QVERIFY(boxes.contains(QList<int>({250, 630, 1900, 980})));
        QVERIFY(boxes.contains(QList<int>({250, 980, 1900, 1460})));
        QVERIFY(boxes.contains(QList<int>({250, 1460, 1900, 2030})));
        const int YS = grades ? 2600 : 2640;
        const QList<QList<int>> lines = s.Shapes(PrintOp::Line);
        QVERIFY(lines.contains(QList<int>({250, YS, 800, YS})));
        QVERIFY(lines.contains(QList<int>({1350, YS, 1900, YS})));
        QCOMPARE(s.Text(QStringLiteral("Arbeiten:"))->y, 990);
        QCOMPARE(s.Text(QStringLiteral("Hinweise:"))->y, grades ? 2160 : 2080);
        QCOMPARE(s.Text(QStringLiteral("Datum"))->y, grades ? 2440 : 2480);
        QCOMPARE(s.Text(QStringLiteral("Gesehen! Erziehungsberechtigte/r:"))->y, grades ? 2720 : 2760);
        QCOMPARE(s.Text(QStringLiteral("(Dienstsiegel der Schule)"))->x, 1010);
        const PrintOp* legend = s.Text(Card12Geometry::GradeLegendPortrait2010());
        QCOMPARE(bool(legend), grades);
        if (legend)
            QCOMPARE(legend->y, 2780);
        QCOMPARE(bool(s.Text(QStringLiteral("Deutsch"))), grades);
        QCOMPARE(bool(s.Text(QStringLiteral("%1. Schulhalbjahr").arg(hj))), klaSt == 2);
        QVERIFY(s.Text(QStringLiteral("Vor1 Name1")));
    }

    // A behaviour box 4 mm taller moves the working label and text by 40.
    void grownBehaviour()
    {
        Zgn12Fixture f(1, 2, 1);
        f.App().Db().AddZgn(f.SchueIDs().at(0), 1, QString());
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data()->setTextVerhHeightA4(30);
        // Learning keeps its default of 48, so any shift that is found comes from behaviour alone.
        f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data()->setTextLernHeightA4(48);
        ErrorCatcher errors;
        s.ShowFirst();
        s.Form().Hed(Zgn12Sheet::Arbeiten)->setText(QStringLiteral("Arbeitet gern."));
        QVERIFY(s.Form().SaveZgn());
        s.Preview();
        // Behaviour 30 makes its frame 39 mm high, which ends at 630 + 390 = 1020. The label
        // stands 10 below that, the text another 50 lower, and the working frame still ends at
        // 1460.
        QCOMPARE(s.Text(QStringLiteral("Arbeiten:"))->y, 1030);
        QCOMPARE(s.Text(QStringLiteral("Arbeitet gern."))->y, 1080);
        QVERIFY(s.Shapes(PrintOp::Box).contains(QList<int>({250, 1020, 1900, 1460})));
        QCOMPARE(errors.Count(), 0);
        QVERIFY(errors.Boxes().isEmpty());
    }

    // Notes and remarks are tested together against the date row: the fullest that fit pass, one
    // row more lists one line and writes both in red, the labels black.
    void jointCheck_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("tooMuch");
        QTest::newRow("fullest fit") << 0 << false;
        QTest::newRow("one row more") << 1 << true;
    }
    void jointCheck()
    {
        QFETCH(int, extra);
        QFETCH(bool, tooMuch);
        Zgn12Fixture f(1, 2, 1);
        const int r = Zgn12Form::RowHeight(f.Kla()->ZgnTexteFont(), 11);
        // 2080 + n r + 40 + r <= 2440: the most notes rows n that still fit, then one more.
        const int n = (2440 - 2080 - 40 - r) / r + extra;
        Sheet s(f);
        const auto schue = s.ShowFirst();
        // The font size must be the 11 used for r above, otherwise the computed row count would
        // not sit on the limit.
        schue->Zgn12Data()->setZgnTexteFontSize(11);
        RichTextField field;
        // Leaves lines of 12 cm on a 21 cm page, the line length of the notes and remarks, so the
        // stored text breaks as it would there.
        field.setRightMargin(21.0f - 1 - 12.0f);
        QStringList rows;
        for (int i = 1; i <= n; ++i)
            rows << QStringLiteral("Hinweis %1").arg(i);
        schue->Zgn12Texte()->setHinw(Zgn12Form::Stored(field, rows.join(QLatin1Char('\n'))));
        schue->Zgn12Texte()->setBem(Zgn12Form::Stored(field, QStringLiteral("Eine Bemerkung")));
        const QList<forms::MsgBoxRequest> boxes = s.PrintCancelled();
        QCOMPARE(s.Text(QStringLiteral("Eine Bemerkung"))->color, tooMuch ? 255L : 0L);
        QCOMPARE(s.Text(rows.join(QLatin1Char('\n')))->color, tooMuch ? 255L : 0L);
        QCOMPARE(s.Text(QStringLiteral("Bemerkungen:"))->color, 0L);
        QCOMPARE(boxes.size(), tooMuch ? 1 : 0);
        if (tooMuch)
            QCOMPARE(boxes.at(0).text,
                     QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld "
                                    "'Hinweise / Bemerkungen'\n"));
    }

    // Rows on the sheet are the stored and the printed rows, in every area.
    void rowsAsOnScreen_data()
    {
        QTest::addColumn<int>("rand");
        QTest::addColumn<int>("size");
        QTest::newRow("R 20, size 11") << 20 << 11;
        QTest::newRow("R 0, size 16") << 0 << 16;
    }
    void rowsAsOnScreen()
    {
        QFETCH(int, rand);
        QFETCH(int, size);
        Zgn12Fixture f(1, 2, 1);
        f.Kla()->setRandAussen(rand);
        Sheet s(f);
        const auto schue = s.ShowFirst();
        s.Form().BlattRandSetzen();
        s.Form().SetZgnTexteFont(size);
        // Mixes letters beyond ASCII with braces, which are group marks in RTF and must survive
        // storing. Four repeats make the text long enough to wrap.
        const QString text =
            QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen. ").repeated(4);
        for (int area = 0; area < 5; ++area)
            s.Form().Hed(area)->setText(text);
        QVERIFY(s.Form().SaveZgn());
        const auto tx = schue->Zgn12Texte();
        s.Preview();
        for (const QString& st : {tx->BeurtVerhalten(), tx->BeurtArbeiten(), tx->BeurtLernen(), tx->Hinw()}) {
            const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(st);
            // At least one break is required; with a single row the comparison of row breaks below
            // would prove nothing.
            QVERIFY(rows.count(QLatin1Char('\n')) >= 1);
            const PrintOp* op = s.Text(rows);
            QVERIFY2(op, qPrintable(rows));
            QCOMPARE(op->Rows(), rows.split(QLatin1Char('\n')));
        }
    }

    // Three cards on the PDF printer: three portrait A4 pages, the draft letters whole.
    void pdf()
    {
        Zgn12Fixture f(2, 1, 3);
        Sheet s(f);
        s.ShowFirst();
        QCOMPARE(s.PrintPdf(1, 3, true), 0);
        const QString path = s.PdfPath();
        QCOMPARE(s.Vpe().PageCount(), 3);
        const PrintOp* draft = s.Text(QStringLiteral("E\nN\nT\nW\nU\nR\nF"));
        QVERIFY(draft);
        QCOMPARE(draft->Rows().size(), 7);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(Zgn12Form::PdfPageObjects(pdf), 3);
        for (const auto& page : s.Vpe().Pages()) {
            QCOMPARE(page.width, 2100);
            QCOMPARE(page.height, 2970);
        }
        // QFile::copy does not overwrite an existing file, so the copy from an earlier run has to
        // go first.
        QFile::remove(QStringLiteral("/tmp/kalmora_zgn12_a4_2010_card.pdf"));
        QFile::copy(path, QStringLiteral("/tmp/kalmora_zgn12_a4_2010_card.pdf"));
    }
};

KALMORA_TEST_MAIN(tst_frm_Zgn12_A4_2010)
#include "tst_frm_Zgn12_A4_2010.moc"
