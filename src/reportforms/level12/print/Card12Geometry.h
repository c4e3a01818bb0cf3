#pragma once

#include <QString>

// The numbers of the class level 1-2 report cards (0.1 mm), one place per paper format for the filled
// cards and their blank forms: edges, header, the class and name rows, the text frames and the boxes
// their texts are tested against, labels, grade fields, legend, date, signature block and the
// parents' line. Everything that moves is an expression of the edges (X0 and W, or R), the
// behaviour box height V, the learning shift d, the notes shift e and the parents' row G. A filled
// card moves its frames by the pupil's box heights; a blank form takes the default heights. The
// rules before 2010/11 are the default (the blank forms follow them).
namespace Card12Geometry {

// The texts the cards print; the three grade legends differ in their blanks.
QString FootnoteText();
QString GradeLegendHeading();
QString GradeLegendLandscape();
// The footnote of the portrait card before 2010/11 in the second half-year: its second line is the
// grade scale.
QString FootnoteWithScalePortrait();
// The one-line legend of the portrait card from 2010/11.
QString GradeLegendPortrait2010();

// The landscape sheet (2970 × 2100) as two A5 halves: header, class data, behaviour and working on the
// left; learning, notes, remarks, grades, date, signatures and the parents' line on the right.
struct Landscape {
    // outer margin in mm; V the behaviour box height, d how far the learning box grows (0 at the
    // default height); the half-year and whether the rules from 2010/11 hold.
    Landscape(int randAussen, int klaSt, int V = 350, int d = 0, int hJahr = 1, bool from2010 = false);

    int X0; // left edge of the left half
    int W;  // right edge of the right half
    int KlaSt;
    int V;
    int d;
    int HJahr;
    bool From2010;

    static constexpr int LeftRight = 1310; // right edge of the left half
    static constexpr int RightLeft = 1660; // left edge of the right half

    // The grade row: before 2010/11 level 2 in both half-years, from then on the second only.
    bool HasGradeRow() const { return From2010 ? KlaSt == 2 && HJahr == 2 : KlaSt == 2; }
    // Grades (and their legend) are printed in level 2, half-year 2 only.
    bool HasGrades() const { return KlaSt == 2 && HJahr == 2; }
    // How far the notes label moves below the grade row.
    int e() const { return HasGradeRow() ? (From2010 ? 100 : 80) : 0; }
    // The parents' label.
    int G() const;

    // Header.
    int HeadX() const { return X0 + 300; }
    static constexpr int CountryY = 100;
    static constexpr int CountryHeight = -50; // the blank's country line is one fixed row

    // Class row and name row.
    static constexpr int ClassRowY = 570;
    int ValueX() const { return X0 + 300; }
    int SJahrLabelX() const { return KlaSt == 1 ? X0 + 600 : 570 + X0 / 2; }
    int SJahrLabelWidth() const { return KlaSt == 1 ? -300 : -140; }
    int SJahrValueX() const { return KlaSt == 1 ? X0 + 800 : 720 + X0 / 2; }
    // The filled card's line under the school year (a length).
    int SJahrUnderline() const { return KlaSt == 1 ? -250 : -230; }
    static constexpr int HJahrX = 810;
    static constexpr int NameRowY = 700;
    // The measured class line from 2010/11: the school-year group keeps at least ClassGap from the
    // class name (its label ClassLabelGap right of the middle), its value ValueGap after its label
    // (level 1: Level1ValueGap); the class name's line is at least the given length.
    static constexpr int ClassGap = 100;
    static constexpr int Level1SJahrGap = 300;
    static constexpr int Level1ClassLine = 150;
    static constexpr int Level1ValueGap = 50;
    static constexpr int Level1ValueLineExtra = 20;
    static constexpr int ClassLine = 100;
    static constexpr int ClassLabelGap = 10;
    static constexpr int ValueGap = 20;
    static constexpr int MeasureAt = 500;

    // Text frames and their texts: the write boxes reach 100 past the frames' right side; the tested
    // heights end 10 above the frames' bottom.
    int VerhLabelX() const { return X0 + 30; }
    static constexpr int VerhTop = 800;
    static constexpr int VerhLabelY = 810;
    int ArbTop() const { return V + 880; }
    int ArbLabelY() const { return V + 890; }
    static constexpr int ArbBottom = 2000;
    static constexpr int LernLabelX = 1690;
    static constexpr int LernLabelY = 110;
    static constexpr int LernTop = 100;
    int LernBottom() const { return d + 950; }
    int TextX() const { return X0 + 40; }
    static constexpr int VerhTextY = 850;
    static constexpr int LeftTextRight = LeftRight + 100;
    int VerhWriteHeight() const { return V + 100; }
    int VerhBox() const { return V + 20; }
    int ArbTextY() const { return V + 930; }
    static constexpr int ArbTextBottom = 2050;
    int ArbBox() const { return 1070 - V; }
    static constexpr int LernTextX = 1700;
    static constexpr int LernTextY = 150;
    int LernTextRight() const { return W + 100; }
    int LernWriteHeight() const { return d + 850; }
    int LernBox() const { return d + 770; }

    // Notes, remarks, grades (class level 2).
    int NotesLabelY() const { return d + 1000 + e(); }
    static constexpr int FieldValueX = 1905; // notes, remarks, German grade and date values
    // "Bemerkungen:" reaches to the values: in 22 mm it breaks from label size 10 on, and the
    // remarks, which start at its bottom, move a row down towards the date.
    static constexpr int BemLabelWidth = RightLeft - FieldValueX;
    // The notes' and remarks' write width (they may reach W + 100).
    int FieldTextWidth() const { return W - 1805; }
    // Before 2010/11: the notes box takes what learning leaves, the remarks box is fixed.
    int NotesBox() const { return (KlaSt == 1 ? 370 : 290) - d; }
    static constexpr int BemLabelY = 1420;
    static constexpr int BemBox = 170;
    // From 2010/11: the remarks follow the notes NotesGap below; both end by NotesBottom.
    static constexpr int NotesGap = 40;
    static constexpr int NotesBottom = 1570;
    int GradeLabelY() const { return d + 1000; }
    int MaLabelX() const { return W - 545; }
    static constexpr int GradeLabelWidth = -245;
    static constexpr int DeValueWidth = -300;
    int MaValueX() const { return W - 300; }
    static int FootnoteY(int hJahr) { return hJahr == 1 ? 1950 : 1926; }
    int LegendY() const { return From2010 ? 1960 : 1952; }
    static constexpr int LegendX = 2084;

    // Date, signatures, seal and parents.
    static constexpr int DateLabelY = 1610;
    static constexpr int SignatureY = 1790;
    static constexpr int SignatureCaptionY = 1795;
    int HeadSignatureX2() const;
    int ClassSignatureX() const;
    int HeadCaptionWidth() const;
    int SealX() const { return RightLeft + (W - RightLeft) / 2 - 65; }
    int SealX2() const { return RightLeft + (W - RightLeft) / 2 + 65; }
    static constexpr int SealY = 1770;
    int ParentsY() const { return G(); }
    static constexpr int ParentsLineX = 2200;
    static constexpr int ParentsLineBelow = 25;
};

// The portrait A4 sheet (2100 × 2970) in one column: labels at 250 (280 inside the frames), values at
// 650; only the right edge follows the outer margin.
struct Portrait {
    Portrait(int randAussen, int klaSt, int V = 260, int d = 0, int hJahr = 1, bool from2010 = false);

    int R; // right edge
    int KlaSt;
    int V;
    int d;
    int HJahr;
    bool From2010;

    static constexpr int Left = 250;
    static constexpr int InnerLeft = 280;
    static constexpr int ValueX = 650;

    bool HasGradeRow() const { return From2010 ? KlaSt == 2 && HJahr == 2 : KlaSt == 2; }
    bool HasGrades() const { return KlaSt == 2 && HJahr == 2; }
    int e() const { return HasGradeRow() ? 80 : 0; }
    int G() const;

    // Header.
    static constexpr int HeadX = 650;
    static constexpr int CountryY = 100;

    // Class row and name row.
    static constexpr int ClassRowY = 470;
    int SJahrLabelX() const { return KlaSt == 1 ? 1100 : R - 900; }
    int SJahrLabelWidth() const { return KlaSt == 1 ? -300 : -200; }
    int SJahrValueX() const { return KlaSt == 1 ? 1350 : R - 650; }
    int HJahrX() const { return R - 500; }
    static constexpr int NameRowY = 540;

    // Text frames and their texts: written from 280 to R + 100 as high as they need; the tested
    // heights end 10 above the frames' bottom.
    static constexpr int VerhTop = 630;
    static constexpr int VerhLabelY = 640;
    int ArbTop() const { return V + 720; }
    int ArbLabelY() const { return V + 730; }
    static constexpr int LernTop = 1460;
    static constexpr int LernLabelY = 1470;
    int LernBottom() const { return d + 2030; }
    int TextRight() const { return R + 100; }
    static constexpr int VerhTextY = 690;
    int VerhBox() const { return V + 20; }
    int ArbTextY() const { return V + 780; }
    int ArbBox() const { return 670 - V; }
    static constexpr int LernTextY = 1520;
    int LernBox() const { return d + 500; }

    // Notes, remarks, grades (class level 2).
    int NotesLabelY() const { return d + 2080 + e(); }
    // Before 2010/11: the notes box takes what learning leaves, the remarks box is fixed.
    int NotesBox() const { return (KlaSt == 1 ? 170 : 120) - d; }
    static constexpr int BemLabelY = 2280;
    static constexpr int BemBox = 150;
    // From 2010/11: the remarks follow the notes NotesGap below; both end NotesGap above the date.
    static constexpr int NotesGap = 40;
    int NotesBottom() const { return DateLabelY() - NotesGap; }
    int GradeLabelY() const { return d + 2080; }
    static constexpr int MaLabelX = 1150;
    static constexpr int MaValueX = 1450;
    static constexpr int GradeLabelWidth = -250;
    static constexpr int GradeValueWidth = -300;
    // The labels reach to their values: in 22 and 25 mm "Bemerkungen:" and "Mathematik *)" break at
    // label size 12, and what starts at their bottom (the remarks, both grades) moves a row down,
    // the grades onto the notes.
    static constexpr int BemLabelWidth = Left - ValueX;
    static constexpr int MaLabelWidth = MaLabelX - MaValueX;
    static constexpr int FootnoteY = 2750;
    static constexpr int LegendY = 2780;

    // Date, signatures, seal and parents: from 2010/11 the block stands lower, 40 higher on the
    // grades card.
    int DateLabelY() const { return From2010 ? (HasGrades() ? 2440 : 2480) : 2420; }
    int SignatureY() const { return DateLabelY() + 160; }
    int SignatureCaptionY() const { return SignatureY() + 5; }
    int HeadSignatureX2() const;
    int ClassSignatureX() const;
    int HeadCaptionWidth() const;
    int SealX() const { return Left + (R - Left) / 2 - 65; }
    int SealX2() const { return Left + (R - Left) / 2 + 65; }
    int SealY() const { return SignatureY() - 20; }
    int ParentsY() const { return G(); }
    static constexpr int ParentsLineX = 790;
};

} // namespace Card12Geometry
