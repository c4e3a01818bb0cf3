#pragma once

#include "reportforms/common/ZgnBlankOptions.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class PrintEngine;
class ZgnPrintFrame;
class clsKla;
class clsSchues;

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

} // namespace BlankCard12
