// Opening a class as the main window does: read the stored class, find it under its key and load
// its pupils, for a level-2 class of 30 pupils with all report data and texts and for a level-3
// class; first in a database holding only them, then among 10 school years x 20 classes x 30 pupils.
//   cmake --build build --target bench_open_class && build/bin/bench_open_class [rounds]

#include "BenchSupport.h"
#include "model/KlaRows.h"

#include "dblib/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "platform/ado/Transaction.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Pupils = 30;

// A class of 30 pupils with report data and texts of its report kind, two positions, one average.
int addClass(DbFixture& f, const QString& bez, int klaSt, int sjahr, int hj, int de, int ma)
{
    const int kla = StoreKla(f, bez, klaSt, sjahr, hj);
    const int dataType = klaSt <= 2 ? 1 : (hj == 1 ? 3 : 2);
    f.AddKlaFa(kla, 2, de);
    f.AddKlaFa(kla, 3, ma);
    f.AddKlaGesNo(kla, QStringLiteral("Durchschnitt"));
    for (int i = 0; i < Pupils; ++i) {
        const QString id =
            f.AddSchue(kla, QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname%1").arg(i), i % 2 == 0);
        f.AddZgn(id, dataType);
        if (dataType == 1)
            f.Conn().Execute(QStringLiteral("UPDATE tbZgn12Texte SET BeurtVerhalten = ?, BeurtArbeiten = ?, "
                                            "BeurtLernen = ?, Hinw = ?, Bem = ? WHERE SchueID = ?"),
                             {bench::ReportRows(i, 1), bench::ReportRows(i, 2), bench::ReportRows(i, 3),
                              bench::ReportRows(i, 4), bench::ReportRows(i, 5), id});
        else if (dataType == 2)
            f.Conn().Execute(QStringLiteral("UPDATE tbZgn34Texte SET Beurt = ?, Bem = ? WHERE SchueID = ?"),
                             {bench::ReportRows(i, 1), bench::ReportRows(i, 2), id});
    }
    return kla;
}

struct Classes {
    int level2 = 0;
    int level3 = 0;
};

Classes fill(DbFixture& f, bool full)
{
    ado::Transaction t(f.Conn());
    Classes c;
    int de[5];
    int ma[5];
    for (int st = 1; st <= 4; ++st) {
        de[st] = f.AddFa(st, QStringLiteral("Deutsch"));
        ma[st] = f.AddFa(st, QStringLiteral("Mathematik"));
    }
    if (full) {
        // 10 school years of 20 classes (5 per level, both half-years spread over them).
        for (int y = 0; y < 10; ++y) {
            const int sjahr = (2000 + y) * 10000 + 2001 + y;
            for (int k = 0; k < 20; ++k) {
                const int st = k % 4 + 1;
                addClass(f, QStringLiteral("%1%2").arg(st).arg(QChar(u'a' + k / 4)), st, sjahr, k % 2 + 1,
                         de[st], ma[st]);
            }
        }
    }
    c.level2 = addClass(f, QStringLiteral("2z"), 2, 20102011, 2, de[2], ma[2]);
    c.level3 = addClass(f, QStringLiteral("3z"), 3, 20102011, 2, de[3], ma[3]);
    t.Commit();
    return c;
}

// One opening: read and hold the class, take it by key, load its pupils; then close it again.
double openOnce(clsKlas& klas, int id)
{
    QElapsedTimer timer;
    timer.start();
    klas.AddNewFromDB(id);
    const std::shared_ptr<clsKla> kla = klas.Item(id);
    const std::shared_ptr<clsSchues> schues = kla ? kla->Schues() : nullptr;
    if (!schues || schues->Count() != Pupils) {
        std::fprintf(stderr, "class %d did not open with its pupils\n", id);
        std::exit(1);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    klas.CloseKla(id);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int rounds = bench::Rounds(argc, argv, 50);
    QTextStream out(stdout);
    for (const bool full : {false, true}) {
        DbFixture f;
        const Classes c = fill(f, full);
        out << "  (" << f.Count(QStringLiteral("tbSchues")) << " pupils, "
            << f.Count(QStringLiteral("tbKlas")) << " classes stored)\n";
        clsKlas klas;
        klas.Init(f.ZgnDataPtr(), 1);
        out << (full ? "among 10 school years x 20 classes x 30 pupils" : "alone in the database") << ", "
            << rounds << " rounds:\n";
        for (const auto& [name, id] : {std::pair{"level 2", c.level2}, std::pair{"level 3", c.level3}}) {
            QList<double> ms;
            for (int i = 0; i < rounds; ++i)
                ms << openOnce(klas, id);
            out << "  " << name << ": median " << QString::number(bench::Median(ms), 'f', 2) << " ms, worst "
                << QString::number(*std::max_element(ms.begin(), ms.end()), 'f', 2) << " ms\n";
            out.flush();
        }
    }
    return 0;
}
