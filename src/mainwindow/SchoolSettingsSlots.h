#pragma once

class frm_Main;

// The settings dialogs of the school, the program and a class's report layout on the main window:
// school data, school layout, coat of arms and state line, options, the report layout of the open
// class and the printing hint of levels 1-2.
namespace SchoolSettingsSlots {

// Fills the slots of "&Schuldaten...", "Zeugnislayout - Schule ...", "Wappen / Landeskennung ...",
// "Optionen...", "Zeugnislayout - Klasse ..." and of the printing hint.
void Fill(frm_Main& main);

} // namespace SchoolSettingsSlots
