#pragma once

#include <QtGlobal>

// The numbers of the landscape report cards of class levels 3 and 4 (0.1 mm on the sheet of two A5
// halves, 2970 × 2100), one place for the filled year reports, the leaving report and their blank
// forms. Both halves are 1170 wide and lie symmetrically: the outer margin moves them by m.
struct Card34LandscapeGeometry {
    // outer margin in mm, subject-row distance in 0.1 mm
    Card34LandscapeGeometry(qint32 randAussen, qint32 fasDist);

    int m;  // 250 − 10 × margin: with a margin of 25 mm, 0
    int L0; // left edge of the left half: labels, first subject column, legend, coat of arms
    int H0; // data column of the left half: header, class, name, birth data
    int C2; // second subject column, "Schuljahr"
    int E1; // right edge of the left half
    int B0; // left edge of the right half
    int T0; // remarks text and date
    int E2; // right edge of the right half
    // Half the distance of two subject rows, made whole (half to even) before it is multiplied.
    int h;

    // Fixed rows of the left half.
    static constexpr int ClassRowY = 490;
    static constexpr int NameRowY = 580;
    static constexpr int YearHeadingY = 730; // subject heading of a year report
    static constexpr int YearRowsBase = 755;
    static constexpr int LeavingHeadingY = 1030; // subject heading of a leaving certificate
    static constexpr int LeavingRowsBase = 1055;
    static constexpr int LegendY = 1970;
    // The leaving certificate's pupil rows and its sentence.
    static constexpr int LeavingNameY = 535;
    static constexpr int BirthDateY = 625;
    static constexpr int BirthPlaceY = 715;
    static constexpr int BirthPlace2Y = 805;
    static constexpr int SentenceY = 895;
    static constexpr int WappenY = 100;

    // Fixed rows of the right half.
    static constexpr int HeadingY = 80;
    static constexpr int BeurtTop = 200;
    static constexpr int DateY = 1600;
    static constexpr int SignatureY = 1840;
    static constexpr int SignatureCaptionY = 1845;
    static constexpr int SealY = 1820;
    static constexpr int ParentsY = 1970;
    // Guide lines of a blank form end here: the assessment 50 above "Bemerkungen:", the remarks 50
    // above "Datum".
    static constexpr int BeurtGuideLimit = 1300;
    static constexpr int BemGuideLimit = 1550;

    // Subject position i (1..20): odd positions in the first column, even ones in the second; the
    // two of a row share the top base + (2k − 1) × h, k the row.
    int ColumnX(qint32 i) const { return i % 2 == 1 ? L0 : C2; }
    int RowTop(qint32 i, int base) const { return base + (i % 2 == 1 ? i : i - 1) * h; }
    // The grade's place beside the label: 300 right of it, a long subject's in the second column.
    int GradeX(qint32 i, bool isLong) const { return (isLong ? C2 : ColumnX(i)) + 300; }
    static constexpr int LabelWidth = 290;
    static constexpr int LongLabelWidth = 910; // to 10 before the second column's grade
    static constexpr int GradeWidth = 250;

    // Signatures on fractions of the right half's width (rounded half to even).
    int HeadLineX2() const;       // a third
    int ClassLineX() const;       // two thirds
    int HeadCaptionWidth() const; // four tenths
    int SealX() const;            // the middle less 65
    int SealX2() const;           // the middle plus 65
    int ParentsLineX() const { return B0 + 540; }
};
