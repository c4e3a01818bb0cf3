#pragma once

#include "reportforms/level34/print/ZgnCard3_A4.h"

// The filled year report of class level 4 on a portrait A4 page. A promoted pupil gets the leaving
// certificate: its title, name and birth rows, the statement that the pupil has reached the goal of
// the primary school and the coat of arms, the subjects 28 mm lower and the legend without short
// forms. A pupil who is not promoted gets the class-3 head rows under the other title, the
// denomination under religion and the legend with short forms. Both put their foot 2 mm lower than
// the class-3 card.
class ZgnCard4_A4 : public ZgnCard3_A4 {
public:
    using ZgnCard3_A4::ZgnCard3_A4;

protected:
    Card34Portrait::Variant VariantOf(clsSchue& schue) const override;
    void HeadRows(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g) override;
    bool ShowsKonf(const Card34Portrait& g) const override;
};
