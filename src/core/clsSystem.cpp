#include "core/clsSystem.h"

#include "core/CritErrorHandler.h"
#include "platform/forms/Twips.h"
#include "platform/print/PrinterList.h"
#include "platform/print/TextLayout.h"

#include <QApplication>
#include <QCollator>
#include <QFontDatabase>
#include <QScreen>
#include <QStyle>
#include <algorithm>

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
        m_hScrollBarHeight = m_twpPy * extent;
        m_vScrollBarWidth = m_twpPx * extent;

        if (InstalledPrinters().isEmpty()) {
            m_isPrinterExist = false;
            m_isFailed = true;
            return;
        }

        auto fonts = std::make_unique<Collection<QString>>();
        for (const QString& family : QFontDatabase::families())
            fonts->Add(family);
        m_printerFonts = std::move(fonts);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cSYS"), QStringLiteral("Class_Initialize"));
        m_isFailed = true;
    }
}

namespace {

// The names texts are stored with that count as installed where their metric-compatible family is.
const QStringList& standInNames()
{
    static const QStringList names{QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                   QStringLiteral("Courier New")};
    return names;
}

} // namespace

QStringList clsSystem::PrinterFontList() const
{
    QStringList list;
    if (m_printerFonts)
        for (const QString& f : *m_printerFonts)
            list.append(f);
    for (const QString& name : standInNames())
        if (!list.contains(name) && IsPrinterFont(name))
            list.append(name);
    QCollator german(QLocale(QLocale::German, QLocale::Germany));
    german.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(list.begin(), list.end(),
              [&](const QString& a, const QString& b) { return german.compare(a, b) < 0; });
    return list;
}

void clsSystem::setPrinterFonts(const QStringList& names)
{
    auto fonts = std::make_unique<Collection<QString>>();
    for (const QString& name : names)
        fonts->Add(name);
    m_printerFonts = std::move(fonts);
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
    return standInNames().contains(vFontName) && has(print::TextLayout::FamilyFor(vFontName));
}

QString clsSystem::PdfPrinterName()
{
    return PrinterList::PdfPrinterName();
}

QStringList clsSystem::InstalledPrinters()
{
    return PrinterList::InstalledPrinters();
}
