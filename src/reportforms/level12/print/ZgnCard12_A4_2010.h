#pragma once

#include "reportforms/level12/print/ZgnCard12_2010.h"

// The portrait A4 report card of class levels 1 and 2 from 2010/11: head, class and name rows, the
// three framed assessment areas in one column, notes and remarks tested together, the grades with
// their legend (level 2, second half-year), date, signatures and the parents' line.
class ZgnCard12_A4_2010 : public ZgnCard12_2010 {
public:
    using ZgnCard12_2010::ZgnCard12_2010;

    ZgnPrintFrame::Run MakeRun() const;
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;
    void Draw(ZgnPrintFrame& frame, qint32 position) const;

    // The legend of the grade scale, as this card prints it.
    static QString Legend();

protected:
    // What follows the three framed areas: notes, remarks, grades, date, signatures, parents.
    virtual void Lower(ZgnPrintFrame& frame, clsSchue& schue, int dL, int R) const;
    // The date row at YD, the signature lines at YS with their captions and the seal, the parents'
    // label at YE with its line.
    void DateAndSignatures(ZgnPrintFrame& frame, int YD, int YS, int YE, int R) const;

private:
    void ClassRows(ZgnPrintFrame& frame, int R) const;
    // Notes and remarks from y, tested together against the date row at YD.
    void NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, int y, int YD, int R) const;
};
