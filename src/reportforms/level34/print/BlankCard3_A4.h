#pragma once

#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/print/Card34Portrait.h"
#include "reportforms/level34/print/Card34PortraitBlocks.h"

#include <QString>

class PrintEngine;
class clsKla;
class clsSchue;
class clsSettingsOpt;

// The blank year report of class level 3 on a portrait A4 page: the filled card's page without
// grades and texts, every field with its write-in line, the pupil's name (one form a pupil) or none
// (unnamed copies), the class data and the date on request, and guide lines in the two text areas.
class BlankCard3_A4 {
public:
    // The class, the program options (none: no country line and no coat of arms) and the form's
    // name, under which failures are reported.
    BlankCard3_A4(clsKla& kla, const clsSettingsOpt* options, QString formName);
    virtual ~BlankCard3_A4() = default;

    // One form per pupil of the class, or the number of unnamed copies; previewed or printed.
    void PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options);
    // The form of a position: the pupil at that position of the class, or an unnamed copy.
    void Draw(ZgnPrintFrame& frame, qint32 position);

protected:
    // The page's variant; a class-4 page follows the pupil's promotion (none: a leaving certificate).
    virtual Card34Portrait::Variant VariantOf(clsSchue* schue) const;
    virtual void HeadRows(ZgnPrintFrame& frame, clsSchue* schue, const Card34Portrait& g);
    // The second line of the religion label ("( ", the denomination or six underscores, " )"); empty
    // for none.
    virtual QString KonfLine(clsSchue* schue, const Card34Portrait& g) const;
    // The top of the remarks label.
    virtual int RemarksTop(clsSchue* schue) const;
    // How far below the assessment rule the guide lines count from, and where the remarks lines end.
    virtual int AssessmentGuideStart() const { return 40; }
    virtual int RemarksGuideLimit() const { return 2350; }
    // The legend caption's and the legend's heights; none: as they need.
    virtual std::optional<std::pair<int, int>> LegendHeights() const { return std::pair{40, 50}; }

    static QString Underscores() { return QStringLiteral("______"); }

    clsKla& m_kla;
    const clsSettingsOpt* m_settings;
    QString m_formName;
    // The options of the run being drawn.
    ZgnBlankOptions m_options;

private:
    // Guide lines in the assessment (left out behind rows cut off at the remarks) and in the remarks
    // at yB.
    void TextAreas(ZgnPrintFrame& frame, const Card34Portrait& g, const Card34PortraitBlocks::Rows& rows,
                   bool cut, int yB);
};
