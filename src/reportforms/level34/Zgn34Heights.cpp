/*
 * Computes box heights and screen places with plain functions that keep no state. Those taking the
 * class turn its subject rows and FasDist into free space in 0.1 mm; the others clamp a stored
 * height in mm or convert between the units. A caller gets the row count from SubjectRows first
 * and passes it in.
 */
#include "reportforms/level34/Zgn34Heights.h"

#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "platform/base/Vb.h"

#include <algorithm>
#include <cmath>

namespace Zgn34Heights {

namespace {

// The landscape boxes: the assessment's default and the sum of both boxes, in 0.1 mm.
constexpr double DefaultBeurt = 1110;
constexpr double BothBoxes = 1315;
// Where the landscape divider, remarks label and remarks area lie for the default assessment.
constexpr double DividerTop0 = 6960;
constexpr double BemLabelTop0 = 7140;
constexpr double BemTop0 = 7200;

float clamp(float mm, float low, float high, float fallback)
{
    // Comparisons with NaN are false, so std::clamp would let it through unchanged; it has to be
    // caught first.
    if (std::isnan(mm))
        return fallback;
    return std::clamp(mm, low, high);
}

} // namespace

qint32 LastFaPos(clsKla& kla)
{
    const auto fas = kla.KlaFas();
    if (!fas)
        return 0;
    qint32 last = 0;
    for (qint32 p = 2; p <= 20; ++p) {
        const auto fa = fas->Item(p);
        if (fa && fa->FachID() != 0)
            last = p;
    }
    return last;
}

qint32 SubjectRows(clsKla& kla)
{
    const qint32 last = LastFaPos(kla);
    return last == 0 ? 1 : RowOfPos(last);
}

float HjBemerkHeight(clsKla& kla, qint32 rows)
{
    const double h = HjFootY - ((rows + 0.5) * kla.FasDist() + 770.0);
    return h < 50 ? 50.0f : static_cast<float>(h);
}

float HjA4BemerkHeight(clsKla& kla, qint32 rows)
{
    const qint64 h = HjA4FootY - (qint64(rows + 1) * kla.FasDist() + 1100);
    return h < 50 ? 50.0f : static_cast<float>(h);
}

double HjBemerkAreaTwips(float bemerkHeight)
{
    return TwipsOfMm(double(bemerkHeight) / 10.0 + 3.0);
}

double HjA4BemerkAreaTwips(float bemerkHeight)
{
    return TwipsOfMm(double(bemerkHeight) / 10.0 + 2.0);
}

qint32 TexteHeight(clsKla& kla, qint32 rows)
{
    // The fixed parts leave 2350 - 800 - 190 = 1360. Ten rows of 80 give 560, ten rows of 130 give
    // 60, which is raised to 100.
    const qint64 h = 2350 - (qint64(rows) * kla.FasDist() + 800) - 100 - 40 - 50;
    return h < 100 ? 100 : qint32(h);
}

qint32 Zgn4TextSpace(clsKla& kla, qint32 rows, bool promoted)
{
    const qint64 start = qint64(rows) * kla.FasDist() + (promoted ? 1070 : 800);
    const qint64 s = 2370 - start - 100 - 40 - 50;
    return s < 100 ? 100 : qint32(s);
}

float ClampTextBeurtHeight(float mm)
{
    return clamp(mm, 7.0f, 124.0f, 111.0f);
}

float ClampTextBeurtHeightA4(float mm)
{
    return clamp(mm, 7.0f, 132.0f, 10.0f);
}

LandscapeTexts LandscapeGeometry(float textBeurtHeight)
{
    const double a = double(ClampTextBeurtHeight(textBeurtHeight)) * 10.0;
    // What lies below the assessment moves by its difference from 111 mm: 100 mm gives 1000 - 1110
    // = -110 tenths, so the divider goes up 623.6 twips and the remarks area grows by as much.
    const double shift = TwipsOfTenths(a - DefaultBeurt);
    LandscapeTexts g;
    g.BeurtHeight = TwipsOfTenths(a + 20);
    g.DividerTop = DividerTop0 + shift;
    g.BemLabelTop = BemLabelTop0 + shift;
    g.BemTop = BemTop0 + shift;
    g.BemHeight = TwipsOfTenths(BothBoxes - a + 20);
    return g;
}

PortraitTexts Zgn3A4Texts(qint32 texteHeight, float textBeurtHeightA4)
{
    const double c = double(ClampTextBeurtHeightA4(textBeurtHeightA4)) * 10.0;
    const double a = Vb::RoundHalfEven(texteHeight - c);
    // With 560 tenths of space and 10 mm of remarks, a is 460 and the areas become 480 and 120.
    // Below 100 the assessment area stays at 120.
    return {a >= 100 ? a + 20 : 120.0, c + 20};
}

qint32 Zgn4BemTenths(float textBeurtHeightA4)
{
    return qint32(Vb::RoundHalfEven(double(ClampTextBeurtHeightA4(textBeurtHeightA4)) * 10.0));
}

PortraitTexts Zgn4A4Texts(qint32 textSpace, float textBeurtHeightA4)
{
    const qint32 c = Zgn4BemTenths(textBeurtHeightA4);
    const qint32 e = std::max(textSpace - c, 100);
    return {double(e + 20), double(c + 20)};
}

double TwipsOfTenths(double tenths)
{
    return tenths * 1440.0 / 254.0;
}

double TwipsOfMm(double mm)
{
    return mm * 1440.0 / 25.4;
}

float StoredMm(double areaTwips)
{
    return static_cast<float>(areaTwips * 25.4 / 1440.0 - 2.0);
}

} // namespace Zgn34Heights
