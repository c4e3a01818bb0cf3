#pragma once

#include "reportforms/level34/print/HjCard.h"

#include <QString>
#include <QtGlobal>

class HjHalves;
class PrintEngine;
class ZgnPrintFrame;
class clsKla;
class clsSchue;

// The blank half-year form on a portrait A4 page, one a page whatever the copy mode: field lines,
// guide lines in the remarks area and the conversation sentence with its check box.
class BlankCardHJ_A4 {
public:
    BlankCardHJ_A4(clsKla& kla, QString formName);

    void PrintZgnEmpty(PrintEngine& vpe, bool preview, const HjBlankOptions& options) const;
    // Draws one form; schue is the pupil of a form with pupil data, else null.
    void Draw(ZgnPrintFrame& frame, HjHalves& halves, const clsSchue* schue,
              const HjBlankOptions& options) const;

private:
    clsKla& m_kla;
    QString m_formName;
};
