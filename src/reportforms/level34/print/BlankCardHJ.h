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

// The blank half-year form on the landscape sheet: the card of the filled one without grades,
// remarks or draft mark, with field lines, "1. Schulhalbjahr" for word grades, guide lines in the
// remarks area and the conversation sentence with its check box; placed by the copy mode as the
// filled card is.
class BlankCardHJ {
public:
    // The class, the program options (header line; none: no country line) and the form's name, under
    // which failures are reported.
    BlankCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName);
    virtual ~BlankCardHJ() = default;

    void PrintZgnEmpty(PrintEngine& vpe, bool preview, qint32 prnMode, const ZgnBlankOptions& options) const;

protected:
    // The portrait page's form (see BlankCardHJ_A4).
    BlankCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName, bool portrait);

private:
    // Draws one form at the writers' place; schue is the pupil of a form with pupil data, else null.
    void Draw(ZgnPrintFrame& frame, HjHalves& halves, const clsSchue* schue,
              const ZgnBlankOptions& options) const;

    clsKla& m_kla;
    const clsSettingsOpt* m_options;
    QString m_formName;
    bool m_portrait = false;
};
