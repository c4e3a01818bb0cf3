// A class of level 4 with 30 promoted pupils, 20 subjects, texts that fit their boxes and a coat of
// arms, printed through the portrait class-4 form (30 leaving certificates on portrait pages) to
// "PDF-Datei"; layout and PDF writing timed apart, pages per second of the whole.
//   cmake --build build --target bench_cards34_a4 && build/bin/bench_cards34_a4 [rounds] [folder]

#include "BenchSupport.h"
#include "CardBench.h"
#include "PrintBench.h"
#include "core/clsSettings.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/level34/frm_Zgn4_A4.h"
#include "support/Zgn34Fixture.h"

#include <QApplication>

namespace {

constexpr int Pupils = 30;

QString stored(int rows, const QString& word)
{
    QList<StoredRow> r;
    for (int i = 1; i <= rows; ++i)
        r.append(StoredRow{QStringLiteral("%1 %2 arbeitet aufmerksam und sorgfältig mit.").arg(word).arg(i),
                           true, false});
    return StoredText::Write(r, QStringLiteral("Arial"), 11);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 5);
    const bench::PdfTarget target(run.home, argc, argv);
    QTextStream out(stdout);

    // The class standards of level 4, second half-year.
    Zgn34Fixture f(4, 2, 75, 25, 1, Pupils);
    f.All20();
    for (int p = 1; p <= Pupils; ++p) {
        const auto schue = f.Schue(p);
        schue->setGebDatum(QStringLiteral("03.04.2001"));
        schue->setGebOrt1(QStringLiteral("Stuttgart"));
        const auto data = schue->Zgn36Data();
        for (int k = 1; k <= 20; ++k)
            data->setNote(k, 100 * (1 + (p + k) % 6));
        schue->Zgn36Texte()->setBeurt(stored(4, QStringLiteral("Beurteilung")));
        schue->Zgn36Texte()->setBem(stored(1, QStringLiteral("Bemerkung")));
    }
    bench::UseArms(f.App().App()->Settings()->Optionen(), run.home.filePath(QStringLiteral("Wappen.bmp")),
                   600, 700, 600, Qt::darkYellow);

    frm_Zgn4_A4 form;
    form.Init(f.Kla(), nullptr, f.App().App()->Settings());
    const QString pdf = target.File(QStringLiteral("frm_Zgn4_A4.pdf"));
    const bench::PrintRounds t = bench::TimePrints(
        target.ini, pdf, run.rounds, [&](PrintEngine& vpe) { form.PrintZgn(vpe, 1, Pupils, false, false); });
    const double together = t.Layout() + t.Pdf();
    bench::WritePrintRounds(out, QStringLiteral("frm_Zgn4_A4, leaving certificates with arms"), "pages", t,
                            pdf,
                            QStringLiteral(", together %1 ms, %2 pages/s")
                                .arg(together, 0, 'f', 1)
                                .arg(together > 0 ? t.pages * 1000.0 / together : 0, 0, 'f', 1));
    return 0;
}
