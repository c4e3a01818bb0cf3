/*
 * Offers each print call to the year layout and then to the half-year layout, and stops at the
 * first that returns true. A layout declines by returning false before it makes a card, so the
 * message box comes up only when neither took the form. The blank-form call first gathers its
 * separate arguments into one ZgnBlankOptions.
 */
#include "reportforms/level34/print/Zgn34Print.h"

#include "platform/forms/MsgBox.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/level34/print/Zgn34PrintHalfYear.h"
#include "reportforms/level34/print/Zgn34PrintYear.h"

namespace Zgn34Print {

QString NotAvailableText()
{
    return QStringLiteral("Der Zeugnisdruck für dieses Formular ist noch nicht verfügbar.");
}

// The loop's braced list needs one common pointer type, so both layouts' functions must keep
// identical signatures.
void PrintZgn(Zgn34Sheet& form, PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    // Each layout takes the forms that are its own.
    for (const auto print : {&Zgn34PrintYear::PrintZgn, &Zgn34PrintHalfYear::PrintZgn})
        if (print(form, oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab, lPrnMode))
            return;
    // A form without a class also ends up here, since both layouts decline it.
    forms::MsgBox(NotAvailableText(), forms::Buttons::OKOnly, forms::Icon::Information);
}

void PrintZgnEmpty(Zgn34Sheet& form, PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues,
                   qint32 vCountZgns, bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                   std::optional<qint32> lPrnMode)
{
    ZgnBlankOptions options;
    options.ForAllSchues = vForAllSchues;
    options.CountZgns = vCountZgns;
    options.DoPrnKlaDaten = vDoPrnKlaDaten;
    options.DoPrnDate = vDoPrnDate;
    options.TextLinesDist = vTextLinesDist;
    // Preview flag and copy mode travel beside the options, not inside them.
    for (const auto print : {&Zgn34PrintYear::PrintZgnEmpty, &Zgn34PrintHalfYear::PrintZgnEmpty})
        if (print(form, rVPE, vIsPreview, options, lPrnMode))
            return;
    forms::MsgBox(NotAvailableText(), forms::Buttons::OKOnly, forms::Icon::Information);
}

} // namespace Zgn34Print
