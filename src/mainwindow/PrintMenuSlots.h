#pragma once

class frm_Main;

// The verbal-assessment list, the grade overview and the cover sheets of the print menu, put into the
// main window's dialog slots.
namespace PrintMenuSlots {

// Fills the slots of "&Verbalbeurteilungen...", "&Notenübersicht..." and "&Deckblätter..."; the
// others keep what they hold.
void Fill(frm_Main& main);

} // namespace PrintMenuSlots
