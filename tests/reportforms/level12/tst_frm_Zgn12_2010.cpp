/*
 * Drives the report form through its public calls, its child widgets and synthetic key and mouse
 * events, then checks the geometry, the texts, the focus and what reaches the pupil's record. A
 * test builds a Zgn12Fixture, opens a form on the fixture's class, selects or adds a pupil and
 * shows a new or stored report before it touches a field. SaveZgn comes last where storage
 * matters, and the results are read back through the class's current pupil. Fixture and form are
 * local to each test, so no state passes from one test to the next.
 */
#include "app/clsApp.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/forms/Ui.h"
#include "platform/print/TextLayout.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/RowDocumentLayout.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/Zgn12Fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBlock>

namespace {

// The form of a fixture's class, shown.
struct Sheet {
    // Takes the class and the settings from the fixture, so the fixture has to be declared before
    // the Sheet and outlive it. Changes a test wants in place from the start, such as the outer
    // margin or the grade notation, are made on the class before this constructor runs.
    explicit Sheet(Zgn12Fixture& f)
    {
        // Init hands the form its class before Show makes it visible. A test that has to listen
        // between these two steps cannot use Sheet; activationAndTitle builds the form by hand for
        // that reason.
        form.Init(f.Kla(), nullptr, f.App().App()->Settings());
        form.resize(1100, 800);
        form.Show();
    }
    frm_Zgn12_2010 form;

    // Positions and heights come from the form's own Geo in twips, not from Qt's pixel geometry,
    // so they compare directly with the twip values in the tests.
    double top(const char* name) { return form.Geo(QString::fromLatin1(name)).Top(); }
    double height(const char* name) { return form.Geo(QString::fromLatin1(name)).Height(); }
    // Searches the whole widget tree by object name. findChild gives null when the name is absent
    // or the widget is not a T, and the callers use the result unchecked, so renaming a widget in
    // the form means renaming it here too.
    template <class T> T* child(const char* name) { return form.findChild<T*>(QString::fromLatin1(name)); }
};

// Counts the rows the field really shows, wrapped ones included: a single paragraph that wraps
// into four rows counts as 4, where the block count would say 1.
int screenRows(RichTextField& field)
{
    // The cast is unchecked: it relies on the field's document using a RowDocumentLayout. With
    // another layout class the behaviour would be undefined.
    auto* layout = static_cast<RowDocumentLayout*>(field.document()->documentLayout());
    int rows = 0;
    for (QTextBlock b = field.document()->begin(); b.isValid(); b = b.next())
        rows += int(layout->RowsOf(b).size());
    return rows;
}

bool near(double a, double b)
{
    // The expected twips are written with one decimal, while the exact values have more: 37 * 1440
    // / 25.4 is 2097.638, which must match 2097.6. Values the form keeps as whole twips are
    // compared exactly instead.
    return qAbs(a - b) < 0.1;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name; QFETCH finds a column by its name and type, so both must agree. As the
// class with Q_OBJECT lives in a source file, the moc output is included at the end.
class tst_frm_Zgn12_2010 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new report: the areas from the top down, notes and remarks splitting the rest in two; the
    // grade row and the promotion only in level 2, second half-year. Saved unchanged: 35 and 75.
    void newReportLayout_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<double>("notesTop");
        QTest::addColumn<double>("remarksTop");
        QTest::addColumn<double>("split");
        QTest::newRow("level 1") << 1 << 2 << 5077.4 << 6714.4 << 1517.0;
        QTest::newRow("level 2, half-year 1") << 2 << 1 << 5077.4 << 6714.4 << 1517.0;
        // The grade row pushes the notes down by 5512.4 - 5077.4 = 435. Notes and remarks lose
        // half of that each, 217.5, which in whole twips makes 1517 - 218 = 1299. The gap between
        // them stays 120: 5512.4 + 1299 + 120 = 6931.4.
        QTest::newRow("level 2, half-year 2") << 2 << 2 << 5512.4 << 6931.4 << 1299.0;
    }
    void newReportLayout()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(double, notesTop);
        QFETCH(double, remarksTop);
        QFETCH(double, split);
        Zgn12Fixture f(klaSt, hj);
        Sheet s(f);
        // The spies are attached after the form was opened, so signals from Init and Show do not
        // count. The single ShowNewZgn below has to send each of the two signals exactly once.
        QSignalSpy empty(&s.form, &ZgnFormWindow::KlasseEmptyChanged);
        QSignalSpy size(&s.form, &ZgnFormWindow::TextFontSizeChanged);
        // The new pupil becomes the current one, which is the record ShowNewZgn fills and the save
        // at the end writes to.
        f.Kla()->Schues()->AddNew();
        s.form.ShowNewZgn();
        QCOMPARE(empty.count(), 1);
        QCOMPARE(size.count(), 1);
        // Shown heights are two millimetres more than the stored ones, in twips: stored 35 gives
        // (35 + 2) * 1440 / 25.4 = 2097.6. Working gets 105 - 35 = 70, shown as 4081.9, and
        // learning gets 75, shown as 4365.4.
        QVERIFY(near(s.height("hed_VERHALTEN"), 2097.6));
        QVERIFY(near(s.top("imgHEdDivider1"), 2589.6));
        QVERIFY(near(s.top("hed_ARBEITEN"), 3169.6));
        QVERIFY(near(s.height("hed_ARBEITEN"), 4081.9));
        QVERIFY(near(s.height("hed_LERNEN"), 4365.4));
        QVERIFY(near(s.top("hed_HINWEISE"), notesTop));
        QCOMPARE(s.height("hed_HINWEISE"), split);
        QVERIFY(near(s.top("hed_BEMERKUNGEN"), remarksTop));
        QCOMPARE(s.height("hed_BEMERKUNGEN"), split);
        // The split is rounded to whole twips, so the two areas may end slightly above the limit
        // but must not pass it: 6714.4 + 1517 = 8231.4 without grades, 6931.4 + 1299 = 8230.4 with
        // them.
        QVERIFY(s.top("hed_BEMERKUNGEN") + split <= s.form.BemBottom());
        const bool grades = klaSt == 2 && hj == 2;
        QCOMPARE(s.child<QWidget>("ed_DEUTSCH")->isVisibleTo(&s.form), grades);
        QCOMPARE(s.child<QWidget>("fra_KlaZiel")->isVisibleTo(&s.form), grades);
        // The grade row starts exactly where the notes begin on a card without grades.
        if (grades)
            QVERIFY(near(s.top("ed_DEUTSCH"), 5077.4));
        QCOMPARE(s.form.Hed(Zgn12Sheet::Bemerkungen)->Text(),
                 grades ? QStringLiteral("Versetzt") : QString());
        // The title carries the class's designation, which does not depend on the level: the level
        // 2 rows expect 1a as well.
        QCOMPARE(s.form.windowTitle(), QStringLiteral("Klasse 1a"));

        QVERIFY(s.form.SaveZgn());
        const auto data = f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data();
        QCOMPARE(data->TextVerhHeight(), 35);
        QCOMPARE(data->TextLernHeight(), 75);
    }

    // A stored report: heights from the record (clamped when out of range), the split rule below.
    void storedHeights_data()
    {
        QTest::addColumn<int>("verh");
        QTest::addColumn<int>("lern");
        QTest::addColumn<int>("shownVerh");
        QTest::addColumn<int>("shownLern");
        QTest::newRow("50 / 60") << 50 << 60 << 50 << 60;
        // Both values are out of range and are pulled to the nearest limit. Behaviour and working
        // share 105, so 98 for behaviour leaves working 7, the same least height that learning
        // gets for its 0.
        QTest::newRow("beyond the dividers") << 250 << 0 << 98 << 7;
    }
    void storedHeights()
    {
        QFETCH(int, verh);
        QFETCH(int, lern);
        QFETCH(int, shownVerh);
        QFETCH(int, shownLern);
        Zgn12Fixture f(1, 2);
        f.App().Db().AddZgn(f.SchueIDs().at(0), 1, QString());
        // Writes past the loaded objects straight into the table, which lets the test store
        // heights the dividers could not produce. There is no WHERE, so it changes all rows of the
        // table.
        f.App().Db().Conn().Execute(
            QStringLiteral("UPDATE tbZgn12Data SET TextVerhHeight = ?, TextLernHeight = ?"), {verh, lern});
        // Must exist before ShowZgn, which reports the clamped heights. Two bad values in one
        // record still give a single box.
        ErrorCatcher errors;
        Sheet s(f);
        const auto schue = f.Kla()->Schues()->GetCurrentSchue();
        s.form.ShowZgn(schue->IsZgnDataExist(), schue->IsZgnTexteExist());
        QCOMPARE(errors.Boxes().size(), verh == shownVerh ? 0 : 1); // the teacher is told
        QVERIFY(near(s.height("hed_VERHALTEN"), Zgn12Sheet::ShownTwips(shownVerh)));
        // The working area has no stored height of its own; it is what behaviour leaves of 105.
        QVERIFY(near(s.height("hed_ARBEITEN"), Zgn12Sheet::ShownTwips(105 - shownVerh)));
        QVERIFY(near(s.height("hed_LERNEN"), Zgn12Sheet::ShownTwips(shownLern)));
        QCOMPARE(s.height("hed_HINWEISE"), s.height("hed_BEMERKUNGEN"));
        // Saving stores the clamped heights, so a record with 250 and 0 holds 98 and 7 afterwards.
        QVERIFY(s.form.SaveZgn());
        QCOMPARE(schue->Zgn12Data()->TextVerhHeight(), shownVerh);
        QCOMPARE(schue->Zgn12Data()->TextLernHeight(), shownLern);
    }

    // A text of several rows breaks on the sheet at the printed width, and is stored in those rows.
    void rowsAtPrintedWidth_data()
    {
        QTest::addColumn<int>("rand");
        QTest::addColumn<int>("size");
        QTest::newRow("R 20, size 11") << 20 << 11;
        QTest::newRow("R 0, size 16") << 0 << 16;
    }
    void rowsAtPrintedWidth()
    {
        QFETCH(int, rand);
        QFETCH(int, size);
        Zgn12Fixture f(1, 2);
        // Set before the form opens, because the row width follows from it: a margin of 20 gives
        // (123 - 20) * 10 = 1030, a margin of 0 gives 1230.
        f.Kla()->setRandAussen(rand);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        s.form.SetZgnTexteFont(size);
        RichTextField& hed = *s.form.Hed(Zgn12Sheet::Verhalten);
        QCOMPARE(hed.RowWidth(), (123 - rand) * 10);
        // Ł lies outside Latin-1 and braces are syntax in RTF, so the text also exercises the
        // conversion on its way to the record and back. Six repeats make it long enough to wrap.
        const QString text =
            QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen. ").repeated(6);
        hed.setText(text);
        // The print layout works out the rows independently of the form, from the same text, font
        // size and width. Screen and record are both measured against it.
        const print::TextLayout expected(text, print::TextFont{QStringLiteral("Arial"), double(size)},
                                         (123 - rand) * 10);
        // Guards the test itself: with a text that fits on one row, the comparisons below would
        // pass without showing any wrapping.
        QVERIFY(expected.RowCount() > 2);
        QCOMPARE(screenRows(hed), expected.RowCount());
        QVERIFY(s.form.SaveZgn());
        // The stored text has to carry its row breaks itself: turned back into plain rows, it must
        // split into as many lines as the print layout counted.
        const QString stored = f.Kla()->Schues()->GetCurrentSchue()->Zgn12Texte()->BeurtVerhalten();
        QCOMPARE(mod_Main::GetVPETxtRowsByRTFTxt(stored).split(QLatin1Char('\n')).size(),
                 expected.RowCount());
    }

    // Grades: typed characters never reach the field; keys go through the class's notation.
    void gradeKeys()
    {
        Zgn12Fixture f(2, 2);
        f.Kla()->setNoBezArt(3); // a notation with minus and between steps
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        auto* de = s.child<QLineEdit>("ed_DEUTSCH");
        de->setFocus();
        int beeps = 0;
        forms::ScopedBeepListener listen([&beeps] { ++beeps; });
        // Taken once and read again after the keys. The grade is expected in this record right
        // after typing, with no SaveZgn in between.
        const auto data = f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data();
        QTest::keyClick(de, Qt::Key_A, Qt::NoModifier);
        QCOMPARE(beeps, 1);
        QCOMPARE(de->text(), QString());
        QCOMPARE(data->NoDe(), 0);
        QTest::keyClicks(de, QStringLiteral("2-3"));
        // Three keys build one grade: 2-3 lies halfway between 2 and 3 and is kept as 250, a
        // hundredfold value. A field without a grade is 0.
        QCOMPARE(data->NoDe(), 250);
        // The field shows the class's wording for the value, not the characters as typed.
        QCOMPARE(de->text(), f.Kla()->GetNotenText(250));
        QTest::keyClick(de, Qt::Key_Delete);
        QCOMPARE(data->NoDe(), 0);
        QCOMPARE(de->text(), QString());
        // The grade fields do not count as a focus position; while one has the focus, the form
        // reports 0.
        QCOMPARE(s.form.ActFocusPos(), 0);
    }

    // Choosing the promotion rewrites the remarks only when they are empty or the other word.
    void promotion_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("after");
        QTest::newRow("the other word with blanks")
            << QStringLiteral("  Versetzt  ") << QStringLiteral("Nicht versetzt");
        QTest::newRow("empty") << QString() << QStringLiteral("Nicht versetzt");
        // The blanks around the word are ignored, but upper and lower case are not: a lower-case
        // versetzt counts as the teacher's own remark and stays.
        QTest::newRow("lower case") << QStringLiteral("versetzt") << QStringLiteral("versetzt");
        QTest::newRow("a remark") << QStringLiteral("Gut gemacht") << QStringLiteral("Gut gemacht");
    }
    void promotion()
    {
        QFETCH(QString, remarks);
        QFETCH(QString, after);
        Zgn12Fixture f(2, 2);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        // Replaces what ShowNewZgn put there; on this card a new report already starts with
        // Versetzt.
        s.form.Hed(Zgn12Sheet::Bemerkungen)->setText(remarks);
        auto* nicht = s.child<QRadioButton>("rd_StatusVers_1");
        QTest::mouseClick(nicht, Qt::LeftButton);
        QVERIFY(nicht->isChecked());
        QCOMPARE(s.form.Hed(Zgn12Sheet::Bemerkungen)->Text(), after);
        // The chosen button is marked with a red background, so the palette has to change together
        // with the checked state.
        QCOMPARE(nicht->palette().color(QPalette::Window), QColor(255, 0, 0));
        QVERIFY(s.form.SaveZgn());
        QVERIFY(!f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data()->IsVersetzt());
    }

    // Tab moves between the areas, with the detour over the grades in level 2, half-year 2.
    void tabChain_data()
    {
        QTest::addColumn<int>("hj");
        QTest::newRow("half-year 1") << 1;
        QTest::newRow("half-year 2") << 2;
    }
    void tabChain()
    {
        QFETCH(int, hj);
        Zgn12Fixture f(2, hj);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        // QApplication::focusWidget only reports a widget of the active window, so without this
        // the focus checks below would see null.
        QApplication::setActiveWindow(&s.form);
        RichTextField* lernen = s.form.Hed(Zgn12Sheet::Lernen);
        lernen->setFocus();
        QSignalSpy focus(&s.form, &ZgnFormWindow::FocusPosChanged);
        QTest::keyClick(lernen, Qt::Key_Tab);
        QWidget* expected = hj == 2 ? static_cast<QWidget*>(s.child<QLineEdit>("ed_DEUTSCH"))
                                    : static_cast<QWidget*>(s.form.Hed(Zgn12Sheet::Hinweise));
        QCOMPARE(QApplication::focusWidget(), expected);
        // A rich text field could take Tab as a character; the form has to use it for moving on
        // and leave the text untouched.
        QVERIFY(!lernen->Text().contains(QLatin1Char('\t')));
        // ActTextBer names the text area with the focus: 5 for the notes, 0 while a grade field
        // has it.
        QCOMPARE(s.form.ActTextBer(), hj == 2 ? 0 : 5);
        // The key is sent straight to the remarks, although the focus is elsewhere at this point.
        // The last area leads back to the surname, focus position 1.
        QTest::keyClick(s.form.Hed(Zgn12Sheet::Bemerkungen), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.child<QWidget>("ed_ZUNAME"));
        QCOMPARE(s.form.ActFocusPos(), 1);
        QVERIFY(focus.count() >= 2);
    }

    // The whole card by keyboard: Tab from the surname reaches every field once, in the order they
    // stand (German left of mathematics), and comes back to the surname; Shift+Tab walks back.
    void tabWalk_data()
    {
        QTest::addColumn<int>("hj");
        QTest::addColumn<QStringList>("forward");
        // A group of radio buttons is one stop, so only one button of the group appears in the
        // expected order.
        const QStringList head{"ed_ZUNAME", "ed_VORNAME", "rd_geschl_0"};
        const QStringList areas{"hed_VERHALTEN", "hed_ARBEITEN", "hed_LERNEN"};
        const QStringList notes{"hed_HINWEISE", "hed_BEMERKUNGEN"};
        QTest::newRow("half-year 1") << 1 << head + areas + notes;
        QTest::newRow("half-year 2") << 2
                                     << head + QStringList{"rd_StatusVers_0"} + areas +
                                            QStringList{"ed_DEUTSCH", "ed_MATHEMATIK"} + notes;
    }
    void tabWalk()
    {
        QFETCH(int, hj);
        QFETCH(QStringList, forward);
        Zgn12Fixture f(2, hj);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        QApplication::setActiveWindow(&s.form);
        // Records the focused widget's name before each key press, starting with the given field.
        // It makes one step more than there are fields, so 8 fields give 9 names and the ninth
        // shows where the round closes.
        const auto walk = [&](const QString& from, Qt::KeyboardModifiers mods) {
            s.child<QWidget>(from.toLatin1().constData())->setFocus();
            QStringList seen;
            for (int i = 0; i <= forward.size(); ++i) {
                QWidget* w = QApplication::focusWidget();
                seen << (w ? w->objectName() : QString());
                QTest::keyClick(w, Qt::Key_Tab, mods);
            }
            return seen;
        };
        QCOMPARE(walk(QStringLiteral("ed_ZUNAME"), Qt::NoModifier), forward + QStringList{"ed_ZUNAME"});
        // Backwards from the remarks to the behaviour area, as the areas and grade fields lead.
        QStringList back = forward.mid(forward.indexOf(QStringLiteral("hed_VERHALTEN")));
        std::reverse(back.begin(), back.end());
        // The walk back takes as many steps as the forward one, but only the stretch down to the
        // behaviour area is compared: 5 names in half-year 1, 7 in half-year 2.
        QCOMPARE(walk(QStringLiteral("hed_BEMERKUNGEN"), Qt::ShiftModifier).mid(0, back.size()), back);
    }

    // The second divider moves the learning area's edge; notes and remarks share the rest.
    void divider2()
    {
        Zgn12Fixture f(1, 2);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        auto* div = s.child<QWidget>("imgHEdDivider2");
        const double lern = s.height("hed_LERNEN");
        const double notes = s.height("hed_HINWEISE");
        QTest::mousePress(div, Qt::LeftButton, {}, QPoint(5, 3));
        // The move is built by hand with the left button held down. The first button argument
        // names the button that caused the event, which for a move is none. It goes 20 pixels
        // down, and at 15 twips a pixel that makes 300.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 3 + 20), div->mapToGlobal(QPointF(5, 23)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(div, &move);
        QTest::mouseRelease(div, Qt::LeftButton, {}, QPoint(5, 23));
        QVERIFY(near(s.height("hed_LERNEN"), lern + 300));
        // Notes and remarks give up half of the 300 each. The tolerance of 1 covers the rounding
        // of the split to whole twips.
        QVERIFY(qAbs(s.height("hed_HINWEISE") - (notes - 150)) <= 1);
        QCOMPARE(s.height("hed_BEMERKUNGEN"), s.height("hed_HINWEISE"));
        QVERIFY(s.form.SaveZgn());
        // The record keeps whole millimetres, and 300 twips are about 5.3, so the expected value
        // goes through the same conversion as the form's.
        QCOMPARE(f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data()->TextLernHeight(),
                 Zgn12Sheet::StoredMm(lern + 300));
    }

    // The first activation runs once; the title follows the class's designation.
    void activationAndTitle()
    {
        Zgn12Fixture f(1, 2);
        frm_Zgn12_2010 form;
        form.Init(f.Kla(), nullptr, f.App().App()->Settings());
        // Connected after Init and before the first Show, so that the first activation is caught;
        // hiding and showing again must not add a second signal.
        QSignalSpy opened(&form, &ZgnFormWindow::KlasseOpened);
        form.Show();
        form.hide();
        form.Show();
        QCOMPARE(opened.count(), 1);
        QVERIFY(form.IsActiveSchueGeschlM()); // "m" as designed, before any report
        // No call to the form follows: changing the class alone has to update the title.
        f.Kla()->setKlaBez(QStringLiteral("1b"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Klasse 1b"));
    }

    // A stored report without texts says "Versetzt" only where the card has the promotion.
    void versetztWithoutTexts_data()
    {
        QTest::addColumn<int>("hj");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("half-year 1") << 1 << QString();
        QTest::newRow("half-year 2") << 2 << QStringLiteral("Versetzt");
    }
    void versetztWithoutTexts()
    {
        QFETCH(int, hj);
        QFETCH(QString, remarks);
        Zgn12Fixture f(2, hj);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        // Both flags are false: neither data nor texts exist for this pupil, so the remarks text
        // comes from the form's own default.
        s.form.ShowZgn(false, false);
        QCOMPARE(s.form.Hed(Zgn12Sheet::Bemerkungen)->Text(), remarks);
    }

    // The first divider moves height between behaviour and working; the sum stays.
    void divider1()
    {
        Zgn12Fixture f(1, 2);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        auto* div = s.child<QWidget>("imgHEdDivider1");
        const double verh = s.height("hed_VERHALTEN");
        const double arb = s.height("hed_ARBEITEN");
        const double top = s.top("hed_ARBEITEN");
        QTest::mousePress(div, Qt::LeftButton, {}, QPoint(5, 3));
        // Dragging 20 pixels up takes 20 * 15 = 300 twips from behaviour and gives them to
        // working, whose top edge moves up by the same amount.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 3 - 20), div->mapToGlobal(QPointF(5, -17)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(div, &move);
        QTest::mouseRelease(div, Qt::LeftButton, {}, QPoint(5, -17));
        QVERIFY(near(s.height("hed_VERHALTEN"), verh - 300));
        QVERIFY(near(s.height("hed_ARBEITEN"), arb + 300));
        QVERIFY(near(s.top("hed_ARBEITEN"), top - 300));
        QVERIFY(s.form.SaveZgn());
        // Storing the behaviour height is enough, as working is derived from it on the next show.
        QCOMPARE(f.Kla()->Schues()->GetCurrentSchue()->Zgn12Data()->TextVerhHeight(),
                 Zgn12Sheet::StoredMm(verh - 300));
    }

    // A stored name longer than typing allows is shown whole; typing stops at the limit.
    void nameLimits()
    {
        Zgn12Fixture f(1, 2, 1);
        const QString longName = QStringLiteral("Müller-Lüdenscheidt-Oberwiesenthal-Großkreutz"); // 45
        f.App().Db().Conn().Execute(QStringLiteral("UPDATE tbSchues SET Name = ?"), {longName});
        // The UPDATE went past the objects in memory, so the pupils are read again before the form
        // shows them.
        f.Kla()->Schues()->OpenFromDB();
        Sheet s(f);
        s.form.ShowZgn(false, false);
        auto* name = s.child<QLineEdit>("ed_ZUNAME");
        QCOMPARE(name->text(), longName);
        name->setFocus();
        // Puts the caret at the end with nothing selected. Typing over a selection would shorten
        // the text and so be accepted.
        name->end(false);
        QTest::keyClick(name, Qt::Key_X);
        QCOMPARE(name->text(), longName); // longer still: refused
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), longName.chopped(1)); // shorter: taken
        // At 44 characters the name is still over the limit, so adding is refused although the
        // deletion before it was taken.
        QTest::keyClick(name, Qt::Key_Z);
        QCOMPARE(name->text(), longName.chopped(1));
        // Text set by code is not held to the typing limit, and the save below must keep all 45
        // characters.
        name->setText(longName);
        auto* vorname = s.child<QLineEdit>("ed_VORNAME");
        vorname->clear();
        vorname->setFocus();
        QTest::keyClicks(vorname, QString(35, QLatin1Char('a')));
        // Of the 35 typed characters the first name takes 30.
        QCOMPARE(vorname->text().size(), 30);
        QVERIFY(s.form.SaveZgn());
        QCOMPARE(f.Kla()->Schues()->GetCurrentSchue()->Name(), longName);
    }

    // Ctrl+Space asks the text proposals for the number before the caret; with no first name the
    // teacher is told, and the area keeps its text and the focus.
    void ctrlSpace()
    {
        Zgn12Fixture f(1, 2, 1);
        Sheet s(f);
        f.Kla()->Schues()->MoveFirst();
        s.form.ShowNewZgn();
        RichTextField& hed = *s.form.Hed(Zgn12Sheet::Lernen);
        hed.setFocus();
        QTest::keyClicks(&hed, QStringLiteral("12"));
        // Set up after the typing, so the one box counted comes from Ctrl+Space.
        ErrorCatcher errors;
        QTest::keyClick(&hed, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Textvorschlag einfügen"));
        // The key combination must not leave a blank in the text either.
        QCOMPARE(hed.Text(), QStringLiteral("12"));
    }

    // An empty class shows the panel, not the sheet; a show brings the sheet back.
    void emptyClass()
    {
        Zgn12Fixture f(2, 2, 0);
        Sheet s(f);
        QSignalSpy empty(&s.form, &ZgnFormWindow::KlasseEmptyChanged);
        s.form.ShowEmptyKla();
        s.form.ShowEmptyKla();
        // The signal is sent on each call, even when the class was already shown as empty.
        QCOMPARE(empty.count(), 2);
        QVERIFY(s.child<QWidget>("picNoSchues")->isVisibleTo(&s.form));
        QVERIFY(!s.child<QWidget>("pb_Paper")->isVisibleTo(&s.form));
        QVERIFY(!s.child<QWidget>("ed_ZUNAME")->isEnabled());
        QVERIFY(s.form.SaveZgn()); // nothing shown: nothing to store
    }

    // The sheet as the teacher sees it: level 2, second half-year.
    void screenshot()
    {
        Zgn12Fixture f(2, 2);
        Sheet s(f);
        s.form.resize(1400, 820);
        f.Kla()->Schues()->MoveFirst();
        const auto schue = f.Kla()->Schues()->GetCurrentSchue();
        s.form.ShowZgn(schue->IsZgnDataExist(), schue->IsZgnTexteExist());
        s.form.Hed(Zgn12Sheet::Verhalten)
            ->setText(QStringLiteral("Fleiß, Łukasz und Gül {Test} arbeiten gern zusammen."));
        const QString path = QDir::temp().filePath(QStringLiteral("frm_Zgn12_2010.png"));
        // Checks only that the picture could be written; its content is for the eye. The file in
        // the temp folder is replaced on the next run.
        QVERIFY(s.form.grab().save(path));
    }
};

KALMORA_TEST_MAIN(tst_frm_Zgn12_2010)
#include "tst_frm_Zgn12_2010.moc"
