// The report form of class levels 1-2 from 2010/11 as the teacher meets it: a class of 30 pupils,
// each with five texts of about 400 characters stored as the sheet lays them out, in an open
// database. Times opening the class to its first report shown, and the switch to the next pupil
// after typing (save, store, move and show included).
//   cmake --build build --target bench_zgn12_form && build/bin/bench_zgn12_form [rounds]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Needs to be at least 2: the switch loops run Pupils - 1 times, and report() needs at least one
// sample.
constexpr int Pupils = 30;

// The rising counter keeps the sentences of one text different. For pupil 0 and field 0 a sentence
// has 72 characters, so six make 432 and the last is cut off at 400.
QString text400(int pupil, int field)
{
    QString t;
    int i = 0;
    while (t.size() < 400)
        t += QStringLiteral("Schüler %1 arbeitet in Feld %2 sorgfältig, gern und mit Ausdauer mit (%3). ")
                 .arg(pupil)
                 .arg(field)
                 .arg(++i);
    return t.left(400);
}

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values: of 10 samples, v[5], the sixth smallest. No samples give 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// v must hold at least one sample, since front() and back() have no meaning on an empty vector.
// The values are in milliseconds.
void report(const char* what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%-44s median %7.2f ms   min %7.2f   max %7.2f   (n=%zu)\n", what, median(v), v.front(),
                v.back(), v.size());
}

} // namespace

// Fills the database once, untimed, and does not reset it between rounds. Each round reads the
// class, opens its form, goes through the pupils twice (whole switches first, then the same work
// in three timed steps) and closes the form.
int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 10);

    AppFixture fixture;
    const int kla = StoreKla(fixture.Db(), QStringLiteral("2b"), 2, 20102011, 2);
    fixture.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET Rand_Aussen = 20 WHERE Klassen_ID = ?"),
                                {kla});
    // The texts as the sheet stores them: laid out at the areas' printed widths.
    RichTextField wide, narrow;
    // Comes to 9.7 here and 11.8 for narrow: the larger right margin leaves the shorter line.
    wide.setRightMargin(21.0f - 1 - 10.3f);
    narrow.setRightMargin(21.0f - 1 - 8.2f);
    for (int i = 0; i < Pupils; ++i) {
        const QString id =
            fixture.Db().AddSchue(kla, QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Vorname%1").arg(i), i % 2 == 0);
        fixture.Db().AddZgn(id, 1);
        QVariantList texts;
        // The order of the fields is the order of the placeholders in the UPDATE below: 0 to 2 are
        // the three Beurt columns at the wide setting, 3 and 4 are Hinw and Bem at the narrow one.
        // The id goes last, for the WHERE.
        for (int f = 0; f < 5; ++f) {
            RichTextField& field = f < 3 ? wide : narrow;
            field.setText(text400(i, f));
            texts << mod_Main::GetTextByField(field);
        }
        texts << id;
        // Without a WHERE, each pass sets the heights in every row the table holds by then.
        fixture.Db().Conn().Execute(
            QStringLiteral("UPDATE tbZgn12Data SET TextVerhHeight = 35, TextLernHeight = 75"));
        fixture.Db().Conn().Execute(
            QStringLiteral("UPDATE tbZgn12Texte SET BeurtVerhalten = ?, BeurtArbeiten = ?, "
                           "BeurtLernen = ?, Hinw = ?, Bem = ? WHERE SchueID = ?"),
            texts);
    }

    ZgnFormHost::Frame frame;
    frame.AddForm = [](QWidget* w) { w->resize(1400, 900); };
    ZgnFormHost host(*fixture.App(), frame);
    clsDBZgnData* zgn = fixture.ZgnData();

    // Each round adds one sample to open and held, and 29 to each of the other four.
    std::vector<double> open, held, switches, saves, moves, shows;
    QElapsedTimer t;
    for (int r = 0; r < run.rounds; ++r) {
        t.start();
        zgn->KlasOpen()->AddNewFromDB(kla);
        // The clock runs on after this reading, so open includes the read and held is the rest:
        // read at 12 ms and shown at 80 ms gives 68 ms held.
        const double read = t.nsecsElapsed() / 1e6;
        host.OpenKla(kla);
        // Handles the events still pending after the opening, so that their work counts in the
        // time.
        QCoreApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        held.push_back(t.nsecsElapsed() / 1e6 - read);

        auto* form = qobject_cast<frm_Zgn12_2010*>(host.ActiveForm());
        for (int i = 0; i < Pupils - 1; ++i) {
            RichTextField& hed = *form->Hed(Zgn12Sheet::Verhalten);
            hed.setFocus();
            for (const QChar c : QStringLiteral(" Gut.")) {
                // The key code is 0; the character travels as the event's text. sendEvent delivers
                // at once, so all five characters have been handled before the clock starts.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(&hed, &press);
            }
            // Started after the typing, so the sample covers the switch alone.
            t.start();
            host.EvtHndSchuesGoTo(r % 2 == 0 ? 2 : 1);
            switches.push_back(t.nsecsElapsed() / 1e6);
        }
        // The same switch step by step: save and store, order and move, show.
        for (int i = 0; i < Pupils - 1; ++i) {
            RichTextField& hed = *form->Hed(Zgn12Sheet::Verhalten);
            for (const QChar c : QStringLiteral(" Gut.")) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(&hed, &press);
            }
            // Restarted before each of the three steps, so their samples do not overlap.
            t.start();
            host.SaveSchueAndZgnByUser();
            saves.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            form->Schues()->Refresh();
            // Even rounds go backwards here and odd ones forwards, so from two rounds on the
            // samples mix both directions.
            if (r % 2 == 0)
                form->Schues()->MovePrevious();
            else
                form->Schues()->MoveNext();
            moves.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            host.ShowSchueAndZgn();
            shows.push_back(t.nsecsElapsed() / 1e6);
        }
        form->close();
        // Works off what the closing left pending before the next round starts its clock.
        QCoreApplication::processEvents();
    }

    // The times for storing depend on the disk, so the output names the one that holds the data
    // folder.
    const QStorageInfo disk(fixture.DataDir());
    std::printf("class of %d pupils, 5 texts of 400 characters each; database on %s (%s, %s)\n", Pupils,
                qPrintable(disk.rootPath()), disk.fileSystemType().constData(), disk.device().constData());
    report("open class to first report shown", open);
    report("  of which the form and its first show", held);
    report("type, save, store, move, show next pupil", switches);
    // These three medians come from the second pass, each taken by itself, so they need not add up
    // to the line above.
    report("  save and store (one transaction)", saves);
    report("  order read again and move", moves);
    report("  show the next report", shows);
    return 0;
}
