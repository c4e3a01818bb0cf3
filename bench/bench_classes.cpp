// The class dialogs' heavy moments: the class picker filling its list from 300 stored classes.
//   cmake --build build --target bench_classes && build/bin/bench_classes [rounds]

#include "platform/ado/Transaction.h"
#include "platform/controls/KlaAuswahl.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Classes = 300;

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// 300 classes over 19 school years, four levels and both half-years.
void fillClasses(DbFixture& f)
{
    ado::Transaction t(f.Conn());
    for (int i = 0; i < Classes; ++i) {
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
        if (picker.ListCount() != Classes) {
            std::fprintf(stderr, "picker listed %d classes\n", picker.ListCount());
            std::exit(1);
        }
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;

    QTextStream out(stdout);
    const QList<double> fill = pickerFill(rounds);
    out << "class picker, " << Classes << " classes: median " << QString::number(median(fill), 'f', 1)
        << " ms, first " << QString::number(fill.first(), 'f', 1) << " ms (" << rounds << " rounds)\n";
    return 0;
}
