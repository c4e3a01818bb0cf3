#pragma once

#include "platform/base/KalmoError.h"

#include <QString>

// The conventions of the class import assistant: how its failures reach the host, and the few file
// steps its checks share.
namespace basMain {

// The assistant's component name at the front of every source it adds.
inline constexpr const char* ComponentName = "OVXKalmoImpKlasAss72";

// The failure being handled, with the assistant's place put in front of its source:
// "OVXKalmoImpKlasAss72.ocx::" module "::" operation, then ":" and the previous source when there
// was one. Number and description stay. Call it only inside a catch block.
KalmoError CtrlError(const QString& module, const QString& operation);
// Raises CtrlError. Call it only inside a catch block.
[[noreturn]] void ReRaiseCtrlError(const QString& module, const QString& operation);

// Deletes the file when it is there; a file that stays is a failure.
void RemoveFile(const QString& path);

} // namespace basMain
