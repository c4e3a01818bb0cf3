#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class PrintEngine;
class ZgnPrintFrame;
class clsKla;
class clsSchues;

// What a blank-form run of a class level 1-2 form is asked for: one form per pupil with the name, or a
// number of unnamed copies; class data, date and guide lines (distance in mm, 0 or less: none).
struct BlankCard12Options {
    bool ForAllSchues = true;
    qint32 CountZgns = 1;
    bool DoPrnKlaDaten = true;
    bool DoPrnDate = true;
    qint32 TextLinesDist = 0;
};

// The run both blank forms share: the frame's set-up, one form per pupil (in the order of schues,
// positions 1..Count, with the name) or the number of unnamed copies, page breaks and the end of the
// run. A failure is reported under the form's name.
namespace BlankCard12 {

// Draws one form; name is the pupil's "first name surname", or one blank on an unnamed copy.
using Form = std::function<void(ZgnPrintFrame& frame, const QString& name)>;

void Run(const QString& formName, clsKla& kla, clsSchues* schues, PrintEngine& rVPE, bool vIsPreview,
         const BlankCard12Options& options, bool landscape, const Form& form);

// Horizontal guide lines from x1 to x2 at start, start + d, ... while not below limit (a line exactly
// on the limit is drawn); none for d of 0 or less.
void GuideLines(PrintEngine& vpe, int x1, int start, int limit, int x2, int d);

} // namespace BlankCard12
