#pragma once

#include <QDomDocument>

class clsTextKrit;

// The main module's routines of the text-proposal bank.
namespace mod_Main {

// A criterion record: <Rec> with KritID, TextBereich and Krit of the criterion, in this order.
// A failure is reported ("M_MAIN" :: "GetXMLDocByTextKrit") and gives an empty document.
QDomDocument GetXMLDocByTextKrit(const clsTextKrit& robjTextKrit);

} // namespace mod_Main
