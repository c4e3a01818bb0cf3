#pragma once

#include <QtGlobal>
#include <optional>

class PrintEngine;
class Zgn34Sheet;
struct ZgnBlankOptions;

// The print hand-over of the year reports of class levels 3 and 4, landscape (frm_Zgn3, frm_Zgn4) and
// portrait (frm_Zgn3_A4, frm_Zgn4_A4): each call returns whether the form is one of these and was
// printed here.
namespace Zgn34PrintYear {

bool PrintZgn(Zgn34Sheet& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode);
bool PrintZgnEmpty(Zgn34Sheet& form, PrintEngine& rVPE, bool vIsPreview, const ZgnBlankOptions& options,
                   std::optional<qint32> lPrnMode);

} // namespace Zgn34PrintYear
