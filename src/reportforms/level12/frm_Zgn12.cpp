/*
 * Binds the shared sheet to the landscape profile and prints the pupils from start to end index
 * through a card built on this form for each call.
 */
#include "reportforms/level12/frm_Zgn12.h"

#include "reportforms/level12/print/ZgnCard12.h"

frm_Zgn12::frm_Zgn12(QWidget* parent) : Zgn12Sheet(Zgn12Profile::Landscape(), parent) {}

void frm_Zgn12::PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                         bool flagVorab, std::optional<qint32> lPrnMode)
{
    Q_UNUSED(lPrnMode);
    ZgnCard12 card(*this, ZgnCard12::CurrentSchool());
    card.PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab);
}
