#pragma once

#include <QDomDocument>

class clsTextKrit;

// The text-proposal bank's record of a criterion, as the text database takes it.
namespace mod_Main {

// A criterion record: <Rec> with KritID, TextBereich and Krit of the criterion, in this order.
// A failure is reported ("M_MAIN" :: "GetXMLDocByTextKrit") and gives an empty document.
QDomDocument GetXMLDocByTextKrit(const clsTextKrit& robjTextKrit);

} // namespace mod_Main
