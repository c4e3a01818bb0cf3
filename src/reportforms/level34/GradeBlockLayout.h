#pragma once

#include <QtGlobal>
#include <array>

// Where the grade block lies on the sheet of a report form of class levels 3 and 4 or of the
// half-year information: the heading, the religion row with the denomination box, and the label
// and grade field of each of the twenty subject positions (twips on the sheet). Three layouts
// exist: the class-3 sheet, the class-4 sheet (the class-3 block 1440 twips lower, below the birth
// fields, with its own label lefts) and the half-year sheet. The portrait forms use the layout of
// their landscape twin.
struct GradeBlockLayout {
    struct Rect {
        double Left = 0;
        double Top = 0;
        double Width = 0;
        double Height = 0;
    };
    struct Point {
        double Left = 0;
        double Top = 0;
    };

    enum Kind { Zgn3, Zgn4, HJ };

    Rect Leistungen; // lblLeistungen
    Rect Religion;   // la_Fach(1)
    Rect Konfess;    // cb_Konfess
    Point KonfessL;  // "("
    Point KonfessR;  // ")"
    // Index = position 1 to 20 (index 0 unused).
    std::array<Point, 21> Label;
    std::array<Point, 21> Field;

    static constexpr double LabelWidth = 1680; // positions 2 to 20, at design
    static constexpr double LabelHeight = 600;
    static constexpr double FieldWidth = 1320;
    static constexpr double FieldHeight = 315;

    static const GradeBlockLayout& Of(Kind kind);

    // A subject label's width: up to 50 twips before the grade field of its column (normal) or of
    // the right column (long).
    double NormalLabelWidth() const { return Field[1].Left - Label[1].Left - 50; }
    double LongLabelWidth() const { return Field[2].Left - Label[1].Left - 50; }
    // The grade field's left of a position: the right column for even and for long positions.
    double FieldLeft(qint32 pos, bool isLong) const
    {
        return (isLong || pos % 2 == 0) ? Field[2].Left : Field[1].Left;
    }
};
