// The class lists on the table printer: the verbal assessments of a level-2 class of 30 pupils with
// five texts of about 2,000 characters each, every kind and the correction column, printed to
// "PDF-Datei"; and the grade overview of a level-3 class of 30 pupils with 12 subjects and 2 grade
// averages, every column, as a preview. Each is timed as the grid and its layout (the preview run),
// the PDF written from the laid-out document, and the whole print to "PDF-Datei" through the dialog.
//   cmake --build build --target bench_classlists && build/bin/bench_classlists [rounds]

#include "ListPrintBench.h"
#include "core/clsSettings.h"
#include "listprint/dlg_PrBeurt.h"
#include "listprint/dlg_PrNoten.h"
#include "pupils/PupilsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <cstdio>

namespace {

constexpr int Pupils = 30;

QStringList names()
{
    QStringList out;
    for (int i = 0; i < Pupils; ++i)
        out << QStringLiteral("Schüler%1").arg(QChar(u'A' + i % 26)) + QString::number(i);
    return out;
}

// A stored report text of about 2,000 characters: rows of about 80 as the report field stores them,
// a paragraph every eight rows, umlauts escaped and a word hyphenated at a row end now and then.
QString storedText(int seed)
{
    const QString row = QStringLiteral("%1: Sie arbeitet sorgf\\'e4ltig und ausdauernd, h\\'e4lt Absprachen "
                                       "ein und hilft gern.");
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue0;}");
    for (int i = 0; i < 25; ++i) {
        if (i % 6 == 5)
            rtf += QStringLiteral("{\\cf1 Die Rechen-}");
        else
            rtf += QStringLiteral("{\\cf1 ") + row.arg(seed * 100 + i) + QStringLiteral(" }");
        if (i % 8 == 7)
            rtf += QStringLiteral("{\\par}");
    }
    return rtf + QStringLiteral("{\\par}}");
}

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 5);
    bench::NameProgram();

    bench::Times verbal;
    {
        PupilsFixture fx(2, names(), 2);
        for (int i = 0; i < fx.ids.size(); ++i)
            fx.app.Db().AddZgn(fx.ids.at(i), 1, storedText(i));
        const auto kla = fx.Open();
        bench::UsePdfPrinter();
        PrintEngine vpe;
        const QString pdf = run.home.filePath(QStringLiteral("verbal.pdf"));
        for (int r = 0; r < run.rounds; ++r)
            bench::Round<dlg_PrBeurt>(
                verbal, vpe, [&](dlg_PrBeurt& d) { d.Init(kla.get(), &vpe, mod_Main::gobjApp->Settings()); },
                [](dlg_PrBeurt& d, bool preview) {
                    for (QCheckBox* box : d.findChildren<QCheckBox*>())
                        if (box->objectName().startsWith(QStringLiteral("chkKla12")) ||
                            box->objectName() == QStringLiteral("chkKorrCol"))
                            box->setChecked(true);
                    return d.PrintBeurt(preview, true);
                },
                pdf);
    }

    bench::Times grades;
    {
        PupilsFixture fx(3, names(), 2);
        for (int pos = 2; pos <= 13; ++pos)
            fx.AddFa(3, pos, QStringLiteral("Fach %1").arg(pos));
        for (const QString& bez : {QStringLiteral("Hauptfächer"), QStringLiteral("Sachfächer")}) {
            const QString id = fx.app.Db().AddKlaGesNo(fx.kla, bez);
            fx.app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlaGesNos SET FaPosList = '2:3:4', "
                                                      "FaGewList = '2:2:1', BestOfFaPosList1 = '5:6:7', "
                                                      "BestOfGew1 = 1 WHERE GesNoID = ?"),
                                       {id});
        }
        for (int i = 0; i < fx.ids.size(); ++i) {
            QStringList cols, values;
            for (int pos = 2; pos <= 13; ++pos) {
                cols << QStringLiteral("No%1").arg(pos);
                values << QString::number(100 + 25 * ((i + pos) % 20));
            }
            fx.app.Db().Conn().Execute(QStringLiteral("INSERT INTO tbZgn34Data (SchueID, %1) VALUES (?, %2)")
                                           .arg(cols.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                                       {fx.ids.at(i)});
        }
        const auto kla = fx.Open();
        bench::UsePdfPrinter();
        PrintEngine vpe;
        const QString pdf = run.home.filePath(QStringLiteral("noten.pdf"));
        for (int r = 0; r < run.rounds; ++r)
            bench::Round<dlg_PrNoten>(
                grades, vpe,
                [&](dlg_PrNoten& d) { d.Init(kla.get(), &vpe, mod_Main::gobjApp->Settings(), 4); },
                [](dlg_PrNoten& d, bool preview) { return d.PrintNoten(preview); }, pdf);
    }

    std::printf("bench_classlists, %d rounds\n", run.rounds);
    bench::Report("verbal assessments, level 2, 30 pupils, 5 texts of ~2,000 characters, correction column",
                  verbal);
    bench::Report("grade overview, level 3, 30 pupils, 12 subjects, 2 averages", grades);
    return 0;
}
