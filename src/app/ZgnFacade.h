#pragma once

class clsDBZgnData;

// The open report database's facade; throws when no database is open, so a window's own error
// handler reports it as any other failure.
clsDBZgnData& ZgnFacade();
