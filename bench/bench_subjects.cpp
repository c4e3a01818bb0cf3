// The subject combination of a level-4 class of 30 pupils (grade rows stored, not loaded), 15 placed
// subjects, two grade averages, the database file on disk:
//   - OK after one move (a subject taken from position 3 and put at 17): averages deleted,
//     positions replaced and every pupil's grades moved in one transaction, memory read again;
//   - opening the dialog with 40 free subjects in its list (first activation included).
//   cmake --build build --target bench_subjects && build/bin/bench_subjects [rounds]

#include "BenchSupport.h"
#include "core/GlobalTexts.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/ado/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "subjects/FachGrid.h"
#include "subjects/frmKlaFas.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

// Placed and Free together give the 55 subjects that fill makes, and Free is also the row count
// main expects in the dialog's list.
constexpr int Pupils = 30;
constexpr int Placed = 15;
constexpr int Free = 40;

// Subjects 0 to 14 are placed in the class and 15 to 54 are only stored for level 4, which leaves
// 40 to choose from. Subjects and pupils go into one transaction, so the many inserts don't each
// wait for the disk.
int fill(DbFixture& f)
{
    const int kla = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
    ado::Transaction t(f.Conn());
    for (int i = 0; i < Placed + Free; ++i) {
        const int id = f.AddFa(4, QStringLiteral("Fach %1").arg(i, 2, 10, QLatin1Char('0')));
        // Positions run from 2 to 16, so 3 is taken and 17 is empty when the first round moves a
        // subject there.
        if (i < Placed)
            f.AddKlaFa(kla, 2 + i, id);
    }
    for (int i = 0; i < Pupils; ++i) {
        const QString id =
            f.AddSchue(kla, QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname%1").arg(i));
        f.AddZgn(id, 2);
        // The UPDATE needs the row that AddZgn has just made; without it no grades would be
        // stored.
        f.Conn().Execute(QStringLiteral("UPDATE tbZgn34Data SET No2 = 200, No3 = 300, No4 = 400, No5 = 150, "
                                        "No10 = 250, No16 = 500 WHERE SchueID = ?"),
                         {id});
    }
    t.Commit();
    return kla;
}

// Closes the class if it is still held from the round before, so that it is read afresh with the
// averages main has just written straight to the database.
std::shared_ptr<clsKla> reopen(AppFixture& app, int kla)
{
    auto klas = app.ZgnData()->KlasOpen();
    if (klas->IsHeld(kla))
        klas->CloseKla(kla);
    klas->AddNewFromDB(kla);
    return klas->Item(kla);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Data and settings in a folder of the run, on the disk beside the program.
    QTemporaryDir home(QString::fromLocal8Bit(argv[0]) + QStringLiteral("-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QApplication::setApplicationName(QStringLiteral("Kalmora72"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // No argument means 15 rounds; zero, a negative number or text that is no number gives 1.
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    qputenv("TMPDIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    mod_Main::InitGlobalTexts();

    AppFixture app;
    const int kla = fill(app.Db());
    int failures = 0;
    // Message boxes are answered with Yes. A dialog that reaches the second handler is counted,
    // and the round's check after OK then ends the run.
    forms::ScopedAnswerer yes([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                              [&failures](QDialog& dlg) {
                                  std::fprintf(stderr, "unexpected window %s\n",
                                               qPrintable(dlg.objectName()));
                                  ++failures;
                              });
    QList<double> okMs;
    QList<double> openMs;
    for (int round = 0; round < rounds; ++round) {
        // OK deletes both averages, so each round adds them again to have the same work to do.
        app.Db().AddKlaGesNo(kla, QStringLiteral("Hauptfächer"));
        app.Db().AddKlaGesNo(kla, QStringLiteral("Nebenfächer"));
        auto k = reopen(app, kla);

        // The clock starts after the class has been read, so only making, initialising and showing
        // the dialog count.
        QElapsedTimer open;
        open.start();
        frmKlaFas dlg;
        dlg.Init(k);
        dlg.show();
        openMs << open.nsecsElapsed() / 1e6;
        if (dlg.findChild<QTreeWidget*>(QStringLiteral("lvwFas"))->topLevelItemCount() != Free) {
            std::fprintf(stderr, "unexpected list\n");
            return 1;
        }

        // Move the subject at 3 to 17 (or back), then OK.
        const int from = round % 2 == 0 ? 3 : 17;
        // Even rounds move 3 to 17 and odd rounds move it back, so the target is empty each time.
        const int to = round % 2 == 0 ? 17 : 3;
        // Read before the removal, because the subject is later found in the list by this name. In
        // round 0 it is "Fach 01", and the two-digit numbers keep the names distinct for the exact
        // match.
        const QString name = dlg.Grid()->Fa(from).Bez();
        QElapsedTimer ok;
        ok.start();
        dlg.Grid()->SetFaSelection(from);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdRemove"))->click();
        dlg.Grid()->SetFaSelection(to);
        auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwFas"));
        // Leaves the moved subject as the only selected row for cmdInsert.
        list->clearSelection();
        list->findItems(name, Qt::MatchExactly).first()->setSelected(true);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdInsert"))->click();
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        okMs << ok.nsecsElapsed() / 1e6;
        // The database holds only this class, so an empty table shows that its averages are gone.
        if (failures || dlg.IsCanceled() || app.Db().Count(QStringLiteral("tbKlaGesNos")) != 0) {
            std::fprintf(stderr, "OK did not store\n");
            return 1;
        }
    }
    std::printf(
        "frmKlaFas OK after one move (30 pupils, 15 subjects, 2 averages): median %.1f ms (target 60)\n",
        bench::Median(okMs));
    std::printf("frmKlaFas opening with %d free subjects: median %.1f ms (target 150)\n", Free,
                bench::Median(openMs));
    return 0;
}
