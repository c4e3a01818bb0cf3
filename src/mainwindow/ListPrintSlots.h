#pragma once

class frm_Main;

// The list print dialogs of the print menu that exist so far, put into the main window's dialog slots.
namespace ListPrintSlots {

// Fills the slots of "&Textvorschläge..." and "S&chülerliste..."; the others keep what they hold.
void Fill(frm_Main& main);

} // namespace ListPrintSlots
