#pragma once

// The rounds of the list-print benchmarks: each round times a list dialog's preview run (the grid
// and its layout), the PDF of the laid-out document, and the whole print to "PDF-Datei".

#include "BenchSupport.h"
#include "PrintBench.h"

#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

// Wall-clock and processor times of each step, in ms: on a busy machine the processor time shows
// what the step costs itself.
struct Times {
    std::vector<double> grid, pdf, whole;
    std::vector<double> gridCpu, pdfCpu, wholeCpu;
    int pages = 0;
};

inline double CpuMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

// Runs a dialog whose driver gets it shown; the PDF file dialog is answered with the file.
template <class Dialog> void Drive(Dialog& dlg, const QString& pdf, const std::function<void(Dialog&)>& body)
{
    // "Ja" replaces the PDF file of the round before, so every round writes its file.
    forms::ScopedAnswerer answer(
        [](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
        },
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
void Round(Times& t, PrintEngine& vpe, const std::function<void(Dialog&)>& init,
           const std::function<bool(Dialog&, bool)>& print, const QString& pdf)
{
    Dialog dlg;
    init(dlg);
    Drive<Dialog>(dlg, pdf, [&](Dialog& d) {
        QElapsedTimer clock;
        clock.start();
        double cpu = CpuMs();
        print(d, true);
        t.grid.push_back(clock.nsecsElapsed() / 1e6);
        t.gridCpu.push_back(CpuMs() - cpu);
        t.pages = vpe.PageCount();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        clock.restart();
        cpu = CpuMs();
        vpe.WritePdf(buffer);
        t.pdf.push_back(clock.nsecsElapsed() / 1e6);
        t.pdfCpu.push_back(CpuMs() - cpu);
        clock.restart();
        cpu = CpuMs();
        print(d, false);
        t.whole.push_back(clock.nsecsElapsed() / 1e6);
        t.wholeCpu.push_back(CpuMs() - cpu);
    });
}

inline void Report(const char* what, const Times& t)
{
    const double whole = Median(t.whole);
    const double grid = Median(t.grid);
    std::printf("%s: %d pages\n", what, t.pages);
    std::printf("  grid and layout (preview run)   median %8.1f ms  (processor %8.1f ms), %.1f pages/s\n",
                grid, Median(t.gridCpu), grid > 0 ? t.pages / (grid / 1000) : 0.0);
    std::printf("  PDF of the laid-out document    median %8.1f ms  (processor %8.1f ms)\n", Median(t.pdf),
                Median(t.pdfCpu));
    std::printf("  print to \"PDF-Datei\" (whole)    median %8.1f ms  (processor %8.1f ms), %.1f pages/s\n",
                whole, Median(t.wholeCpu), whole > 0 ? t.pages / (whole / 1000) : 0.0);
}

} // namespace bench
