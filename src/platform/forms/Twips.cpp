/*
 * Converts between twips and pixels by the screen's logical dots per inch, each axis by its own. A
 * null screen is replaced by the primary one, which the four conversions at the end always use.
 */
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace forms {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double DefaultDpi = 96.0;

const QScreen* screenOr(const QScreen* screen)
{
    return screen ? screen : QGuiApplication::primaryScreen();
}

double dpiX(const QScreen* screen)
{
    const QScreen* s = screenOr(screen);
    // Without a screen, or with a density of zero, 96 dpi stands in, so the divisions above it
    // never divide by zero.
    return s && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : DefaultDpi;
}

double dpiY(const QScreen* screen)
{
    const QScreen* s = screenOr(screen);
    return s && s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : DefaultDpi;
}

} // namespace

double TwipsPerPixelX(const QScreen* screen)
{
    return TwipsPerInch / dpiX(screen);
}

double TwipsPerPixelY(const QScreen* screen)
{
    return TwipsPerInch / dpiY(screen);
}

double ScreenWidthTwips(const QScreen* screen)
{
    const QScreen* s = screenOr(screen);
    // 1920 pixels at 96 dpi give 1920 * 15 = 28800 twips; without any screen the size is 0.
    return s ? s->geometry().width() * TwipsPerPixelX(s) : 0.0;
}

double ScreenHeightTwips(const QScreen* screen)
{
    const QScreen* s = screenOr(screen);
    return s ? s->geometry().height() * TwipsPerPixelY(s) : 0.0;
}

int TwipsToPixelsX(double twips)
{
    // Halves round away from zero: at 96 dpi 22.5 twips are 1.5 pixels and become 2.
    return int(std::lround(twips / TwipsPerPixelX()));
}

int TwipsToPixelsY(double twips)
{
    return int(std::lround(twips / TwipsPerPixelY()));
}

double PixelsToTwipsX(int pixels)
{
    return pixels * TwipsPerPixelX();
}

double PixelsToTwipsY(int pixels)
{
    return pixels * TwipsPerPixelY();
}

} // namespace forms
