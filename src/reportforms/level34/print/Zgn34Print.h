#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class PrintEngine;
class Zgn34Sheet;

// The print hand-over of the six report forms of class levels 3 and 4 and of the half-year
// information: it passes each call on to the cards of the form's layout (the landscape year reports,
// the portrait year reports, the half-year information). A form whose cards are not there yet tells
// the teacher so and draws nothing.
namespace Zgn34Print {

// The cards of the pupils at positions start..end of the form's class.
void PrintZgn(Zgn34Sheet& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode);
// The blank forms.
void PrintZgnEmpty(Zgn34Sheet& form, PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues,
                   qint32 vCountZgns, bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                   std::optional<qint32> lPrnMode);

// The notice of a card that cannot be printed yet.
QString NotAvailableText();

} // namespace Zgn34Print
