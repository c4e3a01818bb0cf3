#pragma once

#include "reportforms/level12/print/ZgnCard12_2010.h"

// The portrait A4 report card of class levels 1 and 2 from 2010/11: head, class and name rows, the
// three framed assessment areas in one column, notes and remarks tested together, the grades with
// their legend (level 2, second half-year), date, signatures and the parents' line. Every number
// comes from the portrait card geometry.
class ZgnCard12_A4_2010 : public ZgnCard12_2010 {
public:
    using ZgnCard12_2010::ZgnCard12_2010;

    ZgnPrintFrame::Run MakeRun() const;
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;
    void Draw(ZgnPrintFrame& frame, qint32 position) const;

protected:
    using PGeo = Card12Geometry::Portrait;

    // What follows the three framed areas: notes, remarks, grades, date, signatures, parents.
    virtual void Lower(ZgnPrintFrame& frame, clsSchue& schue, const PGeo& g) const;
    // The grade labels and, on the grades card, the grades.
    void GradeLabelsAndGrades(ZgnPrintFrame& frame, clsSchue& schue, const PGeo& g, const QString& de,
                              const QString& ma) const;
    // The date row, the signature lines with their captions and the seal, the parents' label with
    // its line.
    void DateAndSignatures(ZgnPrintFrame& frame, const PGeo& g) const;

private:
    void ClassRows(ZgnPrintFrame& frame, const PGeo& g) const;
};
