#pragma once

#include "platform/base/KalmoError.h"

#include <QString>
#include <optional>

class clsApp;

// The report-card database as the main window's class commands meet it when it is closed. A
// connection kept closed for a known reason (a restore whose database could not be opened, what
// another account put on its way) carries that reason's sentence; every step that needs the
// database fails with it, and no step of hers opens it again in this run.
namespace ClosedZgnDB {

// Why the report-card connection of app is kept closed; none while it is open, or closed without a
// reason.
std::optional<KalmoError> Why(const clsApp* app);

// Whether no class can be opened: the report-card connection is closed (it could not be made, or is
// kept closed for a known reason), other than for a folder out of reach, which the next look takes
// back once the stick is in again. Her class commands are not offered then, so that no click, held
// key or repeated call asks the same failure again.
bool OffersNoClass(const clsApp* app);

// Called in a catch block: where the failure is the connection's kept reason and none that the error
// handler words itself, its sentence is said in one message box under title; true when said.
bool SayKeptReason(const clsApp* app, const QString& title);

} // namespace ClosedZgnDB
