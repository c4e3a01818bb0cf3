#pragma once

#include "reportforms/level34/GradeBlockLayout.h"

#include <QString>

// What sets one report form of class levels 3 and 4 or of the half-year information apart from the
// others: the sheet holds the same grade block and text areas on all six, and each form is one of
// these profiles.
struct Zgn34Profile {
    enum Kind { Year3, Year4, HalfYear };
    // How the heights of the text areas come about.
    enum HeightRule {
        Landscape131,  // the stored assessment height, both boxes 131.5 mm
        HjLandscape,   // remarks from the subject rows, + 3 mm
        HjPortrait,    // remarks from the subject rows on the A4 page, + 2 mm
        Year3Portrait, // a shared text space, the stored remarks height
        Year4Portrait  // the text space by the promotion, the stored remarks height rounded
    };

    QString FormName;
    Kind FormKind;
    bool Portrait;
    GradeBlockLayout::Kind Block;
    HeightRule Heights;
    // Text areas: widths and writable lines in mm; on the portrait forms less the outer margin.
    bool HasAssessment;
    double BeurtWidthMm;
    double BeurtLineMm;
    double BemWidthMm;
    double BemLineMm;
    bool WidthsFollowMargin;

    bool HasBirthFields() const { return FormKind == Year4; }
    bool HasPromotion() const { return FormKind != HalfYear; }
    // The remarks word of a promoted pupil: "Versetzt" on class 3, none on class 4.
    QString PromotedWord() const { return FormKind == Year3 ? QStringLiteral("Versetzt") : QString(); }
    // A promotion click lays the text panel out again (class 4 portrait).
    bool ClickRelays() const { return Heights == Year4Portrait; }

    double BeurtWidth(qint32 randAussen) const
    {
        return BeurtWidthMm - (WidthsFollowMargin ? randAussen : 0);
    }
    double BeurtLine(qint32 randAussen) const { return BeurtLineMm - (WidthsFollowMargin ? randAussen : 0); }
    double BemWidth(qint32 randAussen) const { return BemWidthMm - (WidthsFollowMargin ? randAussen : 0); }
    double BemLine(qint32 randAussen) const { return BemLineMm - (WidthsFollowMargin ? randAussen : 0); }

    static const Zgn34Profile& Zgn3() { return Of(Form::Zgn3); }
    static const Zgn34Profile& Zgn4() { return Of(Form::Zgn4); }
    static const Zgn34Profile& ZgnHJ() { return Of(Form::ZgnHJ); }
    static const Zgn34Profile& ZgnHJ_A4() { return Of(Form::ZgnHJ_A4); }
    static const Zgn34Profile& Zgn3_A4() { return Of(Form::Zgn3_A4); }
    static const Zgn34Profile& Zgn4_A4() { return Of(Form::Zgn4_A4); }

private:
    enum class Form { Zgn3, Zgn4, ZgnHJ, ZgnHJ_A4, Zgn3_A4, Zgn4_A4 };
    static const Zgn34Profile& Of(Form form);
};
