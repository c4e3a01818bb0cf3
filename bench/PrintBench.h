#pragma once

// Printing to "PDF-Datei" in a benchmark: the printer set-up that names it, and rounds of a print
// run timed as its layout (up to the PDF file dialog) and its PDF writing (after it).

#include "BenchSupport.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTextStream>
#include <functional>

namespace bench {

// Writes a printer set-up naming "PDF-Datei" to the file; answers the file.
inline QString PdfPrinterIni(const QString& ini)
{
    QSettings(ini, QSettings::IniFormat)
        .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
    return ini;
}

// The application's printer set-up names "PDF-Datei".
inline void UsePdfPrinter()
{
    PdfPrinterIni(mod_Main::gobjApp->DataPath() + QStringLiteral("printer.ini"));
}

// Where a card benchmark prints: a printer set-up in its home naming "PDF-Datei", and the folder
// for the PDF files, named as the run's second argument, else the home.
struct PdfTarget {
    PdfTarget(const Home& home, int argc, char** argv)
        : ini(PdfPrinterIni(home.filePath(QStringLiteral("printer.ini")))),
          folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : home.path())
    {
    }
    QString File(const QString& name) const { return QDir(folder).filePath(name); }
    const QString ini;
    const QString folder;
};

// The rounds of a print run: layout and PDF writing of each in ms, the page count of the last and
// the first message that was not the question to replace the file, if any.
struct PrintRounds {
    QList<double> layoutMs;
    QList<double> pdfMs;
    int pages = 0;
    QString refused;
    double Layout() const { return Median(layoutMs); }
    double Pdf() const { return Median(pdfMs); }
};

// Runs print rounds times on a fresh engine set up from ini; the PDF file dialog is answered with
// pdf, and the time up to it is the layout.
inline PrintRounds TimePrints(const QString& ini, const QString& pdf, int rounds,
                              const std::function<void(PrintEngine&)>& print)
{
    PrintRounds t;
    for (int r = 0; r < rounds; ++r) {
        PrintEngine vpe;
        vpe.PrinterSetup(ini, 0);
        vpe.OpenDocument();
        QElapsedTimer clock;
        double atDialog = -1;
        forms::ScopedAnswerer boxes(
            [&](const forms::MsgBoxRequest& b) {
                // Replacing the last round's file is agreed to; anything else is a refusal.
                if (b.text.contains(QStringLiteral("ersetzt werden")))
                    return forms::Answer::Yes;
                t.refused = b.text;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                atDialog = clock.nsecsElapsed() / 1e6;
                static_cast<QFileDialog&>(d).selectFile(pdf);
                d.accept();
            });
        clock.start();
        print(vpe);
        const double total = clock.nsecsElapsed() / 1e6;
        t.layoutMs << (atDialog < 0 ? total : atDialog);
        t.pdfMs << (atDialog < 0 ? 0 : total - atDialog);
        t.pages = vpe.PageCount();
    }
    return t;
}

// "<what>: <pages> <unit>, PDF <size> KiB; layout median … ms, PDF writing median … ms", then more,
// a refusal if there was one, and the line's end.
inline void WritePrintRounds(QTextStream& out, const QString& what, const char* unit, const PrintRounds& t,
                             const QString& pdf, const QString& more = {})
{
    out << what << ": " << t.pages << " " << unit << ", PDF " << QFile(pdf).size() / 1024
        << " KiB; layout median " << QString::number(t.Layout(), 'f', 1) << " ms, PDF writing median "
        << QString::number(t.Pdf(), 'f', 1) << " ms" << more;
    if (!t.refused.isEmpty())
        out << "  (refused: " << t.refused.left(120).simplified() << ")";
    out << "\n";
}

} // namespace bench
