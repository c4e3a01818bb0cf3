#pragma once

#include <QString>
#include <algorithm>

// The numbers of the portrait A4 year reports of class levels 3 and 4 (0.1 mm on a 2100 × 2970 page),
// one place for the filled cards and their blank forms. Labels start at L, data at D; only the right
// edge R follows the class's outer margin. The class-3 card and the class-4 card of a pupil who is not
// promoted share the head rows (class, name) and the subject block; the leaving certificate puts the
// birth rows and its statement there and moves the subjects down. The class-4 pages put their foot
// (date, signatures, parents, legend) 2 mm lower than the class-3 pages.
struct Card34Portrait {
    enum Variant {
        Year3,       // class-3 year report
        Leaving,     // class-4 leaving certificate (promoted)
        NotPromoted, // class-4 report of a pupil who is not promoted
    };

    Card34Portrait(int randAussen, Variant variant);

    static constexpr int L = 250;
    static constexpr int D = 650;

    Variant Kind;
    int R; // right edge: 2100 − 10 × margin

    // Columns.
    int RightColumnX() const { return R - 650; } // right subject column and "Schuljahr"
    int SJahrValueX() const { return R - 450; }
    int LongGradeX() const { return R - 250; } // grade of a long subject, right end of its label

    // Head. The title stands at 350 with a second line, else at 370.
    static int TitleY(bool twoLines) { return twoLines ? 350 : 370; }
    // Class row and name row (class 3 and a pupil who is not promoted); on the leaving certificate
    // Y1 is the name row's base and Y2 the birth rows' base.
    int Y1() const { return Kind == Leaving ? 490 : 500; }
    int Y2() const { return Kind == Leaving ? 580 : 600; }

    // Subjects: the heading at YF, the rows RowOffset below it, FasDist apart; positions 1 and 2
    // share the first row. An odd position stands in the left column, an even one in the right.
    int YF() const { return Kind == Leaving ? 980 : 700; }
    int RowOffset() const { return Kind == Leaving ? 90 : 100; }
    int HeadingGap() const { return Kind == Leaving ? 50 : 100; }
    int SubjectX(int position) const { return position % 2 == 1 ? L : RightColumnX(); }
    // The label top of a position; whole-number halving truncates, so position 0 lies in row 1.
    int SubjectRowY(int position, int fasDist) const
    {
        return YF() + RowOffset() + ((position - 1) / 2) * fasDist;
    }
    // The assessment heading, one row pitch below the row of the last drawn position (one pitch below
    // the first row's place when none was drawn).
    int AssessmentHeadingY(int lastPosition, int fasDist) const
    {
        return YF() + ((lastPosition - 1) / 2 + 1) * fasDist + HeadingGap();
    }
    // The heading as printed: at its place, unless the subject rows reach below it. On the leaving
    // certificate that place lies only FasDist − 40 below the last row's top, inside the row at small
    // row distances; the heading then starts at the bottom of the rows' texts instead of over them.
    static int AssessmentHeadingClearY(int headingY, int rowsBottom)
    {
        return std::max(headingY, rowsBottom);
    }

    // Text areas. The remarks label stands at 2350 − 10 × H (H the stored remarks height in mm,
    // rounded half to even); the remarks box holds 10 × H + 20; the assessment runs from yA to 30
    // above the remarks label. Rooms are signed: a room of 0 or less holds no row.
    static int RemarksTop(float H);
    static double RemarksRoom(float H);
    static int AssessmentRoom(int remarksTop, int assessmentTop) { return remarksTop - 30 - assessmentTop; }
    static constexpr int BlankRemarksTop = 2250; // a blank form without pupil data: H = 10

    // Foot: date row, signature lines with their captions, seal note, parents' line, legend.
    int FootShift() const { return Kind == Year3 ? 0 : 20; }
    int DateY() const { return 2400 + FootShift(); }
    int SignatureY() const { return 2550 + FootShift(); }
    int CaptionY() const { return 2555 + FootShift(); }
    int SealY() const { return 2530 + FootShift(); }
    int ParentsY() const { return 2650 + FootShift(); }
    int LegendY() const { return 2750 + FootShift(); }
    // The head teacher's line ends a third of the way from L to R; the seal note starts 6.5 mm left of
    // the middle; the class teacher's line and caption start at two thirds.
    int HeadSignatureX2() const;
    int SealX() const;
    int ClassSignatureX() const;

    // The grade words of the legend after the subject heading: with the short forms (class 3, and a
    // pupil who is not promoted) or without them (leaving certificate); a class with combined subjects
    // breaks after "gut".
    static QString Legend(bool shortForms, bool combined);
    // The draft mark's box: the top left corner beside the school name.
    static constexpr int DraftX = 250;
    static constexpr int DraftY = 80;
    static constexpr int DraftX2 = 650;
    static constexpr int DraftY2 = 500;
};
