#pragma once

#include <QString>
#include <QtGlobal>

class HjHalves;
class PrintEngine;
class ZgnPrintFrame;
class clsKla;
class clsSchue;

// The half-year information of class levels 3 and 4 on the landscape sheet: an A5 card laid out in
// its own coordinates and placed by the copy mode into the left half, the right half, or the right
// half upside down; the same pupil twice (modes 1 and 2) or two pupils a sheet (modes 3 and 4).
class ZgnCardHJ {
public:
    ZgnCardHJ(clsKla& kla, QString formName);

    // The cards of the pupils at positions start..end; a mode outside 1 to 4 prints one a sheet.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab, qint32 prnMode) const;
    // Draws the card of a pupil at the writers' place, with the draft mark when vorab.
    void Draw(ZgnPrintFrame& frame, HjHalves& halves, clsSchue& schue, bool vorab) const;

private:
    clsKla& m_kla;
    QString m_formName;
};
