#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class PrintEngine;
class ZgnForm;

// The printing of the report cards of class levels 3 and 4 and of the half-year information, which
// the six report forms hand their print calls to. Until the cards are drawn here, a call tells the
// teacher so and draws nothing.
namespace Zgn34Print {

// The cards of the pupils at positions start..end of the form's class.
void PrintZgn(ZgnForm& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode);
// The blank card.
void PrintZgnEmpty(ZgnForm& form, PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                   bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                   std::optional<qint32> lPrnMode);

// The notice of a card that cannot be printed yet.
QString NotAvailableText();

} // namespace Zgn34Print
