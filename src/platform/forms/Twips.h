#pragma once

class QScreen;

// Screen measures in twips, the unit of the forms' stored positions and sizes: 1440 per inch, so
// 15 per pixel at 96 dpi. Without a screen argument the primary screen is meant.
namespace forms {

double TwipsPerPixelX(const QScreen* screen = nullptr);
double TwipsPerPixelY(const QScreen* screen = nullptr);
double ScreenWidthTwips(const QScreen* screen = nullptr);
double ScreenHeightTwips(const QScreen* screen = nullptr);

// Conversions on the primary screen; pixels are rounded to the nearest whole pixel.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);

} // namespace forms
