/*
 * Supplies the fixed texts and the computed positions of both sheets. The constructors turn the
 * outer margin into edges and keep level, half-year and rule set; the methods derive their numbers
 * from these on each call.
 */
#include "reportforms/level12/print/Card12Geometry.h"

#include "platform/base/Vb.h"

namespace Card12Geometry {

namespace {

int nearest(double v)
{
    // A half goes to the even neighbour: 402.5 becomes 402, 403.5 becomes 404.
    return int(Vb::RoundHalfEven(v));
}

} // namespace

QString FootnoteText()
{
    return QStringLiteral(
        "*) Noten für Deutsch und Mathematik nur beim Schulbericht für das 2. Schulhalbjahr der Klasse 2");
}

QString GradeLegendHeading()
{
    return QStringLiteral("Notenstufen für Deutsch und Mathematik:");
}

QString GradeLegendLandscape()
{
    return QStringLiteral("sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\n"
                          "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung");
}

QString FootnoteWithScalePortrait()
{
    return FootnoteText() + QLatin1Char('\n') + GradeLegendHeading() +
           QStringLiteral(
               "  sehr gut (1) = sgt, gut (2) = gut, befriedigend (3) = bfr, ausreichend (4) = ausr, "
               "mangelhaft (5) = mgh, ungenügend (6) = ung");
}

QString GradeLegendPortrait2010()
{
    return QStringLiteral("Notenstufen für Deutsch und Mathematik:   sehr gut (1) = sgt,  gut (2) = gut,  "
                          "befriedigend (3) = bfr,  ausreichend (4) = ausr,  mangelhaft (5) = mgh,  "
                          "ungenügend (6) = ung");
}

// A margin of 10 mm gives X0 100 and W 2870.
Landscape::Landscape(int randAussen, int klaSt, int v, int dd, int hJahr, bool from2010)
    : X0(10 * randAussen), W(2970 - 10 * randAussen), KlaSt(klaSt), V(v), d(dd), HJahr(hJahr),
      From2010(from2010)
{
}

int Landscape::G() const
{
    // The parents' row moves up where small print stands below it: with grades to 1890, above the
    // legend at 1960.
    if (From2010)
        return HasGrades() ? 1890 : 1960;
    return KlaSt == 2 ? 1870 : 1975;
}

int Landscape::HeadSignatureX2() const
{
    // With W 2870 the block is 1210 wide: the head teacher's line ends at 1660 + 403 = 2063, the
    // class teacher's starts at 1660 + 807 = 2467.
    return RightLeft + nearest((W - RightLeft) / 3.0);
}

int Landscape::ClassSignatureX() const
{
    return RightLeft + nearest(2.0 * (W - RightLeft) / 3.0);
}

int Landscape::HeadCaptionWidth() const
{
    return nearest(0.4 * (W - RightLeft));
}

Portrait::Portrait(int randAussen, int klaSt, int v, int dd, int hJahr, bool from2010)
    : R(2100 - 10 * randAussen), KlaSt(klaSt), V(v), d(dd), HJahr(hJahr), From2010(from2010)
{
}

int Portrait::G() const
{
    if (From2010)
        return HasGrades() ? 2720 : 2760;
    // Level 2 has a footnote at 2750 in both half-years, so its parents' row stands at 2700.
    return KlaSt == 1 ? 2740 : 2700;
}

int Portrait::HeadSignatureX2() const
{
    return Left + nearest((R - Left) / 3.0);
}

int Portrait::ClassSignatureX() const
{
    return Left + nearest(2.0 * (R - Left) / 3.0);
}

int Portrait::HeadCaptionWidth() const
{
    return nearest(0.4 * (R - Left));
}

} // namespace Card12Geometry
