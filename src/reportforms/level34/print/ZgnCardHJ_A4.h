#pragma once

#include <QString>
#include <QtGlobal>

class HjHalves;
class PrintEngine;
class ZgnPrintFrame;
class clsKla;
class clsSchue;

// The half-year information of class levels 3 and 4 on a portrait A4 page: one card a page whatever
// the copy mode; the right edge follows the class's outer margin.
class ZgnCardHJ_A4 {
public:
    ZgnCardHJ_A4(clsKla& kla, QString formName);

    // The cards of the pupils at positions start..end, one a page.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;
    // Draws the card of a pupil; the writers never leave the plain position here.
    void Draw(ZgnPrintFrame& frame, HjHalves& halves, clsSchue& schue, bool vorab) const;

private:
    clsKla& m_kla;
    QString m_formName;
};
