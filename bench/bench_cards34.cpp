// A half-year class of level 3 with 30 pupils and remarks of about 600 characters that fit their
// room, printed through the landscape half-year form in copy mode 3 (two pupils a sheet, 15 sheets)
// to "PDF-Datei"; layout and PDF writing timed apart. Then 30 leaving certificates of a class 4 with
// the coat of arms (a picture file of the user's) through the landscape class-4 form, in pages a
// second.
//   cmake --build build --target bench_cards34 && build/bin/bench_cards34 [rounds] [folder for the PDF]

#include "BenchSupport.h"
#include "CardBench.h"
#include "PrintBench.h"
#include "core/clsSettings.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/print/TextLayout.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/level34/frm_Zgn4.h"
#include "reportforms/level34/frm_ZgnHJ.h"
#include "support/Zgn34Fixture.h"

#include <QApplication>

namespace {

constexpr int Pupils = 30;

// The remarks stored in the rows the sheet breaks them into: the card's remarks box is 970 wide.
QString stored(const QString& text, const QString& font, int size)
{
    print::TextFont f;
    f.name = font;
    f.size = size;
    QList<StoredRow> rows;
    const print::TextLayout layout(text, f, 970);
    for (const QString& row : layout.Rows())
        rows.append(StoredRow{row, !row.isEmpty(), false});
    return StoredText::Write(rows, font, size);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 5);
    const bench::PdfTarget target(run.home, argc, argv);
    QTextStream out(stdout);

    {
        // The class standards of level 3, first half-year, but for the row distance.
        Zgn34Fixture f3(3, 1, 60, 0, 1, Pupils);
        f3.Fa(1, QStringLiteral("Religionslehre"));
        for (int p = 2; p <= 6; ++p)
            f3.Fa(p, QStringLiteral("Fach %1").arg(p));
        for (int p = 1; p <= Pupils; ++p) {
            const auto schue = f3.Schue(p);
            const auto data = schue->ZgnHj311Data();
            for (int k = 1; k <= 6; ++k)
                data->setNote(k, 100 * (1 + (p + k) % 6));
            data->setIsGesprErw(p % 3 == 0);
            schue->ZgnHj311Texte()->setBem(
                stored(bench::GermanText(p * 7, 600), f3.Kla()->ZgnTexteFont(), data->ZgnTexteFontSize()));
        }

        frm_ZgnHJ form;
        form.Init(f3.Kla(), nullptr, f3.App().App()->Settings());
        const QString pdf = target.File(QStringLiteral("frm_ZgnHJ.pdf"));
        const bench::PrintRounds hj = bench::TimePrints(target.ini, pdf, run.rounds, [&](PrintEngine& vpe) {
            form.PrintZgn(vpe, 1, form.Schues()->Count(), false, false, 3);
        });
        bench::WritePrintRounds(out, QStringLiteral("frm_ZgnHJ, copy mode 3"), "sheets", hj, pdf,
                                QStringLiteral(", together %1 ms").arg(hj.Layout() + hj.Pdf(), 0, 'f', 1));
        out.flush();
    }

    // Leaving certificates with the coat of arms.
    Zgn34Fixture f4(4, 2, 90, 15, 4, Pupils);
    f4.All20();
    bench::UseArms(f4.App().App()->Settings()->Optionen(), run.home.filePath(QStringLiteral("Wappen.bmp")),
                   300, 150, 300, Qt::darkBlue); // 25 × 13 mm
    for (int p = 1; p <= Pupils; ++p) {
        const auto schue = f4.Schue(p);
        const auto data = schue->Zgn36Data();
        for (int k = 1; k <= 20; ++k)
            data->setNote(k, 100 * (1 + (p + k) % 6));
        const auto texte = schue->Zgn36Texte();
        texte->setBeurt(
            stored(bench::GermanText(p * 7, 300), f4.Kla()->ZgnTexteFont(), data->ZgnTexteFontSize()));
        texte->setBem(
            stored(bench::GermanText((p + 3) * 7, 60), f4.Kla()->ZgnTexteFont(), data->ZgnTexteFontSize()));
    }
    frm_Zgn4 form4;
    form4.Init(f4.Kla(), nullptr, f4.App().App()->Settings());
    const QString pdf4 = target.File(QStringLiteral("frm_Zgn4.pdf"));
    const bench::PrintRounds leaving = bench::TimePrints(target.ini, pdf4, run.rounds, [&](PrintEngine& vpe) {
        form4.PrintZgn(vpe, 1, form4.Schues()->Count(), false, false, std::nullopt);
    });
    const double seconds = (leaving.Layout() + leaving.Pdf()) / 1000;
    bench::WritePrintRounds(
        out, QStringLiteral("frm_Zgn4, leaving certificates with arms"), "pages", leaving, pdf4,
        QStringLiteral(", %1 pages/s").arg(seconds > 0 ? leaving.pages / seconds : 0, 0, 'f', 0));
    return 0;
}
