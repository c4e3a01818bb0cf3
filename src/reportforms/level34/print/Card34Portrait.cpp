/*
 * Computes the portrait page's right edge from the outer margin, derives the signature and seal
 * positions from it, and supplies the remarks measures and the legend wording.
 */
#include "reportforms/level34/print/Card34Portrait.h"

#include "platform/base/Vb.h"

namespace {

int nearest(double v)
{
    return int(Vb::RoundHalfEven(v));
}

} // namespace

Card34Portrait::Card34Portrait(int randAussen, Variant variant) : Kind(variant), R(2100 - 10 * randAussen) {}

int Card34Portrait::RemarksTop(float H)
{
    // A larger H lifts the label: 12.25 gives 2227.5, and the tie goes to the even 2228.
    return nearest(2350.0 - 10.0 * double(H));
}

double Card34Portrait::RemarksRoom(float H)
{
    // The stored height is a single-precision value; so is the room it gives.
    return double(10.0f * H + 20.0f);
}

int Card34Portrait::HeadSignatureX2() const
{
    return nearest((R - L) / 3.0 + L);
}

int Card34Portrait::SealX() const
{
    // With R = 1850 the middle is 1050 and the note starts at 985, in the gap from 783 to 1317
    // between the two signature lines.
    return nearest((R - L) / 2.0 + L - 65);
}

int Card34Portrait::ClassSignatureX() const
{
    return nearest(2.0 * (R - L) / 3.0 + L);
}

QString Card34Portrait::Legend(bool shortForms, bool combined)
{
    if (shortForms) {
        if (combined)
            return QStringLiteral(
                "  sehr gut (1) = sgt,  gut (2) = gut,\nbefriedigend (3) = bfr,  ausreichend (4) = "
                "ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung");
        return QStringLiteral(
            "  sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\nausreichend (4) = "
            "ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung");
    }
    if (combined)
        return QStringLiteral(
            "  sehr gut (1),  gut (2),\nbefriedigend (3),  ausreichend (4),  mangelhaft (5),  "
            "ungenügend (6)");
    return QStringLiteral("  sehr gut (1),  gut (2),  befriedigend (3),  ausreichend (4),  mangelhaft (5),  "
                          "ungenügend (6)");
}
