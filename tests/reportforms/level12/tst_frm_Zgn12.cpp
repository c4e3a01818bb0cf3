// The two report forms of class levels 1-2 before 2010/11 (landscape and portrait A4) and their cards.
#include "app/clsApp.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/frm_Zgn12.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "reportforms/level12/frm_Zgn12_A4.h"
#include "reportforms/level12/frm_Zgn12_A4_2010.h"
#include "reportforms/level12/print/Card12Geometry.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/Zgn12Fixture.h"
#include "support/Zgn12Form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using print::PrintOp;

namespace {

// Converts millimetres to twips, the unit in which the forms' field positions are checked: 1440 to
// the inch of 25.4 mm, about 56.7 per mm. For example t(37) is about 2097.6.
double t(double mm)
{
    return mm / 25.4 * 1440;
}

// Compares two lengths in twips with a tolerance of 0.1. That absorbs the rounding of the
// conversion from mm, yet a field one millimetre out (56.7 twips) still fails.
bool near(double a, double b)
{
    return qAbs(a - b) < 0.1;
}

// A preview page as a picture beside the form screenshots (KALMORA_SHOTS), to look at.
void SavePageShot(const print::PrintPage& page, const QString& name)
{
    // Without the environment variable nothing is drawn or written, so an ordinary run leaves no
    // pictures behind.
    const QString dir = qEnvironmentVariable("KALMORA_SHOTS");
    if (dir.isEmpty())
        return;
    // Page sizes are in tenths of a millimetre, 254 to the inch, so this gives the pixels at 150
    // dpi: a landscape page of 2970 x 2100 becomes 1753 x 1240. Multiplying before dividing keeps
    // the integer division from losing more than the last fraction.
    QImage image(page.width * 150 / 254, page.height * 150 / 254, QImage::Format_RGB32);
    // 150 dots per inch are 5905.5 dots per metre, rounded up. The value is the image's own
    // resolution and has to agree with the pixel size above, or the drawing would not fill the
    // picture.
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    // A new QImage holds undefined pixels, so the paper has to be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    print::PageRenderer::ScaleToTenthMillimetres(painter);
    print::PageRenderer::Draw(page, painter);
    // The painter must let go of the image before it is saved.
    painter.end();
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows that
// QFETCH reads by column name. Each test builds its own fixture (class level, half-year and mostly
// the number of pupils) and a form over it, so nothing carries over between rows. Three units meet
// here: field geometry in twips, stored heights in whole millimetres, and printed pages in tenths
// of a millimetre.
class tst_frm_Zgn12 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new report: the heights of the areas by form and class level; the landscape remarks stay at
    // their place, the portrait ones follow the notes at 15 mm.
    void newReport_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<QList<double>>("mm"); // behaviour, working, learning, notes
        // The first three heights depend on the form alone. Only the notes give way to the grade
        // row of level 2: 8 mm on the landscape sheet (39 to 31), 5 mm on the portrait one (17 to
        // 12).
        QTest::newRow("landscape, level 1") << false << 1 << 2 << QList<double>{37, 72, 77, 39};
        QTest::newRow("landscape, level 2") << false << 2 << 1 << QList<double>{37, 72, 77, 31};
        QTest::newRow("portrait, level 1") << true << 1 << 2 << QList<double>{28, 41, 50, 17};
        QTest::newRow("portrait, level 2") << true << 2 << 1 << QList<double>{28, 41, 50, 12};
    }
    void newReport()
    {
        QFETCH(bool, portrait);
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(QList<double>, mm);
        Zgn12Fixture f(klaSt, hj);
        // The flag serves as the form kind: false is 0, the landscape form, and true is 1, the
        // portrait one. The tests with a kind column use the same numbers, so renumbering the
        // kinds would silently swap the forms here.
        Zgn12Form s(f, portrait);
        // The new pupil is added before the sheet is shown, and the saved heights are read back
        // from the current pupil at the end.
        f.Kla()->Schues()->AddNew();
        s.Form().ShowNewZgn();
        QVERIFY(near(s.Height("hed_VERHALTEN"), t(mm[0])));
        QVERIFY(near(s.Height("hed_ARBEITEN"), t(mm[1])));
        QVERIFY(near(s.Height("hed_LERNEN"), t(mm[2])));
        QVERIFY(near(s.Height("hed_HINWEISE"), t(mm[3])));
        if (portrait) {
            QVERIFY(near(s.Height("hed_BEMERKUNGEN"), t(15)));
            // The remarks hang below the notes with a gap of 120 twips, so their top moves with
            // the notes' height, which differs between the levels.
            QVERIFY(near(s.Top("hed_BEMERKUNGEN"), s.Top("hed_HINWEISE") + t(mm[3]) + 120));
        } else {
            QCOMPARE(s.Top("hed_BEMERKUNGEN"), 7440.0);
            QCOMPARE(s.Height("hed_BEMERKUNGEN"), 792.0);
            if (klaSt == 2) {
                // The German grade field sits between learning and notes; the notes start 435
                // twips below its top.
                QVERIFY(near(s.Top("ed_DEUTSCH"), 5077.4));
                QVERIFY(near(s.Top("hed_HINWEISE"), 5512.4));
            }
        }
        // Level 2, half-year 1: the grade row stands greyed, the promotion is not asked for.
        auto* de = s.Form().findChild<QLineEdit*>(QStringLiteral("ed_DEUTSCH"));
        // isVisibleTo asks whether the field would be seen if the form were, so the answer does
        // not depend on the form being on screen.
        QCOMPARE(de->isVisibleTo(&s.Form()), klaSt == 2);
        QVERIFY(!de->isEnabled());
        QVERIFY(!s.Form().findChild<QWidget*>(QStringLiteral("fra_KlaZiel"))->isVisibleTo(&s.Form()));
        if (klaSt == 2)
            SaveScreenshot(&s.Form(), portrait ? QStringLiteral("frm_Zgn12_A4_level2_hj1")
                                               : QStringLiteral("frm_Zgn12_level2_hj1"));
        else if (!portrait)
            SaveScreenshot(&s.Form(), QStringLiteral("frm_Zgn12_level1"));
        QVERIFY(s.Form().SaveZgn());
        const auto data = f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data();
        // The stored height is 2 mm less than the shown one: 37 mm of landscape behaviour text is
        // saved as 35, 28 mm on the portrait sheet as 26. The learning heights follow the same
        // rule, 77 to 75 and 50 to 48.
        QCOMPARE(portrait ? data->TextVerhHeightA4() : data->TextVerhHeight(), portrait ? 26 : 35);
        QCOMPARE(portrait ? data->TextLernHeightA4() : data->TextLernHeight(), portrait ? 48 : 75);
    }

    // Each form reads and writes its own pair only; stored heights beyond the dividers are clamped.
    void heightPairs_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("verh");
        QTest::addColumn<int>("shownVerh");
        QTest::addColumn<int>("lern");
        QTest::addColumn<int>("shownLern");
        // Stored heights within the limits are shown 2 mm taller, 40 as 42. The rows with 150
        // exceed the room, and the shown heights are then the limits themselves: 100 and 107
        // landscape, 60 and 58 portrait.
        QTest::newRow("landscape 40/70") << false << 40 << 42 << 70 << 72;
        QTest::newRow("portrait 30/50") << true << 30 << 32 << 50 << 52;
        QTest::newRow("landscape 150/150") << false << 150 << 100 << 150 << 107;
        QTest::newRow("portrait 150/150") << true << 150 << 60 << 150 << 58;
    }
    void heightPairs()
    {
        QFETCH(bool, portrait);
        QFETCH(int, verh);
        QFETCH(int, shownVerh);
        QFETCH(int, lern);
        QFETCH(int, shownLern);
        Zgn12Fixture f(1, 2, 1);
        f.App().Db().AddZgn(f.SchueIDs().at(0), 1, QString());
        Zgn12Form s(f, portrait);
        f.Kla()->Schues()->MoveFirst();
        const auto data = f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data();
        // A marker value for the pair belonging to the other form. It differs from every height
        // tested, so a save into the wrong pair shows up at the end.
        const int other = 33;
        if (portrait) {
            data->setTextVerhHeightA4(verh);
            data->setTextLernHeightA4(lern);
            data->setTextVerhHeight(other);
            data->setTextLernHeight(other);
        } else {
            data->setTextVerhHeight(verh);
            data->setTextLernHeight(lern);
            data->setTextVerhHeightA4(other);
            data->setTextLernHeightA4(other);
        }
        ErrorCatcher errors;
        s.ShowFirst();
        // Heights beyond the limits raise a single message, although both the behaviour and the
        // learning height are too large.
        QCOMPARE(errors.Boxes().size(), verh == 150 ? 1 : 0);
        QVERIFY(near(s.Height("hed_VERHALTEN"), t(shownVerh)));
        QVERIFY(near(s.Height("hed_LERNEN"), t(shownLern)));
        // Clamping has to leave the neighbours usable: working and notes each keep more than 500
        // twips, about 9 mm.
        QVERIFY(s.Height("hed_ARBEITEN") > 500 && s.Height("hed_HINWEISE") > 500);
        QVERIFY(s.Form().SaveZgn());
        // Saving replaces an excessive height by the clamped one: 150 is shown as 100 and stored
        // as 98.
        QCOMPARE(portrait ? data->TextVerhHeightA4() : data->TextVerhHeight(), shownVerh - 2);
        QCOMPARE(portrait ? data->TextLernHeightA4() : data->TextLernHeight(), shownLern - 2);
        QCOMPARE(portrait ? data->TextVerhHeight() : data->TextVerhHeightA4(), other);
        QCOMPARE(portrait ? data->TextLernHeight() : data->TextLernHeightA4(), other);
        // The saved heights are now 98 and 105. The behaviour frame starts at 800 and ends at 800
        // + 980 + 80 = 1860. Learning is 30 mm above the usual 75, so the level 1 notes box
        // shrinks from 370 by 300 to 70.
        if (verh == 150 && !portrait) {
            // The card prints what the sheet shows: behaviour box to 1860, notes box 70.
            s.Form().Hed(Zgn12Sheet::Hinweise)->setText(QStringLiteral("Ein Hinweis"));
            QVERIFY(s.Form().SaveZgn());
            s.Preview();
            QVERIFY(s.Shapes(PrintOp::Box).contains(QList<int>({200, 800, 1310, 1860})));
            const PrintOp* notes = s.Text(QStringLiteral("Ein Hinweis"));
            QCOMPARE(notes->y2 - notes->y, 70);
        }
    }

    // The second divider gives the notes alone what learning takes: 600 twips stores 86.
    void divider2()
    {
        Zgn12Fixture f(1, 2);
        Zgn12Form s(f, Zgn12Form::Landscape);
        f.Kla()->Schues()->AddNew();
        s.Form().ShowNewZgn();
        auto* div = s.Form().findChild<QWidget*>(QStringLiteral("imgHEdDivider2"));
        const double lern = s.Height("hed_LERNEN");
        const double notes = s.Height("hed_HINWEISE");
        const double notesTop = s.Top("hed_HINWEISE");
        QTest::mousePress(div, Qt::LeftButton, {}, QPoint(5, 3));
        // The move event is built by hand so that it carries the left button as held down, which
        // makes it a drag. It goes from y 3 to y 43, and those 40 pixels count as 600 twips, 15 to
        // the pixel.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 43), div->mapToGlobal(QPointF(5, 43)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(div, &move);
        QTest::mouseRelease(div, Qt::LeftButton, {}, QPoint(5, 43));
        QVERIFY(near(s.Height("hed_LERNEN"), lern + 600));
        QVERIFY(near(s.Height("hed_HINWEISE"), notes - 600));
        QVERIFY(near(s.Top("hed_HINWEISE"), notesTop + 600));
        // The remarks keep their place: the drag only shifts room between learning and notes, so
        // the notes' bottom edge stays where it was.
        QCOMPARE(s.Top("hed_BEMERKUNGEN"), 7440.0);
        QVERIFY(s.Form().SaveZgn());
        // 600 twips are 10.58 mm. The shown 77 mm become 87.58, less the 2 mm makes 85.58, and
        // that is stored rounded as 86.
        QCOMPARE(f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data()->TextLernHeight(), 86);
    }

    // Tab passes the greyed grade fields of the first half-year by.
    void tabSkipsGreyedGrades()
    {
        Zgn12Fixture f(2, 1);
        Zgn12Form s(f, Zgn12Form::Landscape);
        s.ShowFirst();
        // Qt gives the keyboard focus only within the active window; without this the focus widget
        // checked below would not be the form's field.
        QApplication::setActiveWindow(&s.Form());
        RichTextField* lernen = s.Form().Hed(Zgn12Sheet::Lernen);
        lernen->setFocus();
        QTest::keyClick(lernen, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.Form().Hed(Zgn12Sheet::Hinweise)));
    }

    // Widths by the outer margin: landscape R 24, portrait R 15.
    void margins_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("rand");
        QTest::addColumn<double>("wide");
        QTest::addColumn<double>("narrow");
        // Behaviour, working and learning areas share the wide column; notes and remarks are
        // narrower by 21 mm on the landscape sheet and by 36 mm on the portrait one.
        QTest::newRow("landscape R 24") << false << 24 << 109.0 << 88.0;
        QTest::newRow("portrait R 15") << true << 15 << 171.0 << 135.0;
    }
    void margins()
    {
        QFETCH(bool, portrait);
        QFETCH(int, rand);
        QFETCH(double, wide);
        QFETCH(double, narrow);
        Zgn12Fixture f(1, 2, 1);
        // The margin is set on the class before the form is built, so the sheet is laid out with
        // it from the start.
        f.Kla()->setRandAussen(rand);
        Zgn12Form s(f, portrait);
        s.ShowFirst();
        QVERIFY(near(s.Width("hed_VERHALTEN"), t(wide)));
        QVERIFY(near(s.Width("hed_LERNEN"), t(wide)));
        QVERIFY(near(s.Width("hed_HINWEISE"), t(narrow)));
        QVERIFY(near(s.Width("hed_BEMERKUNGEN"), t(narrow)));
        // The paper's right edge lies 120 twips beyond the right edge of a wide field. The
        // landscape sheet is measured from the learning field, the portrait one from the behaviour
        // field.
        const char* edge = portrait ? "hed_VERHALTEN" : "hed_LERNEN";
        QVERIFY(near(s.Width("pb_Paper"), s.Form().Geo(QString::fromLatin1(edge)).Left() + t(wide) + 120));
    }

    // The landscape card at margin 20 with 35/75: boxes, notes and remarks apart, grade labels.
    void landscapeCard_data() { Zgn12Fixture::AddCardKinds(); }
    void landscapeCard()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        Zgn12Fixture f(klaSt, hj, 1);
        Zgn12Form s(f, Zgn12Form::Landscape);
        s.ShowFirst();
        s.Form().Hed(Zgn12Sheet::Hinweise)->setText(QStringLiteral("Ein Hinweis"));
        s.Form().Hed(Zgn12Sheet::Bemerkungen)->setText(QStringLiteral("Eine Bemerkung"));
        // The card prints from the pupil's stored data, so the typed texts have to be saved before
        // the preview.
        QVERIFY(s.Form().SaveZgn());
        s.Preview();
        SavePageShot(s.Vpe().Pages().at(0), QStringLiteral("ZgnCard12_level%1_hj%2").arg(klaSt).arg(hj));
        const QList<QList<int>> boxes = s.Shapes(PrintOp::Box);
        // Boxes and lines are left, top, right, bottom in tenths of a millimetre. Margin 20 gives
        // the left edge 200 and the right edge 2970 - 200 = 2770. The stored behaviour height of
        // 35 mm puts the first frame's bottom at 800 + 350 + 80 = 1230, where the next frame
        // begins.
        QVERIFY(boxes.contains(QList<int>({200, 800, 1310, 1230})));
        QVERIFY(boxes.contains(QList<int>({200, 1230, 1310, 2000})));
        QVERIFY(boxes.contains(QList<int>({1660, 100, 2770, 950})));
        const QList<QList<int>> lines = s.Shapes(PrintOp::Line);
        QVERIFY(lines.contains(QList<int>({1660, 1790, 2030, 1790})));
        QVERIFY(lines.contains(QList<int>({2400, 1790, 2770, 1790})));
        // At level 2 the grade row pushes the notes down by 80, and their box loses the same 80
        // (370 to 290). The bottom therefore stays put and the remarks stand at 1420 on both
        // levels.
        QCOMPARE(s.Text(QStringLiteral("Hinweise:"))->y, klaSt == 1 ? 1000 : 1080);
        QCOMPARE(s.Text(QStringLiteral("Bemerkungen:"))->y, 1420);
        // Notes and remarks are written in their own boxes, 370 or 290 and 170 high.
        const PrintOp* notes = s.Text(QStringLiteral("Ein Hinweis"));
        QCOMPARE(notes->y2 - notes->y, klaSt == 1 ? 370 : 290);
        const PrintOp* remarks = s.Text(QStringLiteral("Eine Bemerkung"));
        QCOMPARE(remarks->y2 - remarks->y, 170);
        // The line for the parents' signature starts 25 below the top of its label. At level 2 the
        // label moves up by 105, as the footnote stands beneath it.
        const int parents = klaSt == 1 ? 1975 : 1870;
        QVERIFY(lines.contains(QList<int>({2200, parents + 25, 2770, parents + 25})));
        QCOMPARE(bool(s.Text(QStringLiteral("Deutsch *)"))), klaSt == 2);
        if (klaSt == 2) {
            QCOMPARE(s.Text(QStringLiteral("Deutsch *)"))->y, 1000);
            QCOMPARE(s.Text(QStringLiteral("Mathematik *)"))->y, 1000);
        }
        // The grades (one blank each while none is given) only in the second half-year.
        bool grades = false;
        // An ungiven grade prints as a blank, which leaves no wording to search for. It is
        // recognised by its left edge alone, 300 before the right edge: 2770 - 300 = 2470.
        for (const PrintOp& op : s.Ops())
            grades = grades || (op.kind == PrintOp::Text && op.x == 2770 - 300);
        QCOMPARE(grades, klaSt == 2 && hj == 2);
        const PrintOp* foot = s.Text(Card12Geometry::FootnoteText());
        // The footnote is looked up first and its height compared only if it exists, because level
        // 1 cards have none and the pointer is then null.
        QCOMPARE(bool(foot), klaSt == 2);
        if (foot)
            QCOMPARE(foot->y, hj == 1 ? 1950 : 1926);
        QCOMPARE(bool(s.Text(QStringLiteral("Notenstufen für Deutsch und Mathematik:"))),
                 klaSt == 2 && hj == 2);
    }

    // Notes and remarks are tested apart: a remark of too many rows lists "Bemerkungen" alone.
    void landscapeOverflow()
    {
        Zgn12Fixture f(1, 2, 1);
        Zgn12Form s(f, Zgn12Form::Landscape);
        const auto schue = s.ShowFirst();
        // Six short lines with forced breaks make the row count independent of the field's width;
        // they are too many for the remarks box of 170.
        s.Form().Hed(Zgn12Sheet::Bemerkungen)->setText(QStringLiteral("a\nb\nc\nd\ne\nf"));
        QVERIFY(s.Form().SaveZgn());
        const QList<forms::MsgBoxRequest> boxes = s.PrintCancelled();
        // Exactly one message with one entry shows that the notes field is not blamed along with
        // the remarks.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).text,
                 QStringLiteral("Fehler in Zeugnis 'Vor1 Name1' :   Zuviel Text in Feld 'Bemerkungen'\n"));
    }

    // Rows stored on the portrait sheet break again in the narrower landscape box: the card lists the
    // field though the stored rows would fit; shown and saved on the landscape sheet, it prints.
    void rowsOfTheOtherFormat()
    {
        Zgn12Fixture f(1, 2, 1);
        f.App().Db().AddZgn(f.SchueIDs().at(0), 1, QString());
        f.Kla()->Schues()->MoveFirst();
        const auto schue = f.Kla()->Schues()->GetCurrentSchue();
        // Both pairs of heights are set, so each form finds its own normal sizes and only the
        // width of the rows differs between them.
        schue->Zgn12Data()->setTextVerhHeight(35);
        schue->Zgn12Data()->setTextLernHeight(75);
        schue->Zgn12Data()->setTextVerhHeightA4(26);
        schue->Zgn12Data()->setTextLernHeightA4(48);
        schue->Zgn12Data()->setZgnTexteFontSize(11);
        // Reads the rows as they are stored at the moment of the call, so the same lambda serves
        // before and after each save.
        auto rowsOf = [&] { return mod_Main::GetVPETxtRowsByRTFTxt(schue->Zgn12Texte()->BeurtVerhalten()); };
        {
            Zgn12Form a4(f, Zgn12Form::Portrait);
            a4.ShowFirst();
            a4.Form().SetZgnTexteFont(11);
            QString text;
            // The text grows one sentence at a time until the portrait sheet has stored at least
            // five rows (four line breaks). Counting the stored rows keeps the test independent of
            // the widths of the installed font.
            do {
                text += QStringLiteral("Fleiß zeigt Łukasz immer. ");
                a4.Form().Hed(Zgn12Sheet::Verhalten)->setText(text);
                QVERIFY(a4.Form().SaveZgn());
            } while (rowsOf().count(QLatin1Char('\n')) < 4);
            a4.Form().hide();
        }
        Zgn12Form s(f, Zgn12Form::Landscape);
        // This prints before the landscape sheet has shown or saved the report, so the card still
        // gets the rows broken for the portrait width.
        const QList<forms::MsgBoxRequest> boxes = s.PrintCancelled();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.at(0).text.contains(QStringLiteral("'Verhalten'")));
        s.ShowFirst();
        QVERIFY(s.Form().SaveZgn());
        // Showing and saving on the landscape sheet stores the text with its narrower breaks: at
        // least six rows now instead of the five or so from the portrait sheet.
        QVERIFY(rowsOf().count(QLatin1Char('\n')) >= 5);
        s.NewJob();
        s.Preview();
        const QString rows = rowsOf();
        // Starts as true so that the test also fails when no printed text matches the stored rows.
        bool red = true;
        for (const PrintOp& op : s.Ops())
            if (op.kind == PrintOp::Text && op.Joined() == rows)
                red = op.color == 255;
        QVERIFY(!red);
    }

    // On every form a save goes into the pupil whose report stands on the sheet, never into another
    // that became current meanwhile; a report without texts shows "Versetzt" only in half-year 2.
    void savesIntoShownPupil_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("frm_Zgn12") << 0;
        QTest::newRow("frm_Zgn12_A4") << 1;
        QTest::newRow("frm_Zgn12_2010") << 2;
        QTest::newRow("frm_Zgn12_A4_2010") << 3;
    }
    void savesIntoShownPupil()
    {
        QFETCH(int, kind);
        Zgn12Fixture f(2, 1, 2);
        // Both pupils get a report, so the second one is a valid target that a save into the
        // current pupil would reach.
        for (const QString& id : f.SchueIDs())
            f.App().Db().AddZgn(id, 1, QString());
        Zgn12Form s(f, kind);
        Zgn12Sheet* form = &s.Form();
        ErrorCatcher errors;
        f.Kla()->Schues()->MoveFirst();
        const auto first = f.Kla()->Schues()->GetCurrentSchue();
        form->ShowZgn(true, false);
        QCOMPARE(form->Hed(Zgn12Sheet::Bemerkungen)->Text(), QString());
        form->Hed(Zgn12Sheet::Verhalten)->setText(QStringLiteral("Erster"));
        // Only the current pupil changes here; the sheet is not shown again and still holds the
        // first pupil's report with the unsaved text.
        f.Kla()->Schues()->MoveNext();
        const auto second = f.Kla()->Schues()->GetCurrentSchue();
        QVERIFY(second != first);
        QVERIFY(form->SaveZgn());
        QVERIFY(mod_Main::GetVPETxtRowsByRTFTxt(first->Zgn12Texte()->BeurtVerhalten()) ==
                QStringLiteral("Erster"));
        // The other half of the check: the text must be in the first pupil's report and must not
        // have reached the second's as well.
        QVERIFY(second->Zgn12Texte()->BeurtVerhalten().isEmpty());
        QCOMPARE(errors.Count(), 0);
    }

    // The portrait card at margin 15 with 26/48.
    void portraitCard_data() { Zgn12Fixture::AddCardKinds(); }
    void portraitCard()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        Zgn12Fixture f(klaSt, hj, 1);
        f.Kla()->setRandAussen(15);
        Zgn12Form s(f, Zgn12Form::Portrait);
        s.ShowFirst();
        s.Form().Hed(Zgn12Sheet::Arbeiten)->setText(QStringLiteral("Arbeitet gern."));
        QVERIFY(s.Form().SaveZgn());
        s.Preview();
        SavePageShot(s.Vpe().Pages().at(0), QStringLiteral("ZgnCard12_A4_level%1_hj%2").arg(klaSt).arg(hj));
        QCOMPARE(s.Vpe().Pages().at(0).width, 2100);
        const QList<QList<int>> boxes = s.Shapes(PrintOp::Box);
        // Each frame is 70 higher than the text box within it: 280, 410 and 500 give 350, 480 and
        // 570, stacked from 630 down to 2030. In the working frame the label stands 10 below the
        // top (990) and the text 60 below (1040); the text box ends at 1040 + 410 = 1450, 10 short
        // of the frame.
        QVERIFY(boxes.contains(QList<int>({250, 630, 1950, 980})));
        QVERIFY(boxes.contains(QList<int>({250, 980, 1950, 1460})));
        QVERIFY(boxes.contains(QList<int>({250, 1460, 1950, 2030})));
        QCOMPARE(s.Text(QStringLiteral("Arbeiten:"))->y, 990);
        QCOMPARE(s.Text(QStringLiteral("Arbeitet gern."))->y, 1040);
        QCOMPARE(s.Text(QStringLiteral("Hinweise:"))->y, klaSt == 1 ? 2080 : 2160);
        QCOMPARE(s.Text(QStringLiteral("Bemerkungen:"))->y, 2280);
        QCOMPARE(s.Text(QStringLiteral("Datum"))->y, 2420);
        const QList<QList<int>> lines = s.Shapes(PrintOp::Line);
        // The two signature lines take the outer thirds of the text width: 1700 / 3 is about 567,
        // so the left one ends at 817 and the right one starts at 1383.
        QVERIFY(lines.contains(QList<int>({250, 2580, 817, 2580})));
        QVERIFY(lines.contains(QList<int>({1383, 2580, 1950, 2580})));
        QCOMPARE(s.Text(QStringLiteral("Gesehen! Erziehungsberechtigte/r:"))->y, klaSt == 1 ? 2740 : 2700);
        QCOMPARE(bool(s.Text(QStringLiteral("Deutsch *)"))), klaSt == 2);
        if (klaSt == 2 && hj == 1)
            SaveScreenshot(&s.Form(), QStringLiteral("frm_Zgn12_A4_card_form"));
    }

    void labelsWhole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("labelSize");
        QTest::newRow("frm_Zgn12, size 10") << 0 << 10;
        QTest::newRow("frm_Zgn12_A4, size 12") << 1 << 12;
        QTest::newRow("frm_Zgn12_2010, size 10") << 2 << 10;
        QTest::newRow("frm_Zgn12_A4_2010, size 12") << 3 << 12;
    }
    void labelsWhole()
    {
        // "Bemerkungen:" and, on the portrait cards, "Mathematik" keep one row at these label
        // sizes: the remarks and the grades that start at their bottom keep their rows.
        QFETCH(int, kind);
        QFETCH(int, labelSize);
        Zgn12Fixture f(2, 2, 1);
        f.Kla()->setZgnLablesFontSize(labelSize);
        Zgn12Form s(f, kind);
        s.ShowFirst();
        s.Preview();
        QStringList labels{QStringLiteral("Bemerkungen:")};
        // The odd kinds are the portrait forms.
        if (kind % 2 == 1)
            labels << QStringLiteral("Mathematik");
        for (const QString& label : labels) {
            const PrintOp* found = nullptr;
            // The rows are joined without a separator, so a label broken inside the word is still
            // found and then fails on its row count instead of counting as absent. Matching the
            // beginning allows for a suffix such as the footnote mark.
            for (const PrintOp& op : s.Ops())
                if (op.kind == PrintOp::Text && op.Rows().join(QString()).startsWith(label))
                    found = &op;
            QVERIFY2(found, qPrintable(label));
            QCOMPARE(found->Rows().size(), 1);
        }
    }

    // The heights the cards test their texts against, by the cases: landscape before 2010/11
    // (V 350, d 0), portrait before 2010/11 and from 2010/11 (V 260 and 300, d 0).
    void boxHeights_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<bool>("from2010");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("V");
        QTest::addColumn<QList<int>>("boxes"); // behaviour, working, learning, notes, remarks
        // V is the stored behaviour height in tenths of a millimetre, and the behaviour box is 20
        // higher: 350 gives 370.
        QTest::newRow("landscape, level 1")
            << false << false << 1 << 350 << QList<int>{370, 720, 770, 370, 170};
        QTest::newRow("landscape, level 2")
            << false << false << 2 << 350 << QList<int>{370, 720, 770, 290, 170};
        QTest::newRow("portrait, level 1")
            << true << false << 1 << 260 << QList<int>{280, 410, 500, 170, 150};
        QTest::newRow("portrait, level 2")
            << true << false << 2 << 260 << QList<int>{280, 410, 500, 120, 150};
        QTest::newRow("portrait 2010") << true << true << 1 << 260 << QList<int>{280, 410, 500};
        // Raising V by 40 takes the same 40 from the working box, 410 to 370, while learning keeps
        // its 500.
        QTest::newRow("portrait 2010, HV 30") << true << true << 1 << 300 << QList<int>{320, 370, 500};
    }
    void boxHeights()
    {
        QFETCH(bool, portrait);
        QFETCH(bool, from2010);
        QFETCH(int, klaSt);
        QFETCH(int, V);
        QFETCH(QList<int>, boxes);
        QList<int> got;
        if (portrait) {
            const Card12Geometry::Portrait g(20, klaSt, V, 0, 1, from2010);
            got = {g.VerhBox(), g.ArbBox(), g.LernBox(), g.NotesBox(), g.BemBox};
        } else {
            const Card12Geometry::Landscape g(20, klaSt, V, 0, 1, from2010);
            got = {g.VerhBox(), g.ArbBox(), g.LernBox(), g.NotesBox(), g.BemBox};
        }
        // The portrait rows from 2010/11 list only three heights, so just the leading entries are
        // compared; notes and remarks are left out there.
        QCOMPARE(got.mid(0, boxes.size()), boxes);
    }

    // Several rows in every area are as many rows shown, stored and printed, on each form; special
    // characters print as typed. A picture of each card's page is kept for a look.
    void rowsAsOnScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rand");
        QTest::addColumn<int>("size");
        const char* names[4] = {"frm_Zgn12", "frm_Zgn12_A4", "frm_Zgn12_2010", "frm_Zgn12_A4_2010"};
        for (int kind = 0; kind < 4; ++kind) {
            // The second setting pairs the widest sheet with a large font, so the breaks fall
            // elsewhere than at margin 20 and size 11.
            QTest::addRow("%s, R 20, size 11", names[kind]) << kind << 20 << 11;
            QTest::addRow("%s, R 0, size 16", names[kind]) << kind << 0 << 16;
        }
    }
    void rowsAsOnScreen()
    {
        QFETCH(int, kind);
        QFETCH(int, rand);
        QFETCH(int, size);
        Zgn12Fixture f(2, 2, 1);
        f.Kla()->setRandAussen(rand);
        Zgn12Form s(f, kind);
        const auto schue = s.ShowFirst();
        // Margin and font size are applied before the texts are set, so the rows are broken at the
        // width and size that are then saved and printed.
        s.Form().BlattRandSetzen();
        s.Form().SetZgnTexteFont(size);
        // The sample holds what a conversion to and from RTF can spoil: braces, which RTF uses for
        // its own groups, and a letter outside Latin-1.
        const QString text = QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen. ");
        for (int area = 0; area < 5; ++area)
            s.Form().Hed(area)->setText(text.repeated(area < Zgn12Sheet::Hinweise ? 4 : 2));
        QVERIFY(s.Form().SaveZgn());
        s.Preview();
        if (rand == 20)
            SavePageShot(s.Vpe().Pages().at(0), s.Form().objectName() + QStringLiteral("_card"));
        const auto tx = schue->Zgn12Texte();
        for (const QString& st :
             {tx->BeurtVerhalten(), tx->BeurtArbeiten(), tx->BeurtLernen(), tx->Hinw(), tx->Bem()}) {
            const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(st);
            // At least one line break is required; with a single row the comparison of breaks
            // would prove nothing.
            QVERIFY(rows.count(QLatin1Char('\n')) >= 1);
            QVERIFY(rows.contains(QStringLiteral("Łukasz")) && rows.contains(QStringLiteral("{Test}")));
            const PrintOp* op = s.Text(rows);
            QVERIFY2(op, qPrintable(rows));
            QCOMPARE(op->Rows(), rows.split(QLatin1Char('\n')));
        }
    }

    // The class's grade alignment (left, centred, right) becomes the engine's (0, 2, 1) on every card.
    void gradeAlignment_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fasNosAlign");
        QTest::addColumn<int>("align");
        const char* names[4] = {"frm_Zgn12", "frm_Zgn12_A4", "frm_Zgn12_2010", "frm_Zgn12_A4_2010"};
        for (int kind = 0; kind < 4; ++kind) {
            // In these two cases the class's number and the engine's differ: centred is 1 in the
            // class and 2 in the engine, right is 2 and 1. Passing the class's value through
            // unchanged would swap them.
            QTest::addRow("%s, centred", names[kind]) << kind << 1 << 2;
            QTest::addRow("%s, right", names[kind]) << kind << 2 << 1;
        }
    }
    void gradeAlignment()
    {
        QFETCH(int, kind);
        QFETCH(int, fasNosAlign);
        QFETCH(int, align);
        Zgn12Fixture f(2, 2, 1);
        f.Kla()->setFasNosAlign(fasNosAlign);
        Zgn12Form s(f, kind);
        s.ShowFirst();
        s.Preview();
        // The mathematics grade: W − 300 on the landscape cards, 1450 on the portrait ones.
        const int x = kind % 2 == 0 ? 2970 - 10 * f.Kla()->RandAussen() - 300 : 1450;
        const PrintOp* grade = nullptr;
        for (const PrintOp& op : s.Ops())
            if (op.kind == PrintOp::Text && op.x == x)
                grade = &op;
        QVERIFY(grade);
        QCOMPARE(grade->align, align);
    }

    // Three portrait cards before 2010/11 on the PDF printer: three A4 pages upright, the draft
    // letters whole.
    void pdfPortrait()
    {
        Zgn12Fixture f(2, 1, 3);
        Zgn12Form s(f, Zgn12Form::Portrait);
        s.ShowFirst();
        // The third argument asks for the draft mark, whose seven letters are looked for below,
        // one to a row.
        QCOMPARE(s.PrintPdf(1, 3, true), 0);
        QCOMPARE(s.Vpe().PageCount(), 3);
        const PrintOp* draft = s.Text(QStringLiteral("E\nN\nT\nW\nU\nR\nF"));
        QVERIFY(draft);
        QCOMPARE(draft->Rows().size(), 7);
        QFile file(s.PdfPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(Zgn12Form::PdfPageObjects(pdf), 3);
        // 210 × 297 mm in points.
        QCOMPARE(pdf.count("/MediaBox [0 0 595.000000 842.000000]"), 3);
        for (const auto& page : s.Vpe().Pages()) {
            QCOMPARE(page.width, 2100);
            QCOMPARE(page.height, 2970);
        }
    }
};

KALMORA_TEST_MAIN(tst_frm_Zgn12)
#include "tst_frm_Zgn12.moc"
