/*
 * Holds the design places of the grade block as three constant tables in twips. makeZgn3 and
 * makeHJ write their tables out, while makeZgn4 starts from makeZgn3's result and shifts it, so a
 * change to the class-3 sheet moves the class-4 sheet too. Of builds the tables on its first call
 * and hands out references to them.
 */
#include "reportforms/level34/GradeBlockLayout.h"

namespace {

// Label top, grade field top, for the rows of the class-3 sheet: odd positions (left column)
// and even positions (right column) as placed at design.
struct RowTops {
    double Label;
    double Field;
};

GradeBlockLayout makeZgn3()
{
    GradeBlockLayout g;
    g.Leistungen = {60, 60, 6912, 252};
    g.Religion = {90, 420, 1596, 252};
    g.Konfess = {300, 636, 1095, 288};
    g.KonfessL = {144, 660};
    g.KonfessR = {1464, 660};
    // Positions 1 to 20.
    const RowTops tops[21] = {
        {0, 0},       {420, 444},   {456, 420},   {1044, 996},  {1044, 996},  {1632, 1584}, {1632, 1584},
        {2220, 2172}, {2220, 2172}, {2796, 2784}, {2796, 2760}, {3384, 3336}, {3384, 3336}, {3972, 3924},
        {3972, 3924}, {4560, 4512}, {4560, 4512}, {5136, 5100}, {5136, 5100}, {5724, 5688}, {5724, 5688}};
    for (int p = 1; p <= 20; ++p) {
        const bool right = p % 2 == 0;
        // Position 4 stands 6 twips further right than the other labels of the right column;
        // makeZgn4 replaces this with one left for the whole column.
        const double labelLeft = p == 1 ? 90 : right ? (p == 4 ? 3816 : 3810) : 90;
        g.Label[p] = {labelLeft, tops[p].Label};
        g.Field[p] = {right ? 5556.0 : 1824.0, tops[p].Field};
    }
    return g;
}

// The class-4 sheet carries the birth fields above the block: every top 1440 lower, the labels at
// 96 (left column) and 3816 (right column), a narrower heading.
GradeBlockLayout makeZgn4()
{
    GradeBlockLayout g = makeZgn3();
    constexpr double down = 1440;
    g.Leistungen = {60, 60 + down, 6852, 252};
    g.Religion = {96, g.Religion.Top + down, g.Religion.Width, g.Religion.Height};
    g.Konfess.Top += down;
    g.KonfessL.Top += down;
    g.KonfessR.Top += down;
    for (int p = 1; p <= 20; ++p) {
        // Position 20's label goes from 5724 to 7164. The fields keep their lefts, so the normal
        // label width becomes 1824 - 96 - 50 = 1678 here instead of 1684.
        g.Label[p] = {p % 2 == 0 ? 3816.0 : 96.0, g.Label[p].Top + down};
        g.Field[p].Top += down;
    }
    return g;
}

GradeBlockLayout makeHJ()
{
    GradeBlockLayout g;
    g.Leistungen = {60, 60, 6552, 252};
    g.Religion = {60, 420, 1164, 252};
    g.Konfess = {288, 660, 1095, 288};
    g.KonfessL = {144, 696};
    g.KonfessR = {1452, 696};
    const RowTops tops[21] = {
        {0, 0},       {420, 420},   {468, 456},   {1056, 1008}, {1056, 1008}, {1632, 1596}, {1632, 1596},
        {2220, 2172}, {2220, 2160}, {2808, 2760}, {2808, 2760}, {3396, 3348}, {3396, 3348}, {3972, 3936},
        {3972, 3936}, {4560, 4512}, {4560, 4536}, {5148, 5100}, {5148, 5100}, {5736, 5688}, {5736, 5688}};
    for (int p = 1; p <= 20; ++p) {
        const bool right = p % 2 == 0;
        g.Label[p] = {right ? 3612.0 : 60.0, tops[p].Label};
        g.Field[p] = {right ? 5340.0 : 1800.0, tops[p].Field};
    }
    return g;
}

} // namespace

const GradeBlockLayout& GradeBlockLayout::Of(Kind kind)
{
    // Static locals, because GradeBlock keeps a reference to its layout; a reference to a
    // temporary would dangle.
    static const GradeBlockLayout zgn3 = makeZgn3();
    static const GradeBlockLayout zgn4 = makeZgn4();
    static const GradeBlockLayout hj = makeHJ();
    switch (kind) {
    case Zgn3:
        return zgn3;
    case Zgn4:
        return zgn4;
    case HJ:
        break;
    }
    // HJ leaves the switch and ends here, so an unlisted value gets a table as well.
    return hj;
}
