#pragma once

#include "reportforms/level12/print/ZgnCard12_2010.h"

// The landscape report card of class levels 1 and 2 before 2010/11: the sheet of the card from
// 2010/11 with the class line at fixed places, notes and remarks in boxes of their own, each tested
// apart, and in level 2 the grade labels with their footnote in both half-years.
class ZgnCard12 : public ZgnCard12_2010 {
public:
    using ZgnCard12_2010::ZgnCard12_2010;

protected:
    void ClassLine(ZgnPrintFrame& frame, const Geo& g, int labelBottom) const override;
    void NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const override;
    void GradeRow(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const override;
};
