#include "core/clsSystem.h"

#include "core/CritErrorHandler.h"
#include "platform/forms/Twips.h"
#include "platform/print/PrinterList.h"
#include "platform/print/TextLayout.h"

#include <QApplication>
#include <QCollator>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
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

        setPrinterFonts(QFontDatabase::families());
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("cSYS"), QStringLiteral("Class_Initialize"));
        m_isFailed = true;
    }
}

namespace {

// A family that several foundries deliver is listed by the font database as "Nimbus Sans [urw]"; the
// family name alone is what a teacher knows, and a font of that name prints in the same family.
QString withoutFoundry(const QString& family)
{
    static const QRegularExpression tag(QStringLiteral("\\s*\\[[^\\[\\]]*\\]$"));
    return QString(family).remove(tag);
}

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
    QSet<QString> added;
    for (const QString& name : names) {
        const QString family = withoutFoundry(name);
        if (family.isEmpty() || added.contains(family))
            continue;
        added.insert(family);
        fonts->Add(family);
    }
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
    // A name stored with its foundry tag (as the lists once offered it) prints in its family.
    if (has(vFontName) || has(withoutFoundry(vFontName)))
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
