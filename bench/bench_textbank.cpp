// The text-proposal lists on a bank of 10,000 proposals on disk (every kind, area and grade, about
// 120 characters each with the first-name placeholder), offscreen.
//   load:   a closed facade opened, the criteria of all nine kind/area pairs read, the first list
//           (one area and grade, about 150 rows) filled with its row heights;
//   filter: the list filled again for another criterion, grade or kind (at most about 150 rows).
//   cmake --build build --target bench_textbank && build/bin/bench_textbank [rounds]

#include "dblib/clsDBTxtData.h"
#include "model/clsDBTextData.h"
#include "model/clsTextKrits.h"
#include "platform/ado/Transaction.h"
#include "support/TextBankFixture.h"
#include "textbank/clsTexte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QStorageInfo>
#include <QTableWidget>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

struct Pair {
    int art;
    int ber;
};
const Pair Pairs[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 6}};

constexpr int KritsPerArea = 12;
constexpr int PerAreaAndGrade = 150; // kinds 1 to 3: 7 areas × 6 grades × 150 = 6,300
constexpr int PerKind4Area = 1850;   // kind 4: 2 areas × 1,850 = 3,700

QString wording(int n)
{
    // About 120 characters, the placeholder twice.
    return QStringLiteral("£ arbeitet im Unterricht aufmerksam mit und bringt eigene Ideen ein (%1). "
                          "£s Beiträge helfen der ganzen Klasse weiter.")
        .arg(n);
}

// The bank: per area its criteria; proposals spread over the criteria.
QMap<int, QList<int>> fill(TextBankFixture& bank)
{
    QMap<int, QList<int>> krits; // key art * 10 + ber
    ado::Transaction t(bank.Conn());
    int n = 0;
    for (const Pair& p : Pairs) {
        QList<int>& ids = krits[p.art * 10 + p.ber];
        for (int k = 0; k < KritsPerArea; ++k)
            ids << bank.AddKrit(p.art, p.ber,
                                QStringLiteral("Kriterium %1-%2 Nr. %3").arg(p.art).arg(p.ber).arg(k));
        if (p.art == 4) {
            for (int i = 0; i < PerKind4Area; ++i, ++n)
                bank.AddText(4, ids[i % KritsPerArea], 0, wording(n), wording(n));
        } else {
            for (int note = 1; note <= 6; ++note)
                for (int i = 0; i < PerAreaAndGrade; ++i, ++n)
                    bank.AddText(p.art, ids[i % KritsPerArea], note, wording(n), wording(n));
        }
    }
    t.Commit();
    return krits;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void setUp(clsTexte& texte, int art, int ber, int kritID, int note)
{
    texte.setTextArt(art);
    texte.setTextBer(ber);
    texte.setKritID(kritID);
    texte.setNote(note);
    texte.setIsGeschlM(note % 2 == 0);
    texte.setVorname(QStringLiteral("Benedikt"));
    texte.setIsTextNrOn(true);
    texte.setIsSortAsc(true);
    texte.setPixelTwpsY(15);
    texte.setSizeLabelWidth(6000);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;

    TextBankFixture bank;
    const QMap<int, QList<int>> krits = fill(bank);
    const int total = bank.Count(QStringLiteral("tbTexte1")) + bank.Count(QStringLiteral("tbTexte2")) +
                      bank.Count(QStringLiteral("tbTexte36")) + bank.Count(QStringLiteral("tbTexteAll"));
    bank.Conn().Close();

    QTableWidget grid(0, 2);
    grid.resize(520, 600);
    QLabel label;
    label.setFont(grid.font());
    label.hide();

    QList<double> loadMs;
    QList<double> filterMs;
    int largest = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        clsDBTextData facade;
        facade.Init(std::make_shared<clsDBTxtData>(), QString(), bank.Dir());
        if (!facade.OpenDB(bank.FileName())) {
            std::fprintf(stderr, "opening failed\n");
            return 1;
        }
        int kritCount = 0;
        for (const Pair& p : Pairs)
            kritCount += facade.GetTextKrits(p.art, p.ber)->Count();
        clsTexte texte(&facade);
        setUp(texte, 1, 1, 0, 1);
        texte.FillGrid(&grid, &label);
        loadMs << timer.nsecsElapsed() / 1e6;
        if (kritCount != 9 * KritsPerArea || grid.rowCount() != PerAreaAndGrade) {
            std::fprintf(stderr, "load incomplete\n");
            return 1;
        }

        // Another grade, another criterion, another kind and area.
        const struct {
            int art, ber, krit, note;
        } filters[] = {{1, 1, 0, 2 + round % 5},
                       {2, 2, krits[22][round % KritsPerArea], 3},
                       {3, 4, 0, 1 + round % 6},
                       {4, 6, krits[46][round % KritsPerArea], 0},
                       {4, 5, krits[45][(round + 3) % KritsPerArea], 0}};
        for (const auto& f : filters) {
            setUp(texte, f.art, f.ber, f.krit, f.note);
            timer.restart();
            texte.FillGrid(&grid, &label);
            filterMs << timer.nsecsElapsed() / 1e6;
            largest = std::max(largest, grid.rowCount());
        }
    }

    const QStorageInfo disk(bank.Dir());
    QTextStream out(stdout);
    out << "bank of " << total << " proposals (" << wording(0).size() << " characters each), " << rounds
        << " rounds, on " << disk.device() << " (" << disk.fileSystemType() << ")\n";
    out << "load:   median " << QString::number(median(loadMs), 'f', 1) << " ms, first "
        << QString::number(loadMs.first(), 'f', 1) << " ms\n";
    out << "filter: median " << QString::number(median(filterMs), 'f', 1) << " ms, largest list " << largest
        << " rows\n";
    return 0;
}
