#pragma once

#include "reportforms/common/ZgnPrintFrame.h"

#include <QString>
#include <QtGlobal>

class HjHalves;
class PrintEngine;
class clsKla;
class clsSchue;
class clsSettingsOpt;

// The half-year information of class levels 3 and 4 on the landscape sheet: an A5 card laid out in
// its own coordinates and placed by the copy mode into the left half, the right half, or the right
// half upside down; the same pupil twice (modes 1 and 2) or two pupils a sheet (modes 3 and 4).
class ZgnCardHJ {
public:
    // The class, the program options (header line; none: no country line) and the form's name, under
    // which failures are reported.
    ZgnCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName);
    virtual ~ZgnCardHJ() = default;

    // The cards of the pupils at positions start..end; a mode outside 1 to 4 prints one a sheet.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab, qint32 prnMode) const;

    // The header block of the card: 550..1420, school name at 150/130/110, title at 390/370.
    static ZgnPrintFrame::HeaderValues Header();

protected:
    // The portrait page's card (see ZgnCardHJ_A4).
    ZgnCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName, bool portrait);

private:
    // Draws the card of a pupil at the writers' place (the frame adds the draft mark).
    void Draw(ZgnPrintFrame& frame, HjHalves& halves, clsSchue& schue) const;

    clsKla& m_kla;
    const clsSettingsOpt* m_options;
    QString m_formName;
    bool m_portrait = false;
};
