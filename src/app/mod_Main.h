#pragma once

#include "core/mod_Main.h"

class clsApp;
namespace shell {
class Drives;
}

// The part of the main program's helpers that needs the application object.
namespace mod_Main {

// The one application object of the run: made by the start procedure, released when the main
// window closes; null before and after.
extern clsApp* gobjApp;

// The drives a window offers: those of gobjApp, and while there is none (a window made on its own)
// the machine's.
const shell::Drives& Drives();

// Reads the school data through gobjApp's report-card facade. A missing row, a missing number or
// font, or no open database is reported ("bM :: ReadSchulData") and answers false; the values read
// before the failure keep their new values. Empty school names and head teacher read as "".
bool ReadSchulData();

} // namespace mod_Main
