// Thirty one-page report cards with about 2,000 characters in four text boxes each, laid out by the
// print frame and written to a PDF file ("PDF-Datei"); layout and PDF writing are timed apart.
//   cmake --build build --target bench_print && build/bin/bench_print [rounds] [keep.pdf]

#include "BenchSupport.h"
#include "PrintBench.h"
#include "support/TestZgnCard.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Cards = 30;

} // namespace

int main(int argc, char** argv)
{
    bench::Run run(argc, argv, 7);
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    TestZgnCard card;
    int characters = 0;
    for (int p = 1; p <= Cards; ++p) {
        TestZgnCard::Pupil pupil;
        pupil.Vorname = QStringLiteral("Vorname%1").arg(p);
        pupil.Name = QStringLiteral("Name%1").arg(p);
        for (int f = 0; f < 4; ++f) {
            // About 500 characters, different for every pupil and field.
            const QString text = bench::GermanText(p * 7 + f * 3, 500);
            characters += int(text.size());
            pupil.Texts << TestZgnCard::StoredLaidOut(text, QStringLiteral("Arial"), pupil.TextSize);
            pupil.BoxHeights << 400;
        }
        card.Pupils << pupil;
    }

    const QString ini = bench::PdfPrinterIni(run.home.filePath(QStringLiteral("printer.ini")));
    const QString pdf = keep.isEmpty() ? run.home.filePath(QStringLiteral("karten.pdf")) : keep;

    QList<double> totalMs, layoutMs, pdfMs, bufferMs;
    qint64 bytes = 0;
    int pages = 0;
    for (int r = 0; r < run.rounds; ++r) {
        PrintEngine vpe;
        vpe.PrinterSetup(ini, 0);
        vpe.OpenDocument();
        QElapsedTimer clock;
        double atDialog = 0;
        // The file dialog opens once the cards are laid out: the time up to it is the layout.
        forms::ScopedAnswerer boxes([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                                    [&](QDialog& d) {
                                        atDialog = clock.nsecsElapsed() / 1e6;
                                        static_cast<QFileDialog&>(d).selectFile(pdf);
                                        d.accept();
                                    });
        clock.start();
        card.PrintZgn(vpe, 1, Cards, false, false);
        const double total = clock.nsecsElapsed() / 1e6;
        totalMs << total;
        layoutMs << atDialog;
        pdfMs << total - atDialog;
        pages = vpe.PageCount();
        bytes = QFile(pdf).size();

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        clock.restart();
        vpe.WritePdf(buffer);
        bufferMs << clock.nsecsElapsed() / 1e6;
    }

    QTextStream out(stdout);
    out << Cards << " cards, " << pages << " pages, " << characters << " characters, PDF " << bytes / 1024
        << " KiB, " << run.rounds << " rounds\n";
    out << "PrintZgn to PDF file: median " << QString::number(bench::Median(totalMs), 'f', 1) << " ms ("
        << QString::number(pages / (bench::Median(totalMs) / 1000), 'f', 0) << " pages/s)\n";
    out << "  layout:             median " << QString::number(bench::Median(layoutMs), 'f', 1) << " ms\n";
    out << "  PDF writing:        median " << QString::number(bench::Median(pdfMs), 'f', 1)
        << " ms (file dialog included)\n";
    out << "  PDF to memory:      median " << QString::number(bench::Median(bufferMs), 'f', 1) << " ms ("
        << QString::number(pages / (bench::Median(bufferMs) / 1000), 'f', 0) << " pages/s)\n";
    return 0;
}
