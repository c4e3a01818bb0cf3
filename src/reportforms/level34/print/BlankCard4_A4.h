#pragma once

#include "reportforms/level34/print/BlankCard3_A4.h"

// The blank year report of class level 4 on a portrait A4 page. An unnamed copy and a promoted
// pupil's form are leaving certificates (name and birth rows, the statement, the coat of arms); a
// pupil who is not promoted gets the class-3 head rows under the other title and the denomination
// (or six underscores) under religion. The remarks start at the pupil's stored height, 2250 without
// a pupil; the guide lines run 2 mm lower than on the class-3 form.
class BlankCard4_A4 : public BlankCard3_A4 {
public:
    using BlankCard3_A4::BlankCard3_A4;

protected:
    Card34Portrait::Variant VariantOf(clsSchue* schue) const override;
    void HeadRows(ZgnPrintFrame& frame, clsSchue* schue, const Card34Portrait& g) override;
    QString KonfLine(clsSchue* schue, const Card34Portrait& g) const override;
    int RemarksTop(clsSchue* schue) const override;
    int AssessmentGuideStart() const override { return 20; }
    int RemarksGuideLimit() const override { return 2370; }
    std::optional<std::pair<int, int>> LegendHeights() const override { return std::nullopt; }
};
