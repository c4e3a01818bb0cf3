#pragma once

#include "platform/base/Collection.h"

#include <QString>
#include <QStringList>
#include <memory>

// The system object: screen and scroll-bar measures in twips, the fonts for printing, and whether
// a printer is there. One instance for the run, made at start; its values do not follow later
// screen or printer changes.
class clsSystem {
public:
    clsSystem();

    double ScreenHeight() const { return m_screenHeight; }
    double ScreenWidth() const { return m_screenWidth; }
    double ScreenTwpPx() const { return m_twpPx; }
    double ScreenTwpPy() const { return m_twpPy; }
    // The font families available for printing, each once and by its name alone (without the
    // foundry tag that the font database adds where several foundries deliver a family); no
    // collection when no printer is installed.
    const Collection<QString>* PrinterFonts() const { return m_printerFonts.get(); }
    // Whether a stored font name is among the printer fonts, letter case included. "Arial",
    // "Times New Roman" and "Courier New" also count when their metric-compatible family is there,
    // since texts stored with those names print and measure in it.
    bool IsPrinterFont(const QString& vFontName) const;
    // Puts the font names of another printer in place of those read at start (as the font database
    // gives them, foundry tags and all), so tests and benchmarks can stand in a printer with the
    // fonts they need.
    void setPrinterFonts(const QStringList& names);
    // Every font list of the program offers these: the printer fonts and "Arial", "Times New Roman",
    // "Courier New" where IsPrinterFont counts them, in German order ignoring letter case; empty when
    // no printer is installed.
    QStringList PrinterFontList() const;
    double HScrollBarHeight() const { return m_hScrollBarHeight; }
    double VScrollBarWidth() const { return m_vScrollBarWidth; }
    // Creation failed, or no printer is installed.
    bool IsFailed() const { return m_isFailed; }
    bool IsPrinterExist() const { return m_isPrinterExist; }

    // The name under which printing to a PDF file is offered.
    static QString PdfPrinterName();
    // The installed printers: the system's printers and, always, the PDF printer, so that a machine
    // without a printer can still print (to PDF).
    static QStringList InstalledPrinters();

private:
    double m_screenHeight = 0;
    double m_screenWidth = 0;
    double m_twpPx = 0;
    double m_twpPy = 0;
    double m_hScrollBarHeight = 0;
    double m_vScrollBarWidth = 0;
    std::unique_ptr<Collection<QString>> m_printerFonts;
    bool m_isFailed = false;
    bool m_isPrinterExist = true;
};
