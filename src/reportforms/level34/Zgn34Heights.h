#pragma once

#include <QtGlobal>

class clsKla;

// The height rules of the report texts of class levels 3 and 4 and of the half-year information,
// computed from the class's values alone (its row distance and its subject positions). The report
// forms lay their text areas out with them, and the cards check and draw their boxes with the same
// numbers, so what the screen shows is what the card holds.
//
// Units: heights of printed boxes in 0.1 mm; stored heights in mm; screen places in twips
// (twips = 0.1 mm × 1440 / 254).
namespace Zgn34Heights {

// --- Subject rows

// The highest position 2 to 20 that holds a subject; 0 when none does.
qint32 LastFaPos(clsKla& kla);
// The printed row of a position: religion and position 2 are row 1, position 3 row 2, position 20
// row 10.
constexpr qint32 RowOfPos(qint32 pos)
{
    return (pos + 1) / 2;
}
// The rows down to the last filled position, at least 1 (the religion row); an empty row between
// filled ones still counts.
qint32 SubjectRows(clsKla& kla);

// --- Half-year information: the remarks box below the subject rows

// Where the room of the subject rows and the remarks ends above the date: the landscape A5 card and
// the portrait A4 card. Nothing of a subject row is printed below it.
constexpr int HjFootY = 1665;
constexpr int HjA4FootY = 2200;

// Landscape A5 card: 1665 − ((rows + 0.5) × FasDist + 770), in floating point, at least 50.
float HjBemerkHeight(clsKla& kla, qint32 rows);
// Portrait A4 card: 1100 − (rows + 1) × FasDist, in whole numbers, at least 50.
float HjA4BemerkHeight(clsKla& kla, qint32 rows);
// The remarks area on the screen: the box plus 3 mm (landscape) or 2 mm (portrait), in twips.
double HjBemerkAreaTwips(float bemerkHeight);
double HjA4BemerkAreaTwips(float bemerkHeight);

// --- Portrait year reports: the space the assessment and the remarks share

// Class 3: 1360 − rows × FasDist, at least 100.
qint32 TexteHeight(clsKla& kla, qint32 rows);
// Class 4: a promoted pupil's card leaves 27 mm less: 1110 − rows × FasDist, else 1380 − rows ×
// FasDist; at least 100.
qint32 Zgn4TextSpace(clsKla& kla, qint32 rows, bool promoted);

// --- Stored heights on the screen

// Heights that no divider can make are clamped where they are shown: the landscape assessment
// (`TextBeurtHeight`) 7 to 124 mm, so the remarks below keep more than 500 twips; the portrait
// remarks (`TextBeurtHeightA4`) 7 to 132 mm. A value that is no number shows as the default of a
// new report (111 and 10 mm).
float ClampTextBeurtHeight(float mm);
float ClampTextBeurtHeightA4(float mm);

// Landscape year reports: the two boxes always add up to 131.5 mm; each area shows 2 mm more.
struct LandscapeTexts {
    double BeurtHeight; // assessment area height
    double DividerTop;
    double BemLabelTop; // "Bemerkungen :"
    double BemTop;
    double BemHeight;
};
LandscapeTexts LandscapeGeometry(float textBeurtHeight);

// Portrait year reports: the heights of the two areas on the screen, in 0.1 mm (2 mm more than
// the boxes).
struct PortraitTexts {
    double Beurt;
    double Bem;
};
// Class 3: the remarks keep their stored height (clamped, unrounded); the assessment takes the
// rest of the text space (rounded half to even), never less than 10 mm.
PortraitTexts Zgn3A4Texts(qint32 texteHeight, float textBeurtHeightA4);
// Class 4: the stored remarks height (clamped) rounded to 0.1 mm; the assessment takes the rest,
// at least 10 mm.
PortraitTexts Zgn4A4Texts(qint32 textSpace, float textBeurtHeightA4);
// The remarks height in 0.1 mm as the class-4 rule takes it.
qint32 Zgn4BemTenths(float textBeurtHeightA4);

// Conversions.
double TwipsOfTenths(double tenths);
double TwipsOfMm(double mm);
// A shown area height back to the stored box height in mm (2 mm less).
float StoredMm(double areaTwips);

} // namespace Zgn34Heights
