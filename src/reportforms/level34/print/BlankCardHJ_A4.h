#pragma once

#include "reportforms/common/ZgnBlankOptions.h"

#include <QString>
#include <QtGlobal>

class HjHalves;
class PrintEngine;
class ZgnPrintFrame;
class clsKla;
class clsSchue;
class clsSettingsOpt;

// The blank half-year form on a portrait A4 page, one a page whatever the copy mode: field lines,
// guide lines in the remarks area and the conversation sentence with its check box.
class BlankCardHJ_A4 {
public:
    // The class, the program options (header line; none: no country line) and the form's name, under
    // which failures are reported.
    BlankCardHJ_A4(clsKla& kla, const clsSettingsOpt* options, QString formName);

    void PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options) const;
    // Draws one form; schue is the pupil of a form with pupil data, else null.
    void Draw(ZgnPrintFrame& frame, HjHalves& halves, const clsSchue* schue,
              const ZgnBlankOptions& options) const;

private:
    clsKla& m_kla;
    const clsSettingsOpt* m_options;
    QString m_formName;
};
