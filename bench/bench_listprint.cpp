// The list prints on the table printer: the text-proposal bank with 500 proposals of kind 3 (wordings
// of about 120 characters with the first-name placeholder, all six grades, both areas' page breaks),
// and the pupil list of a class of 30. Each is timed as the grid and its layout (the preview run),
// the PDF written from the laid-out document, and the whole print to "PDF-Datei" through the dialog.
//   cmake --build build --target bench_listprint && build/bin/bench_listprint [rounds]

#include "ListPrintBench.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "listprint/dlg_PrNamen.h"
#include "listprint/dlg_PrTexte.h"
#include "platform/print/PrintEngine.h"
#include "pupils/PupilsFixture.h"
#include "support/TextAppFixture.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <cstdio>

namespace {

constexpr int Proposals = 500;
constexpr int Pupils = 30;

QString wording(int i)
{
    QString w = QStringLiteral("£ arbeitet im Bereich %1 meist sorgfältig, hält Absprachen ein und bringt "
                               "eigene Ideen ein; £ hilft anderen gern. ")
                    .arg(i);
    return w.left(120);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 5);
    bench::NameProgram();

    bench::Times bank;
    {
        TextAppFixture fx;
        int made = 0;
        for (int area = 1; area <= 3 && made < Proposals; ++area)
            for (int k = 1; k <= 10 && made < Proposals; ++k) {
                const int krit =
                    fx.Bank().AddKrit(3, area, QStringLiteral("Kriterium %1.%2").arg(area).arg(k));
                for (int n = 0; n < Proposals / 30 + 1 && made < Proposals; ++n, ++made)
                    fx.Bank().AddText(3, krit, 1 + n % 6, wording(made), wording(made));
            }
        fx.Open();
        bench::UsePdfPrinter();
        PrintEngine vpe;
        const QString pdf = run.home.filePath(QStringLiteral("texte.pdf"));
        for (int r = 0; r < run.rounds; ++r)
            bench::Round<dlg_PrTexte>(
                bank, vpe, [&](dlg_PrTexte& d) { d.Init(&vpe, mod_Main::gobjApp->Settings()); },
                [](dlg_PrTexte& d, bool preview) {
                    d.findChild<QRadioButton*>(QStringLiteral("optTextart_3"))->click();
                    return d.PrintBeurteilungstexte(preview);
                },
                pdf);
    }

    bench::Times list;
    {
        QStringList names;
        for (int i = 0; i < Pupils; ++i)
            names << QStringLiteral("Schüler%1").arg(QChar(u'A' + i % 26)) + QString::number(i);
        PupilsFixture fx(3, names);
        const auto kla = fx.Open();
        bench::UsePdfPrinter();
        PrintEngine vpe;
        const QString pdf = run.home.filePath(QStringLiteral("schueler.pdf"));
        for (int r = 0; r < run.rounds; ++r)
            bench::Round<dlg_PrNamen>(
                list, vpe, [&](dlg_PrNamen& d) { d.Init(kla.get(), &vpe, mod_Main::gobjApp->Settings()); },
                [](dlg_PrNamen& d, bool preview) { return d.PrintList(preview); }, pdf);
    }

    std::printf("bench_listprint, %d rounds\n", run.rounds);
    bench::Report("text-proposal bank, 500 proposals of kind 3", bank);
    bench::Report("pupil list, 30 pupils", list);
    return 0;
}
