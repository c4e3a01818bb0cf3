#pragma once

#include "reportforms/common/ZgnBlankOptions.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class PrintEngine;
class ZgnPrintFrame;
class clsKla;
class clsSchues;
struct Card12Foot;

// The class level 1-2 forms take the blank-form options every form takes.
using BlankCard12Options = ZgnBlankOptions;

// The run both blank forms share: the frame's set-up, one form per pupil (in the order of schues,
// positions 1..Count, with the name) or the number of unnamed copies, page breaks and the end of the
// run. A failure is reported under the form's name.
namespace BlankCard12 {

// Draws one form; name is the pupil's "first name surname", or one blank on an unnamed copy.
using Form = std::function<void(ZgnPrintFrame& frame, const QString& name)>;

void Run(const QString& formName, clsKla& kla, clsSchues* schues, PrintEngine& rVPE, bool vIsPreview,
         const BlankCard12Options& options, bool landscape, const Form& form);

// Where the class and name rows stand on a form.
struct HeadPlaces {
    int Left;        // the labels
    int ValueX;      // class designation and name
    int SJahrLabelX; // "Schuljahr" in a box of SJahrLabelWidth (negative: a width)
    int SJahrLabelWidth;
    int SJahrValueX; // the school year up to SJahrValueX2 (negative: a width)
    int SJahrValueX2;
    int HJahrX; // "n. Schulhalbjahr", right-aligned up to Right (not on class level 1)
    int Right;  // the name line's end
    int ClassRowY;
    int NameRowY;
};
// "Klasse", "Schuljahr" (and the half-year from class level 2 on) with the class data on request and
// their lines, then "Vor- und Zuname" with the name (one blank on an unnamed copy) and its line.
void HeadRows(ZgnPrintFrame& f, clsKla& kla, const HeadPlaces& p, const BlankCard12Options& options,
              const QString& name);

// The date row (the date on request, in the class data's font and size, never bold) and the
// signature block with the school's head teacher.
void DateAndSignatures(ZgnPrintFrame& f, clsKla& kla, const Card12Foot& foot,
                       const BlankCard12Options& options);

} // namespace BlankCard12
