// The class dialogs' heavy moments: the class picker filling its list from 300 stored classes, a
// new class copying the pupils of a class of 30, and the pupil list storing 30 added pupils as it
// closes.
//   cmake --build build --target bench_classes && build/bin/bench_classes [rounds]

#include "BenchSupport.h"
#include "core/KlaAuswahl.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "platform/ado/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "pupils/frmSchuelerListe.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// Times three database-bound moments of class handling: filling the picker, copying a class with
// its pupils, and storing pupils as their list closes. Each function builds its own database
// fixture, prepares its data outside the timed stretch and returns one time per round, which main
// prints as median and first round. After each round the outcome is counted, and a wrong count
// ends the program with code 1.
constexpr int Classes = 300;
constexpr int Pupils = 30;

// 300 classes over 19 school years, four levels and both half-years.
void fillClasses(DbFixture& f)
{
    ado::Transaction t(f.Conn());
    for (int i = 0; i < Classes; ++i) {
        // The school year is written as two joined years. For i = 23 this gives 20022003, class
        // "4d", level 4 and half-year 2. Dividing i by 4 before choosing the half-year lets every
        // level occur in both. The cycles of 19 years, 5 letters and 8 level and half-year pairs
        // meet again only after 760 classes, so all 300 differ.
        const int year = 1998 + i % 19;
        f.AddKla(QStringLiteral("%1%2").arg(1 + i % 4).arg(QChar(u'a' + i % 5)), 1 + i % 4,
                 year * 10000 + year + 1, 1 + (i / 4) % 2);
    }
    t.Commit();
}

QList<double> pickerFill(int rounds)
{
    DbFixture f;
    fillClasses(f);
    KlaAuswahl picker;
    // The picker gets its rows through this signal: it hands over the SQL and a pointer to the
    // recordset to fill. The connection is direct, so the recordset is assigned before the
    // emitting call goes on, and the query counts towards the fill time.
    QObject::connect(&picker, &KlaAuswahl::KlaListFillStart,
                     [&](const QString& sql, const QVariantList& params, ado::Recordset* rs) {
                         *rs = f.ZgnData().GetRSetReadForwardOnly(sql, params);
                     });
    QList<double> ms;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        picker.FillKlaList();
        ms << timer.nsecsElapsed() / 1e6;
        // The same picker is filled every round, so this also checks that a refill replaces the
        // old entries instead of adding to them.
        if (picker.ListCount() != Classes) {
            std::fprintf(stderr, "picker listed %d classes\n", picker.ListCount());
            std::exit(1);
        }
    }
    return ms;
}

QList<double> newClassWithPupils(int rounds)
{
    DbFixture f;
    const int source = f.AddKla(QStringLiteral("2a"), 2, 20122013, 2);
    {
        // The block ends the transaction before any timed copying begins.
        ado::Transaction t(f.Conn());
        for (int i = 0; i < Pupils; ++i)
            f.AddSchue(source, QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname%1").arg(i),
                       i % 2 == 0);
        t.Commit();
    }
    clsKlas klas;
    klas.Init(f.ZgnDataPtr(), 1);
    QList<double> ms;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const qint32 id = klas.AddNewByDef(3, 1, QStringLiteral("3a-%1").arg(round), 20132014, source);
        ms << timer.nsecsElapsed() / 1e6;
        // Count is asked only when the id is positive; the copy must hold all 30 pupils of the
        // source.
        if (id <= 0 || f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {id}) != Pupils) {
            std::fprintf(stderr, "new class incomplete\n");
            std::exit(1);
        }
        // Closed after the time is taken, so closing isn't part of the result.
        klas.CloseKla(id);
    }
    return ms;
}

// The teacher types 30 pupils into the list; what is timed is the closing, which stores them.
QList<double> pupilListClose(int rounds)
{
    AppFixture app;
    DbFixture& f = app.Db();
    QList<double> ms;
    for (int round = 0; round < rounds; ++round) {
        // Adding 10001 moves both halves of the school year on by one: round 1 gives 20142015.
        // Each round's 3a therefore has a year of its own and starts without pupils.
        const int kla = f.AddKla(QStringLiteral("3a"), 3, 20132014 + round * 10001, 2);
        clsSchues schues;
        schues.Init(app.ZgnData()->ZgnDB(), 2, kla, 1);
        schues.OpenFromDB();
        frmSchuelerListe dlg;
        dlg.Init(QStringLiteral("3a"), &schues, 9000);
        // Runs while Exec shows the dialog. All three fields are set before each cmdAdd, so
        // nothing depends on what the dialog leaves in them.
        forms::ScopedAnswerer driver([&](QDialog& d) {
            for (int i = 0; i < Pupils; ++i) {
                d.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("Name%1").arg(i));
                d.findChild<QLineEdit*>(QStringLiteral("txtVorname"))->setText(QStringLiteral("Vorname"));
                d.findChild<QLineEdit*>(QStringLiteral("txtGebOrt1"))->setText(QStringLiteral("Köln"));
                d.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
            }
            // Starts only now, to keep the typing and adding out of the time.
            QElapsedTimer timer;
            timer.start();
            d.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            ms << timer.nsecsElapsed() / 1e6;
        });
        forms::Exec(dlg);
        // Counts rows in the database rather than in schues, and only for this round's class, so
        // pupils of earlier rounds can't hide a loss.
        if (f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {kla}) != Pupils) {
            std::fprintf(stderr, "pupils not stored\n");
            std::exit(1);
        }
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come first, as the dialogs need its QApplication. An argument that isn't a number reads
    // as 0 and is raised to 1, so ReportRounds has a first round to print.
    bench::Run run(argc, argv, 20);

    QTextStream out(stdout);
    bench::ReportRounds(out, QStringLiteral("class picker, %1 classes").arg(Classes), pickerFill(run.rounds));
    bench::ReportRounds(out, QStringLiteral("new class copying %1 pupils").arg(Pupils),
                        newClassWithPupils(run.rounds));
    bench::ReportRounds(out, QStringLiteral("pupil list closing after %1 additions").arg(Pupils),
                        pupilListClose(run.rounds));
    return 0;
}
