// The report forms of class levels 3 and 4 and of the half-year information as the teacher meets
// them: a class of 30 pupils with twenty subject positions, each pupil with an assessment of about
// 1,000 and remarks of about 300 characters stored as the sheet lays them out. Times opening the
// class to its first report on each of the six forms, and the switch to the next pupil after a
// grade and some text were typed (save, store, move and show included).
//   cmake --build build --target bench_forms34 && build/bin/bench_forms34 [rounds]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level34/GradeBlock.h"
#include "reportforms/level34/GradeField.h"
#include "reportforms/level34/Zgn34Sheet.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A round makes one switch fewer than there are pupils, 29, because the last one has no neighbour
// to go on to.
constexpr int Pupils = 30;

// Adds numbered sentences until the length is reached and cuts the rest, so the result has exactly
// length characters and may end within a word. The pupil number and the counter keep texts and
// sentences from being alike.
QString text(int pupil, int length)
{
    QString t;
    int i = 0;
    while (t.size() < length)
        t += QStringLiteral("Schüler %1 arbeitet sorgfältig, gern und mit Ausdauer mit (%2). ")
                 .arg(pupil)
                 .arg(++i);
    return t.left(length);
}

// Takes the values by copy, so sorting leaves the caller's order alone, and needs at least one.
// The median is the element at n / 2: the third of 5, the 73rd of 145, and for an even count the
// upper of the middle two.
void report(const QString& what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%-48s median %7.2f ms   min %7.2f   max %7.2f   (n=%zu)\n", qPrintable(what),
                v[v.size() / 2], v.front(), v.back(), v.size());
}

// One form to measure. klaSt, hj and papier go into the class row, from which the host has to
// arrive at the form; name only labels the class, its subjects and the output and does not select
// anything.
struct FormCase {
    const char* name;
    int klaSt;
    int hj;
    int papier;
};

} // namespace

// For each case stores a class with its subjects, pupils and texts, then opens it in a host, types
// into the form and moves on, round after round. All cases share one database, each with a class
// of its own.
int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 5);

    const FormCase cases[] = {{"frm_Zgn3", 3, 2, 0},     {"frm_Zgn4", 4, 2, 0},    {"frm_ZgnHJ", 3, 1, 0},
                              {"frm_ZgnHJ_A4", 4, 1, 1}, {"frm_Zgn3_A4", 3, 2, 1}, {"frm_Zgn4_A4", 4, 2, 1}};
    AppFixture fixture;
    RichTextField wide, narrow;
    // The right margins come to 8.7 and 11.7, so wide has the longer rows. They are set before any
    // text, because the stored form of a text follows the row breaks of the field it was laid out
    // in.
    wide.setRightMargin(21.0f - 1 - 11.3f);
    narrow.setRightMargin(21.0f - 1 - 8.3f);
    for (const FormCase& c : cases) {
        const int kla = StoreKla(fixture.Db(), QString::fromLatin1(c.name), c.klaSt, 20102011, c.hj);
        fixture.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET PapierFormat = ?, Rand_Aussen = 20 "
                                                   "WHERE Klassen_ID = ?"),
                                    {c.papier, kla});
        // Positions 2 to 20, the same 19 that the typing loop below runs through.
        for (int p = 2; p <= 20; ++p)
            fixture.Db().AddKlaFa(
                kla, p, fixture.Db().AddFa(c.klaSt, QStringLiteral("%1 Fach %2").arg(c.name).arg(p)));
        for (int i = 0; i < Pupils; ++i) {
            // The number is padded to two digits so that sorting by name keeps the order of
            // storing; unpadded, Name10 would come before Name2.
            const QString id =
                fixture.Db().AddSchue(kla, QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')),
                                      QStringLiteral("Vorname%1").arg(i), i % 2 == 0);
            const bool hj = c.hj == 1;
            // Half-year classes get report kind 3 and remarks in tbZgnHjTexte; the others get kind
            // 2 and both texts in tbZgn34Texte. Kind and table have to match, as the UPDATE needs
            // the row AddZgn made.
            fixture.Db().AddZgn(id, hj ? 3 : 2);
            wide.setText(text(i, 1000));
            narrow.setText(text(i, 300));
            if (hj) {
                fixture.Db().Conn().Execute(
                    QStringLiteral("UPDATE tbZgnHjTexte SET Bem = ? WHERE SchueID = ?"),
                    {mod_Main::GetTextByField(narrow), id});
            } else {
                fixture.Db().Conn().Execute(
                    QStringLiteral("UPDATE tbZgn34Texte SET Beurt = ?, Bem = ? WHERE SchueID = ?"),
                    {mod_Main::GetTextByField(wide), mod_Main::GetTextByField(narrow), id});
            }
        }

        ZgnFormHost::Frame frame;
        // Stands in for a main window: the form only receives a size, so it has an area to lay
        // itself out in.
        frame.AddForm = [](QWidget* w) { w->resize(1400, 900); };
        ZgnFormHost host(*fixture.App(), frame);
        clsDBZgnData* zgn = fixture.ZgnData();
        std::vector<double> open, switches;
        QElapsedTimer t;
        for (int r = 0; r < run.rounds; ++r) {
            // The time covers reading the class, building the form and the events waiting after
            // that.
            t.start();
            zgn->KlasOpen()->AddNewFromDB(kla);
            host.OpenKla(kla);
            QCoreApplication::processEvents();
            open.push_back(t.nsecsElapsed() / 1e6);
            // The cast gives null both when no form is active and when it is of another class;
            // either ends the run.
            auto* form = qobject_cast<Zgn34Sheet*>(host.ActiveForm());
            if (!form) {
                std::printf("%s did not open\n", c.name);
                return 1;
            }
            for (int i = 0; i < Pupils - 1; ++i) {
                // Spreads the grades over the subjects: pupil 0 gets position 2, pupil 18 position
                // 20, pupil 19 position 2 again.
                GradeField* grade = form->Block()->Field(2 + i % 19);
                QKeyEvent key(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
                QApplication::sendEvent(grade, &key);
                RichTextField& bem = *form->Bem();
                bem.setFocus();
                for (const QChar ch : QStringLiteral(" Gut.")) {
                    // The key code is 0 and the character travels in the event's text, so no codes
                    // are needed for the five characters.
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                    QApplication::sendEvent(&bem, &press);
                }
                // Restarted after the typing, so only the move is timed, together with the saving
                // of what was just typed.
                t.start();
                host.EvtHndSchuesGoTo(r % 2 == 0 ? 2 : 1);
                switches.push_back(t.nsecsElapsed() / 1e6);
            }
            // Closed before the next round, which opens the same class again.
            form->close();
            QCoreApplication::processEvents();
        }
        report(QStringLiteral("%1: open class to first report").arg(QString::fromLatin1(c.name)), open);
        report(QStringLiteral("%1: grade, text, save, show next").arg(QString::fromLatin1(c.name)), switches);
    }
    return 0;
}
