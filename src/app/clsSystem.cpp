/*
 * Gathers the display's measures and the installed font families once, at construction, and
 * answers from them which fonts and printers can be offered. The constructor lets no exception
 * out: a failure is shown and left in m_isFailed, so whoever makes the object must read that
 * state. The fonts are a snapshot, while the printers are asked for again on each call.
 */
#include "app/clsSystem.h"

#include "app/CritErrorHandler.h"
#include "platform/forms/Twips.h"
#include "platform/print/TextLayout.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>

clsSystem::clsSystem()
{
    try {
        m_isFailed = false;
        m_isPrinterExist = true;

        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Es ist kein Bildschirm verfügbar."));
        m_twpPx = forms::TwipsPerPixelX(screen);
        m_twpPy = forms::TwipsPerPixelY(screen);
        m_screenWidth = forms::ScreenWidthTwips(screen);
        m_screenHeight = forms::ScreenHeightTwips(screen);
        const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The style answers in pixels, so each axis uses its own factor: 17 pixels at 15 twips per
        // pixel give 255 twips.
        m_hScrollBarHeight = m_twpPy * extent;
        m_vScrollBarWidth = m_twpPx * extent;

        if (InstalledPrinters().isEmpty()) {
            m_isPrinterExist = false;
            m_isFailed = true;
            return;
        }

        // Filled locally and moved into the member only when complete; after an exception
        // m_printerFonts stays unset and IsPrinterFont answers false for every name.
        auto fonts = std::make_unique<Collection<QString>>();
        for (const QString& family : QFontDatabase::families())
            fonts->Add(family);
        m_printerFonts = std::move(fonts);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cSYS"), QStringLiteral("Class_Initialize"));
        m_isFailed = true;
    }
}

bool clsSystem::IsPrinterFont(const QString& vFontName) const
{
    if (!m_printerFonts)
        return false;
    auto has = [&](const QString& family) {
        for (const QString& f : *m_printerFonts)
            if (f == family)
                return true;
        return false;
    };
    if (has(vFontName))
        return true;
    // These three names also count as present when the family FamilyFor gives for them is
    // installed; any other name needs an exact match, including case.
    static const QStringList standIns{QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                      QStringLiteral("Courier New")};
    return standIns.contains(vFontName) && has(print::TextLayout::FamilyFor(vFontName));
}

QString clsSystem::PdfPrinterName()
{
    return QStringLiteral("PDF-Datei");
}

QStringList clsSystem::InstalledPrinters()
{
    QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printers.contains(PdfPrinterName()))
        printers.append(PdfPrinterName());
    return printers;
}
