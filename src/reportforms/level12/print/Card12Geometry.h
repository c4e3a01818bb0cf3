#pragma once

#include <QString>

// The numbers of the class level 1-2 report cards (0.1 mm), one place for a filled card and its blank
// form: edges, header, the class and name rows, the text frames, labels, grade fields, date, signature
// block and the parents' line. A filled card moves its frames by the pupil's box heights; a blank form
// takes the default heights.
namespace Card12Geometry {

// The texts both kinds of card print.
QString FootnoteText();
QString GradeLegendHeading();
QString GradeLegendLandscape();
// The footnote of the portrait card in the second half-year: its second line is the grade scale.
QString FootnoteWithScalePortrait();

// The landscape sheet (2970 × 2100) as two A5 halves: header, class data, behaviour and working on the
// left; learning, notes, remarks, grades, date, signatures and the parents' line on the right.
struct Landscape {
    // outer margin in mm; V the behaviour box height, d how far the learning box grows (0 at the
    // default height).
    Landscape(int randAussen, int klaSt, int V = 350, int d = 0);

    int X0; // left edge of the left half
    int W;  // right edge of the right half
    int KlaSt;
    int V;
    int d;

    static constexpr int LeftRight = 1310; // right edge of the left half
    static constexpr int RightLeft = 1660; // left edge of the right half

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
    static constexpr int HJahrX = 810;
    static constexpr int NameRowY = 700;

    // Text frames.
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

    // Notes, remarks, grades (class level 2).
    int NotesLabelY() const { return d + 1000 + (KlaSt == 1 ? 0 : 80); }
    static constexpr int FieldValueX = 1905; // notes, remarks, German grade and date values
    static constexpr int BemLabelY = 1420;
    int GradeLabelY() const { return d + 1000; }
    static int FootnoteY(int hJahr) { return hJahr == 1 ? 1950 : 1926; }
    static constexpr int LegendY = 1952;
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
    int ParentsY() const { return KlaSt == 2 ? 1870 : 1975; }
    static constexpr int ParentsLineX = 2200;
};

// The portrait A4 sheet (2100 × 2970) in one column: labels at 250 (280 inside the frames), values at
// 650; only the right edge follows the outer margin.
struct Portrait {
    Portrait(int randAussen, int klaSt, int V = 260, int d = 0);

    int R; // right edge
    int KlaSt;
    int V;
    int d;

    static constexpr int Left = 250;
    static constexpr int InnerLeft = 280;
    static constexpr int ValueX = 650;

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

    // Text frames.
    static constexpr int VerhTop = 630;
    static constexpr int VerhLabelY = 640;
    int ArbTop() const { return V + 720; }
    int ArbLabelY() const { return V + 730; }
    static constexpr int LernTop = 1460;
    static constexpr int LernLabelY = 1470;
    int LernBottom() const { return d + 2030; }

    // Notes, remarks, grades (class level 2).
    int NotesLabelY() const { return d + 2080 + (KlaSt == 1 ? 0 : 80); }
    static constexpr int BemLabelY = 2280;
    int GradeLabelY() const { return d + 2080; }
    static constexpr int MaLabelX = 1150;
    static constexpr int MaValueX = 1450;
    static constexpr int FootnoteY = 2750;

    // Date, signatures, seal and parents.
    static constexpr int DateLabelY = 2420;
    static constexpr int SignatureY = 2580;
    static constexpr int SignatureCaptionY = 2585;
    int HeadSignatureX2() const;
    int ClassSignatureX() const;
    int HeadCaptionWidth() const;
    int SealX() const { return Left + (R - Left) / 2 - 65; }
    int SealX2() const { return Left + (R - Left) / 2 + 65; }
    static constexpr int SealY = 2560;
    int ParentsY() const { return KlaSt == 1 ? 2740 : 2700; }
    static constexpr int ParentsLineX = 790;
};

} // namespace Card12Geometry
