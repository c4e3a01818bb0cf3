// Going from one pupil to the next in the report form of a level-1 class of 30 pupils, each with
// five report texts of about 2,000 characters of stored RTF, the database file on disk: the shown
// pupil's text is changed and saved (one transaction), the order read again, the next pupil made
// current and its report data and texts loaded.
//   cmake --build build --target bench_pupilswitch && build/bin/bench_pupilswitch [rounds]

#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Texte.h"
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

// A report text as the report form stores it: rows of RTF, about 2,000 characters.
QString reportText(int pupil, int field, int version)
{
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}");
    int row = 0;
    while (rtf.size() < 1950)
        rtf += QStringLiteral(
                   "{\\cf1 Sch\\'fcler %1 arbeitet in Feld %2 Zeile %3 sorgf\\'e4ltig mit (%4).}{\\par}")
                   .arg(pupil)
                   .arg(field)
                   .arg(row++)
                   .arg(version);
    return rtf + QLatin1Char('}');
}

int fill(DbFixture& f)
{
    const int kla = f.AddKla(QStringLiteral("1a"), 1, 20102011, 2);
    ado::Transaction t(f.Conn());
    for (int i = 0; i < Pupils; ++i) {
        const QString id = f.AddSchue(kla, QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')),
                                      QStringLiteral("Vorname%1").arg(i), i % 2 == 0);
        f.AddZgn(id, 1);
        f.Conn().Execute(QStringLiteral("UPDATE tbZgn12Texte SET BeurtVerhalten = ?, BeurtArbeiten = ?, "
                                        "BeurtLernen = ?, Hinw = ?, Bem = ? WHERE SchueID = ?"),
                         {reportText(i, 1, 0), reportText(i, 2, 0), reportText(i, 3, 0), reportText(i, 4, 0),
                          reportText(i, 5, 0), id});
    }
    t.Commit();
    return kla;
}

double percentile(QList<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[qMin(qsizetype(v.size() * p), v.size() - 1)];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    // The database lives beside the program, on the disk, not in a memory file system.
    qputenv("TMPDIR", QCoreApplication::applicationDirPath().toLocal8Bit());

    DbFixture f;
    const int kla = fill(f);
    QList<double> ms;
    QList<double> saveMs;
    QList<double> loadMs;
    int version = 0;
    for (int round = 0; round < rounds; ++round) {
        // A fresh list each round, as after opening the class: every next pupil is read anew.
        clsSchues schues;
        schues.Init(f.ZgnDataPtr(), 1, kla, 1);
        schues.OpenFromDB();
        auto cur = schues.GetCurrentSchue();
        if (!cur->IsZgnDataExist() || !cur->IsZgnTexteExist())
            return 1;
        for (int i = 1; i < Pupils; ++i) {
            QElapsedTimer timer;
            timer.start();
            cur->Zgn12Texte()->setBeurtLernen(reportText(i, 3, ++version));
            if (!cur->SyncWithZgn()) {
                std::fprintf(stderr, "save failed\n");
                return 1;
            }
            const qint64 saved = timer.nsecsElapsed();
            schues.Refresh();
            schues.MoveNext();
            cur = schues.GetCurrentSchue();
            const bool data = cur->IsZgnDataExist();
            const bool texte = cur->IsZgnTexteExist();
            ms << timer.nsecsElapsed() / 1e6;
            saveMs << saved / 1e6;
            loadMs << (timer.nsecsElapsed() - saved) / 1e6;
            if (!data || !texte) {
                std::fprintf(stderr, "next pupil has no report\n");
                return 1;
            }
        }
    }
    QTextStream out(stdout);
    out << "level-1 class of " << Pupils << " pupils, 5 texts of " << reportText(0, 1, 0).size()
        << " characters each, " << ms.size() << " switches (database on disk)\n";
    out << "pupil switch with save: median " << QString::number(percentile(ms, 0.5), 'f', 2) << " ms, 90% "
        << QString::number(percentile(ms, 0.9), 'f', 2) << " ms, worst "
        << QString::number(*std::max_element(ms.begin(), ms.end()), 'f', 2) << " ms\n";
    // The save's share is mostly the wait for the disk at the commit.
    out << "  of which save: median " << QString::number(percentile(saveMs, 0.5), 'f', 2)
        << " ms; order, move and loading the next report: median "
        << QString::number(percentile(loadMs, 0.5), 'f', 2) << " ms, worst "
        << QString::number(*std::max_element(loadMs.begin(), loadMs.end()), 'f', 2) << " ms\n";
    return 0;
}
