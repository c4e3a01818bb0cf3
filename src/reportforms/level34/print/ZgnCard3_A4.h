#pragma once

#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/print/Card34Portrait.h"
#include "reportforms/level34/print/Card34PortraitBlocks.h"

#include <QString>

class PrintEngine;
class clsKla;
class clsSchue;
class clsSettingsOpt;

// The filled year report of class level 3 on a portrait A4 page, one page a pupil: the head, the
// class and name rows, the twenty subject positions in two columns, the general assessment in the
// room between the last subject row and the remarks, the remarks at the pupil's stored height, the
// date, the signatures, the parents' line and the grade legend.
class ZgnCard3_A4 {
public:
    // The class, the program options (none: no country line and no coat of arms) and the form's
    // name, under which failures are reported.
    ZgnCard3_A4(clsKla& kla, const clsSettingsOpt* options, QString formName);
    virtual ~ZgnCard3_A4() = default;

    // The cards of the pupils at the positions start..end of the class's navigation order, previewed
    // or printed (refused when a text overflows), with the draft mark on request.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab);

    // The frame's values of this card's run: portrait, the draft mark beside the school name (12 pt,
    // left), the coat of arms of the options, the pupils with their report-text size.
    ZgnPrintFrame::Run MakeRun() const;
    // The page of the pupil at a position.
    void Draw(ZgnPrintFrame& frame, qint32 position);

protected:
    // The page's variant for a pupil: a class-4 page follows the promotion.
    virtual Card34Portrait::Variant VariantOf(clsSchue& schue) const;
    // The title and the rows between the title and the subjects.
    virtual void HeadRows(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g);
    // Whether the religion label takes the denomination as its second line on this page.
    virtual bool ShowsKonf(const Card34Portrait& g) const;

    // The assessment below the subject rows (left out behind rows cut off at the remarks) and the
    // remarks at yR with their room.
    void TextAreas(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g,
                   const Card34PortraitBlocks::Rows& rows, bool cut, int yR, double remarksRoom);

    // The pupil at a position of the class's order; a position outside it fails the run.
    clsSchue& PupilAt(qint32 position) const;

    clsKla& m_kla;
    const clsSettingsOpt* m_options;
    QString m_formName;
};
