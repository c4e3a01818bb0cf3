#pragma once

class frm_Main;

// The settings dialogs of the school and the program on the main window: school data, school
// layout, coat of arms and state line.
namespace SchoolSettingsSlots {

// Fills the slots of "&Schuldaten...", "Zeugnislayout - Schule ..." and "Wappen / Landeskennung ...".
void Fill(frm_Main& main);

} // namespace SchoolSettingsSlots
