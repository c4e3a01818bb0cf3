// The six report forms of class levels 3 and 4 and the half-year information on one sheet.
#include "app/clsApp.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/HEdDivider.h"
#include "reportforms/common/KonfessComboBox.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level34/GradeBlock.h"
#include "reportforms/level34/GradeField.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/frm_Zgn3.h"
#include "reportforms/level34/frm_Zgn3_A4.h"
#include "reportforms/level34/frm_Zgn4.h"
#include "reportforms/level34/frm_Zgn4_A4.h"
#include "reportforms/level34/frm_ZgnHJ.h"
#include "reportforms/level34/frm_ZgnHJ_A4.h"
#include "reportforms/level34/print/Zgn34Print.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace Zgn34Heights;

namespace {

// Holds what is easily lost on the way through rich text: umlauts, a letter outside Latin-1, and
// braces, which are syntax in RTF and must be escaped there.
const QString kTyped = QStringLiteral("Fleiß, Łukasz und Gül {Test}");

// A stored class of level 3 or 4 held open through the application object, with pupils and the
// subjects given (position, name, long).
struct Kla34 {
    // Builds the class in the database first and opens it last, so the opened object already has
    // the settings and pupils. Two pupils are the default because several tests move to the next
    // one and back.
    Kla34(int klaSt, int hj, int fasDist = 60, int rand = 20, int notation = 4, int pupils = 2)
    {
        klaID = StoreKla(app.Db(), QStringLiteral("%1a").arg(klaSt), klaSt, 20102011, hj);
        // The placeholders are filled by position: margin first, then row distance, the other way
        // round than the constructor's parameters.
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET Rand_Aussen = ?, FasDist = ?, "
                                               "Notenbezeichnungsart = ? WHERE Klassen_ID = ?"),
                                {rand, fasDist, notation, klaID});
        for (int i = 1; i <= pupils; ++i)
            app.Db().AddSchue(klaID, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i),
                              i % 2 == 1);
        const auto klas = app.ZgnData()->KlasOpen();
        klas->AddNewFromDB(klaID);
        kla = klas->Item(klaID);
        // Clears the subjects so that the filled positions, and with them the row count and text
        // heights, depend only on what a test adds with fa().
        kla->KlaFas()->DeleteAll();
    }
    // The members still exist while this body runs, so the class can be closed through the
    // application. The check for a held class makes a second close harmless when a test has closed
    // it itself.
    ~Kla34()
    {
        if (const auto klas = app.ZgnData()->KlasOpen(); klas && klas->IsHeld(klaID))
            klas->CloseKla(klaID);
    }
    void fa(int pos, const QString& bez, bool isLong = false)
    {
        // The id must be non-zero for the position to count as filled; 1000 + pos also keeps the
        // ids distinct.
        auto f = kla->KlaFas()->Item(pos);
        f->setFachID(1000 + pos);
        f->setBez(bez);
        f->setIsLong(isLong);
    }
    void all20()
    {
        // Fills positions 2 to 20, which gives the full ten rows. Position 1 is not set here.
        for (int p = 2; p <= 20; ++p)
            fa(p, QStringLiteral("Fach %1").arg(p));
    }
    // Asks for the current pupil at each call, so the result changes after MoveNext or MoveFirst.
    // Keep the pointer, as roundTrip does, to stay with one pupil.
    std::shared_ptr<clsSchue> schue() { return kla->Schues()->GetCurrentSchue(); }

    // Declared first so that it is built before the class is stored and destroyed after the class
    // pointer is released.
    AppFixture app;
    int klaID = 0;
    std::shared_ptr<clsKla> kla;
};

std::unique_ptr<Zgn34Sheet> makeForm(const QString& name)
{
    if (name == QLatin1String("frm_Zgn3"))
        return std::make_unique<frm_Zgn3>();
    if (name == QLatin1String("frm_Zgn4"))
        return std::make_unique<frm_Zgn4>();
    if (name == QLatin1String("frm_ZgnHJ"))
        return std::make_unique<frm_ZgnHJ>();
    if (name == QLatin1String("frm_ZgnHJ_A4"))
        return std::make_unique<frm_ZgnHJ_A4>();
    if (name == QLatin1String("frm_Zgn3_A4"))
        return std::make_unique<frm_Zgn3_A4>();
    // A name that matches none of the above also ends up here, so a new form needs its own branch.
    return std::make_unique<frm_Zgn4_A4>();
}

struct Shown {
    // The form works on the class of the Kla34 given, which must outlive it: declare the Kla34
    // first in a test. Init comes before Show because it hands over the class and the settings.
    Shown(Kla34& k, const QString& name) : form(makeForm(name))
    {
        form->Init(k.kla, nullptr, k.app.App()->Settings());
        form->resize(1100, 800);
        form->Show();
    }
    // Keys and focus need the window active.
    bool activate()
    {
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }
    // Gives null when the form has no such child of that type. The tests use this to tell forms
    // with birth fields from those without.
    template <class T> T* child(const QString& name) { return form->findChild<T*>(name); }
    // Reads the geometry in twips, so results are not blurred by pixel rounding. 't', 'h' and 'w'
    // choose top, height and width; any other letter gives the left edge. Names are taken as UTF-8
    // because some contain umlauts.
    double geo(const char* name, char what)
    {
        const TwipsGeometry& g = form->Geo(QString::fromUtf8(name));
        return what == 't' ? g.Top() : what == 'h' ? g.Height() : what == 'w' ? g.Width() : g.Left();
    }
    std::unique_ptr<Zgn34Sheet> form;
};

// Wider than the tolerance of the height tests, as some expected values here are written with one
// decimal: 1275.6 stands for 1275.59.
bool near(double a, double b, double eps = 0.05)
{
    return qAbs(a - b) < eps;
}

int klaSt(const QString& form)
{
    // "Zgn4" occurs only in the two class-4 names; "frm_ZgnHJ_A4" does not contain it, so
    // half-year forms run with a class 3.
    return form.contains(QLatin1String("Zgn4")) ? 4 : 3;
}
int hjOf(const QString& form)
{
    return form.contains(QLatin1String("HJ")) ? 1 : 2;
}

} // namespace

// Drives the real forms with a stored class. The usual path is: a Kla34 sets up the class, a Shown
// opens the form on it, ShowZgn or ShowNewZgn fills the sheet from the current pupil, the test
// types, clicks or drags, SaveZgn writes back, and the pupil's data and the sheet's geometry are
// compared. Moving the class to another pupil does not change the sheet until the next show.
// Heights are set up in millimetres and checked in twips.
class tst_Zgn34Sheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A form whose cards cannot print (here: no class given) says so and draws nothing; the message
    // has no title of its own and shows the program's.
    void printThatIsNotAvailableIsSaid()
    {
        AppFixture app;
        frm_Zgn3 form;
        PrintEngine vpe;
        QList<forms::MsgBoxRequest> told;
        // Answers the boxes in code, so the test does not wait for a click, and keeps the requests
        // for the checks below.
        forms::ScopedAnswerer answer([&](const forms::MsgBoxRequest& r) {
            told << r;
            return forms::Answer::OK;
        });
        Zgn34Print::PrintZgn(form, vpe, 1, 1, true, false, std::nullopt);
        Zgn34Print::PrintZgnEmpty(form, vpe, true, false, 1, false, false, 0, std::nullopt);
        // One message from each of the two print calls, the filled and the empty report.
        QCOMPARE(told.size(), 2);
        for (const forms::MsgBoxRequest& r : told) {
            QCOMPARE(r.text, Zgn34Print::NotAvailableText());
            QCOMPARE(r.title, QStringLiteral("OVX Kalmora"));
        }
        QCOMPARE(vpe.Pages().size(), 0);
    }

    // Every form: names, sex, denomination, grades, birth data, texts and the promotion go into the
    // shown pupil and come back; the texts keep every character; the other format's height stays.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("form");
        for (const char* f :
             {"frm_Zgn3", "frm_Zgn4", "frm_ZgnHJ", "frm_ZgnHJ_A4", "frm_Zgn3_A4", "frm_Zgn4_A4"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void roundTrip()
    {
        QFETCH(QString, form);
        Kla34 k(klaSt(form), hjOf(form));
        k.all20();
        Shown s(k, form);
        // Collects errors from here to the end of the test, where none may have been reported.
        ErrorCatcher errors;
        s.form->ShowZgn(false, false);
        QVERIFY(s.form->IsZgnShown());
        auto schue = k.schue();
        if (form.startsWith(QLatin1String("frm_Zgn"))) {
            // Two clearly different heights, one for each format. The form under test may rewrite
            // its own, and the check at the end reads the other.
            schue->Zgn36Data()->setTextBeurtHeight(95);
            schue->Zgn36Data()->setTextBeurtHeightA4(20);
        }
        // The apostrophe would end a string literal in SQL if the name were put into a statement
        // unescaped.
        s.child<QLineEdit>("ed_ZUNAME")->setText(QStringLiteral("O'Brien"));
        s.child<KonfessComboBox>("cb_Konfess")->SetKonf(QStringLiteral("rk."));
        // Typed key by key so that the grade field's own key handling runs. "2-" is stored as 225
        // and shown again as "2 -".
        QTest::keyClicks(s.form->Block()->Field(20), QStringLiteral("2-"));
        s.form->Bem()->setText(kTyped);
        if (s.form->Beurt())
            s.form->Beurt()->setText(kTyped + QStringLiteral(" Beurteilung"));
        const QString place = QString(60, QLatin1Char('x'));
        if (auto* gebIn = s.child<QLineEdit>("ed_GebIn_1"))
            gebIn->setText(place);
        QVERIFY(s.form->SaveZgn());
        QCOMPARE(schue->Name(), QStringLiteral("O'Brien"));
        QCOMPARE(schue->Konf(), QStringLiteral("rk."));
        const bool hj = form.contains(QLatin1String("HJ"));
        // Half-year and year reports keep their grades in different objects, so the one to read
        // depends on the form.
        QCOMPARE(hj ? schue->ZgnHj311Data()->Note(20) : schue->Zgn36Data()->Note(20), 225);
        QVERIFY(schue->SyncWithZgn());

        // Shown again after another pupil: everything as stored.
        k.kla->Schues()->MoveNext();
        // Showing the other pupil overwrites all the fields compared below. Without this step the
        // checks could pass on the text still standing from the typing.
        s.form->ShowZgn(true, true);
        k.kla->Schues()->MoveFirst();
        s.form->ShowZgn(true, true);
        QCOMPARE(s.child<QLineEdit>("ed_ZUNAME")->text(), QStringLiteral("O'Brien"));
        QCOMPARE(s.form->Block()->Field(20)->text(), QStringLiteral("2 -"));
        QCOMPARE(s.form->Bem()->Text(), kTyped);
        if (s.form->Beurt())
            QCOMPARE(s.form->Beurt()->Text(), kTyped + QStringLiteral(" Beurteilung"));
        if (auto* gebIn = s.child<QLineEdit>("ed_GebIn_1"))
            QCOMPARE(gebIn->text(), place);
        QVERIFY(s.form->SaveZgn());
        if (!hj) {
            // A save keeps the other format's height.
            if (form.endsWith(QLatin1String("_A4")))
                QCOMPARE(schue->Zgn36Data()->TextBeurtHeight(), 95.0f);
            else
                QCOMPARE(schue->Zgn36Data()->TextBeurtHeightA4(), 20.0f);
        }
        QCOMPARE(errors.Count(), 0);
    }

    // A name longer than its field shows its start, as the card is shown.
    void longNameShowsItsStart()
    {
        Kla34 k(3, 2);
        const QString name = QStringLiteral("Müller-Lüdenscheidt-Zimmermann-Hohenstein");
        // Set on the pupil before the form is shown, so the name reaches the field through the
        // show and not through typing.
        k.schue()->setName(name);
        Shown s(k, QStringLiteral("frm_Zgn3"));
        s.form->ShowZgn(false, false);
        auto* field = s.child<QLineEdit>("ed_ZUNAME");
        QCOMPARE(field->text(), name);
        // Makes sure the name really is wider than the field; otherwise the cursor check below
        // would prove nothing.
        QVERIFY(field->fontMetrics().horizontalAdvance(name) > field->width());
        // QLineEdit puts the cursor at the end after setText and scrolls there, so position 0
        // means the form has moved it back.
        QCOMPARE(field->cursorPosition(), 0);
        SaveScreenshot(field->parentWidget(), QStringLiteral("frm_Zgn3_long_name"));
    }

    // The guard: a report whose show broke off is not saved into the pupil now current.
    void guardHolds()
    {
        Kla34 k(3, 2);
        Shown s(k, QStringLiteral("frm_Zgn3"));
        s.form->ShowZgn(false, false);
        s.child<QLineEdit>("ed_ZUNAME")->setText(QStringLiteral("Erster"));
        // Changes the current pupil without a new show, so the sheet still holds the first pupil's
        // report while the class already points to the second.
        k.kla->Schues()->MoveNext();
        // A grade typed now still belongs to the pupil whose report stands on the sheet.
        QTest::keyClicks(s.form->Block()->Field(1), QStringLiteral("1"));
        QCOMPARE(k.schue()->Zgn36Data()->Note(1), 0);
        // The save succeeds, but into the pupil shown: the second keeps "Name2", and the first
        // gets both the new name and the grade, 1 stored as 100.
        QVERIFY(s.form->SaveZgn());
        QCOMPARE(k.schue()->Name(), QStringLiteral("Name2"));
        k.kla->Schues()->MoveFirst();
        QCOMPARE(k.schue()->Name(), QStringLiteral("Erster"));
        QCOMPARE(k.schue()->Zgn36Data()->Note(1), 100);
    }

    // Landscape year reports: the default geometry, the divider and a stored height no divider
    // can make.
    void landscapeDivider_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("frm_Zgn3") << "frm_Zgn3";
        QTest::newRow("frm_Zgn4") << "frm_Zgn4";
    }
    void landscapeDivider()
    {
        QFETCH(QString, form);
        Kla34 k(klaSt(form), 2);
        Shown s(k, form);
        // A new report starts with the default height of 111 mm, which puts the divider at 6960
        // and gives the assessment 113 mm, or 6406.3 twips.
        s.form->ShowNewZgn();
        QCOMPARE(s.geo("img_HEdDivider", 't'), 6960.0);
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), 6406.3));
        QCOMPARE(s.geo("hed_BEMERKUNGEN", 't'), 7200.0);
        QVERIFY(near(s.geo("hed_BEMERKUNGEN", 'h'), 1275.6));
        QVERIFY(s.child<QRadioButton>("rd_StatusVers_0")->isChecked());
        // Both forms start as promoted, but the word for it is empty in class 4, so only class 3
        // gets a text.
        QCOMPARE(s.form->Bem()->Text(),
                 form == QLatin1String("frm_Zgn3") ? QStringLiteral("Versetzt") : QString());

        auto* div = s.child<QWidget>("img_HEdDivider");
        // Emits the divider's signals directly instead of moving the mouse, so the distance is
        // exact in twips. The start value 50 is arbitrary; the tests rely only on the difference
        // d.
        auto drag = [&](double d) {
            Q_EMIT static_cast<HEdDivider*>(div)->MouseDown(50);
            Q_EMIT static_cast<HEdDivider*>(div)->MouseMove(50 + d);
            Q_EMIT static_cast<HEdDivider*>(div)->MouseUp(50 + d);
        };
        // 720 twips up are 12.7 mm, so the stored height falls from 111 to 98.3 mm.
        drag(-720);
        QVERIFY(s.form->SaveZgn());
        QVERIFY(qAbs(k.schue()->Zgn36Data()->TextBeurtHeight() - 98.3f) < 0.01f);
        // Puts the divider back to 6960, so the next two drags start from the default and not from
        // the saved height.
        s.form->ShowNewZgn();
        drag(780); // the remarks would keep 495.6 twips
        // A drag that would leave an area 500 twips or less is dropped as a whole; the divider
        // does not stop at the limit instead.
        QCOMPARE(s.geo("img_HEdDivider", 't'), 6960.0);
        drag(765);
        // 1275.6 - 765 leaves the remarks 510.6 twips, just enough, so this drag counts in full.
        QCOMPARE(s.geo("img_HEdDivider", 't'), 6960.0 + 765);

        k.schue()->Zgn36Data()->setTextBeurtHeight(150);
        s.form->ShowZgn(true, false);
        // The stored 150 mm is cut to 124 when shown, plus the 2 mm of the area: 126 mm.
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), TwipsOfTenths(1260)));
        QVERIFY(s.geo("hed_BEMERKUNGEN", 'h') > 500);
    }

    // A promotion click replaces remarks unasked only while they hold a promotion word.
    void promotion_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("after");
        for (const char* f : {"frm_Zgn3", "frm_Zgn4"}) {
            const QString n = QString::fromLatin1(f);
            QTest::addRow("%s empty", f) << n << QString() << 0 << "Nicht versetzt";
            // "Versetzt" counts as a promotion word in class 4 too, although that form's own word
            // for a promotion is empty.
            QTest::addRow("%s Versetzt", f) << n << "Versetzt" << 0 << "Nicht versetzt";
            QTest::addRow("%s typed, Ja", f) << n << kTyped << int(forms::Answer::Yes) << "Nicht versetzt";
            QTest::addRow("%s typed, Nein", f) << n << kTyped << int(forms::Answer::No) << kTyped;
        }
    }
    void promotion()
    {
        QFETCH(QString, form);
        QFETCH(QString, remarks);
        QFETCH(int, answer);
        QFETCH(QString, after);
        Kla34 k(klaSt(form), 2);
        Shown s(k, form);
        s.form->ShowZgn(false, false);
        s.form->Bem()->setText(remarks);
        int asked = 0;
        forms::ScopedAnswerer answerer([&](const forms::MsgBoxRequest&) {
            ++asked;
            return forms::Answer(answer);
        });
        QTest::mouseClick(s.child<QRadioButton>("rd_StatusVers_1"), Qt::LeftButton);
        // Counts the boxes: rows with answer 0 must bring none, the typed texts exactly one.
        QCOMPARE(asked, answer ? 1 : 0);
        // A "Nein" protects only the text. The promotion itself still changes and is saved as not
        // promoted in all rows.
        QVERIFY(s.child<QRadioButton>("rd_StatusVers_1")->isChecked());
        QCOMPARE(s.form->Bem()->Text(), after);
        QVERIFY(s.form->SaveZgn());
        QCOMPARE(k.schue()->Zgn36Data()->IsVersetzt(), false);
        // Compares the stored remarks with the field's content as GetTextByField reads it, not
        // with the plain text.
        QCOMPARE(mod_Main::GetTextByField(*s.form->Bem()), k.schue()->Zgn36Texte()->Bem());
        // Shown again, the click by code only colours: the remarks stay.
        s.form->ShowZgn(true, true);
        QCOMPARE(s.form->Bem()->Text(), after);
    }

    // Half-year forms: the remarks height from the rows, the talk wish for every notation.
    void halfYear_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<int>("last");
        QTest::addColumn<double>("area");
        // 0 in "last" means no subject at all, which still counts as one row. The areas are those
        // of the height rules: 83.5 mm for one row at 60.
        QTest::newRow("landscape, 1 row") << "frm_ZgnHJ" << 60 << 0 << 4733.86;
        QTest::newRow("landscape, 10 rows") << "frm_ZgnHJ" << 60 << 20 << 1672.44;
        QTest::newRow("landscape, 100") << "frm_ZgnHJ" << 100 << 20 << 453.54;
        QTest::newRow("portrait, 1 row") << "frm_ZgnHJ_A4" << 60 << 0 << 5669.29;
        QTest::newRow("portrait, 100") << "frm_ZgnHJ_A4" << 100 << 20 << 396.85;
    }
    void halfYear()
    {
        QFETCH(QString, form);
        QFETCH(int, last);
        QFETCH(int, fasDist);
        QFETCH(double, area);
        Kla34 k(3, 1, fasDist, 15, 1);
        // One subject at position 20 is enough for ten rows, since the empty positions before it
        // keep their place.
        if (last)
            k.fa(last, QStringLiteral("Sport"));
        Shown s(k, form);
        s.form->ShowZgn(false, false);
        QVERIFY(near(s.geo("hed_BEMERKUNGEN", 'h'), area, 0.01));
        const double bottom = s.geo("hed_BEMERKUNGEN", 't') + s.geo("hed_BEMERKUNGEN", 'h');
        // The tick box hangs below the remarks and moves with their height, so it must be placed
        // after they have been sized.
        QCOMPARE(s.geo("ch_Gespräch", 't'), bottom + 264);
        QVERIFY(s.geo("la_Gespräch", 't') + s.geo("la_Gespräch", 'h') <= s.geo("pb_Paper", 'h'));
        if (form.endsWith(QLatin1String("_A4"))) {
            // The portrait width follows the outer margin. This class uses 15 mm, so the remarks
            // are 135 mm wide, 5 mm more than with a margin of 20.
            QVERIFY(near(s.geo("hed_BEMERKUNGEN", 'w'), 7653.54, 0.01));
            QVERIFY(near(s.geo("pb_Paper", 'w'), 15033.54, 0.01));
        }
        // Notation 1: a tick is stored and shown again.
        s.child<QCheckBox>("ch_Gespräch")->setChecked(true);
        QVERIFY(s.form->SaveZgn());
        QVERIFY(k.schue()->ZgnHj311Data()->IsGesprErw());
        k.kla->Schues()->MoveNext();
        s.form->ShowZgn(false, false);
        // The second pupil has no tick. Seeing the box empty here shows that the tick below comes
        // from the stored data and was not just left standing.
        QVERIFY(!s.child<QCheckBox>("ch_Gespräch")->isChecked());
        k.kla->Schues()->MoveFirst();
        s.form->ShowZgn(true, false);
        QVERIFY(s.child<QCheckBox>("ch_Gespräch")->isChecked());
    }

    // Portrait class 3: the text space from the rows; the remarks keep their stored height.
    void portrait3()
    {
        Kla34 k(3, 2, 70, 20);
        k.all20();
        Shown s(k, QStringLiteral("frm_Zgn3_A4"));
        s.form->ShowNewZgn();
        // In tenths of a millimetre: ten rows at a distance of 70 leave 66 mm for both texts.
        QCOMPARE(s.form->TexteHeight(), 660);
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), TwipsOfTenths(580)));
        QVERIFY(near(s.geo("hed_BEMERKUNGEN", 'h'), TwipsOfTenths(120)));
        // 175 mm for the assessment and, below, 135 mm for the remarks, as the profile gives them
        // for a margin of 20.
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'w'), 9921.26, 0.01));
        QVERIFY(near(s.geo("hed_BEMERKUNGEN", 'w'), 7653.54, 0.01));
        QCOMPARE(s.geo("picTexte", 't'), s.form->Block()->LabelBottom(20) + 120);
        // The new value reaches the sheet only with the next show. 12.25 and 12.75 both lead to a
        // half tenth, which goes to the even number: 557.5 to 558 and 552.5 to 552.
        k.schue()->Zgn36Data()->setTextBeurtHeightA4(12.25f);
        s.form->ShowZgn(true, false);
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), TwipsOfTenths(558)));
        k.schue()->Zgn36Data()->setTextBeurtHeightA4(12.75f);
        s.form->ShowZgn(true, false);
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), TwipsOfTenths(552)));
        QVERIFY(near(s.geo("hed_BEMERKUNGEN", 'h'), TwipsOfTenths(147.5)));
        // The sheet ends below the panel.
        QCOMPARE(s.geo("pb_Paper", 'h'), s.geo("picTexte", 't') + s.geo("picTexte", 'h') + 120);
    }

    // Portrait class 4: the promotion sets the text space; each click lays the panel out again.
    void portrait4()
    {
        Kla34 k(4, 2, 80, 20);
        k.all20();
        Shown s(k, QStringLiteral("frm_Zgn4_A4"));
        s.form->ShowNewZgn();
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), TwipsOfTenths(230)));
        // Kept as the reference for the clicks below: 31 mm of space for a promoted pupil, less 10
        // mm for the remarks, plus 2 mm.
        const double promoted = s.geo("hed_BEURTEILUNG", 'h');
        // Answers Yes to any question, so this test is about the layout and says nothing on
        // whether a question came up.
        forms::ScopedAnswerer answerer([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
        QTest::mouseClick(s.child<QRadioButton>("rd_StatusVers_1"), Qt::LeftButton);
        // The remarks keep their height, so the assessment alone takes up the 27 mm the space
        // gains without a promotion.
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h') - promoted, TwipsOfMm(27)));
        QCOMPARE(s.form->Bem()->Text(), QStringLiteral("Nicht versetzt"));
        QTest::mouseClick(s.child<QRadioButton>("rd_StatusVers_0"), Qt::LeftButton);
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), promoted));
        // Back to promoted, the word is empty, so the click clears "Nicht versetzt" from the
        // remarks.
        QCOMPARE(s.form->Bem()->Text(), QString());
        k.schue()->Zgn36Data()->setTextBeurtHeightA4(25);
        // Needed for the heights below: with 58 mm of space the assessment gets 58 - 25 + 2 = 35
        // mm. Promoted, the space would be 31 mm and the assessment would fall to its least height
        // of 12 mm.
        k.schue()->Zgn36Data()->setIsVersetzt(false);
        s.form->ShowZgn(true, false);
        QVERIFY(near(s.geo("hed_BEMERKUNGEN", 'h'), TwipsOfMm(27)));
        QVERIFY(near(s.geo("hed_BEURTEILUNG", 'h'), TwipsOfTenths(350)));
        QVERIFY(s.form->SaveZgn());
        // Saving takes the 2 mm off again, 27 shown to 25 stored, so showing and saving does not
        // change the height.
        QVERIFY(qAbs(k.schue()->Zgn36Data()->TextBeurtHeightA4() - 25.0f) < 0.01f);
    }

    // The birth fields: Enter moves directly, focus position 1, no name for the save prompt.
    void birthFields()
    {
        Kla34 k(4, 2);
        Shown s(k, QStringLiteral("frm_Zgn4"));
        s.form->ShowNewZgn();
        QVERIFY(s.activate());
        auto* gebAm = s.child<QLineEdit>("ed_GebAm");
        gebAm->setFocus();
        QCOMPARE(s.form->ActFocusPos(), 1);
        QTest::keyClicks(gebAm, QStringLiteral("01.02.2015"));
        // A typed birth date alone does not count as a name on the report.
        QVERIFY(!s.form->IsNameExistInActZgn());
        QTest::keyClick(gebAm, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.child<QWidget>("ed_GebIn_1"));
        // The widget with the focus is asked for anew before each key, as every Enter moves it on.
        // Two more Enters lead from this field to the first grade field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.form->Block()->Field(1)));
        QCOMPARE(s.form->ActFocusPos(), 0);
    }

    // Enter follows the Tab order and skips hidden positions; after the last visible grade field
    // comes the first text area.
    void enterChain()
    {
        Kla34 k(3, 2);
        // Only 2, 3 and 7 are filled, so the other positions after 1 are hidden and must be passed
        // over.
        k.fa(2, QStringLiteral("Deutsch"));
        k.fa(3, QStringLiteral("Mathematik"));
        k.fa(7, QStringLiteral("Sport"));
        Shown s(k, QStringLiteral("frm_Zgn3"));
        s.form->ShowNewZgn();
        QVERIFY(s.activate());
        QStringList visited;
        s.form->Block()->Field(1)->setFocus();
        for (int i = 0; i < 6; ++i) {
            QWidget* w = QApplication::focusWidget();
            // Noted before the key is sent, so the list begins with the field the focus was set on
            // and its sixth entry is where the fifth Enter led.
            visited << (w ? w->objectName() : QString());
            QTest::keyClick(w, Qt::Key_Return);
        }
        // The order runs down the odd column first, with the denomination box after field 1, then
        // down the even column: 1, 3, 7, then 2.
        QCOMPARE(visited, (QStringList{"ed_FACH_1", "cb_Konfess", "ed_FACH_3", "ed_FACH_7", "ed_FACH_2",
                                       "hed_BEURTEILUNG"}));
    }

    // Pictures of the six forms with long subjects, a two-line name and twenty positions, and of
    // the empty-class panel.
    void screenshots()
    {
        // The directory must already exist, as saving a picture does not create it. Without the
        // variable the test is skipped and writes nothing.
        const QString dir = qEnvironmentVariable("KALMORA_SHOTS");
        if (dir.isEmpty())
            QSKIP("KALMORA_SHOTS not set");
        for (const char* f :
             {"frm_Zgn3", "frm_Zgn4", "frm_ZgnHJ", "frm_ZgnHJ_A4", "frm_Zgn3_A4", "frm_Zgn4_A4"}) {
            const QString form = QString::fromLatin1(f);
            Kla34 k(klaSt(form), hjOf(form));
            k.all20();
            k.fa(3, QStringLiteral("Heimat- und Sachunterricht mit Sachkunde"), true);
            // Takes the subject of position 4 out again, so the picture also shows a gap; position
            // 20 still holds the sheet at ten rows.
            k.kla->KlaFas()->Item(4)->setFachID(0);
            k.fa(5, QStringLiteral("Bildende#Kunst"));
            Shown s(k, form);
            s.form->resize(1300, 900);
            s.form->ShowZgn(false, false);
            s.form->Bem()->setText(kTyped);
            s.form->grab().save(dir + QLatin1Char('/') + form + QStringLiteral(".png"));
            s.form->ShowEmptyKla();
            s.form->grab().save(dir + QLatin1Char('/') + form + QStringLiteral("_empty.png"));
        }
    }
};

KALMORA_TEST_MAIN(tst_Zgn34Sheet)
#include "tst_Zgn34Sheet.moc"
