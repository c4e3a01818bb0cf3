// The grade list of a class of level 4 in the second half-year: 30 pupils, 20 subject columns, two
// grade averages, report data not yet read. Measures the time from creating the dialog to the first
// paint of its filled grid, and the time of one typed grade (cell, its marks and the row's
// averages rewritten).
//   cmake --build build --target bench_gradelist && build/bin/bench_gradelist [rounds]

#include "BenchSupport.h"
#include "model/KlaRows.h"

#include "core/GlobalTexts.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/ado/Transaction.h"
#include "platform/controls/GridTable.h"
#include "pupils/frmNotenListe.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// The grid must show one row more than this, with row 0 above the pupils.
constexpr int Pupils = 30;

// Watches the grid's viewport and notes the first paint event. It returns false, so the event
// still reaches the viewport; the flag is therefore set just before the drawing, not after it.
class PaintSpy : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

// Stores the class once, then in each round opens a new dialog on it, waits for the paint, checks
// the grid's size and types a grade for each pupil. A failed check ends the run with 1 and without
// figures.
int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 20);
    mod_Main::InitGlobalTexts();

    AppFixture fx;
    DbFixture& f = fx.Db();
    const int kla = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
    {
        ado::Transaction t(f.Conn());
        for (int pos = 2; pos <= 20; ++pos)
            f.AddKlaFa(kla, pos, f.AddFa(4, QStringLiteral("Fach %1").arg(pos)));
        for (int i = 0; i < Pupils; ++i) {
            const QString id = f.AddSchue(kla, QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')),
                                          QStringLiteral("Vorname"), i % 2 == 0);
            f.AddZgn(id, 2);
        }
        t.Commit();
    }
    f.AddKlaGesNo(kla, QStringLiteral("Hauptfächer"));
    f.AddKlaGesNo(kla, QStringLiteral("Sachfächer"));

    QList<double> open;
    QList<double> typed;
    for (int round = 0; round < run.rounds; ++round) {
        // The class is read anew in each round, so no dialog profits from report data an earlier
        // one has loaded.
        clsKlas klas;
        klas.Init(f.ZgnDataPtr(), 1);
        klas.AddNewFromDB(kla);
        auto k = klas.Item(kla);
        PaintSpy spy;
        QElapsedTimer timer;
        timer.start();
        auto* dlg = new frmNotenListe;
        dlg->Init(k, 16000, 11000);
        // Installed before show, so the first paint cannot be missed.
        dlg->Grid()->View()->viewport()->installEventFilter(&spy);
        dlg->show();
        // Events have to be processed by hand, as no event loop is running. Five seconds bound the
        // wait if no paint comes.
        while (!spy.painted && timer.elapsed() < 5000)
            QCoreApplication::processEvents();
        open << timer.nsecsElapsed() / 1e6;
        if (!spy.painted) {
            std::fprintf(stderr, "the grid was not painted\n");
            return 1;
        }
        // 25 columns and 31 rows; the 2 stands for the averages added above.
        if (dlg->Grid()->Cols() != 3 + 2 + 20 || dlg->Grid()->Rows() != Pupils + 1) {
            std::fprintf(stderr, "grid of %d columns and %d rows\n", dlg->Grid()->Cols(),
                         dlg->Grid()->Rows());
            return 1;
        }
        dlg->findChild<QCheckBox*>(QStringLiteral("chkLock"))->setChecked(false);
        for (int p = 1; p <= Pupils; ++p) {
            // The remainder is taken first, then halved, so two rounds share a column: rounds 0
            // and 1 use 6, rounds 18 and 19 use 15, round 20 starts at 6 again.
            dlg->Grid()->setCurrent(p, 6 + round % 20 / 2);
            QElapsedTimer t;
            t.start();
            // keyClick delivers press and release before it returns, so the work done in handling
            // them falls within the time.
            QTest::keyClick(dlg->Grid()->View(), Qt::Key_3);
            typed << t.nsecsElapsed() / 1e6;
        }
        if (dlg->Grid()->TextMatrix(Pupils, 6 + round % 20 / 2) != QStringLiteral("3")) {
            std::fprintf(stderr, "the typed grade is missing\n");
            return 1;
        }
        // The result is set and the dialog hidden rather than closed, so no close event is sent.
        // It is deleted while the spy and the class still exist.
        dlg->setResult(QDialog::Accepted);
        dlg->hide();
        delete dlg;
    }
    QTextStream out(stdout);
    bench::ReportRounds(
        out,
        QStringLiteral("grade list, creation to first paint (%1 pupils, 20 subjects, 2 averages)")
            .arg(Pupils),
        open, 3, 2, "samples");
    // Holds 30 samples per round, against one for the opening.
    bench::ReportRounds(out, QStringLiteral("one typed grade"), typed, 3, 2, "samples");
    return 0;
}
