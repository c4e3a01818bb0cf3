#pragma once

#include "reportforms/level12/print/ZgnCard12_A4_2010.h"

// The portrait A4 report card of class levels 1 and 2 before 2010/11: the column of the card from
// 2010/11 with notes and remarks in boxes of their own, each tested apart, the grade labels of
// level 2 with their footnote (and in the second half-year the grades and the scale) and the lower
// block at its own places.
class ZgnCard12_A4 : public ZgnCard12_A4_2010 {
public:
    using ZgnCard12_A4_2010::ZgnCard12_A4_2010;

protected:
    void Lower(ZgnPrintFrame& frame, clsSchue& schue, const PGeo& g) const override;
};
