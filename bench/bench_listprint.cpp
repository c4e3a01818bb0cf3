// The list prints on the table printer: the text-proposal bank with 500 proposals of kind 3 (wordings
// of about 120 characters with the first-name placeholder, all six grades, both areas' page breaks),
// and the pupil list of a class of 30. Each is timed as the grid and its layout (the preview run),
// the PDF written from the laid-out document, and the whole print to "PDF-Datei" through the dialog.
//   cmake --build build --target bench_listprint && build/bin/bench_listprint [rounds]

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "listprint/dlg_PrNamen.h"
#include "listprint/dlg_PrTexte.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "pupils/PupilsFixture.h"
#include "support/TextAppFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QRadioButton>
#include <QSettings>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int Proposals = 500;
constexpr int Pupils = 30;

// Wall-clock and processor times of each step, in ms: on a busy machine the processor time shows
// what the step costs itself.
struct Times {
    std::vector<double> grid, pdf, whole;
    std::vector<double> gridCpu, pdfCpu, wholeCpu;
    int pages = 0;
};

double cpuMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

void usePdfPrinter()
{
    QSettings(mod_Main::gobjApp->DataPath() + QStringLiteral("printer.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
}

// Runs a dialog whose driver gets it shown; the PDF file dialog is answered with the file.
template <class Dialog> void drive(Dialog& dlg, const QString& pdf, const std::function<void(Dialog&)>& body)
{
    forms::ScopedAnswerer answer([](const forms::MsgBoxRequest&) { return forms::Answer::OK; },
                                 [&](QDialog& d) {
                                     if (&d == &dlg) {
                                         body(dlg);
                                         d.reject();
                                         return;
                                     }
                                     static_cast<QFileDialog&>(d).selectFile(pdf);
                                     d.accept();
                                 });
    forms::Exec(dlg);
}

// One round: the preview run (grid and layout), the PDF of that document, the print to a PDF file.
template <class Dialog>
void round(Times& t, PrintEngine& vpe, const std::function<void(Dialog&)>& init,
           const std::function<bool(Dialog&, bool)>& print, const QString& pdf)
{
    Dialog dlg;
    init(dlg);
    drive<Dialog>(dlg, pdf, [&](Dialog& d) {
        QElapsedTimer clock;
        clock.start();
        double cpu = cpuMs();
        print(d, true);
        t.grid.push_back(clock.nsecsElapsed() / 1e6);
        t.gridCpu.push_back(cpuMs() - cpu);
        t.pages = vpe.PageCount();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        clock.restart();
        cpu = cpuMs();
        vpe.WritePdf(buffer);
        t.pdf.push_back(clock.nsecsElapsed() / 1e6);
        t.pdfCpu.push_back(cpuMs() - cpu);
        clock.restart();
        cpu = cpuMs();
        print(d, false);
        t.whole.push_back(clock.nsecsElapsed() / 1e6);
        t.wholeCpu.push_back(cpuMs() - cpu);
    });
}

void report(const char* what, const Times& t)
{
    const double whole = bench::Median(t.whole);
    std::printf("%s: %d pages\n", what, t.pages);
    std::printf("  grid and layout (preview run)   median %8.1f ms  (processor %8.1f ms)\n",
                bench::Median(t.grid), bench::Median(t.gridCpu));
    std::printf("  PDF of the laid-out document    median %8.1f ms  (processor %8.1f ms)\n",
                bench::Median(t.pdf), bench::Median(t.pdfCpu));
    std::printf("  print to \"PDF-Datei\" (whole)    median %8.1f ms  (processor %8.1f ms), %.1f pages/s\n",
                whole, bench::Median(t.wholeCpu), whole > 0 ? t.pages / (whole / 1000) : 0.0);
}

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
    bench::Home home;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QApplication::setApplicationName(QStringLiteral("Kalmora72"));
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    Times bank;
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
        usePdfPrinter();
        PrintEngine vpe;
        const QString pdf = home.filePath(QStringLiteral("texte.pdf"));
        for (int r = 0; r < rounds; ++r)
            round<dlg_PrTexte>(
                bank, vpe, [&](dlg_PrTexte& d) { d.Init(&vpe, mod_Main::gobjApp->Settings()); },
                [](dlg_PrTexte& d, bool preview) {
                    d.findChild<QRadioButton*>(QStringLiteral("optTextart_3"))->click();
                    return d.PrintBeurteilungstexte(preview);
                },
                pdf);
    }

    Times list;
    {
        QStringList names;
        for (int i = 0; i < Pupils; ++i)
            names << QStringLiteral("Schüler%1").arg(QChar(u'A' + i % 26)) + QString::number(i);
        PupilsFixture fx(3, names);
        const auto kla = fx.Open();
        usePdfPrinter();
        PrintEngine vpe;
        const QString pdf = home.filePath(QStringLiteral("schueler.pdf"));
        for (int r = 0; r < rounds; ++r)
            round<dlg_PrNamen>(
                list, vpe, [&](dlg_PrNamen& d) { d.Init(kla.get(), &vpe, mod_Main::gobjApp->Settings()); },
                [](dlg_PrNamen& d, bool preview) { return d.PrintList(preview); }, pdf);
    }

    std::printf("bench_listprint, %d rounds\n", rounds);
    report("text-proposal bank, 500 proposals of kind 3", bank);
    report("pupil list, 30 pupils", list);
    return 0;
}
