/*
 * Gives the shared sheet the landscape profile for the later school years; each print call builds
 * its own card on this form and ignores the print mode.
 */
#include "reportforms/level12/frm_Zgn12_2010.h"

#include "reportforms/level12/print/ZgnCard12_2010.h"

frm_Zgn12_2010::frm_Zgn12_2010(QWidget* parent) : Zgn12Sheet(Zgn12Profile::Landscape2010(), parent) {}

void frm_Zgn12_2010::PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
                              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    Q_UNUSED(lPrnMode);
    ZgnCard12_2010 card(*this, ZgnCard12_2010::CurrentSchool());
    card.PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab);
}
