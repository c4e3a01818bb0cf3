/*
 * Turns the outer margin and the row distance into the x positions of both halves, and sets
 * signature lines and seal at fractions of the right half's width.
 */
#include "reportforms/level34/print/Card34LandscapeGeometry.h"

#include "platform/base/Vb.h"

namespace {

int roundEven(double v)
{
    return int(Vb::RoundHalfEven(v));
}

} // namespace

Card34LandscapeGeometry::Card34LandscapeGeometry(qint32 randAussen, qint32 fasDist)
    : m(250 - 10 * randAussen), L0(250 - m), H0(550 - m), C2(870 - m), E1(1420 - m), B0(m + 1550),
      T0(m + 1850), E2(m + 2720), h(roundEven(fasDist / 2.0))
{
}

int Card34LandscapeGeometry::HeadLineX2() const
{
    return B0 + roundEven((E2 - B0) / 3.0);
}

int Card34LandscapeGeometry::ClassLineX() const
{
    return B0 + roundEven(2 * (E2 - B0) / 3.0);
}

int Card34LandscapeGeometry::HeadCaptionWidth() const
{
    return roundEven(0.4 * (E2 - B0));
}

int Card34LandscapeGeometry::SealX() const
{
    return B0 + roundEven((E2 - B0) / 2.0) - 65;
}

int Card34LandscapeGeometry::SealX2() const
{
    return B0 + roundEven((E2 - B0) / 2.0) + 65;
}
